// Structural attribute accessors, IS connections and the loading of Inline scenes.
#include "base/StringList.h"
#include "docmodel/GenAttr.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dX3D.h"
#include "x3ddoc/IGFileMan.h"

namespace vrml {

namespace {

// Reads and writes attributes of scene elements by their literal names, follows IS connections,
// and loads the scene an Inline refers to. The attribute accessors accept a null element: reads
// then give an empty string or 0, and writes do nothing. IS look-ups go from a node to its IS
// child and on to the connect elements below it. Inline loading takes its state from attributes of
// the element, passes it by reference through loadInlineDoc and stores it back, so a failed try is
// remembered between calls.
std::wstring text(const qwk::GenElem* e, const wchar_t* attr)
{
    return e ? e->getAttrString(attr) : std::wstring();
}

void setText(qwk::GenElem* e, const wchar_t* attr, const std::wstring& value)
{
    if (e)
        e->setAttrString(attr, value);
}

// A result of 0 can mean a null element as well as a stored 0, so a caller that must tell the two
// apart has to test e first.
int integer(const qwk::GenElem* e, const wchar_t* attr)
{
    return e ? e->getAttrInt(attr) : 0;
}

// The index i counts connect elements alone, not all children of the IS element. Without an IS
// child the result is null, which protoField turns into an empty string.
qwk::GenElem* nthConnect(const qwk::GenElem* e, int i)
{
    qwk::GenElem* is = e ? e->findChildByType(kIsType) : nullptr;
    return is ? is->getChild(is->findNthChildIndexByType(kConnectType, i)) : nullptr;
}

} // namespace

// ---------------------------------------------------------------- structural attributes

std::wstring G3dBase::name(const qwk::GenElem* e)
{
    return text(e, L"name");
}

// Forwards to the short form, as the other get accessors here do, so a change made in name reaches
// the callers of both.
std::wstring G3dBase::getName(const qwk::GenElem* e)
{
    return name(e);
}

void G3dBase::setName(qwk::GenElem* e, const std::wstring& value)
{
    setText(e, L"name", value);
}

int G3dBase::level(const qwk::GenElem* e)
{
    return integer(e, L"level");
}

void G3dBase::setLevel(qwk::GenElem* e, int value)
{
    if (e)
        e->setAttrInt(L"level", value);
}

std::wstring G3dBase::content(const qwk::GenElem* e)
{
    return text(e, L"content");
}

void G3dBase::setContent(qwk::GenElem* e, const std::wstring& value)
{
    setText(e, L"content", value);
}

std::wstring G3dBase::fromNode(const qwk::GenElem* e)
{
    return text(e, L"fromNode");
}

std::wstring G3dBase::fromField(const qwk::GenElem* e)
{
    return text(e, L"fromField");
}

std::wstring G3dBase::toNode(const qwk::GenElem* e)
{
    return text(e, L"toNode");
}

std::wstring G3dBase::toField(const qwk::GenElem* e)
{
    return text(e, L"toField");
}

std::wstring G3dBase::getFromNode(const qwk::GenElem* e)
{
    return fromNode(e);
}

std::wstring G3dBase::getFromField(const qwk::GenElem* e)
{
    return fromField(e);
}

std::wstring G3dBase::getToNode(const qwk::GenElem* e)
{
    return toNode(e);
}

std::wstring G3dBase::getToField(const qwk::GenElem* e)
{
    return toField(e);
}

void G3dBase::setFromNode(qwk::GenElem* e, const std::wstring& value)
{
    setText(e, L"fromNode", value);
}

void G3dBase::setFromField(qwk::GenElem* e, const std::wstring& value)
{
    setText(e, L"fromField", value);
}

void G3dBase::setToNode(qwk::GenElem* e, const std::wstring& value)
{
    setText(e, L"toNode", value);
}

void G3dBase::setToField(qwk::GenElem* e, const std::wstring& value)
{
    setText(e, L"toField", value);
}

std::wstring G3dBase::inlineDef(const qwk::GenElem* e)
{
    return text(e, L"InlineDEF");
}

std::wstring G3dBase::getInlineDef(const qwk::GenElem* e)
{
    return inlineDef(e);
}

void G3dBase::setInlineDef(qwk::GenElem* e, const std::wstring& value)
{
    setText(e, L"InlineDEF", value);
}

std::wstring G3dBase::exportedDef(const qwk::GenElem* e)
{
    return text(e, L"exportedDEF");
}

std::wstring G3dBase::getExportedDef(const qwk::GenElem* e)
{
    return exportedDef(e);
}

std::wstring G3dBase::localDef(const qwk::GenElem* e)
{
    return text(e, L"localDEF");
}

std::wstring G3dBase::getLocalDef(const qwk::GenElem* e)
{
    return localDef(e);
}

// Renaming a node updates export statements through this setter, import statements through setAs,
// and routes through setFromNode and setToNode.
void G3dBase::setLocalDef(qwk::GenElem* e, const std::wstring& value)
{
    setText(e, L"localDEF", value);
}

std::wstring G3dBase::as(const qwk::GenElem* e)
{
    return text(e, L"AS");
}

std::wstring G3dBase::getAs(const qwk::GenElem* e)
{
    return as(e);
}

void G3dBase::setAs(qwk::GenElem* e, const std::wstring& value)
{
    setText(e, L"AS", value);
}

void G3dBase::setProxyNodeType(qwk::GenElem* e, const std::wstring& value)
{
    setText(e, L"proxyNodeType", value);
}

int G3dBase::type(const qwk::GenElem* e)
{
    return integer(e, L"type");
}

int G3dBase::accessType(const qwk::GenElem* e)
{
    return integer(e, L"accessType");
}

std::wstring G3dBase::nodeField(const qwk::GenElem* e)
{
    return text(e, L"nodeField");
}

std::wstring G3dBase::protoField(const qwk::GenElem* e)
{
    return text(e, L"protoField");
}

// The value should be the plain field name, because connectedProtoField compares this attribute
// with a name whose event affix has been removed.
void G3dBase::setIsNodeField(qwk::GenElem* e, const std::wstring& value)
{
    setText(e, L"nodeField", value);
}

void G3dBase::setIsProtoField(qwk::GenElem* e, const std::wstring& value)
{
    setText(e, L"protoField", value);
}

// Does not clear out itself, so a caller that wants the urls of this element alone passes an empty
// list, as loadInlineScene does.
void G3dBase::urls(const qwk::GenElem* e, qwk::StringList& out)
{
    if (e)
        e->appendAttrStrings(L"url", out);
}

void G3dBase::setUrls(qwk::GenElem* e, const qwk::StringList& list)
{
    if (e)
        e->setAttrStringList(L"url", list);
}

std::wstring G3dBase::def(const qwk::GenElem* e)
{
    return text(e, L"DEF");
}

std::wstring G3dBase::getDef(const qwk::GenElem* e)
{
    return def(e);
}

std::wstring G3dBase::containerField(const qwk::GenElem* e)
{
    return text(e, L"containerField");
}

// ---------------------------------------------------------------- IS connections

int G3dBase::isConnectionCount(const qwk::GenElem* e)
{
    const qwk::GenElem* is = e ? e->findChildByType(kIsType) : nullptr;
    return is ? is->countChildrenOfType(kConnectType) : 0;
}

std::wstring G3dBase::getIsProtoField(const qwk::GenElem* e, int i)
{
    return protoField(nthConnect(e, i));
}

std::wstring G3dBase::connectedProtoField(const qwk::GenElem* e, const std::wstring& nodeFieldName)
{
    // The affix is taken off the name asked for, while the stored nodeField is compared as it
    // stands: asking for fraction_changed finds the connect element whose nodeField is fraction.
    // The first match in child order wins.
    const std::wstring stripped = qwk::stripEventAffixes(nodeFieldName);
    const qwk::GenElem* is = e ? e->findChildByType(kIsType) : nullptr;
    for (int i = 0; is && i < is->childCount(); ++i) {
        const qwk::GenElem* connect = is->getChild(i);
        if (connect->typeId() == kConnectType && nodeField(connect) == stripped)
            return protoField(connect);
    }
    return std::wstring();
}

// ---------------------------------------------------------------- Inline scenes

G3dDoc* G3dBase::loadInlineDoc(qwk::GenElem* e, bool& loadTried, bool& loadSucceeded, std::wstring& foundUrl,
                               std::wstring& absPath, const qwk::StringList& urlList)
{
    // Leaves both flags untouched, so a call on another kind of element does not count as a try.
    if (!e || e->typeId() != kInlineType)
        return nullptr;
    if (loadTried && !loadSucceeded)
        return nullptr; // a failed load is not retried
    // Set ahead of the exits below, so that a first call leaving through one of them has loadTried
    // true and loadSucceeded false, and the next call stops at the test above.
    loadTried = true;
    // An empty list counts as a failed load. A url added later is loaded only after the stored
    // flags have been reset.
    if (urlList.isEmpty()) {
        loadSucceeded = false;
        return nullptr;
    }
    // The path of the document that holds the Inline serves as the base for the urls; it is empty
    // when no document element is found.
    qwk::GenElem* document = findDocument(e);
    const std::wstring base = document ? document->getAttrString(L"absPath") : std::wstring();
    IGFileMan* fileMan = getFileMan();
    if (!fileMan)
        return nullptr;
    std::wstring fragment;
    bool currentScene = false;
    G3dDoc* loaded = fileMan->loadFirstOf(urlList, base, foundUrl, absPath, fragment, currentScene);
    // A url that leads back to the current scene yields no separate document, so it is not
    // recorded as a success.
    if (!loaded || currentScene)
        return nullptr;
    loadSucceeded = true;
    return loaded;
}

qwk::GenElem* G3dBase::loadInlineScene(qwk::GenElem* e)
{
    if (!e || e->typeId() != kInlineType)
        return nullptr;
    // The state lives in attributes of the element; these local copies exist so that loadInlineDoc
    // can change them by reference.
    bool loadTried = e->getAttrBool(L"loadTried");
    bool loadSucceeded = e->getAttrBool(L"loadSucceeded");
    std::wstring foundUrl = e->getAttrString(L"foundUrl");
    std::wstring absPath = e->getAttrString(L"absPath");
    qwk::StringList urlList;
    urls(e, urlList);
    G3dDoc* loaded = loadInlineDoc(e, loadTried, loadSucceeded, foundUrl, absPath, urlList);
    // Written back whatever the result, since a failure has to be stored for the next call to see
    // it.
    e->setAttrBool(L"loadTried", loadTried);
    e->setAttrBool(L"loadSucceeded", loadSucceeded);
    e->setAttrString(L"foundUrl", foundUrl);
    e->setAttrString(L"absPath", absPath);
    return loaded ? G3dX3D::getScene(loaded->firstChild()) : nullptr;
}

// Not a plain read: it may load a document, and it rewrites the four state attributes of an
// Inline.
qwk::GenElem* G3dBase::getInlineScene(qwk::GenElem* e)
{
    return loadInlineScene(e);
}

} // namespace vrml
