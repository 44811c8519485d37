// The editor document's scene files: New, Open, Open Recent, Save and its
// target names, Import Scene, and the save question with its mends.
#include "EditorDocumentFixture.h"
#include "tests/common/TestPaths.h"

#include "editor/EditorCommandIds.h"

#include "appframe/QtPrompter.h"
#include "appframe/QtText.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "base/WideText.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "tests/common/RequireEnv.h"
#include "view3d/View3D.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Button = qwk::Prompter::Button;

// Compared whole against the recorded messages, so a changed wording or an extra message box fails
// the tests that use it.
const std::wstring kSaveQuestion = L"Do you want to save the current file?";

// The scratch folder hands out narrow UTF-8 paths while the document takes wide ones. This is the
// same conversion writeFile() makes, so paths built either way compare equal.
std::wstring wide(const std::string& text)
{
    return fromQString(QString::fromStdString(text));
}

// The Shapes of the view's running world, found from its roots.
int worldShapes(OvlView* view)
{
    // The count is taken from the world the view runs and not from the document's own tree, so an
    // edit or an import that fails to reach the view shows as a wrong number.
    const vrml::PNodeList* roots = view->locale()->currentWorld()->topScope()->rootField()->value().mfNode();
    vrml::PNodeList shapes;
    // The list is tested before count() is called, so a null root list gives zero Shapes. The
    // finds from all roots gather in the one list.
    for (int i = 0; roots && i < roots->count(); ++i)
        vrml::collectNodesOfType(L"Shape", roots->at(i), shapes);
    return shapes.count();
}

// An own name for the suite over the shared fixture. GoogleTest builds a new object for every
// test, so the scratch folder, the recorded prompts and the document start fresh and no test
// depends on another's files.
class DocumentFiles : public EditorDocument {};

TEST_F(DocumentFiles, NewSceneAsksOnlyForAModifiedSceneAndLeavesAnEmptyUnmodifiedOne)
{
    // No reply is queued here: the untouched scene must be replaced without a message box.
    EXPECT_TRUE(doc->newScene());
    EXPECT_TRUE(prompts.messages.empty());

    // modify() sets the profile to Interchange, so the Immersive profile expected below can only
    // come from a scene made anew.
    modify();
    // Replies are queued before the call, because the prompter takes them while newScene() is
    // still running.
    prompts.addButtonReply(Button::No);
    EXPECT_TRUE(doc->newScene());
    EXPECT_EQ(prompts.messages, (std::vector<std::wstring>{kSaveQuestion}));
    EXPECT_EQ(vrml::G3dBase::getProfile(scene()->getScene()), L"Immersive");
    EXPECT_FALSE(scene()->isModified());
    EXPECT_FALSE(scene()->canUndo());
    EXPECT_FALSE(scene()->canRedo());
    EXPECT_TRUE(doc->getFilename().empty());
    ASSERT_NE(view->view3d(), nullptr);
    // With no Viewpoint in the empty scene, the position is the default the VRML standard gives, 0
    // 0 10.
    EXPECT_TRUE(view->view3d()->getUserNavPosition() == qwk::Point3D(0.0, 0.0, 10.0));
    EXPECT_TRUE(view->view3d()->isRenderingEnabled());

    // The world was built anew from the open scene, with the bridge: it is
    // empty, and an edit of the new scene reaches it.
    ASSERT_TRUE(doc->openFile(writeFile("box.wrl", kBoxScene)));
    // The one Shape of the box scene gives newScene() something to clear: the count must go from 1
    // to 0, and back to 1 after the edit. An old world left in the view would keep 1 and then miss
    // the new node.
    EXPECT_EQ(worldShapes(view), 1);
    EXPECT_TRUE(doc->newScene());
    EXPECT_EQ(worldShapes(view), 0);
    ASSERT_NE(vrml::G3dBase::createNodeUndoable(scene()->editScope(), L"Shape"), nullptr);
    EXPECT_EQ(worldShapes(view), 1);
}

