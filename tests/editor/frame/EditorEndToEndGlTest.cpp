// The editor in a real window, through the program's own start-up: open,
// save as, save, a refused file, import, new, open recent and exit, each from
// its key or command, with the view's pictures read back.
#include "tests/common/NextFrame.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/editui/DialogDriver.h"
#include "tests/formats/SceneTreeCompare.h"

#include "appframe/CommandRegistry.h"
#include "appframe/QtText.h"
#include "appframe/WnApp.h"
#include "appframe/WnCDocument.h"
#include "appframe/WnCView.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/CMainFrame.h"
#include "editor/frame/ProgramStartup.h"
#include "editor/view/OvlView.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "x3ddoc/G3dDoc.h"

#include <QImage>
#include <QOpenGLContext>
#include <QSettings>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace editorcmd;
using Button = qwk::Prompter::Button;

// The scenes of the collection the steps open: a red box, a file the reader
// refuses and a ground plane of three shapes in one Transform.
const char* const kBox = "xj3d-parsetest/parsetest/geometry/box.wrl";
const char* const kRefused = "xj3d-parsetest/parsetest/error_handling/bad_field_value.x3d";
const char* const kGround = "openvrml-tests/models/groundPlane.wrl";

std::string corpusFile(const char* relative)
{
    return (std::filesystem::path(ORVEL_CORPUS_DIR) / relative).string();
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

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class EditorEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            ORVEL_ENV_MISSING() << "needs the xcb platform";
        ASSERT_TRUE(folder.ok());
        // The scene files are opened from copies: a save the test gets wrong
        // can then never write into the shared corpus.
        for (const char* relative : {kBox, kRefused, kGround}) {
            const std::filesystem::path from = corpusFile(relative);
            if (!std::filesystem::exists(from))
                ORVEL_ENV_MISSING() << "no corpus file " << from;
            std::filesystem::copy_file(from, scratchCopy(relative));
        }
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path()));
        QSettings(QStringLiteral("Quenwick"), QStringLiteral("OrvelX3D"))
            .setValue(QStringLiteral("Settings/BackgroundColor"), QStringLiteral("0 0 1"));
        program = startProgram();
        prompts = std::make_unique<RecordingPrompter>();
        program->frame->resize(420, 300);
        if (!QTest::qWaitForWindowExposed(program->frame.data()) || !program->view->context() ||
            !program->view->context()->isValid())
            ORVEL_ENV_MISSING() << "no OpenGL context on this display";
        program->frame->activateWindow();
        if (!QTest::qWaitForWindowActive(program->frame.data()))
            ORVEL_ENV_MISSING() << "the window could not be made active";
        program->view->setFocus();
    }

    void TearDown() override
    {
        prompts.reset();
        if (program)
            exitProgram(*program);
    }

    std::string write(const std::string& name, const char* text) const
    {
        std::ofstream(folder.file(name), std::ios::binary) << text;
        return folder.file(name);
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(program->view.data(), k, modifiers);
    }

    // The picture the window settles on after the last command.
    QImage nextPicture() { return testsupport::settledFrame(*program->view); }

    static bool redAtCentre(const QImage& picture)
    {
        const QColor c = picture.pixelColor(picture.width() / 2, picture.height() / 2);
        return c.red() > 2 * c.green() && c.red() > 2 * c.blue();
    }
    static bool backgroundAt(const QImage& picture, int x, int y)
    {
        const QColor c = picture.pixelColor(x, y);
        return c.red() == 0 && c.green() == 0 && c.blue() == 255;
    }

    // The copy of a corpus file in the scratch folder.
    std::string scratchCopy(const char* relative) const
    {
        return folder.file(std::filesystem::path(relative).filename().string());
    }

    QString caption() const { return program->frame->windowTitle(); }
    OvDoc* doc() const { return dynamic_cast<OvDoc*>(program->document->appDoc()); }

    ScratchFolder folder;
    std::unique_ptr<OrvelProgram> program;
    std::unique_ptr<RecordingPrompter> prompts;
};

