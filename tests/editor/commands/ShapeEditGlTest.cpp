// End to end in the program's own window: a corpus TriangleSet2D edited
// through "Edit Dialog" of the node tree, with the drawn frame and the Fields
// pane checked, the scene saved as X3D classic 3.2 and read back, and one
// Undo.
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"
#include "tests/editor/EditedProgramChecks.h"
#include "tests/editui/DialogDriver.h"

#include "appframe/CommandRegistry.h"
#include "base/ItemLists.h"
#include "base/Points.h"
#include "docmodel/GenValue.h"
#include "editor/commands/EditorCommandIds.h"
#include "editui/DlgX3D_Shape.h"
#include "editui/PnPolyline2D.h"

#include <QWheelEvent>

#include <utility>

namespace {

using namespace editorcmd;
using vrml::G3dBase;

qwk::GenElem* geometryOf(qwk::GenElem* shape)
{
    const vrml::G3dField field = G3dBase::findField(shape, L"geometry");
    return field.nodeCount() > 0 ? field.nodeAt(0) : nullptr;
}

using Vertex = std::pair<double, double>;

std::vector<Vertex> verticesOf(qwk::GenElem* triangles)
{
    std::vector<Vertex> out;
    const qwk::GenValue* value = triangles ? G3dBase::findField(triangles, L"vertices").value() : nullptr;
    if (const qwk::Point2DList* list = value ? value->getPoint2DList() : nullptr)
        for (int i = 0; i < list->count(); ++i)
            out.emplace_back(list->get(i).x, list->get(i).y);
    return out;
}

qwk::GenElem* firstShape(qwk::GenElem* scope)
{
    const vrml::G3dField roots(scope);
    for (int i = 0; i < roots.nodeCount(); ++i)
        if (G3dBase::typeId(roots.nodeAt(i)) == DlgX3D_Shape::kShapeType)
            return roots.nodeAt(i);
    return nullptr;
}

// Pixels of the frame drawn in the Shape's blue.
int bluePixels(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            count += c.blue() > 100 && c.blue() > c.red() + 60 && c.blue() > c.green() + 60 ? 1 : 0;
        }
    return count;
}

TEST(ShapeEditEndToEnd, ATriangleAddedInTheDialogReachesTheViewTheFieldsPaneTheFileAndUndo)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        ORVEL_ENV_MISSING() << "needs the xcb platform";
    const auto scene =
        std::filesystem::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest/geometry/triangleset2d.x3dv";
    if (!std::filesystem::exists(scene))
        ORVEL_ENV_MISSING() << "no corpus";
    EditedProgram p(scene);
    RecordingPrompter prompter;
    if (!p.drawing())
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
    // Opened as the user opens it: Ctrl+O, which frames the scene.
    ASSERT_TRUE(p.openWithKeys(p.path, prompter));
    // The scene's TriangleSet2D, found again after each edit and Undo.
    const auto triangleSet = [&p] {
        qwk::GenElem* shape = firstShape(p.doc()->getEditScope());
        return shape ? geometryOf(shape) : nullptr;
    };
    const std::vector<Vertex> old = verticesOf(triangleSet());
    ASSERT_EQ(old.size(), 6u);
    const int blueFramed = bluePixels(settledPicture(p));
    ASSERT_GT(blueFramed, 0) << "the two triangles are drawn";
    // The wheel moves the viewer back until the triangle to be added, beside
    // the framed two, is in sight too.
    const QPointF centre(p.program->view->width() / 2.0, p.program->view->height() / 2.0);
    for (int notch = 0; notch < 8; ++notch) {
        QWheelEvent back(centre, p.program->view->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(p.program->view, &back);
    }
    const int blueBefore = bluePixels(settledPicture(p));
    ASSERT_LT(blueBefore, blueFramed / 4) << "the viewer moved back";

    // "Edit Dialog" on the TriangleSet2D opens on its tab. With the second
    // triangle made current, "Add" after it appends the first triangle moved
    // by (1, 1); then OK.
    const auto addTriangle = [&p, &triangleSet] {
        qwk::GenElem* triangles = triangleSet();
        ASSERT_NE(triangles, nullptr);
        p.select(triangles);
        ASSERT_EQ(p.frame()->getSelectedNode(), triangles);
        whenModalOpens([](QWidget* window) {
            auto* dialog = dynamic_cast<DlgX3D_Shape*>(window);
            ASSERT_NE(dialog, nullptr);
            auto* panel = dynamic_cast<PnTriangleSet2D*>(dialog->getActivePanel());
            ASSERT_NE(panel, nullptr) << "the dialog opens on the TriangleSet2D tab";
            EXPECT_EQ(panel->title(), L"TriangleSet2D");
            panel->pointList().setCurrentIndex(3);
            if (QPushButton* add = shownControl<QPushButton>(window, PnPolyline2D::kAddAfter))
                QTest::mouseClick(add, Qt::LeftButton);
            dialog->onButtonClicked(ADialogBase::kIdOk);
        });
        ASSERT_TRUE(p.frame()->commands().execute(kTreeEditDialog));
    };
    addTriangle();
    std::vector<Vertex> want = old;
    for (int i = 0; i < 3; ++i)
        want.emplace_back(old[i].first + 1, old[i].second + 1);
    EXPECT_EQ(verticesOf(triangleSet()), want);
    EXPECT_GT(bluePixels(settledPicture(p)), blueBefore + 50) << "the new triangle is drawn";
    p.select(triangleSet());
    EXPECT_EQ(fieldsPaneText(p, L"vertices"), L"9 items");

    // One Undo gives the six vertices back. It runs through the window's
    // command (the one Ctrl+Z is bound to): with several test windows on one
    // display, a key press can go to another window.
    ASSERT_TRUE(p.frame()->commands().execute(kUndo));
    EXPECT_EQ(verticesOf(triangleSet()), old);

    // With the triangle added again and the scene saved as X3D classic 3.2,
    // the file reads back with the nine vertices.
    addTriangle();
    const std::string saved = p.folder.file("saved.x3dv");
    prompter.addFileNameReply(qwk::toWide(saved));
    EXPECT_TRUE(p.frame()->commands().execute(kSaveAsX3dv32));
    auto reread = readSavedScene(saved);
    EXPECT_EQ(verticesOf(geometryOf(firstShape(reread->getScene()))), want);
}

} // namespace