TEST_F(DocumentFiles, OpenReadsTheFileWithProgressAndHeadsTheRecentList)
{
    const std::wstring path = writeFile("box.wrl", kBoxScene);
    prompts.addFileNameReply(path);
    EXPECT_TRUE(doc->openScene());
    ASSERT_EQ(prompts.requests.size(), 1u);
    // Labels and patterns alternate between single bars, and a double bar ends the list. The first
    // pair joins all three extensions; the later pairs hold one each.
    EXPECT_EQ(prompts.requests[0].filter,
              L"Vrml and X3D Files (*.wrl;*.x3dv;*.x3d)|*.wrl; *.x3dv; *.x3d|Vrml 97 "
              L"Files (*.wrl)|*.wrl|Vrml 3.0 Files (*.x3dv)|*.x3dv|X3D Files "
              L"(*.x3d)|*.x3d||");
    // The order matters as well as the texts: the status shows the bare file name without its
    // folder, is emptied when the scene is being created, and hide comes last, so the window does
    // not outlive the open.
    EXPECT_EQ(prompts.progressLog(),
              (std::vector<std::wstring>{L"message: Opening file: ", L"status: box.wrl", L"show",
                                         L"message: Creating scene ...", L"status: ", L"hide"}));
    EXPECT_EQ(doc->getFilename(), path);
    EXPECT_EQ(doc->getTitleFileName(), L"box.wrl");
    EXPECT_FALSE(scene()->isModified());
    EXPECT_FALSE(scene()->canUndo());
    EXPECT_EQ(app->recentFiles().front(), path);
    EXPECT_EQ(scene()->getScene()->childCount(), 1);
    EXPECT_TRUE(prompts.messages.empty());

    // Cancel in the dialog changes nothing.
    EXPECT_FALSE(doc->openScene());
    EXPECT_EQ(doc->getFilename(), path);
}

TEST_F(DocumentFiles, AFileUrlOpensTheDecodedPathAndTheListHoldsThePath)
{
    // The name holds a space and an accented letter, written as its two UTF-8 bytes, so that the
    // URL needs both kinds of escape: %20 and %C3%A9.
    const std::string name = "my box \xC3\xA9.wrl";
    const std::wstring path = writeFile(name, kBoxScene);
    const QString url = QUrl::fromLocalFile(toQString(path)).toString(QUrl::FullyEncoded);
    // Guards the test itself: were the characters left unescaped in the URL, opening it would
    // prove nothing about decoding.
    ASSERT_TRUE(url.contains("%20") && url.contains("%C3%A9")) << url.toStdString();
    EXPECT_TRUE(doc->openFile(fromQString(url)));
    EXPECT_EQ(doc->getFilename(), path);
    EXPECT_EQ(app->recentFiles().front(), path);
    document->updateTitle();
    EXPECT_EQ(document->title(), wide(name));
}

// A path from the open dialog, the recent list or the import dialog is a
// name as it stands: "%41" in it is no "A", so the decoy is never read.
TEST_F(DocumentFiles, APathWithAPercentSignOpensThatFileByEveryWay)
{
    const std::wstring path = writeFile("box%41.wrl", kBoxScene);
    // Decoding "box%41.wrl" would give "boxA.wrl", which exists and is a valid scene without
    // nodes. A wrongly decoded path would thus open without an error, and the name and the Shape
    // count, 0 instead of 1, would tell.
    writeFile("boxA.wrl", "#VRML V2.0 utf8\n");
    prompts.addFileNameReply(path);
    ASSERT_TRUE(doc->openScene()) << qwk::toNarrow(prompts.messages.empty() ? L"" : prompts.messages.back());
    EXPECT_EQ(doc->getFilename(), path);
    EXPECT_EQ(doc->getTitleFileName(), L"box%41.wrl");
    EXPECT_EQ(prompts.progressLog().at(1), L"status: box%41.wrl");
    EXPECT_EQ(worldShapes(view), 1);
    EXPECT_EQ(app->recentFiles().front(), path);

    // Empties the file name and the world, so that the checks after the recent-file open cannot
    // pass on what the dialog left behind. The scene is unmodified, so no question needs a reply.
    ASSERT_TRUE(doc->newScene());
    ASSERT_TRUE(doc->openRecentFile(editorcmd::kRecentFileFirst));
    EXPECT_EQ(doc->getFilename(), path);
    EXPECT_EQ(worldShapes(view), 1);

    prompts.addFileNameReply(path);
    EXPECT_TRUE(doc->importScene());
    // One Shape from the opened file and one from the same file imported into it.
    EXPECT_EQ(worldShapes(view), 2);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(prompts.messages.empty()) << qwk::toNarrow(prompts.messages.front());
}

