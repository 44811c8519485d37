// The scene document: root of one X3D element tree and owner of what belongs
// to the open scene beside the tree (DEF-name table, imported nodes, loaded
// external prototypes, node clipboard, the prototype under edit).
#pragma once

#include "docmodel/GenDocument.h"

#include <memory>
#include <string>

class AppErrorHandler;

namespace qwk {
class GenEvent;
class ProgressDlg;
class QwkErrorHandler;
} // namespace qwk

namespace vrml {

class ExternProtoStack;
class ImportedNodeStack;
class NamedNodeStack;
class X3DNodeChecklist;

class G3dDoc : public qwk::GenDocument {
  public:
    // An X3D root with an empty Scene, an empty history and the given
    // absolute path; with undo, recording is on.
    G3dDoc(const std::wstring& absPath, qwk::QwkErrorHandler* errors, bool undo);
    ~G3dDoc() override;
    void destroySelf() override;

    static G3dDoc* newDoc(const std::wstring& absPath, qwk::QwkErrorHandler* errors, bool undo);
    // A scratch document without undo, only opened and merged from; it owns
    // an error collector of its own.
    static G3dDoc* newEmptyDoc();

    // ---- Emptying and resetting
    // Drops the clipboard, the tables and the root's children and attributes;
    // makes the X3D root when there is none. No Scene is made.
    void clearContent();
    void ensureRootAndScene();
    // An empty new scene: file name "", format 302, the file manager's cache
    // emptied, a fresh undo history. "absPath" stays. Always true.
    bool reset();
    bool resetUndoable();

    // ---- Content of other documents
    // Replaces the tree, the imported nodes and the external-prototype cache
    // by copies of the other document's, recording nothing.
    void takeContentOf(G3dDoc* other);
    // Appends copies of the other Scene's children to the edit scope (undoable). Always true.
    bool mergeSceneOf(G3dDoc* other);
    bool importScene(G3dDoc* other);

    // ---- Profile and version check before a save
    // True when the save may go on; requiredVersion comes back as the version
    // the scene needs (the caller sets it to version first).
    bool checkProfileAndVersion(bool quiet, int version, int& requiredVersion);
    bool checkBeforeSave(bool quiet, int version, int& requiredVersion);
    void fillChecklist(X3DNodeChecklist& checklist);

    // ---- Undo and the modified state
    bool hasUndoManager() const;
    // One group undone or redone; the DEF-name table is then read again.
    bool undo(qwk::ProgressDlg* progress);
    bool redo(qwk::ProgressDlg* progress);
    // The X3D root's modified flag.
    bool isModified() const;

    // ---- Edit scope and the DEF-name table
    // The ProtoBody of the prototype under edit, else the Scene.
    qwk::GenElem* editScope() const;
    qwk::GenElem* getEditScope() const;
    qwk::GenElem* getScene() const;
    void invalidateNamedNodes();
    // A named node seen from a scope: through the table in the edit scope
    // (then the imported nodes), by a walk of the tree elsewhere.
    qwk::GenElem* findNodeInScope(const std::wstring& name, qwk::GenElem* scope);

    // ---- Events of the document element
    void onElemEvent(const qwk::GenEvent& event);
    void onElemRemoved(qwk::GenElem* element);

    // ---- File attributes
    // The base name, ".", and the extension of "filename".
    std::wstring getFileName() const;
    std::wstring getFileNameCopy() const;
    std::wstring absPath() const;
    std::wstring getAbsPath() const;
    void setAbsPath(const std::wstring& path);
    void setEncoding(const std::wstring& encoding);
    int fileFormat() const;
    int getFileFormat() const;
    void setFileFormatAttr(int code);
    // With the undo history cleared before and after.
    void setFileFormat(int code);
    int versionNumber() const;

    // ---- Format codes and versions
    // By the extension, compared exactly: "wrl" 20, "x3dv" 32, anything else 302.
    static int formatFromPath(const std::wstring& path);
    void setVersionOfFormat(int code);
    void applyVersionOfFormat(int code);
    // Raises a format code to one whose version holds the required version,
    // setting the root's "version" when it changes.
    int adjustVersionForFormat(int code, int requiredVersion);
    int adjustVersion(int code, int requiredVersion);
    // The XML declaration and the DOCTYPE of the format's version.
    static std::wstring xmlHeaderText(int code);

    // ---- What the document keeps
    qwk::QwkErrorHandler* errorHandler() const { return errors_; }
    NamedNodeStack& namedNodes() { return *named_; }
    ImportedNodeStack& importedNodes() { return *imported_; }
    const ImportedNodeStack& importedNodes() const { return *imported_; }
    ExternProtoStack& externProtos() { return *externs_; }
    const ExternProtoStack& externProtos() const { return *externs_; }
    qwk::GenElem* clipboardNode() const { return clipboard_.get(); }
    qwk::GenElem* editedProto() const { return editedProto_; }
    // The ProtoDeclare whose body becomes the edit scope; null for the Scene.
    // The DEF-name table then covers the new edit scope.
    void setEditedProto(qwk::GenElem* protoDeclare);

  private:
    qwk::GenElem* root() const { return firstChild(); }
    void appendRoot();

    qwk::QwkErrorHandler* errors_;
    std::unique_ptr<NamedNodeStack> named_;
    std::unique_ptr<ImportedNodeStack> imported_;
    std::unique_ptr<ExternProtoStack> externs_;
    std::unique_ptr<qwk::GenElem> clipboard_;
    qwk::GenElem* editedProto_ = nullptr;
    // The collector of a scratch document, which lives as long as it does.
    std::unique_ptr<AppErrorHandler> ownedErrors_;
};

// 20 for 20; 30 for 30 and 300; 31 for 31 and 301; 32 for 32, 302 and 100; 0 otherwise.
int versionOfFormat(int code);
// "2.0", "3.0", "3.1", or "3.2" for 32, 302, 100 and any other code.
std::wstring versionTextOfFormat(int code);

} // namespace vrml
