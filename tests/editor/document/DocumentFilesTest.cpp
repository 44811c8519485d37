// The editor document's scene files: New, Open, Open Recent, Save and its
// target names, Import Scene, and the save question with its mends.
#include "tests/common/TestPaths.h"
#include "tests/editor/EditorDocumentFixture.h"

#include "editor/commands/EditorCommandIds.h"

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
#include <functional>

namespace {

namespace fs = std::filesystem;
using Button = qwk::Prompter::Button;

const std::wstring kSaveQuestion = L"Do you want to save the current file?";

std::wstring wide(const std::string& text)
{
    return fromQString(QString::fromStdString(text));
}

// The Shapes of the view's running world, found from its roots.
int worldShapes(OvlView* view)
{
    const vrml::PNodeList* roots = view->locale()->currentWorld()->topScope()->rootField()->value().mfNode();
    vrml::PNodeList shapes;
    for (int i = 0; roots && i < roots->count(); ++i)
        vrml::collectNodesOfType(L"Shape", roots->at(i), shapes);
    return shapes.count();
}

class DocumentFiles : public EditorDocument {};

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(DocumentFiles, NewSceneAsksOnlyForAModifiedSceneAndLeavesAnEmptyUnmodifiedOne)
{
    EXPECT_TRUE(doc->newScene());
    EXPECT_TRUE(prompts.messages.empty());

    modify();
    prompts.addButtonReply(Button::No);
    EXPECT_TRUE(doc->newScene());
    EXPECT_EQ(prompts.messages, (std::vector<std::wstring>{kSaveQuestion}));
    EXPECT_EQ(vrml::G3dBase::getProfile(scene()->getScene()), L"Immersive");
    EXPECT_FALSE(scene()->isModified());
    EXPECT_FALSE(scene()->canUndo());
    EXPECT_FALSE(scene()->canRedo());
    EXPECT_TRUE(doc->getFilename().empty());
    ASSERT_NE(view->view3d(), nullptr);
    EXPECT_TRUE(view->view3d()->getUserNavPosition() == qwk::Point3D(0.0, 0.0, 10.0));
    EXPECT_TRUE(view->view3d()->isRenderingEnabled());

    // The world was built anew from the open scene, with the bridge: it is
    // empty, and an edit of the new scene reaches it.
    ASSERT_TRUE(doc->openFile(writeFile("box.wrl", kBoxScene)));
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
    EXPECT_EQ(prompts.requests[0].filter,
              L"Vrml and X3D Files (*.wrl;*.x3dv;*.x3d)|*.wrl; *.x3dv; *.x3d|Vrml 97 "
              L"Files (*.wrl)|*.wrl|Vrml 3.0 Files (*.x3dv)|*.x3dv|X3D Files "
              L"(*.x3d)|*.x3d||");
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
    const std::string name = "my box \xC3\xA9.wrl";
    const std::wstring path = writeFile(name, kBoxScene);
    const QString url = QUrl::fromLocalFile(toQString(path)).toString(QUrl::FullyEncoded);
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
    writeFile("boxA.wrl", "#VRML V2.0 utf8\n");
    prompts.addFileNameReply(path);
    ASSERT_TRUE(doc->openScene()) << qwk::toNarrow(prompts.messages.empty() ? L"" : prompts.messages.back());
    EXPECT_EQ(doc->getFilename(), path);
    EXPECT_EQ(doc->getTitleFileName(), L"box%41.wrl");
    EXPECT_EQ(prompts.progressLog().at(1), L"status: box%41.wrl");
    EXPECT_EQ(worldShapes(view), 1);
    EXPECT_EQ(app->recentFiles().front(), path);

    ASSERT_TRUE(doc->newScene());
    ASSERT_TRUE(doc->openRecentFile(editorcmd::kRecentFileFirst));
    EXPECT_EQ(doc->getFilename(), path);
    EXPECT_EQ(worldShapes(view), 1);

    prompts.addFileNameReply(path);
    EXPECT_TRUE(doc->importScene());
    EXPECT_EQ(worldShapes(view), 2);
    EXPECT_TRUE(prompts.messages.empty()) << qwk::toNarrow(prompts.messages.front());
}

TEST_F(DocumentFiles, ARefusedFileKeepsThePreviousSceneAndSaysSo)
{
    const std::wstring good = writeFile("box.wrl", kBoxScene);
    ASSERT_TRUE(doc->openFile(good));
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
    EXPECT_TRUE(view->view3d()->isRenderingEnabled());
}

// A file of the collection the reader refuses: one message, the reader's
// error naming the file; the open scene stays as it was.
TEST_F(DocumentFiles, ARefusedCollectionFileShowsTheReadersErrorNamingTheFile)
{
    const fs::path refused =
        fs::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest/error_handling/bad_field_value.x3d";
    if (!fs::exists(refused))
        ORVEL_ENV_MISSING() << "no corpus file " << refused;
    const std::wstring good = writeFile("box.wrl", kBoxScene);
    ASSERT_TRUE(doc->openFile(good));
    modify();
    document->updateTitle();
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
    app->addRecentFile(gone);
    fs::remove(folder.file("gone.wrl"));

    modify();
    prompts.addButtonReply(Button::No);
    EXPECT_FALSE(doc->openRecentFile(editorcmd::kRecentFileFirst));
    EXPECT_EQ(prompts.messages, (std::vector<std::wstring>{kSaveQuestion, L"Could not open file: " + gone}));
    EXPECT_EQ(app->recentFiles().front(), kept);

    // The failed open left the scene modified: the question comes again.
    prompts.messages.clear();
    prompts.addButtonReply(Button::No);
    EXPECT_TRUE(doc->openRecentFile(editorcmd::kRecentFileFirst));
    EXPECT_EQ(doc->getFilename(), kept);
    EXPECT_EQ(prompts.messages, (std::vector<std::wstring>{kSaveQuestion}));
    // An empty entry opens nothing and asks nothing.
    prompts.messages.clear();
    EXPECT_FALSE(doc->openRecentFile(editorcmd::kRecentFileFirst + 5));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DocumentFiles, SaveWritesTheScenesFormatsExtensionInTheScenesOwnFolder)
{
    fs::create_directories(folder.file(".scenes"));
    fs::create_directories(folder.file("proj.v2"));
    struct Case {
        const char* name;
        int code;
        const char* written;
    };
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
        ASSERT_TRUE(doc->newScene());
        scene()->setFilename(wide(folder.file(c.name)));
        scene()->setFileFormatAttr(c.code);
        modify();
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
    // The XML 3.1 code is no format Save writes: it asks, and Cancel stops.
    scene()->setFilename(wide(folder.file("a.x3d")));
    scene()->setFileFormatAttr(301);
    modify();
    answerFormat(-1);
    EXPECT_FALSE(doc->save(false, true));
    EXPECT_TRUE(scene()->isModified());
    EXPECT_EQ(scene()->getFileFormat(), 301);

    const std::string missing = folder.file("no/such/folder/a.wrl");
    scene()->setFilename(wide(missing));
    scene()->setFileFormatAttr(20);
    EXPECT_FALSE(doc->save(false, true));
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages.back(), L"Could not save file: " + wide(missing));
    EXPECT_EQ(doc->getFilename(), wide(missing));
    EXPECT_EQ(scene()->getFileFormat(), 20);
    EXPECT_TRUE(scene()->isModified());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 0);
    EXPECT_TRUE(app->recentFiles().front().empty());
}