TEST_F(DocumentFiles, ARefusedFileKeepsThePreviousSceneAndSaysSo)
{
    const std::wstring good = writeFile("box.wrl", kBoxScene);
    ASSERT_TRUE(doc->openFile(good));
    // The unsaved change is what a refused open must not lose. openFile() puts no save question
    // itself, so the reader's error is the only message expected; openRecentFile() does ask.
    modify();
    const std::wstring bad = writeFile("bad.wrl", "no scene here\n");
    prompts.messages.clear();
    EXPECT_FALSE(doc->openFile(bad));
    EXPECT_EQ(prompts.messages,
              std::vector<std::wstring>{bad + L": Error: " + bad + L" is not a VRML or X3D file."});
    EXPECT_EQ(doc->getFilename(), good);
    EXPECT_TRUE(scene()->isModified());
    EXPECT_FALSE(scene()->canUndo());
    EXPECT_EQ(app->recentFiles().front(), good);
    // Drawing is switched off while a file is read, so the failing path has to switch it on again
    // or the view would stay frozen.
    EXPECT_TRUE(view->view3d()->isRenderingEnabled());
}

// A file of the collection the reader refuses: one message, the reader's
// error naming the file; the open scene stays as it was.
TEST_F(DocumentFiles, ARefusedCollectionFileShowsTheReadersErrorNamingTheFile)
{
    const fs::path refused =
        fs::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest/error_handling/bad_field_value.x3d";
    // The file belongs to a collection kept outside the scratch folder, so its presence is checked
    // before the test relies on it.
    if (!fs::exists(refused))
        ORVEL_ENV_MISSING() << "no corpus file " << refused;
    const std::wstring good = writeFile("box.wrl", kBoxScene);
    ASSERT_TRUE(doc->openFile(good));
    modify();
    document->updateTitle();
    // Taken after the edit and a refresh, then compared after the failed open and another refresh,
    // so a changed file name in the title would show.
    const std::wstring title = document->title();
    prompts.messages.clear();
    const std::wstring path = wide(refused.string());
    EXPECT_FALSE(doc->openFile(path));
    EXPECT_EQ(prompts.messages, std::vector<std::wstring>{path + L": Error: the text holds no XML element."});
    document->updateTitle();
    EXPECT_EQ(document->title(), title);
    EXPECT_EQ(doc->getFilename(), good);
    EXPECT_TRUE(scene()->isModified());
    EXPECT_FALSE(scene()->canUndo());
    EXPECT_EQ(app->recentFiles().front(), good);
    EXPECT_TRUE(view->view3d()->isRenderingEnabled());
    EXPECT_EQ(worldShapes(view), 1);

    // Each open is a run of its own: the reader's reason shows again.
    prompts.messages.clear();
    EXPECT_FALSE(doc->openFile(path));
    EXPECT_EQ(prompts.messages, std::vector<std::wstring>{path + L": Error: the text holds no XML element."});
}

