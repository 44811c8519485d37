// The Nodes and Fields panes in the program's own window: a corpus scene
// opened with Ctrl+O, a Material picked in the tree, its colour changed in the
// real colour dialog, a transparency typed into its cell, then the file saved
// and compared with the same edits made on a plain document.
#include "tests/appframe/GridTestSupport.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/editui/DialogDriver.h"

#include "appframe/CommandRegistry.h"
#include "appframe/CtrlEdit.h"
#include "appframe/GuiTreeItem.h"
#include "appframe/QtText.h"
#include "appframe/WnCDocument.h"
#include "appframe/WnCView.h"
#include "base/Colors.h"
#include "docmodel/GenValue.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/CMainFrame.h"
#include "editor/frame/ProgramStartup.h"
#include "editor/panes/OvCtrlFields.h"
#include "editor/panes/OvTreeCtrl.h"
#include "view3d/window/DockBarFields.h"
#include "view3d/window/DockBarTree.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"

#include <QImage>
#include <QOpenGLContext>
#include <QSettings>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace editorcmd;

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool redDominant(const QColor& c)
{
    return c.red() > 2 * c.green() && c.red() > 2 * c.blue();
}
bool blueDominant(const QColor& c)
{
    return c.blue() > 2 * c.green() && c.blue() > 2 * c.red();
}
// A lit face of the opaque green box; seen through at 0.8 transparency it is far darker.
bool brightGreen(const QColor& c)
{
    return c.green() > 150 && c.green() > 2 * c.red() && c.green() > 2 * c.blue();
}
int brightGreenCount(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += brightGreen(picture.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// The plain document's bytes in the format, after the edits.
std::string plainSave(const std::string& path, bool edited)
{
    const std::wstring wide = fromQString(QString::fromStdString(path));
    vrml::G3dDoc doc(wide, nullptr, true);
    EXPECT_TRUE(doc.loadFile(wide));
    if (edited) {
        vrml::G3dField roots(doc.getScene());
        auto material = [](qwk::GenElem* shape) {
            qwk::GenElem* appearance = vrml::G3dBase::findFieldByName(shape, "appearance").getNode();
            return vrml::G3dBase::findFieldByName(appearance, "material").getNode();
        };
        qwk::GenElem* first = vrml::G3dBase::findFieldByName(roots.nodeAt(0), "children").getNode();
        vrml::G3dBase::findFieldByName(material(first), "diffuseColor").setColor(qwk::Color3F(0, 0, 1));
        vrml::G3dBase::findFieldByName(material(roots.nodeAt(1)), "transparency").setDouble(0);
    }
    std::string bytes;
    EXPECT_TRUE(doc.saveToBytes(bytes, 20, nullptr));
    return bytes;
}

class PanesEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            ORVEL_ENV_MISSING() << "needs the xcb platform";
        source = std::filesystem::path(ORVEL_CORPUS_DIR) /
                 "xj3d-parsetest/parsetest/Appearance/app-02-material.wrl";
        if (!std::filesystem::exists(source))
            ORVEL_ENV_MISSING() << "no corpus file " << source;
        ASSERT_TRUE(folder.ok());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path()));
        program = startProgram();
        prompts = std::make_unique<RecordingPrompter>();
        program->frame->resize(900, 600);
        if (!QTest::qWaitForWindowExposed(program->frame.data()) || !program->view->context() ||
            !program->view->context()->isValid())
            ORVEL_ENV_MISSING() << "no OpenGL context on this display";
        program->frame->activateWindow();
        if (!QTest::qWaitForWindowActive(program->frame.data()))
            ORVEL_ENV_MISSING() << "the window could not be made active";
    }
    void TearDown() override
    {
        prompts.reset();
        if (program)
            exitProgram(*program);
    }

    void key(Qt::Key k)
    {
        program->frame->activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(program->frame.data()));
        QTest::keyClick(program->view.data(), k, Qt::ControlModifier);
    }
    // Waits until the pixel of the view's picture passes the test.
    bool pixelBecomes(const QPoint& p, bool (*test)(const QColor&))
    {
        return QTest::qWaitFor([&] { return test(program->view->grabFramebuffer().pixelColor(p)); }, 3000);
    }
    OvDoc* doc() const { return dynamic_cast<OvDoc*>(program->document->appDoc()); }
    OvTreeCtrl* tree() const
    {
        DockBarTree* pane = program->frame->treePane();
        return pane ? dynamic_cast<OvTreeCtrl*>(pane->tree()) : nullptr;
    }
    OvCtrlFields* grid() const
    {
        DockBarFields* pane = program->frame->fieldsPane();
        return pane ? dynamic_cast<OvCtrlFields*>(pane->grid()) : nullptr;
    }
    // The item labelled so under the index-th top-level item.
    GuiTreeItem* findItem(int top, const std::wstring& label) const
    {
        for (const auto& item : tree()->items()) {
            const GuiTreeItem* up = item.get();
            while (up->parentItem)
                up = up->parentItem;
            if (item->label.toStdWString() == label && up->row == top)
                return item.get();
        }
        return nullptr;
    }
    // Clicks it once it is in view (the frame may rebuild the tree meanwhile,
    // so the item is found again before the click).
    void clickItem(int top, const std::wstring& label)
    {
        GuiTreeItem* item = findItem(top, label);
        ASSERT_NE(item, nullptr);
        tree()->scrollTo(tree()->indexOf(item));
        QApplication::processEvents();
        item = findItem(top, label);
        ASSERT_NE(item, nullptr);
        const QModelIndex index = tree()->indexOf(item);
        tree()->scrollTo(index);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualRect(index).center());
        ASSERT_EQ(grid()->element(), item->element);
    }
    // The colour swatch drawn at the left of a row's value cell.
    QColor swatch(int row) const
    {
        const int height = grid()->rowHeight(row);
        const QPoint at(grid()->columnViewportPosition(1) + height / 2,
                        grid()->rowViewportPosition(row) + height / 2);
        return grid()->viewport()->grab().toImage().pixelColor(at);
    }
    int rowOf(const std::wstring& name) const
    {
        for (int row = 0; row < grid()->rowCount(); ++row)
            if (grid()->getRowField(row).getName() == name)
                return row;
        ADD_FAILURE() << "no row";
        return 0;
    }
    // A pixel of the upper part of the red box, clear of the green one.
    static QPoint redPixel(const QImage& picture)
    {
        int top = picture.height(), sumX = 0, count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (redDominant(picture.pixelColor(x, y))) {
                    top = std::min(top, y);
                    sumX += x;
                    ++count;
                }
        // The axes' red X arrow in the corner may show before the scene does:
        // only a red region the size of the box counts.
        return count >= 1000 ? QPoint(sumX / count, top + 4) : QPoint(-1, -1);
    }

    std::filesystem::path source;
    ScratchFolder folder;
    std::unique_ptr<OrvelProgram> program;
    std::unique_ptr<RecordingPrompter> prompts;
};

