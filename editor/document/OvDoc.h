// The editor's application document: it owns the X3D document being edited
// and the error collector that document reports to, and builds it into the view's world.
#pragma once

#include "base/AppErrorHandler.h"
#include "view3d/window/App3DDoc.h"

namespace qwk {
class GenElem;
}

namespace vrml {
class G3dDoc;
class G3dField;
} // namespace vrml

class OvlView;
namespace qwk {
class StringList;
}

class OvDoc : public App3DDoc {
  public:
    explicit OvDoc(WnCDocument* owner);
    // Releases a root still held, then the error collector.
    ~OvDoc() override;

    void handleAttrEvent(const qwk::GenAttrEvent& event) override;
    std::wstring listenerName() const override { return L"OvDoc"; }

    // Deletes the root X3D document, then this document.
    void dispose() override;
    AppErrorHandler* getErrorHandler() override { return &errors_; }
    // Builds the X3D document root into the world; false when the root is none.
    bool buildScene(qwk::GenElem* root, vrml::Locale* world, bool flag, int extra) override;
    // The editor frame's status text is refreshed.
    void updateFrameStatus(WnMainFrame* frame) override;

    // The root as the X3D document; null once released.
    vrml::G3dDoc* document() const;
    // The Scene or prototype body being edited; null without a document.
    qwk::GenElem* getEditScope() const;

    // ---- Node edits of the node tree and the Edit menu, each one undo step; OvDocNodeEdits.cpp
    // Asks for a root type or named node; the new root (a USE for a named
    // node), or null when nothing was added.
    qwk::GenElem* addRoot();
    // Edits the node of an SFNode field or the nodes of an MFNode field of the
    // node; newNode is the SFNode field's node afterwards, else null.
    bool addChild(qwk::GenElem* node, const vrml::G3dField& field, qwk::GenElem*& newNode);
    // Empties an SFNode field, or deletes the node from an MFNode field.
    bool removeNodeFromField(const vrml::G3dField& field, qwk::GenElem* node);
    void removeRoot(qwk::GenElem* node);
    // Copy, cut and paste through the scene document's own clipboard.
    bool copyNode(qwk::GenElem* node, qwk::GenElem* treeRoot);
    bool cutNode(const vrml::G3dField& field, qwk::GenElem* node, qwk::GenElem* treeRoot);
    // Onto the target, or among the root nodes without one.
    bool pasteNode(qwk::GenElem* target, qwk::GenElem* treeRoot);
    bool canPaste(qwk::GenElem* target, qwk::GenElem* treeRoot) const;
    bool renameNode(qwk::GenElem* node, qwk::GenElem* treeRoot);

    // ---- The enabling rules of the File and Project commands (OvDocEnabling.cpp)
    // No view, or a view whose world is not in preview mode.
    bool isNotPreviewing() const;
    // A root, not previewing, and no prototype being edited.
    bool canUseSceneCommands() const;

    // ---- Undo, preview mode and the world controls; OvDocUndo.cpp and OvDocPreview.cpp
    // The view as the editor's view; null without one.
    OvlView* editorView() const;
    // The document's undo and redo, run with a hidden progress window; the
    // document's result, false without a root.
    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const;
    // The world-control predicates: each false outside preview mode.
    bool canExitPreview() const;
    bool canPlay() const;
    bool canPause() const;
    bool canResume() const;
    bool canReset() const;
    bool canStartScene() const;
    // Entering preview mode: the preview world current, the undo history
    // emptied and recording off, the preview world built without the bridge,
    // so that the running scene never reaches the document.
    void enterPreviewScene();
    // Back to the bound viewpoint, the mode handler activated, the view fitted, the world started.
    void enterPreviewView();
    // Leaving it: the main world current, the history emptied, recording on
    // when there is an undo manager, the main world rebuilt with the bridge.
    void exitPreviewScene();
    void exitPreviewView();
    void play();
    void pause();
    void resume();
    // The preview world built again from the document and left stopped.
    void reset();
    // Resumes a running world (paused or not), else starts it.
    void startScene();
    // The active layer's grid can be shown: not previewing, and an editor grid that is hidden.
    bool canShowGrid() const;
    // The viewpoint descriptions of the active layer; empty without a view.
    void getViewpointList(qwk::StringList& list) const;
    // After a scene was built: the view framed on it (first viewpoint, mode
    // handler, headlight), then the grid fitted; the grid's answer.
    bool fitViewToScene();