TEST_F(DocumentFiles, OpenRecentAsksTheSaveQuestionAndDropsAnEntryThatDoesNotOpen)
{
    const std::wstring kept = writeFile("kept.wrl", kBoxScene);
    const std::wstring gone = writeFile("gone.wrl", kBoxScene);
    app->addRecentFile(kept);
    // The entry added last heads the list, so the first recent-file command now means the file
    // removed on the next line.
    app->addRecentFile(gone);
    fs::remove(folder.file("gone.wrl"));

    modify();
    prompts.addButtonReply(Button::No);
    EXPECT_FALSE(doc->openRecentFile(editorcmd::kRecentFileFirst));
    // The question comes before the file is tried, so both messages appear, in this order.
    EXPECT_EQ(prompts.messages, (std::vector<std::wstring>{kSaveQuestion, L"Could not open file: " + gone}));
    // Dropping the failed entry moves the other one up, which is why the same command id opens a
    // different file below.
    EXPECT_EQ(app->recentFiles().front(), kept);

    // The failed open left the scene modified: the question comes again.
    prompts.messages.clear();
    prompts.addButtonReply(Button::No);
    EXPECT_TRUE(doc->openRecentFile(editorcmd::kRecentFileFirst));
    EXPECT_EQ(doc->getFilename(), kept);
    EXPECT_EQ(prompts.messages, (std::vector<std::wstring>{kSaveQuestion}));
    // An empty entry opens nothing and asks nothing.
    prompts.messages.clear();
    // One entry is left in the list, so the place five further on is empty.
    EXPECT_FALSE(doc->openRecentFile(editorcmd::kRecentFileFirst + 5));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DocumentFiles, SaveWritesTheChosenFormatsExtensionInTheScenesOwnFolder)
{
    fs::create_directories(folder.file(".scenes"));
    fs::create_directories(folder.file("proj.v2"));
    // A scene name, the format chosen in the dialog, and the file the save must produce, both
    // names relative to the scratch folder.
    struct Case {
        const char* name;
        int code;
        const char* written;
    };
    // The extension follows the format and not the old name: "b.wrl" saved with 30 becomes
    // "b.x3dv", "c" gains one, and "D.WRL" is changed even where only the case differs. In the
    // last two rows the dot belongs to the folder: cutting at the last dot of the whole path would
    // turn "proj.v2/a" into "proj.wrl" and ".scenes/house" into ".x3d".
    const Case cases[] = {
        {"a.wrl", 302, "a.x3d"},
        {"b.wrl", 30, "b.x3dv"},
        {"c", 302, "c.x3d"},
        {"D.WRL", 20, "D.wrl"},
        {"e.x3dv", 32, "e.x3dv"},
        {".scenes/house", 302, ".scenes/house.x3d"},
        {"proj.v2/a", 20, "proj.v2/a.wrl"},
    };
    for (const Case& c : cases) {
        // The save of the previous round cleared the modified flag, so this asks nothing.
        ASSERT_TRUE(doc->newScene());
        scene()->setFilename(wide(folder.file(c.name)));
        modify();
        // Must come before save(), which does not return until the modal format dialog is closed.
        answerFormat(c.code);
        EXPECT_TRUE(doc->save(false, true)) << c.name;
        const std::wstring written = wide(folder.file(c.written));
        EXPECT_TRUE(fs::exists(folder.file(c.written))) << c.name;
        EXPECT_EQ(doc->getFilename(), written) << c.name;
        EXPECT_EQ(scene()->getFileFormat(), c.code) << c.name;
        EXPECT_FALSE(scene()->isModified()) << c.name;
        EXPECT_EQ(app->recentFiles().front(), written) << c.name;
    }
    // Nothing was written beside the folders with a dot in their names.
    EXPECT_FALSE(fs::exists(folder.file(".x3d")));
    EXPECT_FALSE(fs::exists(folder.file("proj.wrl")));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DocumentFiles, SaveCancelledOrFailedKeepsNameFormatAndModifiedFlag)
{
    scene()->setFilename(wide(folder.file("a.wrl")));
    scene()->setFileFormatAttr(20);
    modify();
    answerFormat(-1);
    EXPECT_FALSE(doc->save(false, true));
    EXPECT_TRUE(scene()->isModified());

    // The folders do not exist, so the file cannot be created. The save must not make them either:
    // the scratch folder is still empty at the end.
    const std::string missing = folder.file("no/such/folder/a.wrl");
    scene()->setFilename(wide(missing));
    answerFormat(20);
    EXPECT_FALSE(doc->save(false, true));
    // Stops the test here if nothing was reported, since back() needs at least one message.
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages.back(), L"Could not save file: " + wide(missing));
    EXPECT_EQ(doc->getFilename(), wide(missing));
    EXPECT_EQ(scene()->getFileFormat(), 20);
    EXPECT_TRUE(scene()->isModified());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 0);
    // An empty first entry means that neither the cancelled nor the failed save was listed as a
    // recent file.
    EXPECT_TRUE(app->recentFiles().front().empty());
}

TEST_F(DocumentFiles, SaveAsksBeforeReplacingAnotherFile)
{
    // The scene is called a.wrl, but format 302 turns the target into a.x3d, which is this file.
    // The question has to look at the final name, not at the scene's current one.
    const std::wstring other = writeFile("a.x3d", "other");
    scene()->setFilename(wide(folder.file("a.wrl")));
    modify();
    prompts.addButtonReply(Button::No);
    answerFormat(302);
    EXPECT_FALSE(doc->save(false, true));
    EXPECT_EQ(prompts.messages,
              (std::vector<std::wstring>{other + L" already exists.\nDo you want to replace it?"}));
    EXPECT_TRUE(scene()->isModified());
    std::ifstream kept(folder.file("a.x3d"));
    // The old content is compared, since a file emptied before the question was put would still
    // exist.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "other");

    prompts.addButtonReply(Button::Yes);
    answerFormat(302);
    EXPECT_TRUE(doc->save(false, true));
    EXPECT_EQ(doc->getFilename(), other);

    // The scene's own file is rewritten without a question.
    prompts.messages.clear();
    modify();
    answerFormat(302);
    // The scene took the name a.x3d with the save before, so the target is now its own file.
    EXPECT_TRUE(doc->save(false, true));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DocumentFiles, AnUnnamedSceneIsSavedThroughTheSaveAsDialog)
{
    modify();
    answerFormat(20);
    // No file name is queued, so the Save As dialog ends as cancelled: one request is recorded,
    // and the scene stays unnamed and modified.
    EXPECT_FALSE(doc->save(false, true));
    ASSERT_EQ(prompts.saveRequests.size(), 1u);
    EXPECT_TRUE(scene()->isModified());
    EXPECT_TRUE(app->recentFiles().front().empty());

    const std::wstring path = wide(folder.file("named.wrl"));
    prompts.addFileNameReply(path);
    answerFormat(20);
    EXPECT_TRUE(doc->save(false, true));
    EXPECT_EQ(doc->getFilename(), path);
    EXPECT_EQ(app->recentFiles().front(), path);
}

