#include "x3ddoc/G3dDoc.h"

#include "x3ddoc/ImportNameClashes.h"

#include "base/AppErrorHandler.h"
#include "base/HeapPages.h"
#include "base/Url.h"
#include "docmodel/GenEvent.h"
#include "docmodel/GenUndoMan.h"
#include "docmodel/UndoRecordingPause.h"
#include "formats/RaisedFailure.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3dcatalog/Web3dSite.h"
#include "x3ddoc/ExternProtoStack.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dX3D.h"
#include "x3ddoc/IGFileMan.h"
#include "x3ddoc/ImportedNodeStack.h"
#include "x3ddoc/NamedNodeStack.h"
#include "x3ddoc/SceneFormats.h"

namespace vrml {

namespace {

// A document may hold hundreds of thousands of small blocks: every program
// that builds documents has its heap in large pages from its start (asked
// before its first allocation; this call links the file that does).
const bool kLargeHeapPages = (qwk::useLargeHeapPages(), true);

} // namespace

G3dDoc::G3dDoc(const std::wstring& absPath, qwk::QwkErrorHandler* errors, bool undo)
    : qwk::GenDocument(kDocumentType, L"G3dDoc", getElemFactory(), undo), errors_(errors),
      named_(std::make_unique<NamedNodeStack>(this)), imported_(std::make_unique<ImportedNodeStack>()),
      externs_(std::make_unique<ExternProtoStack>())
{
    clearContent();
    ensureRootAndScene();
    clearUndoHistory();
    setAbsPath(absPath);
    setUndoRecording(undo);
    // As every generic document, a new one starts unmodified.
    clearModified();
}

G3dDoc::~G3dDoc()
{
    // The tree is torn down while this object is whole: nothing it hears
    // after this body may reach it. Its modified marks are cleared at the end.
    beginDiscarding();
    if (qwk::GenElem* r = root())
        r->clearChildren();
    releaseListeners();
    clearContent();
    GenDocument::reset();
    qwk::GenElemListener::detachAll();
    named_->clear();
    imported_->clear();
    externs_->clear();
}

void G3dDoc::destroySelf()
{
    delete this;
}

G3dDoc* G3dDoc::newDoc(const std::wstring& absPath, qwk::QwkErrorHandler* errors, bool undo)
{
    return new G3dDoc(absPath, errors, undo);
}

G3dDoc* G3dDoc::newEmptyDoc()
{
    auto errors = std::make_unique<AppErrorHandler>();
    auto* doc = new G3dDoc(std::wstring(), errors.get(), false);
    doc->ownedErrors_ = std::move(errors);
    return doc;
}

// ---------------------------------------------------------------- emptying and resetting

void G3dDoc::appendRoot()
{
    addChild(kX3dType, L"X3D", childCount(), L"", L"", L"", L"");
}

void G3dDoc::clearContent()
{
    clipboard_.reset();
    editedProto_ = nullptr;
    named_->clear();
    imported_->clear();
    externs_->clear();
    if (qwk::GenElem* r = root()) {
        r->clearChildren();
        r->resetAttrs();
    } else {
        appendRoot();
    }
}

void G3dDoc::ensureRootAndScene()
{
    named_->setOwner(this);
    if (!root())
        appendRoot();
    if (!G3dX3D::getScene(root()))
        G3dX3D::createScene(root());
    named_->invalidate();
    clearUndoHistory();
}

bool G3dDoc::reset()
{
    const bool hadUndo = hasUndoManager();
    const bool wasRecording = hadUndo && undoMan()->isRecording();
    clearContent();
    ensureRootAndScene();
    if (IGFileMan* fileMan = getFileMan())
        fileMan->clear();
    if (hadUndo) {
        createUndoMan();
        // A new manager starts with recording off; without this the editor
        // would record no edit after File New.
        setUndoRecording(wasRecording);
    }
    setFilename(std::wstring());
    setFileFormatAttr(302);
    readIncompletely_ = false;
    clearUndoHistory();
    return true;
}

bool G3dDoc::resetUndoable()
{
    clearUndoHistory();
    reset();
    clearUndoHistory();
    return true;
}

// ---------------------------------------------------------------- content of other documents

void G3dDoc::takeContentOf(G3dDoc* other)
{
    clearContent();
    if (!other)
        return;
    if (const qwk::GenElem* otherRoot = other->root()) {
        const qwk::UndoRecordingPause paused(*this);
        root()->copyFrom(*otherRoot, this, true);
    }
    takeTablesOf(*other);
}

void G3dDoc::moveContentOf(G3dDoc& other)
{
    clearContent();
    if (qwk::GenElem* otherRoot = other.root()) {
        const qwk::UndoRecordingPause paused(*this);
        root()->moveContentFrom(*otherRoot);
    }
    // Its name table points into the tree that moved.
    other.named_->clear();
    takeTablesOf(other);
}

void G3dDoc::takeTablesOf(const G3dDoc& other)
{
    if (!G3dX3D::getScene(root()))
        G3dX3D::createScene(root());
    named_->clear();
    named_->invalidate();
    imported_->appendCopiesFrom(*other.imported_);
    externs_->copyFrom(*other.externs_);
}

bool G3dDoc::mergeSceneOf(G3dDoc* other)
{
    qwk::GenElem* scope = editScope();
    qwk::GenElem* source = other ? G3dX3D::getScene(other->root()) : nullptr;
    if (scope && source) {
        scope->appendCopiesOfChildren(source);
        // The merged names are read into the table on the next lookup.
        named_->invalidate();
    }
    return true;
}

bool G3dDoc::importScene(G3dDoc* other)
{
    // Names both scenes use would make the imported references bind to this
    // scene's nodes and declarations.
    if (other)
        renameClashingNames(editScope(), G3dX3D::getScene(other->root()));
    clearUndoHistory();
    const bool done = mergeSceneOf(other);
    clearUndoHistory();
    return done;
}

// ---------------------------------------------------------------- undo and the modified state

bool G3dDoc::hasUndoManager() const
{
    return undoMan() != nullptr;
}

// A failure raised by the step goes to the document's error collector and
// the step answers false; the names are read again either way, as the tree
// may have changed part of the way.
bool G3dDoc::undo(qwk::ProgressDlg* progress)
{
    bool done = false;
    try {
        done = qwk::GenElem::undo(progress);
    } catch (...) {
        reportRaised(errors_, L"Undo");
    }
    named_->invalidate();
    return done;
}

bool G3dDoc::redo(qwk::ProgressDlg* progress)
{
    bool done = false;
    try {
        done = qwk::GenElem::redo(progress);
    } catch (...) {
        reportRaised(errors_, L"Redo");
    }
    named_->invalidate();
    return done;
}

bool G3dDoc::isModified() const
{
    const qwk::GenElem* r = root();
    return r && r->isModified();
}

// ---------------------------------------------------------------- edit scope and the DEF-name table

qwk::GenElem* G3dDoc::editScope() const
{
    if (editedProto_)
        return editedProto_->findChildByType(kProtoBodyType);
    return G3dX3D::getScene(root());
}

qwk::GenElem* G3dDoc::getEditScope() const
{
    return editScope();
}

qwk::GenElem* G3dDoc::getScene() const
{
    return G3dX3D::getScene(root());
}

void G3dDoc::setEditedProto(qwk::GenElem* protoDeclare)
{
    editedProto_ = protoDeclare;
    named_->invalidate();
}

void G3dDoc::invalidateNamedNodes()
{
    named_->invalidate();
}

qwk::GenElem* G3dDoc::findNodeInScope(const std::wstring& name, qwk::GenElem* scope)
{
    if (name.empty())
        return nullptr;
    if (!scope || scope != editScope())
        return G3dBase::findDefNodeInScope(scope, name);
    if (qwk::GenElem* node = named_->find(name))
        return node;
    // Routes name an imported node by the AS name of its IMPORT statement
    // (the exported name when AS is empty); the copy is known by the IMPORT's
    // exportedDEF, which an EXPORT of the Inline may map to another DEF.
    if (qwk::GenElem* scene = getScene()) {
        for (int i = 0; i < scene->childCount(); ++i) {
            const qwk::GenElem* import = scene->getChild(i);
            if (import->typeId() != kImportType)
                continue;
            const std::wstring as = G3dBase::as(import);
            const std::wstring exported = G3dBase::exportedDef(import);
            if (as == name || (as.empty() && exported == name))
                return findImportedNode(import);
        }
    }
    return imported_->findByDef(name);
}

qwk::GenElem* G3dDoc::findImportedNode(const qwk::GenElem* import) const
{
    return import ? imported_->findByImportedName(G3dBase::exportedDef(import)) : nullptr;
}

// ---------------------------------------------------------------- events of the document element

void G3dDoc::onElemEvent(const qwk::GenEvent& event)
{
    switch (event.kind) {
    case qwk::GenEvent::kChildRemoved:
        onElemRemoved(event.other);
        break;
    case qwk::GenEvent::kReleased:
        onElemRemoved(event.element);
        qwk::GenElemListener::detach(event.element);
        break;
    default:
        break;
    }
}

void G3dDoc::onElemRemoved(qwk::GenElem* element)
{
    if (!element)
        return;
    if (G3dBase::isNode(element)) {
        if (clipboard_.get() == element && !G3dBase::isUse(element))
            (void)clipboard_.release(); // the tree's removal owns it now
        named_->invalidate();
        imported_->forget(element);
    } else if (element->typeId() == kProtoDeclareType && element == editedProto_) {
        editedProto_ = nullptr;
        named_->invalidate();
    }
}

// ---------------------------------------------------------------- file attributes

std::wstring G3dDoc::getFileName() const
{
    // "filename" is the name the file was read from or saved to, not a URL.
    const qwk::Url url(qwk::pathOrUrlToUrl(getFilename()));
    return url.getBaseName() + L"." + url.getExtension();
}

std::wstring G3dDoc::getFileNameCopy() const
{
    return getFileName();
}

std::wstring G3dDoc::absPath() const
{
    return getAttrString(L"absPath");
}

std::wstring G3dDoc::getAbsPath() const
{
    return absPath();
}

void G3dDoc::setAbsPath(const std::wstring& path)
{
    setAttrString(L"absPath", path);
}

void G3dDoc::setEncoding(const std::wstring& encoding)
{
    setAttrString(L"encoding", encoding);
}

int G3dDoc::fileFormat() const
{
    return getAttrInt(L"fileFormat");
}

int G3dDoc::getFileFormat() const
{
    return fileFormat();
}

void G3dDoc::setFileFormatAttr(int code)
{
    setAttrInt(L"fileFormat", code);
}

void G3dDoc::setFileFormat(int code)
{
    clearUndoHistory();
    setFileFormatAttr(code);
    clearUndoHistory();
}

int G3dDoc::versionNumber() const
{
    return G3dX3D::versionNumber(root());
}

// ---------------------------------------------------------------- format codes and versions

int G3dDoc::formatFromPath(const std::wstring& path)
{
    // A path's "#" and "%" are part of its name.
    return savedFormatOfExtension(qwk::Url(qwk::pathOrUrlToUrl(path)).getExtension());
}

void G3dDoc::setVersionOfFormat(int code)
{
    G3dX3D::setVersion(root(), versionTextOfFormat(code));
}

void G3dDoc::applyVersionOfFormat(int code)
{
    setVersionOfFormat(code);
}

int G3dDoc::adjustVersionForFormat(int code, int requiredVersion)
{
    const int written = upgradedFormat(code, requiredVersion);
    if (written != code)
        G3dX3D::setVersion(root(), versionTextOfFormat(written));
    return written;
}

int G3dDoc::adjustVersion(int code, int requiredVersion)
{
    return adjustVersionForFormat(code, requiredVersion);
}

std::wstring G3dDoc::xmlHeaderText(int code)
{
    std::wstring dtd;
    const std::wstring publicId = xmlDoctypeOfFormat(code, dtd);
    return L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE X3D PUBLIC \"" + publicId +
           L"\" \"" ORVEL_WEB3D_SCHEMA_SITE + dtd + L"\">\n\n";
}

} // namespace vrml