TEST_F(DocumentFiles, SaveAsksBeforeReplacingAnotherFile)
{
    const std::wstring other = writeFile("a.x3d", "other");
    scene()->setFilename(wide(folder.file("a.wrl")));
    scene()->setFileFormatAttr(302);
    modify();
    prompts.addButtonReply(Button::No);
    EXPECT_FALSE(doc->save(false, true));
    EXPECT_EQ(prompts.messages,
              (std::vector<std::wstring>{other + L" already exists.\nDo you want to replace it?"}));
    EXPECT_TRUE(scene()->isModified());
    std::ifstream kept(folder.file("a.x3d"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "other");

    prompts.addButtonReply(Button::Yes);
    EXPECT_TRUE(doc->save(false, true));
    EXPECT_EQ(doc->getFilename(), other);

    // The scene's own file is rewritten without a question.
    prompts.messages.clear();
    modify();
    EXPECT_TRUE(doc->save(false, true));
    EXPECT_TRUE(prompts.messages.empty());
}

// A scene whose nodes need a later version and component than its format and
// profile hold is saved in the format that holds them once the user agrees;
// No writes nothing and keeps the undo steps.
TEST_F(DocumentFiles, SaveRaisesTheFormatToTheVersionTheNodesNeedAfterAsking)
{
    const std::string path = folder.file("a.x3dv");
    scene()->setFilename(wide(path));
    scene()->setFileFormatAttr(30);
    vrml::G3dBase::setProfileUndoable(scene()->getScene(), L"Full");
    ASSERT_NE(vrml::G3dBase::createNodeUndoable(scene()->editScope(), L"EaseInEaseOut"), nullptr);
    const std::wstring question =
        L"Warning. The scene contains nodes not in the current profile or components.\n"
        L"Warning. The scene contains nodes in a later version of X3D.\n"
        L"The version will be updated automatically.\n"
        L"EaseInEaseOut requires component Interpolation (Level 4)\n\nSave this file?";

    prompts.addButtonReply(Button::No);
    EXPECT_FALSE(doc->save(false, true));
    EXPECT_EQ(prompts.messages, std::vector<std::wstring>{question});
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(scene()->getFileFormat(), 30);
    EXPECT_TRUE(scene()->isModified());
    EXPECT_TRUE(scene()->canUndo());

    prompts.messages.clear();
    prompts.addButtonReply(Button::Yes);
    EXPECT_TRUE(doc->save(false, true));
    EXPECT_EQ(prompts.messages, std::vector<std::wstring>{question});
    EXPECT_EQ(readAll(path).substr(0, 14), "#X3D V3.2 utf8");
    EXPECT_EQ(scene()->getFileFormat(), 32);
    EXPECT_FALSE(scene()->isModified());
    EXPECT_FALSE(scene()->canUndo());
    EXPECT_EQ(app->recentFiles().front(), wide(path));
}

// Save asks for the format only when the scene has none it writes: no name
// yet, or a format read that the editor does not write.
TEST_F(DocumentFiles, SaveAsksForTheFormatOnlyWithoutOneItWrites)
{
    struct Case {
        const char* name;
        int code;
        bool asks;
    };
    const Case cases[] = {
        {"a.wrl", 20, false},  {"b.x3dv", 30, false}, {"c.x3dv", 32, false}, {"d.x3d", 300, false},
        {"e.x3d", 302, false}, {"f.x3d", 301, true},  {"g.ov3d", 100, true}, {"", 302, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene the case before left modified is dropped.
        if (scene()->isModified())
            prompts.addButtonReply(Button::No);
        ASSERT_TRUE(doc->newScene());
        if (*c.name)
            scene()->setFilename(wide(folder.file(c.name)));
        scene()->setFileFormatAttr(c.code);
        modify();
        bool asked = false;
        // A format dialog is cancelled; none may open where none is wanted.
        QTimer::singleShot(0, [&asked] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                asked = true;
                click(dialog, 2);
            }
        });
        EXPECT_EQ(doc->save(false, true), !c.asks);
        QApplication::processEvents();
        EXPECT_EQ(asked, c.asks);
        if (*c.name) {
            EXPECT_EQ(fs::exists(folder.file(c.name)), !c.asks);
        }
        EXPECT_EQ(scene()->getFileFormat(), c.code);
        EXPECT_EQ(scene()->isModified(), c.asks);
    }
    EXPECT_TRUE(prompts.saveRequests.empty());
}

