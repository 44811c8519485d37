/*
 * Checks the view queries that turn window pixels into scene measures and back. The tests build a
 * small scene and, through frame(), run a full update and a draw, because the queries read the
 * active layer's render record, which a draw fills. Before that first frame the bounds query
 * leaves its output alone and the point query answers the origin. The drag test draws once and
 * then writes window sizes and bounds itself.
 */
#include "tests/runtime/WorldFixture.h"

#include "base/BoundingBox.h"
#include "base/Points.h"
#include "render/RnLayerData.h"
#include "view3d/G3dUserNav.h"
#include "view3d/UserNav.h"

#include <cmath>

namespace vrml::test {
namespace {

void expectNear(const qwk::Point3D& actual, const qwk::Point3D& expected, const char* what, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class View3DGeometry : public ViewWorldTest {
  protected:
    // A frame drawn without a surface: the records, their view data and bounds.
    void frame()
    {
        fullUpdate();
        man().draw();
    }
    RnLayerData* activeRecord() { return man().findActiveLayer(); }
    void setSize(int width, int height)
    {
        // The ASSERTs leave just this helper when they fail; the calling test goes on.
        view->resize(width, height);
        ASSERT_EQ(view->getWindowWidth(), width);
        ASSERT_EQ(view->getWindowHeight(), height);
    }
};

TEST_F(View3DGeometry, ActiveLayerBoundsComeFromTheLastFrame)
{
    build("Transform { translation 1 0 0 children Shape { geometry Box { size 2 4 6 } } }");
    qwk::DBoundingBox box;
    box.min = qwk::Point3D(-9, -9, -9);
    view->getActiveLayerBounds(box);
    EXPECT_EQ(box.min.x, -9.0) << "no record before the first frame: untouched";

    frame();
    ASSERT_NE(activeRecord(), nullptr);
    view->getActiveLayerBounds(box);
    EXPECT_TRUE(box.valid && !box.empty);
    // Half sizes 1, 2, 3 around the centre (1, 0, 0) give x from 0 to 2, y from -2 to 2 and z from
    // -3 to 3.
    expectNear(box.min, qwk::Point3D(0, -2, -3), "min", 1e-6);
    expectNear(box.max, qwk::Point3D(2, 2, 3), "max", 1e-6);
}

TEST_F(View3DGeometry, TheWindowCentreAtADepthLiesOnTheEyeAxis)
{
    build("Shape { geometry Box { } }");
    EXPECT_TRUE(view->screenToWorldAtDepthValue(200, 100, -100) == qwk::Point3D()) << "no record: the origin";
    setSize(400, 200);

    for (const qwk::Point3D& at : {qwk::Point3D(0, 0, 10), qwk::Point3D(7, -3, 2)}) {
        locale->activeLayer()->g3dUserNav()->setPosition(at);
        locale->activeLayer()->userNav().turnHorizontal(0.4f);
        frame();
        qwk::Point3D out(1, 1, 1);
        view->screenToWorldAtDepth(out, 200, 100, -100);
        expectNear(out, qwk::Point3D(0, 0, -100), "eye coordinates, wherever the viewer stands", 1e-9);
        EXPECT_TRUE(view->screenToWorldAtDepthValue(200, 100, -100) == out);
    }
    qwk::Point3D corner;
    // Window y grows downward while eye y grows upward, so row 0 must come out positive.
    view->screenToWorldAtDepth(corner, 0, 0, -100);
    EXPECT_LT(corner.x, 0) << "the top-left pixel is left";
    EXPECT_GT(corner.y, 0) << "and up";
}

TEST_F(View3DGeometry, PixelDragsScaleWithTheWindowAndTheLayerRadius)
{
    build("Group { }");
    frame();
    RnLayerData* record = activeRecord();
    ASSERT_NE(record, nullptr);
    qwk::DBoundingBox radius8;
    // The half diagonal of a cube with half side a is a * sqrt(3), here 8.
    const double a = 8 / std::sqrt(3.0);
    radius8.reset();
    radius8.extend(qwk::Point3D(-a, -a, -a));
    radius8.extend(qwk::Point3D(a, a, a));
    qwk::DBoundingBox none;
    none.reset();
    struct Case {
        int width, height;
        qwk::DBoundingBox bounds;
        // The values fit 500 * unit / (width + height) for a drag of 50 pixels: 500 * 2.5 / 600 =
        // 2.0833, with radius 8 a unit of 2 gives 1.6667, and 1250 / 2 = 625.
        double expected;
    } cases[] = {
        {400, 200, none, 2.0833333333}, // radius 0: the unit falls back to 2.5
        {400, 200, radius8, 1.6666666667},
        {0, 0, none, 625.0}, // a 0 x 0 window counts as 1
        {1, 0, none, 625.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.expected);
        setSize(c.width, c.height);
        // Written straight into the record, with no draw afterwards that would replace it by the
        // bounds of the empty group.
        record->bounds = c.bounds;
        const qwk::Point3D offset = view->pixelsToSceneOffset(50, 50);
        expectNear(offset, qwk::Point3D(c.expected, c.expected, 0), "offset", 1e-9);
        EXPECT_NEAR(view->getSideStepSize(), c.expected, 1e-9);
    }
    setSize(400, 200);
    record->bounds = none;
    // One pixel is 2.0833 / 50 = 1/24 unit here, so -30 gives -1.25 and 12 gives 0.5.
    expectNear(view->pixelsToSceneOffset(-30, 12), qwk::Point3D(-1.25, 0.5, 0), "signed and per axis", 1e-12);
    EXPECT_NEAR(view->getSideStepSize(), 2.0833333333, 1e-9) << "always positive";
}

} // namespace
} // namespace vrml::test