    // ---- The scene dialogs on the edit scope; OvDocSceneDialogs.cpp
    void editNamedNodes();
    void editRoutes();
    // Imports and exports on the Scene only: they are refused in a prototype body.
    void editImports();
    void editExports();
    // The metadata of the Scene's head; true when it was changed.
    bool editMetaData();
    // Not previewing and no prototype being edited.
    bool canEditMetaData() const;

    // ---- Prototype editing, IS connections, field lists and prototype lists (OvDocProtos.cpp)
    // A root exists and a prototype is being edited.
    bool isEditingProto() const;
    // Not previewing and a prototype being edited; canEditScene also wants a root.
    bool canUseProtoCommands() const;
    bool canEditScene() const;
    // Leaves prototype editing after the interface check; false when the user
    // declined there (editing goes on) or without a root.
    bool editScene();
    // Save's step before writing: true when no prototype is being edited or
    // editing was left after the check; false when the user declined.
    bool leaveProtoEditBeforeSave();
    // Chooses a declaration of the edit scope and edits its body; true when it began.
    bool editProtoDeclaration();
    // Asks for a name, a base type and fields and declares the prototype; true when made.
    bool addProtoDeclaration();
    // The interface of the prototype being edited; its history stays empty.
    bool editProtoFields();
    // The IS connections below the edited body, applied as one undo step.
    bool editProtoIsConnections();
    // Asks before leaving interface fields unconnected or connected across
    // types, then brings the Scene's instances in line; false when declined.
    bool checkProtoInterface();
    bool addIsConnection(qwk::GenElem* node, qwk::GenElem* treeRoot);
    bool editNodeIsConnections(qwk::GenElem* element);
    // Only for a Script node.
    bool editScriptFields(qwk::GenElem* node);
    void editProtos();
    void editExternProtos();
    // The three imports of declarations from a file; true when something was imported.
    bool importProto();
    bool importExternProto();
    bool importProtoAsExternProto();

    // ---- Scene files (OvDocFiles.cpp) and the profile (OvDocProfile.cpp)
    // Before a modified scene is dropped, asks whether to save it (Yes, No,
    // Cancel). True when the command may go on: nothing to save, No, or Yes
    // and the save left the scene unmodified. Cancel, and a save that did not
    // happen, stop the command and keep the scene.
    bool askSaveChanges();
    // An empty scene with the profile "Immersive", unmodified and without
    // undo history; false when the save question stopped it.
    bool newScene();
    // Asks for a scene file and opens it; false after Cancel or a failure.
    bool openScene();
    // Opens a path or "file:" URL into the document and builds the world;
    // a failure shows "Could not open file: " and keeps the previous scene.
    bool openFile(const std::wstring& path);
    // Opens entry 57616 + i of the recent-file list; an entry that does not
    // open is dropped from it.
    bool openRecentFile(int commandId);
    // Saves under the scene's name in its own format; the user picks the
    // format only when the scene has none Save writes, or no name, and then a
    // name too; the name takes the format's extension. A file read with
    // errors is replaced only after a question that offers Save As. True once saved.
    bool save(bool quiet, bool showProgress);
    // Appends the scene of a chosen file to the edit scope and rebuilds the world.
    bool importScene();
    // The save question of Exit; true when the program may close.
    bool exitApp();
    // The root's "filename"; "" without a root.
    std::wstring getFilename() const;
    // Its name and extension without the folder; "" without a root.
    std::wstring getTitleFileName() const;
    // The profile and components dialog; OK sets the profile, then the
    // components, as two undo steps. False after Cancel.
    bool editProfile();
    // Builds the root into the view's world, then follows the root's
    // "filename" and "isProtoDoc", whose changes in preview mode renew the title.
    void attachWorld(AppView* view) override;

    // ---- Node dialogs (OvDocNodeDialog.cpp)
    // Runs the node's dialog with the view's application services; false
    // without a node, without a dialog, or when it was cancelled.
    bool openNodeDialog(qwk::GenElem* node, qwk::GenElem* treeRoot);
    // False without a node, else whether the node has a dialog.
    bool hasNodeDialog(qwk::GenElem* node, qwk::GenElem* treeRoot) const;

  private:
    AppErrorHandler errors_;
};