TEST_F(DocumentFiles, AnUnnamedSceneIsSavedThroughTheSaveAsDialog)
{
    modify();
    answerFormat(20);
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

// Cancel in the save question, and a Yes whose save did not happen (the
// file chooser cancelled, the file not written), stop New, Open, Open Recent
// and Exit: the scene stays, modified, and no file is asked for.
TEST_F(DocumentFiles, CancelOrAYesWhoseSaveDidNotHappenStopsTheCommand)
{
    const std::wstring recent = writeFile("recent.wrl", kBoxScene);
    app->addRecentFile(recent);
    const std::wstring unwritable = wide(folder.file("no/such/folder/a.wrl"));
    struct Command {
        const char* name;
        std::function<bool()> run;
    };
    const Command commands[] = {
        {"New", [&] { return doc->newScene(); }},
        {"Open", [&] { return doc->openScene(); }},
        {"Open Recent", [&] { return doc->openRecentFile(editorcmd::kRecentFileFirst); }},
        {"Exit", [&] { return doc->exitApp(); }},
    };
    enum class Answer { Cancel, YesChooserCancelled, YesWriteFailed };
    for (const Command& command : commands)
        for (const Answer answer : {Answer::Cancel, Answer::YesChooserCancelled, Answer::YesWriteFailed}) {
            SCOPED_TRACE(std::string(command.name) + " " + std::to_string(static_cast<int>(answer)));
            // The scene the case before kept is dropped.
            if (scene()->isModified())
                prompts.addButtonReply(Button::No);
            ASSERT_TRUE(doc->newScene());
            if (answer == Answer::YesWriteFailed) {
                scene()->setFilename(unwritable);
                scene()->setFileFormatAttr(20);
            }
            modify();
            prompts.messages.clear();
            prompts.requests.clear();
            prompts.saveRequests.clear();
            prompts.addButtonReply(answer == Answer::Cancel ? Button::Cancel : Button::Yes);
            if (answer == Answer::YesChooserCancelled)
                answerFormat(20);
            EXPECT_FALSE(command.run());
            ASSERT_FALSE(prompts.messages.empty());
            EXPECT_EQ(prompts.messages.front(), kSaveQuestion);
            EXPECT_EQ(prompts.saveRequests.size(), answer == Answer::YesChooserCancelled ? 1u : 0u);
            if (answer == Answer::YesWriteFailed) {
                EXPECT_EQ(prompts.messages.back(), L"Could not save file: " + unwritable);
            }
            EXPECT_TRUE(prompts.requests.empty()) << "no scene is asked for";
            EXPECT_TRUE(scene()->isModified());
            EXPECT_EQ(doc->getFilename(), answer == Answer::YesWriteFailed ? unwritable : L"");
            EXPECT_EQ(app->recentFiles().front(), recent);
        }

    // Yes and a save that happened goes on; No discards.
    const std::wstring saved = wide(folder.file("saved.wrl"));
    scene()->setFilename(saved);
    scene()->setFileFormatAttr(20);
    prompts.addButtonReply(Button::Yes);
    EXPECT_TRUE(doc->newScene());
    EXPECT_TRUE(fs::exists(folder.file("saved.wrl")));
    EXPECT_TRUE(doc->getFilename().empty());
    EXPECT_FALSE(scene()->isModified());
    modify();
    prompts.addButtonReply(Button::No);
    EXPECT_TRUE(doc->exitApp());
}

// A scene of the collection cut short, as a copy broken off in transfer
// would be: the reader reports errors and keeps what it could read.
std::string cutCorpusScene()
{
    const fs::path whole = fs::path(ORVEL_CORPUS_DIR) / "openvrml-tests/models/groundPlane.wrl";
    std::ifstream in(whole, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    return text.substr(0, text.size() * 2 / 3);
}

const std::wstring kIncompleteSaveAs = L"Save As...";

std::wstring incompleteQuestion(const std::wstring& path)
{
    return L"The file " + path +
           L" was read incompletely: errors were found in it.\n"
           L"Saving replaces the file with only the part that was read.\n"
           L"Do you want to save the scene under a new name instead?";
}

// Save of a file read with errors asks first: Cancel keeps the file, Save As
// writes elsewhere (a cancelled chooser writes nothing), Replace writes over
// it; once written the scene saves without the question.
TEST_F(DocumentFiles, SaveOfAFileReadWithErrorsOffersSaveAsBeforeReplacingIt)
{
    if (!fs::exists(fs::path(ORVEL_CORPUS_DIR) / "openvrml-tests/models/groundPlane.wrl"))
        ORVEL_ENV_MISSING() << "no corpus scene to cut";
    const std::string cutText = cutCorpusScene();
    const std::wstring cut = writeFile("cut.wrl", cutText);
    ASSERT_TRUE(doc->openFile(cut));
    ASSERT_FALSE(prompts.messages.empty()) << "the reader's first error is shown";
    EXPECT_NE(prompts.messages[0].find(L"Error"), std::wstring::npos) << qwk::toNarrow(prompts.messages[0]);
    EXPECT_TRUE(scene()->wasReadIncompletely());
    EXPECT_GE(worldShapes(view), 1) << "what was read opens";

    // Cancel, and Save As with the chooser cancelled, write nothing.
    for (const size_t choice : {size_t{2}, size_t{0}}) {
        prompts.messages.clear();
        prompts.addChoiceReply(choice);
        EXPECT_FALSE(doc->save(false, true));
        ASSERT_EQ(prompts.questions.size(), choice == 2 ? 1u : 2u);
        const qwk::Prompter::Question& asked = prompts.questions.back();
        EXPECT_EQ(asked.text, incompleteQuestion(cut));
        EXPECT_EQ(asked.title, L"OrvelX3D");
        EXPECT_EQ(asked.choices, (std::vector<std::wstring>{kIncompleteSaveAs, L"Replace", L"Cancel"}));
        EXPECT_EQ(asked.defaultChoice, 0u);
        EXPECT_EQ(asked.cancelChoice, 2u);
        EXPECT_EQ(readAll(folder.file("cut.wrl")), cutText);
        EXPECT_TRUE(scene()->wasReadIncompletely());
    }
    EXPECT_EQ(prompts.saveRequests.size(), 1u);

    // Save As: a new file in the scene's format; the cut file stays as it is,
    // and the renamed scene saves without the question.
    const std::wstring copy = wide(folder.file("whole.wrl"));
    prompts.addChoiceReply(0);
    prompts.addFileNameReply(copy);
    EXPECT_TRUE(doc->save(false, true));
    EXPECT_EQ(doc->getFilename(), copy);
    EXPECT_EQ(app->recentFiles().front(), copy);
    EXPECT_EQ(readAll(folder.file("cut.wrl")), cutText);
    EXPECT_FALSE(scene()->wasReadIncompletely());
    const size_t questions = prompts.questions.size();
    modify();
    EXPECT_TRUE(doc->save(false, true));
    EXPECT_EQ(prompts.questions.size(), questions);

    // Replace writes over the cut file; the next save asks nothing.
    ASSERT_TRUE(doc->openFile(cut));
    EXPECT_TRUE(scene()->wasReadIncompletely());
    prompts.addChoiceReply(1);
    EXPECT_TRUE(doc->save(false, true));
    EXPECT_EQ(prompts.questions.size(), questions + 1);
    EXPECT_NE(readAll(folder.file("cut.wrl")), cutText);
    EXPECT_FALSE(scene()->wasReadIncompletely());
    EXPECT_TRUE(doc->save(false, true));
    EXPECT_EQ(prompts.questions.size(), questions + 1);

    // A whole file, and New, leave no mark.
    ASSERT_TRUE(doc->openFile(cut));
    EXPECT_FALSE(scene()->wasReadIncompletely());
    ASSERT_TRUE(doc->openFile(writeFile("cut2.wrl", cutText)));
    EXPECT_TRUE(scene()->wasReadIncompletely());
    ASSERT_TRUE(doc->newScene());
    EXPECT_FALSE(scene()->wasReadIncompletely());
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
    EXPECT_EQ(prompts.requests[0].filter, L"Vrml 97 Files (*.wrl)|*.wrl|X3D Files (*.x3d)|*.x3d||");
    EXPECT_EQ(scene()->getScene()->childCount(), 2);
    EXPECT_TRUE(scene()->isModified());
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
    while (text.size() < bytes)
        text += xml ? "<WorldInfo info='\"" + words + "\"'/>\n" : "WorldInfo { info \"" + words + "\" }\n";
    return xml ? text + "</Scene></X3D>\n" : text;
}

// Reading a 5 MB scene reports at least five times.
TEST_F(DocumentFiles, ReadingAFewMegabytesReportsOncePerMegabyte)
{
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
        prompts.cancelAtChance(0);
        ASSERT_TRUE(doc->openFile(first));
        modify();
        const std::wstring big = writeFile("big" + extension, sceneOfSize(3u << 19, xml));
        prompts.messages.clear();
        prompts.cancelAtChance(2);
        EXPECT_FALSE(doc->openFile(big));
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
    QTimer::singleShot(0, [&] {
        ++fired;
        whileReading = !view->view3d()->isRenderingEnabled();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* cancel = top->findChild<QPushButton*>(QStringLiteral("cancel"));
                cancel && cancel->isVisible())
                cancel->click();
    });
    EXPECT_FALSE(doc->openFile(big));
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(whileReading);
    EXPECT_TRUE(qtPrompts.messages.empty());
    EXPECT_EQ(doc->getFilename(), first);
    EXPECT_EQ(app->recentFiles().front(), first);
}

} // namespace
