/*
 * Checks the main window's menus, command texts and keyboard shortcuts on frames that are given no
 * document. The menu tests flatten each menu into a list of ids and compare it with the expected
 * layout, while another test fills a bare registry to see how the table treats existing and absent
 * handlers. The key tests need a shown and active window: they replace handlers with counters,
 * send keys to the focused widget, and look at the counters and at the keys that got through.
 * Together these tell whether a key ran a command, was swallowed or was left to a text field.
 */
#include "editor/commands/EditorCommandTable.h"

#include "editor/commands/EditorCommandIds.h"
#include "editor/frame/CMainFrame.h"

#include "appframe/CommandRegistry.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using namespace editorcmd;

// The menu's items as ids, 0 for a separator and -1 for a submenu.
std::vector<int> itemIds(const QMenu* menu)
{
    std::vector<int> ids;
    for (const QAction* item : menu->actions()) {
        if (item->isSeparator())
            ids.push_back(0);
        else if (item->menu())
            ids.push_back(-1);
        else
            ids.push_back(CommandRegistry::idOf(item));
    }
    return ids;
}

// Looks the menu up by its object name and not by its title, so "SaveAs" finds a submenu too. The
// result is null if no menu has the name, and itemIds() needs a real menu.
const QMenu* topMenu(const CMainFrame& frame, const char* name)
{
    return frame.findChild<QMenu*>(QString::fromLatin1(name));
}

// A central widget that records the keys that reach it.
class KeyRecorder : public QWidget {
  public:
    // A plain QWidget has the policy NoFocus; this one has to take the keyboard focus to stand in
    // for the view.
    KeyRecorder() { setFocusPolicy(Qt::StrongFocus); }
    std::vector<int> keys;

  protected:
    // Does not call the base handler, which would ignore the event and so pass the key on to the
    // parent widget.
    void keyPressEvent(QKeyEvent* event) override
    {
        // The modifier keys pressed on their own are no commands' keys.
        const int key = event->key();
        if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt)
            keys.push_back(key);
    }
};

} // namespace

TEST(EditorCommandTable, MainMenuFollowsTheLayout)
{
    CMainFrame frame;
    std::vector<QString> titles;
    for (const QAction* item : frame.menuBar()->actions())
        titles.push_back(item->text());
    // An ampersand marks the access key. Navigation has none, because its text is used for
    // searching, as checked at the end of this test.
    const std::vector<QString> expected = {"&File",      "&Project", "&Edit", "&View",
                                           "Navigation", "P&review", "&Help"};
    EXPECT_EQ(titles, expected);

    // The -1 stands for the Save As submenu, whose own items are compared separately below. The
    // recent-file items are listed by id whether or not they are visible.
    std::vector<int> file = {kNewScene,    kOpenScene,   kSaveScene,         -1, 0,
                             kImportScene, kImportProto, kImportExternProto, 0};
    for (int id = kRecentFileFirst; id <= kRecentFileLast; ++id)
        file.push_back(id);
    file.insert(file.end(), {0, kExit});
    EXPECT_EQ(itemIds(topMenu(frame, "File")), file);
    EXPECT_EQ(itemIds(topMenu(frame, "SaveAs")),
              (std::vector<int>{kSaveAsVrml20, kSaveAsX3dv30, kSaveAsX3dv32, kSaveAsX3d30, kSaveAsX3d32}));
    EXPECT_EQ(itemIds(topMenu(frame, "Project")),
              (std::vector<int>{kEditScene, kEditProtoDeclaration, kAddProtoDeclaration, 0, kProtoFields,
                                kIsConnections, 0, kProfile, kMetaData}));
    EXPECT_EQ(itemIds(topMenu(frame, "Edit")),
              (std::vector<int>{kUndo, kRedo, 0, kAddRoot, 0, kNamedNodes, kProtos, kExternProtos, kRoutes,
                                kImports, kExports}));
    EXPECT_EQ(itemIds(topMenu(frame, "Preview")),
              (std::vector<int>{kEnterPreview, kExitPreview, 0, kPlay, kPause, kResume, kReset}));
    EXPECT_EQ(itemIds(topMenu(frame, "Toolbars")),
              (std::vector<int>{kToggleMainToolBar, kTogglePreviewToolBar, kToggleMovementToolBar,
                                kTogglePositionToolBar, kToggleOptionsToolBar}));
    EXPECT_EQ(itemIds(topMenu(frame, "Grid")), (std::vector<int>{kGridDisplay, kGridSetting}));

    // The 3D frame's View items stay first; the editor's follow.
    const std::vector<int> view = itemIds(frame.viewMenu());
    const std::vector<int> viewTail = {0, -1, kToggleStatusBar, 0, 5481, 5482, 5483, 0, -1, kAxes};
    // The tail is compared on its own, because the items before it belong to the 3D frame. The
    // strict comparison asks for at least one such item and keeps the iterator subtraction below
    // within the list.
    ASSERT_GT(view.size(), viewTail.size());
    EXPECT_EQ(std::vector<int>(view.end() - static_cast<long>(viewTail.size()), view.end()), viewTail);
    const std::vector<int> help = itemIds(frame.helpMenu());
    // Three items are needed for the first one to be separate from the closing pair of separator
    // and About.
    ASSERT_GE(help.size(), 3u);
    EXPECT_EQ(help.front(), kHelpTopics);
    EXPECT_EQ(std::vector<int>(help.end() - 2, help.end()), (std::vector<int>{0, kAbout}));

    // The searched menus keep their texts without access keys.
    EXPECT_EQ(frame.navigationMenu()->title(), "Navigation");
    for (const char* name : {"Movement", "Viewpoint", "Viewpoints"})
        EXPECT_EQ(frame.navigationMenu()->findChild<QMenu*>(name)->title(), name);
}

