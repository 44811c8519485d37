// The document's File commands, the recent-file entries, Profile and About:
// handlers and update rules in the frame's registry, and the save question
// when the window is closed.
#include "editor/commands/EditorCommandGroups.h"

#include "editor/commands/EditorCommandIds.h"
#include "editor/commands/RecentFileText.h"
#include "editor/document/COrvelX3DDoc.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/CAboutDlg.h"
#include "editor/frame/CMainFrame.h"
#include "editor/view/OvlView.h"

#include "appframe/CommandRegistry.h"
#include "appframe/QtText.h"
#include "appframe/WnApp.h"
#include "runtime/DocumentLocation.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/SceneFormats.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>

namespace {

using namespace editorcmd;

OvDoc* activeOvDoc(const CMainFrame& frame)
{
    return dynamic_cast<OvDoc*>(frame.getActiveAppDoc());
}

COrvelX3DDoc* activeDocument(const CMainFrame& frame)
{
    return dynamic_cast<COrvelX3DDoc*>(frame.getActiveDocument());
}

void updateViews(CMainFrame& frame)
{
    if (WnCDocument* document = frame.getActiveDocument())
        document->updateViews();
}

void updateTitle(CMainFrame& frame)
{
    if (COrvelX3DDoc* document = activeDocument(frame))
        document->updateTitle();
}

void invalidateGrid(const OvDoc& doc)
{
    if (auto* view = dynamic_cast<OvlView*>(doc.view()))
        view->invalidateGrid();
}

// What New, Open and Open Recent do after the document's operation went
// through; one that was stopped (the save question cancelled, no file chosen,
// a file that did not open) leaves the window as it was.
void showNewScene(CMainFrame& frame, const OvDoc& doc)
{
    updateViews(frame);
    updateTitle(frame);
    frame.refreshPanes(nullptr, nullptr);
    invalidateGrid(doc);
}

// Enabled with an editor document whose view is not in preview mode.
CommandRegistry::UpdateRule whenNotPreviewing(const CMainFrame& frame)
{
    return [&frame](CommandUpdate& update) {
        const OvDoc* doc = activeOvDoc(frame);
        update.setEnabled(doc && doc->isNotPreviewing());
    };
}

// A handler that runs only with an editor document.
CommandRegistry::Handler withDoc(CMainFrame& frame, std::function<void(OvDoc&)> body)
{
    return [&frame, body = std::move(body)] {
        if (OvDoc* doc = activeOvDoc(frame))
            body(*doc);
    };
}

// A save may have moved the document into another folder, its relative URLs
// rewritten for the new one: the view's world resolves them there too.
void followSavedLocation(const OvDoc& doc)
{
    if (auto* view = dynamic_cast<OvlView*>(doc.view()))
        vrml::followDocumentLocation(doc.document(), view->locale());
}

void registerSaveAs(CMainFrame& frame, int id, int code)
{
    frame.commands().setHandler(id,
                                withDoc(frame,
                                        [&frame, code](OvDoc& doc) {
                                            frame.leavePreviewLook();
                                            if (vrml::G3dDoc* root = doc.document())
                                                root->saveAsFormat(code, false, true);
                                            followSavedLocation(doc);
                                            updateTitle(frame);
                                        }),
                                whenNotPreviewing(frame));
}

// The item of one slot: the entry's text, hidden when empty; with an empty
// list the first slot stands alone as "Recent File". Left alone in preview mode.
void updateRecentItem(const CMainFrame& frame, CommandUpdate& update)
{
    const OvDoc* doc = activeOvDoc(frame);
    const bool editing = doc && doc->isNotPreviewing();
    QAction* action = frame.commands().action(update.id());
    WnApp* app = getApp();
    if (editing && action && app) {
        const int slot = update.id() - kRecentFileFirst;
        const std::vector<std::wstring>& files = app->recentFiles();
        const std::wstring& path = files[static_cast<size_t>(slot)];
        const bool listEmpty = files.empty() || files.front().empty();
        if (slot == 0 && listEmpty) {
            action->setText(QStringLiteral("Recent File"));
            action->setVisible(true);
            update.setEnabled(false);
            return;
        }
        action->setText(toQString(recentFileMenuText(slot, path, fromQString(QDir::homePath()))));
        action->setVisible(!path.empty());
    }
    update.setEnabled(editing);
}

// Closing the window asks the save question of Exit first; a close after the
// document was closed asks nothing.
class CloseQuestion : public QObject {
  public:
    explicit CloseQuestion(CMainFrame& frame) : QObject(&frame), frame_(frame) {}
    // Exit asked already: the close it sends asks nothing more.
    void setAsked() { asked_ = true; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &frame_ && event->type() == QEvent::Close) {
            OvDoc* doc = asked_ ? nullptr : activeOvDoc(frame_);
            if (doc && !doc->exitApp()) {
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    CMainFrame& frame_;
    bool asked_ = false;
};

} // namespace

void registerDocumentCommands(CMainFrame& frame)
{
    CommandRegistry& commands = frame.commands();
    commands.setHandler(kNewScene,
                        withDoc(frame,
                                [&frame](OvDoc& doc) {
                                    frame.leavePreviewLook();
                                    if (doc.newScene())
                                        showNewScene(frame, doc);
                                }),
                        whenNotPreviewing(frame));
    commands.setHandler(kOpenScene,
                        withDoc(frame,
                                [&frame](OvDoc& doc) {
                                    frame.leavePreviewLook();
                                    if (doc.openScene())
                                        showNewScene(frame, doc);
                                }),
                        whenNotPreviewing(frame));
    commands.setHandler(kSaveScene,
                        withDoc(frame,
                                [&frame](OvDoc& doc) {
                                    frame.leavePreviewLook();
                                    doc.save(false, true);
                                    followSavedLocation(doc);
                                    updateTitle(frame);
                                }),
                        whenNotPreviewing(frame));
    registerSaveAs(frame, kSaveAsVrml20, vrml::kFormatVrml20);
    registerSaveAs(frame, kSaveAsX3dv30, vrml::kFormatClassic30);
    registerSaveAs(frame, kSaveAsX3dv32, vrml::kFormatClassic32);
    registerSaveAs(frame, kSaveAsX3d30, vrml::kFormatXml30);
    registerSaveAs(frame, kSaveAsX3d32, vrml::kFormatXml32);
    commands.setHandler(kImportScene,
                        withDoc(frame,
                                [&frame](OvDoc& doc) {
                                    doc.importScene();
                                    frame.refreshPanesKeepSelection();
                                    updateViews(frame);
                                }),
                        whenNotPreviewing(frame));
    for (int id = kRecentFileFirst; id <= kRecentFileLast; ++id)
        commands.setHandler(id,
                            withDoc(frame,
                                    [&frame, id](OvDoc& doc) {
                                        frame.leavePreviewLook();
                                        if (doc.openRecentFile(id))
                                            showNewScene(frame, doc);
                                    }),
                            [&frame](CommandUpdate& update) { updateRecentItem(frame, update); });
    auto* closeQuestion = new CloseQuestion(frame);
    frame.installEventFilter(closeQuestion);
    commands.setHandler(kExit, withDoc(frame, [&frame, closeQuestion](OvDoc& doc) {
                            if (!doc.exitApp())
                                return;
                            closeQuestion->setAsked();
                            if (WnApp* app = getApp(); app && app->mainFrame() == &frame)
                                app->exitApplication();
                            else
                                frame.close();
                        }));
    commands.setHandler(kProfile, withDoc(frame, [](OvDoc& doc) { doc.editProfile(); }),
                        [&frame](CommandUpdate& update) {
                            const OvDoc* doc = activeOvDoc(frame);
                            update.setEnabled(doc && doc->canUseSceneCommands());
                        });
    commands.setHandler(kAbout, [&frame] { runAboutBox(&frame); });
    commands.updateAll();
}
