// The document's side of prototypes: loading external prototypes into its
// cache, editing one prototype's body as the edit scope, and taking
// declarations over from other documents.
#include "base/Prompter.h"
#include "base/StringList.h"
#include "base/Url.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/ExternProtoStack.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dProtoDeclare.h"
#include "x3ddoc/G3dX3D.h"
#include "x3ddoc/IGFileMan.h"
#include "x3ddoc/NamedNodeStack.h"

namespace vrml {

namespace {

const std::wstring kIsProtoDoc = L"isProtoDoc";

// The prototype a URL names: the part after "#" picks one prototype of a
// library; without it the external prototype's own name is looked up. A URL
// that begins with "#" names the current file and keeps the own name.
std::wstring lookedUpName(const std::wstring& name, const std::wstring& url)
{
    // For a prototype Seat, "lib.x3d#Chair" gives Chair, while "lib.x3d", "lib.x3d#" and "#Chair"
    // all give Seat.
    const size_t hash = url.find(L'#');
    if (hash == std::wstring::npos || hash == 0 || hash + 1 == url.size())
        return name;
    return url.substr(hash + 1);
}

// What an import takes from the other scene: a whole declaration, a declaration turned into an
// external prototype with given URLs, or an external prototype as it stands.
enum class ImportKind { ProtoDeclares, ProtosAsExtern, ExternProtos };

} // namespace

// ---------------------------------------------------------------- external prototypes

qwk::GenElem* G3dDoc::findLoadedExternProto(const std::wstring& name, const qwk::StringList& urls) const
{
    // The URLs are tried in list order and the first hit wins. The name is worked out anew for
    // each one, since each may carry its own "#" part.
    for (int i = 0; i < urls.count(); ++i)
        if (qwk::GenElem* cached = externProtos().find(lookedUpName(name, urls.get(i)), urls.get(i)))
            return cached;
    return nullptr;
}

// Asks the cache first, then loads the URLs in order. A URL that does not resolve, does not load
// or lacks the wanted declaration is passed over in favour of the next, and null means that none
// of them worked or that there is no file manager.
qwk::GenElem* G3dDoc::loadExternProto(const std::wstring& name, const qwk::StringList& urls)
{
    if (qwk::GenElem* cached = findLoadedExternProto(name, urls))
        return cached;
    IGFileMan* fileMan = getFileMan();
    if (!fileMan)
        return nullptr;
    // Relative URLs are resolved against the path of this document.
    const std::wstring base = absPath();
    for (int i = 0; i < urls.count(); ++i) {
        const std::wstring url = urls.get(i);
        if (qwk::Url(url, base).getFullUrl().empty())
            continue;
        // The file is the URL without its "#" part, which names a prototype.
        G3dDoc* loaded = fileMan->loadDocument(ExternProtoStack::urlKey(url), base);
        qwk::GenElem* scene = loaded ? loaded->getScene() : nullptr;
        const std::wstring wanted = lookedUpName(name, url);
        qwk::GenElem* decl = G3dBase::findProtoDeclare(scene, wanted);
        if (!decl)
            continue;
        // A declaration of the current file itself ("#Name") is never cached.
        return externProtos().add(decl, url, this);
    }
    return nullptr;
}

// ---------------------------------------------------------------- editing a prototype

bool G3dDoc::beginProtoEdit(const std::wstring& name)
{
    setAttrBool(kIsProtoDoc, getAttrBool(kIsProtoDoc));
    setEditedProto(nullptr);
    qwk::GenElem* decl = G3dBase::findProtoDeclare(getScene(), name);
    setEditedProto(decl);
    setAttrBool(kIsProtoDoc, decl != nullptr);
    // Undo steps do not carry over from one edit scope to another. The named nodes are rebuilt
    // last, once the edited prototype is settled.
    clearUndoHistory();
    namedNodes().rebuild();
    return decl != nullptr;
}

void G3dDoc::endProtoEdit()
{
    setAttrBool(kIsProtoDoc, getAttrBool(kIsProtoDoc));
    setEditedProto(nullptr);
    // The flag and the edited prototype change together here as in beginProtoEdit, because
    // isProtoDoc reads the one and isEditingProto the other.
    setAttrBool(kIsProtoDoc, false);
    clearUndoHistory();
    namedNodes().rebuild();
}

bool G3dDoc::beginProtoEditStep(const std::wstring& name)
{
    // Clearing the history before and after keeps the switch itself from becoming an undoable
    // step.
    clearUndoHistory();
    const bool found = beginProtoEdit(name);
    clearUndoHistory();
    return found;
}

void G3dDoc::endProtoEditStep()
{
    clearUndoHistory();
    endProtoEdit();
    clearUndoHistory();
}

bool G3dDoc::isEditingProto() const
{
    return editedProto() != nullptr;
}

std::wstring G3dDoc::getEditedProtoName() const
{
    return editedProto() ? editedProto()->getNameAttr() : std::wstring();
}

std::wstring G3dDoc::editedProtoName() const
{
    return getEditedProtoName();
}

bool G3dDoc::isProtoDoc() const
{
    return getAttrBool(kIsProtoDoc);
}

// Declares a prototype in the current edit scope, copies the field elements of fieldSource into
// its interface and creates one node of the given type in its body. Without a fieldSource the
// interface gets no fields. The result is null when the declaration could not be added.
qwk::GenElem* G3dDoc::newProtoFromNode(const std::wstring& protoName, const std::wstring& nodeTypeName,
                                       qwk::GenElem* fieldSource)
{
    clearUndoHistory();
    qwk::GenElem* decl = G3dBase::addProtoDeclare(editScope(), protoName);
    if (decl) {
        qwk::GenElem* interface = G3dProtoDeclare::getProtoInterface(decl);
        for (int i = 0; fieldSource && interface && i < fieldSource->childCount(); ++i) {
            const qwk::GenElem* field = fieldSource->getChild(i);
            // Other children of the source do not belong in an interface and are skipped.
            if (field->typeId() != kFieldType)
                continue;
            if (qwk::GenElem* copy = G3dBase::addFieldElem(interface))
                copy->assignContent(*field, interface, true);
        }
        G3dBase::createNode(G3dProtoDeclare::getProtoBody(decl), nodeTypeName);
    }
    // The new prototype cannot be undone, as the history is emptied once it is complete.
    clearUndoHistory();
    return decl;
}

void G3dDoc::listEditScopeProtoNames(qwk::StringList& out)
{
    G3dBase::listProtoDeclareNames(editScope(), out);
}

void G3dDoc::listEditScopeExternProtoNames(qwk::StringList& out)
{
    G3dBase::listExternProtoNames(editScope(), out);
}

// ---------------------------------------------------------------- declarations of other documents

namespace {

// The shared loop behind the three imports. It gives false only when the other document is missing
// or has no scene; names that are taken or not found are skipped, and the result is still true.
// The source scene is only read.
bool importDeclarations(G3dDoc& doc, const qwk::StringList& names, const qwk::StringList* urls, G3dDoc* other,
                        ImportKind kind)
{
    qwk::GenElem* source = other ? other->getScene() : nullptr;
    if (!source)
        return false;
    qwk::GenElem* scope = doc.editScope();
    for (int i = 0; i < names.count(); ++i) {
        const std::wstring name = names.get(i);
        // A name already known from the edit scope is reported and left alone, and the loop goes
        // on with the next name.
        if (G3dBase::findProtoInScopes(scope, name)) {
            qwk::prompter().messageBox(L"The scene already contains a Proto or ExternProto of type " + name,
                                       L"OrvelX3D", qwk::Prompter::Buttons::Ok, qwk::Prompter::Icon::Warning);
            continue;
        }
        if (kind == ImportKind::ExternProtos) {
            qwk::GenElem* decl = G3dBase::findExternProto(source, name);
            // The element is first added under its name and then filled from the source, so a
            // declaration that cannot be added is dropped without a partial result.
            if (qwk::GenElem* added = decl ? G3dBase::addExternProto(scope, decl->getNameAttr()) : nullptr)
                added->assignContent(*decl, scope, true);
            continue;
        }
        qwk::GenElem* decl = G3dBase::findProtoDeclare(source, name);
        if (!decl)
            continue;
        if (kind == ImportKind::ProtoDeclares) {
            if (qwk::GenElem* added = G3dBase::addProtoDeclare(scope, decl->getNameAttr()))
                added->assignContent(*decl, scope, true);
        } else if (qwk::GenElem* added = G3dBase::addExternProto(scope, decl->getNameAttr())) {
            // Only this kind reads urls, and importProtosAsExtern is the one caller that passes a
            // list; the other two pass null.
            G3dBase::copyInterfaceFrom(added, decl, *urls);
        }
    }
    return true;
}

} // namespace

bool G3dDoc::importProtoDeclares(const qwk::StringList& names, G3dDoc* other)
{
    return importDeclarations(*this, names, nullptr, other, ImportKind::ProtoDeclares);
}

bool G3dDoc::importProtosAsExtern(const qwk::StringList& names, const qwk::StringList& urls, G3dDoc* other)
{
    return importDeclarations(*this, names, &urls, other, ImportKind::ProtosAsExtern);
}

bool G3dDoc::importExternProtos(const qwk::StringList& names, G3dDoc* other)
{
    return importDeclarations(*this, names, nullptr, other, ImportKind::ExternProtos);
}

// The Step forms wrap the plain imports and empty the undo history on both sides, so that an
// import cannot be undone and no older step can be replayed across it.
bool G3dDoc::importProtoDeclaresStep(const qwk::StringList& names, G3dDoc* other)
{
    clearUndoHistory();
    const bool done = importProtoDeclares(names, other);
    clearUndoHistory();
    return done;
}

bool G3dDoc::importProtosAsExternStep(const qwk::StringList& names, const qwk::StringList& urls,
                                      G3dDoc* other)
{
    clearUndoHistory();
    const bool done = importProtosAsExtern(names, urls, other);
    clearUndoHistory();
    return done;
}

bool G3dDoc::importExternProtosStep(const qwk::StringList& names, G3dDoc* other)
{
    clearUndoHistory();
    const bool done = importExternProtos(names, other);
    clearUndoHistory();
    return done;
}

} // namespace vrml