TEST(EditorCommandTable, TextsPromptsAndTips)
{
    CMainFrame frame;
    struct Case {
        int id;
        const char* text;
        const char* status;
        const char* tip; // null: none given, Qt's own from the text
    };
    // The tab in a text separates the label from the key shown beside it in the menu. Where the
    // tip is null the tooltip is not compared.
    const Case cases[] = {
        {kNewScene, "&New Scene\tCtrl+N", "Create a new document", "New"},
        {kSaveAsVrml20, "Vrml 2.0 ...", "Save the current scene in a different file in Vrml 2.0 format",
         nullptr},
        {kSaveAsX3dv30, "X3dv 3.0 ...", "Save the current scene in a different file in X3dv 3.0 format",
         nullptr},
        {kSaveAsX3dv32, "X3dv 3.2...", "Save the current scene in a different file in X3dv 3.2 format",
         nullptr},
        {kImportExternProto, "Import Extern Proto",
         "Import an Extern Proto declaration into the current scene", "Import ExternProto"},
        {kRecentFileFirst + 9, "Recent File", "Open this document", nullptr},
        {kExit, "E&xit", "", nullptr},
        {kRedo, "&Redo\tCtrl+Y", "Redo the previously undone action", "Redo"},
        {kIsConnections, "IS Connections",
         "Edit the IS connections to the external fields of the current Proto.", nullptr},
        {kAbout, "&About OrvelX3D...", "Display program information, version number and copyright", "About"},
    };
    for (const Case& c : cases) {
        const QAction* action = frame.commands().action(c.id);
        ASSERT_NE(action, nullptr) << c.id;
        EXPECT_EQ(action->text(), QString::fromUtf8(c.text)) << c.id;
        EXPECT_EQ(action->statusTip(), QString::fromUtf8(c.status)) << c.id;
        if (c.tip) {
            EXPECT_EQ(action->toolTip(), QString::fromUtf8(c.tip)) << c.id;
        }
    }
}

TEST(EditorCommandTable, FillKeepsHandlersAndDisablesTheRest)
{
    CommandRegistry commands;
    int news = 0;
    // The handler is added before the table is filled. Filling has to replace the text "old" but
    // keep the handler, which the counter then proves.
    commands.add(kNewScene, "old", [&] { ++news; });
    fillCommandTable(commands);
    EXPECT_EQ(commands.action(kNewScene)->text(), "&New Scene\tCtrl+N");
    EXPECT_TRUE(commands.execute(kNewScene));
    EXPECT_EQ(news, 1);

    // A row without a handler is disabled until its group gives it one; the
    // handler then keeps the table's text.
    EXPECT_FALSE(commands.execute(kAddRoot));
    int roots = 0;
    commands.setHandler(kAddRoot, [&] { ++roots; });
    EXPECT_TRUE(commands.execute(kAddRoot));
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(commands.action(kAddRoot)->text(), "Add Root");

    // The key-only commands are there, enabled, and do nothing.
    for (const int id : {kPrint, kPrintSetup, kPrintPreview, kEditCopy, kEditCut, kEditPaste, kContextHelp,
                         kNextPane, kPreviousPane})
        EXPECT_TRUE(commands.execute(id)) << id;
}