TEST_F(DocumentFiles, AYesWhoseSaveDidNotHappenStopsTheCommand)
{
    const std::wstring first = writeFile("first.wrl", kBoxScene);
    ASSERT_TRUE(doc->openFile(first));
    modify();
    // Yes, then Cancel in the format dialog.
    prompts.addButtonReply(Button::Yes);
    answerFormat(-1);
    // Yes alone is no leave to go on. If the cancelled save were ignored, the new scene would
    // discard the very edits the user asked to keep.
    EXPECT_FALSE(doc->newScene());
    EXPECT_TRUE(scene()->isModified());
    EXPECT_EQ(doc->getFilename(), first);
    prompts.addButtonReply(Button::Yes);
    answerFormat(-1);
    EXPECT_FALSE(doc->exitApp());

    // Yes and a save that happened goes on.
    prompts.addButtonReply(Button::Yes);
    // Format 20 keeps the name first.wrl, the scene's own file, so no replace question follows and
    // one button reply is enough.
    answerFormat(20);
    EXPECT_TRUE(doc->newScene());
    EXPECT_TRUE(doc->getFilename().empty());
    EXPECT_FALSE(scene()->isModified());

    // No discards.
    modify();
    prompts.addButtonReply(Button::No);
    EXPECT_TRUE(doc->exitApp());
}

TEST_F(DocumentFiles, ImportSceneAppendsTheOtherScenesNodesAndCountsAsModified)
{
    ASSERT_TRUE(doc->openFile(writeFile("box.wrl", kBoxScene)));
    const std::wstring other = writeFile("other.wrl", kBoxScene);
    prompts.addFileNameReply(other);
    EXPECT_EQ(worldShapes(view), 1);
    EXPECT_TRUE(doc->importScene());
    EXPECT_EQ(worldShapes(view), 2) << "the world is built with the imported nodes";
    ASSERT_EQ(prompts.requests.size(), 1u);
    // Unlike the open dialog, this one offers neither a joined entry nor .x3dv.
    EXPECT_EQ(prompts.requests[0].filter, L"Vrml 97 Files (*.wrl)|*.wrl|X3D Files (*.x3d)|*.x3d||");
    // childCount() looks at the document and worldShapes() at the running world; an import has to
    // change both.
    EXPECT_EQ(scene()->getScene()->childCount(), 2);
    EXPECT_TRUE(scene()->isModified());
    // The import marks the scene as modified but leaves no step to undo.
    EXPECT_FALSE(scene()->canUndo());

    const std::wstring missing = wide(folder.file("missing.wrl"));
    prompts.addFileNameReply(missing);
    EXPECT_FALSE(doc->importScene());
    EXPECT_EQ(prompts.messages.back(), L"Could not open file: " + missing);
    EXPECT_EQ(scene()->getScene()->childCount(), 2);
    EXPECT_EQ(worldShapes(view), 2);
}

} // namespace

