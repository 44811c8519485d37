// The scene document: root of one X3D element tree and owner of what belongs
// to the open scene beside the tree (DEF-name table, imported nodes, loaded
// external prototypes, node clipboard, the prototype under edit).
#pragma once

#include "docmodel/GenDocument.h"
#include "docmodel/GenElemListener.h"
// versionOfFormat and the other look-ups of the format table.
#include "x3ddoc/SceneFormats.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class AppErrorHandler;

namespace qwk {
class FileBuffer;
class GenEvent;
class ProgressDlg;
class QwkErrorHandler;
class ReadOnceBuffer;
class StringList;
} // namespace qwk

namespace vrml {

class ExternProtoStack;
class G3dField;
class ImportedNodeStack;
class NamedNodeStack;
class X3DNodeChecklist;

class G3dDoc : public qwk::GenDocument, public qwk::GenElemListener {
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
    // The same with the other's tree moved over instead of copied: other is
    // left with an empty root, to be thrown away.
    void moveContentOf(G3dDoc& other);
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
    // The document's copy of the node an IMPORT statement makes visible; null
    // when its Inline gave none.
    qwk::GenElem* findImportedNode(const qwk::GenElem* import) const;

    // ---- Events of the document element
    // The document hears the elements it watches through its definition,
    // which hands the events to onElemEvent.
    void handleElemEvent(const qwk::GenEvent& event) override { qwk::GenElem::handleElemEvent(event); }
    std::wstring listenerName() const override { return getName(); }
    void onElemEvent(const qwk::GenEvent& event);
    void onElemRemoved(qwk::GenElem* element);

    // ---- File attributes
    // The base name, ".", and the extension of "filename".
    std::wstring getFileName() const;
    std::wstring getFileNameCopy() const;
    // The base URL the document's relative URLs resolve against: its folder
    // (or its path once saved) as a URL, "%" and "#" escaped.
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

    // ---- Reading and saving (the encodings' dispatch; defined with the file formats)
    // Empties the document (undo recording off), then reads the file in the
    // encoding of the code: 20, 30, 32 classic, 300-302 XML, 100 binary; any
    // other code gives false. On success "filename" is the path.
    bool readFile(const std::wstring& path, int code, qwk::QwkErrorHandler* errors);
    // The same from downloaded bytes; the path is the URL they came from.
    bool readFromBuffer(const qwk::FileBuffer& buffer, const std::wstring& path, int code,
                        qwk::QwkErrorHandler* errors);
    // Writes the document to the path in the encoding of the code, replacing
    // the file only once the whole text is written. A file that cannot be
    // written adds message 1103 with the path.
    bool saveDocument(const std::wstring& path, int code, qwk::QwkErrorHandler* errors);
    // The same text into bytes (emptied first) instead of a file; "filename"
    // stays as it is.
    bool saveToBytes(std::string& bytes, int code, qwk::QwkErrorHandler* errors);
    // The root's "version" for the code: 20 "2.0"; 30, 300 "3.0"; 301 "3.1";
    // 32, 100, 302 "3.2"; other codes leave it.
    void setVersionForCode(int code);
    // Sets the root's version for an XML save, rebuilds the DEF-name table and
    // returns the XML declaration and DOCTYPE of the code.
    std::wstring xmlHeaderFor(int code);
    // The classic reader over the whole text of a file; with headerDemanded a
    // text without a header line is refused. Messages name the path. When the
    // text is a read-once buffer's, what has been read is given back as it goes.
    bool readClassicFile(const char* text, size_t size, const std::wstring& path,
                         qwk::QwkErrorHandler* errors, bool headerDemanded,
                         qwk::ReadOnceBuffer* readOnce = nullptr);

    // ---- Opening and saving as the editor does
    // Empties the file manager's cache, then reads the path or URL through it
    // (a text without a "file:", "http:" or "https:" scheme is a local path,
    // whose "%" and "#" are part of the name); the content replaces this
    // document's. False leaves the document as it was.
    bool loadFile(const std::wstring& pathOrUrl);
    bool openFile(const std::wstring& path);
    // The file last loaded gave errors yet opened: the reader skipped what it
    // could not read, so the document holds less than the file. A successful
    // save to a file and a reset clear it; a document without a collector
    // never knows it.
    bool wasReadIncompletely() const { return readIncompletely_; }
    // Codes 0 and 31 take the code from the path; on success "absPath" is the
    // path as a URL and the undo history is empty.
    bool saveToFile(const std::wstring& path, int code);
    bool save(const std::wstring& path, int code);
    // Ask for a path (scripted prompter), check the profile, save.
    bool saveAsClassicDialog(int code, bool quiet, bool showProgress);
    bool saveAsXmlDialog(int code, bool quiet, bool showProgress);
    bool saveAsClassic(int code, bool quiet, bool showProgress);
    bool saveAsXml(int code, bool quiet, bool showProgress);
    // saveAsXml for an XML code, saveAsClassic for any other.
    bool saveAsFormat(int code, bool quiet, bool showProgress);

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

    // ==== Node clipboard, deletion, prototypes and imports

    // The element's own member of the same name stays reachable.
    using qwk::GenElem::insertCopyAt;

