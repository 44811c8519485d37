// The document's commands in the frame's registry: enabling rules, the window
// title, the recent-file items, Exit and the close question, the About box.
#include "tests/editor/EditorDocumentFixture.h"

#include "editor/commands/EditorCommandIds.h"
#include "editor/commands/RecentFileText.h"
#include "editor/frame/CAboutDlg.h"
#include "editor/frame/CMainFrame.h"
#include "editor/scene_dialogs/FileDlgProfile.h"

#include "appframe/CommandRegistry.h"
#include "runtime/Locale.h"

#include <QAction>
#include <QLabel>

namespace {

using namespace editorcmd;
using Button = qwk::Prompter::Button;

// Puts a main frame over the document that EditorDocument provides, so that commands can be run
// and queried through the frame's registry.
class DocumentCommands : public EditorDocument {
  protected:
    void SetUp() override
    {
        // The base goes first because it makes the document that the frame is then given as its
        // active one.
        EditorDocument::SetUp();
        frame = std::make_unique<CMainFrame>();
        frame->setActiveDocument(document.get());
    }
    void TearDown() override
    {
        // The frame still refers to the document, so it goes before the base takes the document
        // down.
        frame.reset();
        EditorDocument::TearDown();
    }

    // Runs the command's update before reading the action. Without it the answer would be the
    // state left by the last update, not the one that fits the current view or mode.
    bool enabled(int id)
    {
        frame->commands().update(id);
        return frame->commands().action(id)->isEnabled();
    }