TEST_F(PanesEndToEnd, EditsInThePanesShowInTheViewUndoAndSave)
{
    const std::string scene = folder.file("material.wrl");
    const std::string reference = folder.file("reference.wrl");
    std::filesystem::copy_file(source, scene);
    std::filesystem::copy_file(source, reference);

    prompts->addFileNameReply(fromQString(QString::fromStdString(scene)));
    key(Qt::Key_O);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree() && grid() && tree()->root(); }, 3000));
    ASSERT_GE(tree()->model()->rowCount(QModelIndex()), 2);
    EXPECT_EQ(tree()->model()->index(0, 0, QModelIndex()).data().toString(), QStringLiteral("Transform"));
    EXPECT_EQ(tree()->model()->index(1, 0, QModelIndex()).data().toString(), QStringLiteral("Shape"));

    clickItem(0, L" (material) Material");
    QPoint box(-1, -1);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (box = redPixel(program->view->grabFramebuffer())).x() >= 0; }, 3000))
        << "the red box is shown";

    // The colour dialog for real: 0, 0, 1 and OK.
    const int colour = rowOf(L"diffuseColor");
    whenModalOpens([](QWidget* dialog) {
        typeText(dialog, 5074, "0");
        typeText(dialog, 5075, "0");
        typeText(dialog, 5076, "1");
        click(dialog, 1);
    });
    gridtest::clickCell(*grid(), colour, 1);
    EXPECT_TRUE(pixelBecomes(box, blueDominant));
    EXPECT_TRUE(blueDominant(swatch(colour)));

    // Ctrl+Z brings the red back, in the view and in the cell's swatch; Ctrl+Y the blue.
    // Through the commands Ctrl+Z and Ctrl+Y run: several windows on one test
    // display may take the keyboard focus from this one.
    ASSERT_TRUE(program->frame->commands().execute(kUndo));
    EXPECT_TRUE(pixelBecomes(box, redDominant));
    EXPECT_TRUE(redDominant(swatch(rowOf(L"diffuseColor"))));
    ASSERT_TRUE(program->frame->commands().execute(kRedo));
    EXPECT_TRUE(pixelBecomes(box, blueDominant));
    EXPECT_TRUE(blueDominant(swatch(rowOf(L"diffuseColor"))));

    // Typing 0 and Enter into the other Material's transparency.
    clickItem(1, L" (material) Material");
    const int transparency = rowOf(L"transparency");
    gridtest::clickCell(*grid(), transparency, 1);
    ASSERT_NE(grid()->openEdit(), nullptr);
    grid()->openEdit()->selectAll();
    QTest::keyClicks(grid()->openEdit(), QStringLiteral("0"));
    const int translucent = brightGreenCount(program->view->grabFramebuffer());
    QTest::keyClick(grid()->openEdit(), Qt::Key_Return);
    EXPECT_EQ(grid()->getRowField(transparency).value() ? grid()->cellText(transparency, 1) : L"", L"0");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return brightGreenCount(program->view->grabFramebuffer()) > translucent + 100; }, 3000))
        << "the green box turns opaque";

    // Ctrl+S, in the file's own format: the bytes of the same edits made on
    // a plain document.
    key(Qt::Key_S);
    EXPECT_EQ(readAll(scene), plainSave(reference, true));

    // "Vrml 2.0 ..." of the unedited file gives the plain document's save.
    prompts->addFileNameReply(fromQString(QString::fromStdString(reference)));
    key(Qt::Key_O);
    const std::string again = folder.file("again.wrl");
    prompts->addFileNameReply(fromQString(QString::fromStdString(again)));
    EXPECT_TRUE(program->frame->commands().execute(kSaveAsVrml20));
    EXPECT_EQ(readAll(again), plainSave(reference, false));
}

} // namespace