    // ---- Deletion. A DEF'd node still used outside what is removed lives on
    // in the place of such a USE; routes and IS connections are left as they are.
    // The field's nodes other than USE elements, each detached in turn.
    void deleteFieldNodes(qwk::GenElem* node, const std::wstring& fieldName);
    // Removes the node from the tree; with keep, returns a detached copy whose
    // USE elements of nodes left behind became copies of those nodes.
    qwk::GenElem* detachNode(const G3dField& field, qwk::GenElem* node, qwk::GenElem* scope, bool keep);
    void deleteNode(qwk::GenElem* node);
    // Every node child except USE elements.
    void deleteNodeChildren(qwk::GenElem* element);
    // USE elements of the scope naming DEF'd nodes inside the node, paired with those nodes.
    void findOutsideUses(qwk::GenElem* node, qwk::GenElem* scope, std::vector<qwk::GenElem*>& uses,
                         std::vector<qwk::GenElem*>& defs);
    // USE elements of the copy naming nodes that only the scope DEFs, paired with those nodes.
    void findUnresolvedUses(qwk::GenElem* copy, qwk::GenElem* scope, std::vector<qwk::GenElem*>& uses,
                            std::vector<qwk::GenElem*>& defs);

    // ---- Clipboard (one detached node copy, kept by paste)
    // False, leaving the clipboard empty, when a USE names nothing seen from the element.
    bool copyToClipboard(qwk::GenElem* node, qwk::GenElem* scopeElement);
    bool copyNode(qwk::GenElem* node, qwk::GenElem* scopeElement);
    bool cutNodeUndoable(const G3dField& field, qwk::GenElem* node, qwk::GenElem* scope);
    // Onto the target's accepting field, or into the scope without target.
    bool pasteUndoable(qwk::GenElem* target, qwk::GenElem* scope);
    bool canPaste(qwk::GenElem* target, qwk::GenElem* scope);
    bool canPasteInto(qwk::GenElem* target, qwk::GenElem* scope);
    // A copy of any node, its DEF names made to fit the scope; the inserted element or null.
    qwk::GenElem* pasteCopy(qwk::GenElem* node, qwk::GenElem* target, qwk::GenElem* scope);
    qwk::GenElem* insertCopyAt(int index, qwk::GenElem* node, qwk::GenElem* target, qwk::GenElem* scope);
    // A copy of def in the place of use, in use's field; returns the copy.
    qwk::GenElem* replaceWithCopy(qwk::GenElem* use, qwk::GenElem* def);

    // ---- Prototypes
    // The ProtoDeclare behind an external prototype, from the cache or loaded
    // through the file manager; a URL with a "#" part names the prototype to take.
    qwk::GenElem* loadExternProto(const std::wstring& name, const qwk::StringList& urls);
    // The same from the cache only: null when no URL has been loaded, and
    // nothing is fetched (for views that must not wait on the network).
    qwk::GenElem* findLoadedExternProto(const std::wstring& name, const qwk::StringList& urls) const;
    // The Scene's ProtoDeclare of that name becomes the edit scope's owner;
    // false, and not editing, when there is none.
    bool beginProtoEdit(const std::wstring& name);
    void endProtoEdit();
    bool beginProtoEditStep(const std::wstring& name);
    void endProtoEditStep();
    bool isEditingProto() const;
    std::wstring getEditedProtoName() const;
    std::wstring editedProtoName() const;
    bool isProtoDoc() const;
    // A new prototype in the edit scope: the source's field elements as its
    // interface and one node of the type as its body.
    qwk::GenElem* newProtoFromNode(const std::wstring& protoName, const std::wstring& nodeTypeName,
                                   qwk::GenElem* fieldSource);
    void listEditScopeProtoNames(qwk::StringList& out);
    void listEditScopeExternProtoNames(qwk::StringList& out);
    // Copies of the named declarations of the other Scene; a name already
    // declared here is reported once and skipped. False without a Scene there.
    bool importProtoDeclares(const qwk::StringList& names, G3dDoc* other);
    bool importProtosAsExtern(const qwk::StringList& names, const qwk::StringList& urls, G3dDoc* other);
    bool importExternProtos(const qwk::StringList& names, G3dDoc* other);
    bool importProtoDeclaresStep(const qwk::StringList& names, G3dDoc* other);
    bool importProtosAsExternStep(const qwk::StringList& names, const qwk::StringList& urls, G3dDoc* other);
    bool importExternProtosStep(const qwk::StringList& names, G3dDoc* other);

    // ---- Imports
    // Copies the node an IMPORT names in its Inline's scene into the imported nodes.
    void registerImport(qwk::GenElem* import);

  private:
    qwk::GenElem* root() const { return firstChild(); }
    void appendRoot();
    // The end of taking another document's content: a Scene in the tree,
    // names read again, copies of its imported nodes and external prototypes.
    void takeTablesOf(const G3dDoc& other);

    qwk::QwkErrorHandler* errors_;
    std::unique_ptr<NamedNodeStack> named_;
    std::unique_ptr<ImportedNodeStack> imported_;
    std::unique_ptr<ExternProtoStack> externs_;
    std::unique_ptr<qwk::GenElem> clipboard_;
    qwk::GenElem* editedProto_ = nullptr;
    bool readIncompletely_ = false;
    // The collector of a scratch document, which lives as long as it does.
    std::unique_ptr<AppErrorHandler> ownedErrors_;
};

} // namespace vrml