    std::unique_ptr<CMainFrame> frame;
};

TEST_F(DocumentCommands, EnablingRulesFollowPreviewAndPrototypeEditing)
{
    // The file declares the prototype Door, which the Proto state below opens for editing by name.
    const std::wstring house = writeFile("house.wrl", "#VRML V2.0 utf8\nPROTO Door [] { Group { } }\n");
    ASSERT_TRUE(doc->openFile(house));
    enum State { NoView, Edit, Preview, Proto };
    struct Row {
        int id;
        bool noView, edit, preview, proto;
    };
    // Each row gives the expected enabling in the four states. In preview only Exit stays enabled,
    // and Profile is the one command here that editing a prototype disables.
    const Row rows[] = {
        {kNewScene, true, true, false, true},
        {kOpenScene, true, true, false, true},
        {kSaveScene, true, true, false, true},
        {kSaveAsVrml20, true, true, false, true},
        {kSaveAsX3d32, true, true, false, true},
        {kImportScene, true, true, false, true},
        {kRecentFileFirst, true, true, false, true},
        {kProfile, true, true, false, false},
        {kExit, true, true, true, true},
    };
    // Proto has to come last: its edit step stays open when the loop ends and is closed only
    // afterwards. For the other states the view is detached or the preview mode switched by the
    // two calls at the top of the loop body.
    for (const State state : {NoView, Edit, Preview, Proto}) {
        doc->setView(state == NoView ? nullptr : view);
        view->locale()->setPreviewMode(state == Preview);
        if (state == Proto) {
            ASSERT_TRUE(scene()->beginProtoEditStep(L"Door"));
        }
        for (const Row& row : rows) {
            const bool expected = state == NoView    ? row.noView
                                  : state == Edit    ? row.edit
                                  : state == Preview ? row.preview
                                                     : row.proto;
            EXPECT_EQ(enabled(row.id), expected) << "command " << row.id << " in state " << state;
        }
    }
    // The recent entries keep their texts in preview mode.
    scene()->endProtoEditStep();
    // Takes the item's text in edit mode first. The file added next would change it, so an
    // unchanged text after the preview update shows that the update left the text alone.
    frame->commands().update(kRecentFileFirst);
    const QString text = frame->commands().action(kRecentFileFirst)->text();
    app->addRecentFile(L"/elsewhere/other.wrl");
    view->locale()->setPreviewMode(true);
    frame->commands().update(kRecentFileFirst);
    EXPECT_EQ(frame->commands().action(kRecentFileFirst)->text(), text);
    EXPECT_TRUE(frame->commands().action(kRecentFileFirst)->isVisible());
    view->locale()->setPreviewMode(false);
}

TEST_F(DocumentCommands, TheTitleShowsTheFileAndThePrototypeBeingEdited)
{
    // With no file opened the title is empty, and the caption is then the program name alone,
    // without the dash.
    document->updateTitle();
    EXPECT_EQ(document->title(), L"");
    EXPECT_EQ(COrvelX3DDoc::captionOf(document->title()), L"OrvelX3D");

    ASSERT_TRUE(doc->openFile(writeFile("box.wrl", kBoxScene)));
    document->updateTitle();
    EXPECT_EQ(COrvelX3DDoc::captionOf(document->title()), L"box.wrl - OrvelX3D");

    ASSERT_TRUE(doc->openFile(writeFile("house.wrl", "#VRML V2.0 utf8\nPROTO Door [] { Group { } }\n")));
    ASSERT_TRUE(scene()->beginProtoEditStep(L"Door"));
    document->updateTitle();
    EXPECT_EQ(COrvelX3DDoc::captionOf(document->title()), L"house.wrl [PROTO: Door] - OrvelX3D");
}

TEST_F(DocumentCommands, RecentItemsListTheEntriesNewestFirst)
{
    // With no recent files the first item stays as a disabled placeholder, and the item after it
    // is hidden.
    frame->commands().updateAll();
    QAction* first = frame->commands().action(kRecentFileFirst);
    EXPECT_EQ(first->text(), "Recent File");
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(frame->commands().action(kRecentFileFirst + 1)->isVisible());
    EXPECT_EQ(first->statusTip(), "Open this document");

    // Eleven files go into ten items. The newest, s10, takes the first item, s1 the tenth, and the
    // oldest, s0, drops out.
    for (int i = 0; i < 11; ++i)
        app->addRecentFile(L"/scenes/s" + std::to_wstring(i) + L".wrl");
    frame->commands().updateAll();
    EXPECT_EQ(first->text(), "&1 /scenes/s10.wrl");
    EXPECT_TRUE(first->isEnabled());
    EXPECT_EQ(frame->commands().action(kRecentFileLast)->text(), "1&0 /scenes/s1.wrl");
    EXPECT_TRUE(frame->commands().action(kRecentFileLast)->isVisible());
}

// The index counts from zero, so 0 shows as "&1" and 9 as "1&0", with the access key on the last
// digit. The home folder becomes "~" only as a whole folder name: /home/user is not shortened for
// the home /home/u. An ampersand in a path is doubled, since a single one would mark an access
// key.
TEST(RecentFileText, NumberHomeCutAndAmpersand)
{
    struct Case {
        int index;
        const wchar_t* path;
        const wchar_t* text;
    };
    const std::wstring longName(70, L'\u00e9');
    const Case cases[] = {
        {0, L"/home/u/a.wrl", L"&1 ~/a.wrl"},
        {1, L"/home/user/a.wrl", L"&2 /home/user/a.wrl"},
        {9, L"/s/R&D.wrl", L"1&0 /s/R&&D.wrl"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recentFileMenuText(c.index, c.path, L"/home/u"), c.text) << c.path;

    // The path has 3 + 70 + 4 = 77 characters and is cut to 60, dots included; the number prefix
    // "&3 " adds the other 3. Both the start of the path and the extension survive the cut.
    const std::wstring cut = recentFileMenuText(2, L"/d/" + longName + L".wrl", L"");
    EXPECT_EQ(cut.size(), 3u + 60u);
    EXPECT_EQ(cut.substr(0, 6), L"&3 /d/");
    EXPECT_NE(cut.find(L"..."), std::wstring::npos);
    EXPECT_EQ(cut.substr(cut.size() - 4), L".wrl");
}

TEST_F(DocumentCommands, ExitAndTheCloseButtonAskOnce)
{
    frame->show();
    modify();
    // Exit: No closes; the close Exit sends asks nothing more.
    prompts.addButtonReply(Button::No);
    EXPECT_TRUE(frame->commands().execute(kExit));
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(DocumentCommands, TheCloseButtonAsksAndCancelOrAFailedSaveKeepsTheWindowOpen)
{
    frame->show();
    modify();
    // Each reply is queued just before the close that uses it. Cancel refuses the close, and the
    // changed scene stays open.
    prompts.addButtonReply(Button::Cancel);
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    // Yes starts a save, but the format question is answered with -1, so nothing is saved: the
    // close is refused and the scene still counts as modified.
    prompts.addButtonReply(Button::Yes);
    answerFormat(-1);
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(scene()->isModified());

    prompts.addButtonReply(Button::No);
    EXPECT_TRUE(frame->close());
    // Three attempts to close, answered Cancel, Yes and No, with one question for each.
    EXPECT_EQ(prompts.messages.size(), 3u);
}

TEST_F(DocumentCommands, AFrameworkDocumentWithoutEditorDocumentMakesHandlersDoNothing)
{
    // The factory returns null, so this framework document has no editor document behind it. Each
    // command below has to notice that and return without a prompt or a file request.
    COrvelX3DDoc empty([](int, WnCDocument*) -> AppDoc* { return nullptr; });
    frame->setActiveDocument(&empty);
    for (const int id : {kNewScene, kOpenScene, kSaveScene, kImportScene, kProfile, kRecentFileFirst, kExit})
        frame->commands().execute(id);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(prompts.requests.empty());
    empty.updateTitle();
    EXPECT_EQ(empty.title(), L"");
    // The frame must let go of the local document before it is destroyed at the end of the test.
    frame->setActiveDocument(document.get());
}

TEST(AboutBox, ShowsNameVersionAndIconAndOkCloses)
{
    QString caption, version, description;
    bool hasIcon = false;
    // The dialog's controls are read while it is open and copied into locals, because the checks
    // run after runAboutBox() has returned.
    whenModalOpens([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        version = control<QLabel>(dialog, CAboutDlg::kVersionText)->text();
        description = control<QLabel>(dialog, CAboutDlg::kDescriptionText)->text();
        hasIcon = !control<QLabel>(dialog, CAboutDlg::kIcon)->pixmap().isNull();
        click(dialog, CAboutDlg::kOk);
    });
    runAboutBox(nullptr);
    EXPECT_EQ(caption, "About OrvelX3D");
    EXPECT_EQ(version, "OrvelX3D Version 1.7.10");
    EXPECT_EQ(description, "Editor and viewer for X3D and VRML97 scenes");
    EXPECT_TRUE(hasIcon);
    EXPECT_EQ(applicationIcon().availableSizes().size(), 3);
}

} // namespace

namespace {

TEST_F(DocumentCommands, InPreviewModeAChangedFileNameRenewsTheTitle)
{
    document->updateTitle();
    // In edit mode a new file name alone does not touch the title; it changes only when
    // updateTitle() is called. In preview mode the same call renews the title at once.
    scene()->setFilename(L"/scenes/edit.wrl");
    EXPECT_EQ(document->title(), L"") << "edit mode leaves the title to the commands";
    view->locale()->setPreviewMode(true);
    scene()->setFilename(L"/scenes/preview.wrl");
    EXPECT_EQ(document->title(), L"preview.wrl");
    view->locale()->setPreviewMode(false);
}

TEST_F(DocumentCommands, ProfileOkSetsTheProfileUndoablyAndCancelChangesNothing)
{
    ASSERT_TRUE(doc->newScene());
    // Cancel has to make editProfile() return false and leave no undo step. That also shows that
    // the new scene starts with an empty undo history, which the undo loop at the end relies on.
    whenModalOpens([](QWidget* dialog) { click(dialog, FileDlgProfile::kCancel); });
    EXPECT_FALSE(doc->editProfile());
    EXPECT_FALSE(scene()->canUndo());

    whenModalOpens([](QWidget* dialog) {
        auto* profiles = control<QComboBox>(dialog, FileDlgProfile::kProfileList);
        profiles->setCurrentIndex(profiles->findText(QStringLiteral("Interchange")));
        click(dialog, FileDlgProfile::kOk);
    });
    EXPECT_TRUE(doc->editProfile());
    EXPECT_EQ(vrml::G3dBase::getProfile(scene()->getScene()), L"Interchange");
    // Undo takes the edit back (components, if they changed, then profile).
    while (scene()->canUndo())
        ASSERT_TRUE(scene()->undo(nullptr));
    // Immersive is the profile the new scene had before the dialog changed it.
    EXPECT_EQ(vrml::G3dBase::getProfile(scene()->getScene()), L"Immersive");
}

} // namespace
