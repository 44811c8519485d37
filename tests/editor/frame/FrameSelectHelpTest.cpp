// The select commands over the editor view's last pick, help through the
// desktop's URL handler, the commands that do nothing, the status text after
// the 3D frame's viewpoint commands, and viewing kept out of the history.
#include "tests/editor/EditorFrameFixture.h"
#include "tests/editor/RecordingPanes.h"

#include "appframe/core/AppModeHandler.h"
#include "appframe/core/AppModifiers.h"
#include "base/Prompter.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/frame/HelpTopics.h"
#include "view3d/View3D.h"
#include "view3d/window/FrameCommandIds.h"
#include "x3ddoc/G3dBase.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

namespace editor::test {
namespace {

using namespace editorcmd;

class FrameSelect : public EditorFrameFixture<RecordingFrame> {
  protected:
    // Picks the centre of a 200 x 200 view.
    bool pickCentre()
    {
        view->resize(200, 200);
        // The point 100, 100 is the middle of the resized view. The scenes that call this keep
        // their Box at the origin, where the line of sight through the middle meets it.
        return view->selectNodeAt(AppModifiers{}, 100, 100, true);
    }
    // Looks the node up by its DEF name in the edit scope, so a test can compare selections
    // without holding pointers from before a command.
    qwk::GenElem* element(const wchar_t* name) const
    {
        return vrml::G3dBase::findNodeByDef(scene()->editScope(), name);
    }
};

TEST_F(FrameSelect, EachCommandSelectsThePickedPathWithItsNodeAppended)
{
    open("DEF G Group { children DEF S Shape { appearance DEF A Appearance { material DEF M Material { } }"
         " geometry DEF B Box { } } }\n");
    frame->onFirstActivation();
    ASSERT_TRUE(pickCentre());
    struct Case {
        int id;
        const wchar_t* selected;
    };
    // Each command is paired with the DEF name of the node it must select. One pick serves all
    // four, so a command must not disturb the pick that the next one reads.
    const Case cases[] = {
        {kSelectShape, L"S"}, {kSelectGeometry, L"B"}, {kSelectAppearance, L"A"}, {kSelectMaterial, L"M"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(enabled(c.id)) << c.id;
        ASSERT_TRUE(commands().execute(c.id)) << c.id;
        EXPECT_EQ(frame->getSelectedNode(), element(c.selected)) << c.id;
    }
    // The path still ends at the Shape after the four commands: the geometry, appearance and
    // material were appended for the selection only, not to the stored pick.
    std::vector<qwk::GenElem*> path;
    view->pickedPath(scene(), path);
    EXPECT_EQ(path, (std::vector<qwk::GenElem*>{element(L"G"), element(L"S")}));
}

// The Shape has a geometry but no appearance, and without an appearance there is no material to
// reach either, so both of those commands are disabled while the other two stay enabled.
TEST_F(FrameSelect, AShapeWithoutAppearanceOffersNoAppearanceOrMaterial)
{
    open("Shape { geometry Box { } }\n");
    ASSERT_TRUE(pickCentre());
    EXPECT_TRUE(enabled(kSelectShape));
    EXPECT_TRUE(enabled(kSelectGeometry));
    EXPECT_FALSE(enabled(kSelectAppearance));
    EXPECT_FALSE(enabled(kSelectMaterial));
    EXPECT_EQ(commands().action(kSelectMaterial)->text(), QStringLiteral("Select Material"));
}

TEST_F(FrameSelect, TheContextMenuAnswersFalseAndPicksNothingInPreviewMode)
{
    open("Shape { geometry Box { } }\n");
    view->resize(200, 200);
    // Without a host window the pick is made but no menu opens.
    EXPECT_FALSE(view->onContextMenu(L"Examine", 100, 100));
    EXPECT_NE(view->pickedShape(scene()), nullptr);
    ASSERT_TRUE(commands().execute(kEnterPreview));
    EXPECT_FALSE(view->onContextMenu(L"PrevExamine", 100, 100));
}

// Receives the URL the desktop would open.
class Opened {
  public:
    // While this object lives, opening a file URL through the desktop services calls setSource on
    // the browser instead of starting a program, and url() reads the address back from there.
    Opened() { QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "setSource"); }
    // The handler points at the browser member. The destructor's body runs before members are
    // destroyed, so the handler is gone before its receiver is.
    ~Opened() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QUrl url() const { return browser.source(); }

  private:
    QTextBrowser browser;
};

class RecordingPrompter : public qwk::ScriptedPrompter {
  public:
    // Keeps the message and answers Ok at once, so no dialog blocks the test. The title is
    // ignored.
    Button messageBox(const std::wstring& text, const std::wstring&, Buttons, Icon) override
    {
        texts.push_back(text);
        return Button::Ok;
    }
    std::vector<std::wstring> texts;
};

TEST_F(FrameSelect, HelpOpensTheIndexOfTheHelpFolderOrSaysWhatIsMissing)
{
    Opened opened;
    RecordingPrompter prompter;
    qwk::Prompter* previous = qwk::setPrompter(&prompter);
    const std::string help = folder.path() + "/help";
    setHelpFolder(QString::fromStdString(help));
    // The help folder has not been created yet, so both commands must fail with the same message,
    // which names the full path of the index.
    for (const int id : {kHelpTopics, kHelpKey}) {
        ASSERT_TRUE(commands().execute(id));
        ASSERT_EQ(prompter.texts.size(), 1u);
        EXPECT_EQ(prompter.texts.back(), L"Could not open file: " + widen(help) + L"/index.html");
        // Emptied so that the count of one holds for the second command too, and so that the later
        // check for no message starts from nothing.
        prompter.texts.clear();
    }
    std::filesystem::create_directory(help);
    const std::string index = folder.write("help/index.html", "<html><body>Help</body></html>");
    // Now that the index exists, the same command goes to the URL handler and shows no message.
    ASSERT_TRUE(commands().execute(kHelpTopics));
    EXPECT_TRUE(prompter.texts.empty());
    EXPECT_EQ(opened.url(), QUrl::fromLocalFile(QString::fromStdString(index)));
    // The help folder and the prompter are set through free functions and outlive the fixture, so
    // both are reset before the local prompter goes away.
    setHelpFolder(QString());
    qwk::setPrompter(previous);
}

TEST_F(FrameSelect, PrintCommandsDoNothing)
{
    open("Shape { geometry Box { } }\n");
    for (const int id : {kPrintSetup, kPrint, kPrintPreview}) {
        // The commands report that they ran, yet they leave the history empty.
        EXPECT_TRUE(commands().execute(id)) << id;
        EXPECT_FALSE(scene()->canUndo());
    }
}

TEST_F(FrameSelect, TheViewpointCommandsRefreshTheStatusText)
{
    open("DEF One Viewpoint { description \"First\" }\nDEF Two Viewpoint { position 0 0 20 description "
         "\"Second\" }\n");
    frame->statusTextLabel()->setText(QStringLiteral("old"));
    // The view starts on the first viewpoint, so the next one is Two, and its description must
    // replace the old text without a separate refresh.
    ASSERT_TRUE(commands().execute(frame3d::kNextViewpoint));
    EXPECT_EQ(frame->statusTextLabel()->text(), QStringLiteral("Second"));
}

TEST_F(FrameSelect, ViewingNeverEntersTheHistory)
{
    open("DEF T Transform { }\n");
    // The same edit is used twice, each time to give the history a step that the view's action
    // afterwards has to clear.
    const auto edit = [this] {
        vrml::G3dBase::findField(element(L"T"), L"translation").setVec3Undoable(qwk::Point3D(1, 0, 0));
    };
    edit();
    ASSERT_TRUE(scene()->canUndo());
    ASSERT_TRUE(scene()->isModified());
    // The first draw leaves the scene with no history and unmodified, even though an edit came
    // before it.
    view->onFirstDraw();
    EXPECT_FALSE(scene()->canUndo());
    EXPECT_FALSE(scene()->isModified());
    edit();
    ASSERT_TRUE(enabled(kUndo));
    // Choosing Walk changes the navigation state at the next tick.
    ASSERT_TRUE(commands().execute(frame3d::kModeWalk));
    // The view draws at most once per 0.035 s; the tick after that publishes the mode.
    for (int tick = 0; tick < 20 && view->currentHandler()->getName() != L"Walk"; ++tick) {
        // Each wait of 40 ms is longer than the drawing limit of 35 ms, so each tick is free to
        // draw. Twenty rounds bound the loop at roughly 0.8 s of waiting if the mode never
        // changes.
        QTest::qWait(40);
        view->onTimer();
    }
    EXPECT_EQ(view->currentHandler()->getName(), L"Walk");
    // The edit made before the switch can no longer be undone: the change of navigation emptied
    // the history instead of adding a step to it.
    EXPECT_FALSE(enabled(kUndo));
}

} // namespace
} // namespace editor::test
