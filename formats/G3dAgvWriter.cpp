// The element walk of the X3D writer: the root, the Scene's child order,
// Scripts, and USE elements with the nodes they name.
#include "formats/G3dAgvWriter.h"

#include "base/StringList.h"
#include "base/WideText.h"
#include "base/XmlText.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenElemFactory.h"
#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/NamedNodeStack.h"

#include <cwchar>

namespace vrml {

namespace {

bool isContentChild(const qwk::GenElem* e)
{
    return qwk::isTextChild(e) || qwk::isCDataChild(e);
}

} // namespace

qwk::GenElem* findDefNodeInScopeTree(qwk::GenElem* e, const std::wstring& name)
{
    if (name.empty())
        return nullptr;
    for (int i = 0; e && i < e->childCount(); ++i) {
        qwk::GenElem* child = e->getChild(i);
        const int id = child->typeId();
        if (id == kProtoDeclareType || id == kExternProtoDeclareType || G3dBase::isUse(child))
            continue;
        if ((G3dBase::isBuiltinNode(child) || G3dBase::isProtoInstance(child)) && child->defIs(name))
            return child;
        if (qwk::GenElem* found = findDefNodeInScopeTree(child, name))
            return found;
    }
    return nullptr;
}

namespace {

// The node a USE element names. Outside the document's edit scope a lookup
// can answer with an earlier USE of the name, and the name table does not
// look into a Script's fields; the scope's whole tree is searched then.
qwk::GenElem* referencedNode(qwk::GenElem* use)
{
    qwk::GenElem* node = G3dBase::defNodeOfUse(use);
    if (node && !G3dBase::isUse(node))
        return node;
    return findDefNodeInScopeTree(G3dBase::getScope(use), use->getDEF());
}

bool isElementOfType(const qwk::GenElem* e, int typeId)
{
    return e && e->typeId() == typeId;
}

} // namespace

G3dAgvWriter::G3dAgvWriter(qwk::QwkErrorHandler* errorHandler, Target target)
    : qwk::GenAgvWriter(errorHandler), target_(target)
{
}

G3dAgvWriter::~G3dAgvWriter() = default;

void G3dAgvWriter::writeRootContent(qwk::GenElem* root, qwk::AgvElem* outRoot)
{
    begun_.clear();
    moved_.clear();
    movedTo_.clear();
    fieldChoices_.clear();
    fieldsAt_.clear();
    // The document's name table, brought up to date before the walk: its
    // rebuild moves a DEF in front of an earlier USE of its name, which must
    // not happen under a walk that has passed one of the two places.
    if (G3dDoc* doc = G3dBase::findG3dDoc(root))
        doc->namedNodes().rebuild();
    qwk::AgvAttrList attrs;
    collectAttributes(root, attrs);
    moveAttrs(attrs, outRoot);
    streamBegin(nullptr, outRoot);
    if (qwk::GenElem* head = root->findChildByType(kHeadType)) {
        writeChildElement(head, outRoot);
        outRoot->addTextLine(std::wstring());
    }
    if (qwk::GenElem* scene = root->findChildByType(kSceneType))
        writeChildElement(scene, outRoot);
}

void G3dAgvWriter::writeChildElement(qwk::GenElem* child, qwk::AgvElem* parentOut)
{
    switch (child->typeId()) {
    case kSceneType:
        writeScene(child, parentOut);
        return;
    case kFieldType:
        writeField(child, parentOut);
        return;
    case kFieldValueType:
        writeFieldValue(child, parentOut);
        return;
    case kUseType:
        writeUse(child, parentOut);
        return;
    default:
        break;
    }
    if (G3dBase::isBuiltinNode(child) || G3dBase::isProtoInstance(child))
        writeNode(child, parentOut);
    else
        writeChild(child, parentOut);
}

void G3dAgvWriter::writeScene(qwk::GenElem* scene, qwk::AgvElem* parentOut)
{
    qwk::AgvElem* out = parentOut->addChild(scene->getName(), kSceneType, scene->def());
    qwk::AgvAttrList attrs;
    collectAttributes(scene, attrs);
    moveAttrs(attrs, out);
    // Written to a stream, each node of the Scene goes as soon as it is made.
    streamBegin(parentOut, out);
    // Declarations before the nodes that use them, the statements naming
    // nodes after the nodes.
    const auto isStatement = [](const qwk::GenElem* c) {
        const int id = c->typeId();
        return id == kExternProtoDeclareType || id == kProtoDeclareType || id == kImportType ||
               id == kExportType || id == kRouteType;
    };
    const auto pass = [&](auto&& wanted) {
        for (int i = 0; i < scene->childCount(); ++i) {
            qwk::GenElem* child = scene->getChild(i);
            if (!isContentChild(child) && wanted(child)) {
                writeChildElement(child, out);
                streamChildren(out);
            }
        }
    };
    pass([](const qwk::GenElem* c) { return c->typeId() == kExternProtoDeclareType; });
    pass([](const qwk::GenElem* c) { return c->typeId() == kProtoDeclareType; });
    pass([&](const qwk::GenElem* c) { return !isStatement(c); });
    pass([](const qwk::GenElem* c) { return c->typeId() == kImportType; });
    pass([](const qwk::GenElem* c) { return c->typeId() == kExportType; });
    pass([](const qwk::GenElem* c) { return c->typeId() == kRouteType; });
    streamEnd(out);
}

void G3dAgvWriter::writeNode(qwk::GenElem* node, qwk::AgvElem* parentOut)
{
    if (moved_.count(node)) {
        writeUseForm(node, node, parentOut);
        return;
    }
    if (node->hasDEF())
        begun_.insert(node);
    if (node->typeId() == kScriptType)
        writeScript(node, parentOut);
    else
        writeChild(node, parentOut);
}

void G3dAgvWriter::writeScript(qwk::GenElem* script, qwk::AgvElem* parentOut)
{
    isConnectedOf_ = nullptr; // gathered afresh for each Script written
    qwk::AgvElem* out = parentOut->addChild(script->getName(), kScriptType, script->def());
    qwk::AgvAttrList attrs;
    collectAttributes(script, attrs);
    moveAttrs(attrs, out);
    const auto pass = [&](auto&& wanted) {
        for (int i = 0; i < script->childCount(); ++i) {
            qwk::GenElem* child = script->getChild(i);
            if (!isContentChild(child) && wanted(child))
                writeChildElement(child, out);
        }
    };
    pass([](const qwk::GenElem* c) { return c->typeId() == kFieldType; });
    pass([](const qwk::GenElem* c) { return c->typeId() == kIsType; });
    // Metadata and any other node of the Script come after its interface.
    pass([](const qwk::GenElem* c) { return c->typeId() != kFieldType && c->typeId() != kIsType; });
    writeExtraContent(script, out);
}

void G3dAgvWriter::writeUse(qwk::GenElem* use, qwk::AgvElem* parentOut)
{
    qwk::GenElem* node = referencedNode(use);
    if (!node || !(G3dBase::isBuiltinNode(node) || G3dBase::isProtoInstance(node)))
        return;
    // A USE met before the node it names (in a tree edited that way, or in
    // an H-Anim figure whose skin uses coordinates defined later) takes the
    // node's content, and the node's own place gets the short form: a reader
    // must meet the DEF first. Where a reader would not take the node, the
    // USE stays a forward one, as it was read.
    const bool beforeItsNode =
        !begun_.count(node) && !moved_.count(node) && G3dBase::getScope(node) == G3dBase::getScope(use) &&
        G3dBase::findDocument(node) == G3dBase::findDocument(use) && G3dBase::nodeFitsUsePlace(use, node);
    if (!beforeItsNode) {
        writeUseForm(node, use, parentOut);
        return;
    }
    moved_.insert(node);
    movedTo_[node] = use;
    begun_.insert(node);
    if (node->typeId() == kScriptType)
        writeScript(node, parentOut);
    else
        writeChild(node, parentOut);
    movedTo_.erase(node);
}

void G3dAgvWriter::writeUseForm(qwk::GenElem* node, qwk::GenElem* place, qwk::AgvElem* parentOut)
{
    const bool instance = G3dBase::isProtoInstance(node);
    qwk::GenElemDef* useDef = isElementOfType(place, kUseType) ? place->def() : nullptr;
    if (!useDef)
        if (qwk::GenElemFactory* factory = getElemFactory())
            useDef = factory->findDefById(kUseType);
    qwk::AgvElem* out = parentOut->addChild(instance ? std::wstring(L"ProtoInstance") : node->getName(),
                                            instance ? kProtoInstanceType : node->typeId(), useDef);
    qwk::AgvAttrList attrs;
    if (instance)
        putText(node, L"name", node->getNodeType(), attrs);
    // The name as the place spells it: an imported node answers to its AS name.
    putText(node, L"USE", place->getDEF(), attrs);
    const std::wstring field = place->getContainerField();
    if (writesContainerField(place, field))
        putText(node, L"containerField", field, attrs);
    moveAttrs(attrs, out);
}

qwk::GenElem* G3dAgvWriter::placeOf(qwk::GenElem* element) const
{
    const auto it = movedTo_.find(element);
    return it == movedTo_.end() ? element : it->second;
}

bool G3dAgvWriter::urlIsInlineCode(qwk::GenElem* script)
{
    qwk::StringList urls;
    script->appendAttrStrings(L"url", urls);
    if (urls.count() != 1)
        return false;
    const std::wstring text = urls.get(0);
    // A reader turns every line end of CDATA into a line feed: code holding a
    // carriage return stays in the url attribute, which keeps it as "&#13;".
    if (text.find(L'\r') != std::wstring::npos)
        return false;
    const size_t start = text.find_first_not_of(L" \t\r\n");
    if (start == std::wstring::npos)
        return false;
    for (const wchar_t* prefix : {L"javascript:", L"ecmascript:", L"vrmlscript:"})
        if (text.compare(start, std::wcslen(prefix), prefix) == 0)
            return true;
    return false;
}

void G3dAgvWriter::writeExtraContent(qwk::GenElem* element, qwk::AgvElem* out)
{
    static const std::wstring script = L"Script";
    if (element->getName() != script || !urlIsInlineCode(element))
        return;
    // One line holding the whole code: the XML writer puts it into CDATA as
    // it stands (a "]]>" inside ends one section and starts the next), after
    // a line break.
    qwk::StringList urls;
    element->appendAttrStrings(L"url", urls);
    if (target_ == Target::XmlText) {
        // Reading XML CDATA drops its first line when empty and its last when
        // blank: a last line of one space after the code takes that drop, so
        // that the code reads back as it stands, blank lines at its ends
        // included, and a file read back saves the same.
        out->addCDataLine(urls.get(0) + L"\n ");
        return;
    }
    // The binary file keeps the code's lines without the blank ones at its
    // ends, as it always has.
    qwk::StringList lines;
    qwk::splitTextLines(urls.get(0), lines);
    while (lines.count() > 0 && lines.get(0).empty())
        lines.removeAt(0);
    while (lines.count() > 0 && qwk::trim(lines.get(lines.count() - 1)).empty())
        lines.removeAt(lines.count() - 1);
    out->addCDataLine(qwk::joinLines(lines));
}

} // namespace vrml