namespace {

// A scene of at least the size, in the classic or the XML encoding.
std::string sceneOfSize(size_t bytes, bool xml = false)
{
    // Nodes of about a kilobyte each: the file is large, its world small.
    const std::string words(1000, 'w');
    std::string text = xml ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<X3D version=\"3.2\"><Scene>\n"
                           : "#VRML V2.0 utf8\n";
    // The size is tested before a node is added, so the text passes the asked size by less than
    // one node. A classic node is 1022 bytes: 18 before the words, 1000 of words and 4 after. In
    // the XML form the inner double quotes mark one string of the multi-string info field.
    while (text.size() < bytes)
        text += xml ? "<WorldInfo info='\"" + words + "\"'/>\n" : "WorldInfo { info \"" + words + "\" }\n";
    return xml ? text + "</Scene></X3D>\n" : text;
}

// Reading a 5 MB scene reports at least five times.
TEST_F(DocumentFiles, ReadingAFewMegabytesReportsOncePerMegabyte)
{
    // 5u << 20 is 5242880 bytes, five full megabytes.
    const std::wstring large = writeFile("large.x3d", sceneOfSize(5u << 20, true));
    prompts.cancelAtChance(0);
    ASSERT_TRUE(doc->openFile(large));
    EXPECT_GE(prompts.pollCount(), 5);
    EXPECT_TRUE(prompts.messages.empty());
}

// A Cancel at the second report ends the open, in either text encoding,
// without a message, leaving everything as it was.
TEST_F(DocumentFiles, CancelDuringTheReadEndsTheOpenWithoutAMessage)
{
    const std::wstring first = writeFile("first.wrl", kBoxScene);
    for (const bool xml : {false, true}) {
        const std::string extension = xml ? ".x3d" : ".wrl";
        SCOPED_TRACE(extension);
        // Needed for the second round: the first ends with a Cancel armed for the second report
        // after only one was made, so this open would otherwise be the one cancelled.
        prompts.cancelAtChance(0);
        ASSERT_TRUE(doc->openFile(first));
        modify();
        // 3u << 19 is 1572864 bytes, one and a half megabytes. Even a small file reports once, so
        // this size is enough for the second report to come in the middle of the read.
        const std::wstring big = writeFile("big" + extension, sceneOfSize(3u << 19, xml));
        prompts.messages.clear();
        prompts.cancelAtChance(2);
        EXPECT_FALSE(doc->openFile(big));
        // Exactly two: the read stops at the cancelled report and does not go on to another.
        EXPECT_EQ(prompts.pollCount(), 2);
        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_EQ(doc->getFilename(), first);
        EXPECT_TRUE(scene()->isModified());
        EXPECT_EQ(app->recentFiles().front(), first);
        EXPECT_TRUE(view->view3d()->isRenderingEnabled());

        // The next command works; a small file reports once, and building the
        // world offers no Cancel.
        prompts.cancelAtChance(2);
        EXPECT_TRUE(doc->openFile(writeFile("box.wrl", kBoxScene)));
        EXPECT_EQ(prompts.pollCount(), 1);
    }
}

// The recorded answers, with the program's own progress window.
class QtProgressPrompter : public RecordingProgressPrompter {
  public:
    // Only the progress window is the real one. Message boxes and file dialogs still go to the
    // recording base class, so none of them can block the test.
    std::unique_ptr<qwk::ProgressDisplay> makeProgressDisplay() override { return qt_.makeProgressDisplay(); }

  private:
    QtPrompter qt_;
};

// The first report of a read lets the progress window handle its events: a
// zero-time timer started before the open fires while the file is read (the
// drawing is off then), and a click on the window's Cancel ends the open.
TEST_F(DocumentFiles, TheProgressWindowHandlesItsEventsWhileAnXmlFileIsRead)
{
    const std::wstring first = writeFile("first.wrl", kBoxScene);
    ASSERT_TRUE(doc->openFile(first));
    const std::wstring big = writeFile("big.x3d", sceneOfSize(3u << 19, true));
    QtProgressPrompter qtPrompts;
    int fired = 0;
    bool whileReading = false;
    // Nothing between here and openFile() runs the event loop, so the timer can fire inside the
    // open only if the progress window handles events.
    QTimer::singleShot(0, [&] {
        ++fired;
        // Drawing is off only during the read, which makes this flag the proof that the callback
        // ran in the middle of it.
        whileReading = !view->view3d()->isRenderingEnabled();
        // The button is looked up by object name in all top-level windows. That list includes
        // hidden windows, hence the test for visibility before the click.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* cancel = top->findChild<QPushButton*>(QStringLiteral("cancel"));
                cancel && cancel->isVisible())
                cancel->click();
    });
    // Without event handling the file would be read to its end and this would be true, with the
    // timer still waiting.
    EXPECT_FALSE(doc->openFile(big));
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(whileReading);
    EXPECT_TRUE(qtPrompts.messages.empty());
    EXPECT_EQ(doc->getFilename(), first);
    EXPECT_EQ(app->recentFiles().front(), first);
}

} // namespace