TEST_F(EditorEndToEnd, OpenSaveImportNewRecentAndExit)
{
    EXPECT_EQ(caption(), "OrvelX3D");

    // 1. Ctrl+O with the red box.
    const std::string box = scratchCopy(kBox);
    prompts->addFileNameReply(fromQString(QString::fromStdString(box)));
    key(Qt::Key_O);
    EXPECT_EQ(caption(), "box.wrl - OrvelX3D");
    EXPECT_EQ(program->app->recentFiles().front(), fromQString(QString::fromStdString(box)));
    QImage picture = nextPicture();
    EXPECT_TRUE(redAtCentre(picture));
    EXPECT_TRUE(backgroundAt(picture, 2, 2));

    // 2. Save as X3D 3.2: the file reads back as the same scene; the recent list stays.
    const std::string x3d = folder.file("box.x3d");
    prompts->addFileNameReply(fromQString(QString::fromStdString(x3d)));
    EXPECT_TRUE(program->frame->commands().execute(kSaveAsX3d32));
    ASSERT_FALSE(readAll(x3d).empty());
    EXPECT_EQ(program->app->recentFiles().front(), fromQString(QString::fromStdString(box)));
    EXPECT_EQ(caption(), "box.x3d - OrvelX3D");
    {
        std::unique_ptr<vrml::G3dDoc, void (*)(vrml::G3dDoc*)> back(
            vrml::G3dDoc::newEmptyDoc(), [](vrml::G3dDoc* d) { d->destroySelf(); });
        ASSERT_TRUE(back->openFile(fromQString(QString::fromStdString(x3d))));
        EXPECT_TRUE(scenecompare::sameSceneTree(*back, *doc()->document()));
    }

    // 3. Ctrl+S, in the scene's own format without a question: the same bytes again.
    const std::string saved = readAll(x3d);
    key(Qt::Key_S);
    EXPECT_EQ(readAll(x3d), saved);
    EXPECT_FALSE(doc()->document()->isModified());
    EXPECT_EQ(program->app->recentFiles().front(), fromQString(QString::fromStdString(x3d)));

    // 4. A refused file: one message, naming the file and why; the same picture and caption.
    const std::string bad = scratchCopy(kRefused);
    prompts->addFileNameReply(fromQString(QString::fromStdString(bad)));
    prompts->messages.clear();
    key(Qt::Key_O);
    EXPECT_EQ(prompts->messages, std::vector<std::wstring>{fromQString(QString::fromStdString(bad)) +
                                                           L": Error: the text holds no XML element."});
    EXPECT_EQ(caption(), "box.x3d - OrvelX3D");
    EXPECT_TRUE(redAtCentre(program->view->grabFramebuffer()));

    // 5. Import a ground plane: the last root is its Transform; Ctrl+N asks; No empties.
    prompts->addFileNameReply(fromQString(QString::fromStdString(scratchCopy(kGround))));
    EXPECT_EQ(worldShapes(doc()->editorView()), 1);
    EXPECT_TRUE(program->frame->commands().execute(kImportScene));
    qwk::GenElem* scene = doc()->document()->getScene();
    ASSERT_EQ(scene->childCount(), 2);
    EXPECT_EQ(scene->getChild(1)->getName(), L"Transform");
    EXPECT_EQ(worldShapes(doc()->editorView()), 1 + 3) << "the world holds the ground's three Shapes";
    prompts->messages.clear();
    prompts->addButtonReply(Button::No);
    key(Qt::Key_N);
    EXPECT_EQ(prompts->messages, (std::vector<std::wstring>{L"Do you want to save the current file?"}));
    EXPECT_EQ(caption(), "OrvelX3D");
    picture = nextPicture();
    EXPECT_TRUE(backgroundAt(picture, picture.width() / 2, picture.height() / 2));
    EXPECT_TRUE(backgroundAt(picture, 2, 2));

    // 6. Open Recent brings box.x3d back; Exit closes without a question.
    EXPECT_TRUE(program->frame->commands().execute(kRecentFileFirst));
    EXPECT_EQ(caption(), "box.x3d - OrvelX3D");
    EXPECT_TRUE(redAtCentre(nextPicture()));
    prompts->messages.clear();
    EXPECT_TRUE(program->frame->commands().execute(kExit));
    EXPECT_TRUE(prompts->messages.empty());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(program->frame);
    prompts.reset();
    exitProgram(*program);
    program.reset();
    const QSettings settings(QStringLiteral("Quenwick"), QStringLiteral("OrvelX3D"));
    EXPECT_EQ(settings.value(QStringLiteral("Recent File List/File1")).toString(),
              QString::fromStdString(x3d));
}

} // namespace