// Shows a frame with a KeyRecorder as its central widget and sends it real key events. The
// recorder is a plain pointer because the frame owns its central widget.
class EditorKeys : public ::testing::Test {
  protected:
    void SetUp() override
    {
        recorder_ = new KeyRecorder;
        frame_.setCentralWidget(recorder_);
        frame_.show();
        frame_.activateWindow();
        // Qt runs a window's shortcuts only while that window is active, so the wait comes before
        // the focus is set and any key is sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame_));
        recorder_->setFocus();
    }

    // Replaces the command's handler with a counter; enabled unless told otherwise.
    int& count(int id, bool enabled = true)
    {
        // The handler and the caller both keep a reference to the counter. A std::map leaves such
        // references valid when other ids are added later. A second call for the same id continues
        // the old count instead of starting at zero.
        int& counter = counts_[id];
        frame_.commands().setHandler(
            id, [&counter] { ++counter; }, [enabled](CommandUpdate& update) { update.setEnabled(enabled); });
        // Applies the enabling at once, so that the action already has the wanted state when the
        // key is pressed.
        frame_.commands().update(id);
        return counter;
    }

    // Takes the first combination of the sequence and sends it to whichever widget has the focus.
    // The caller thus decides by the focus whether the view or a text field gets the key. Portable
    // text keeps the key names independent of the language.
    void press(const char* key)
    {
        const QKeySequence sequence(QString::fromLatin1(key), QKeySequence::PortableText);
        const QKeyCombination combination = sequence[0];
        QTest::keyClick(QApplication::focusWidget(), combination.key(), combination.keyboardModifiers());
    }

    CMainFrame frame_;
    KeyRecorder* recorder_ = nullptr;
    std::map<int, int> counts_;
};

TEST_F(EditorKeys, AcceleratorsRunTheirCommands)
{
    struct Case {
        const char* key;
        int id;
    };
    const Case cases[] = {{"Ctrl+N", kNewScene}, {"Ctrl+O", kOpenScene},   {"Ctrl+S", kSaveScene},
                          {"Ctrl+Z", kUndo},     {"Alt+Backspace", kUndo}, {"Ctrl+Y", kRedo},
                          {"F1", kHelpKey}};
    for (const Case& c : cases) {
        int& counter = count(c.id);
        // Undo appears twice, for two keys, and both share one counter. When Alt+Backspace is
        // tried the count is already 1, so the check is for one more and not for exactly 1.
        const int before = counter;
        press(c.key);
        EXPECT_EQ(counter, before + 1) << c.key;
    }
    // A key that ran a command must not also arrive at the view.
    EXPECT_TRUE(recorder_->keys.empty());
}

TEST_F(EditorKeys, SwallowedKeysNeitherRunNorReachTheView)
{
    // These keys have no counter here. The evidence is the empty recorder: the view sees none of
    // them.
    for (const char* key : {"Ctrl+X", "Shift+Del", "Ctrl+C", "Ctrl+Ins", "Ctrl+V", "Shift+Ins", "F6",
                            "Shift+F6", "Shift+F1", "Ctrl+P"})
        press(key);
    EXPECT_TRUE(recorder_->keys.empty());
}

TEST_F(EditorKeys, DisabledCommandIgnoresItsKey)
{
    // Both commands have a counting handler but are disabled, so a count of 0 shows that the key
    // respects the enabling.
    int& news = count(kNewScene, false);
    int& redos = count(kRedo, false);
    press("Ctrl+N");
    press("Ctrl+Y");
    EXPECT_EQ(news, 0);
    EXPECT_EQ(redos, 0);
}

TEST_F(EditorKeys, TextFieldKeepsItsEditingKeys)
{
    auto* field = new QLineEdit(&frame_);
    frame_.addToolBarBreak();
    field->setText("abc");
    field->show();
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);
    // The commands get enabled counters although the field should win: only then do zeros at the
    // end show that the keys went to the field and not that the commands were disabled.
    int& undos = count(kUndo);
    count(kEditCopy);
    count(kEditPaste);
    field->selectAll();
    press("Ctrl+C");
    // Drops the selection and moves the cursor to the end. Otherwise the paste would replace the
    // selected "abc" and the text would look unchanged.
    field->end(false);
    press("Ctrl+V");
    EXPECT_EQ(field->text(), "abcabc");
    // Undoes the paste inside the field, while the scene's Undo must stay at 0.
    press("Ctrl+Z");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(undos, 0);
    EXPECT_EQ(counts_[kEditCopy], 0);
    EXPECT_EQ(counts_[kEditPaste], 0);
}
