// Picking through the view's overlays: the grid and the axes are drawn over
// the scene but never picked; the scene behind them is.
#include "OverlayFixture.h"

#include "base/BoundingBox.h"
#include "base/Matrix4D.h"
#include "render/RNodePath.h"
#include "render/RenderMan.h"
#include "render/ShapeNodes.h"

namespace vrml::test {
namespace {

using OverlayPick = OverlayTest;

TEST_F(OverlayPick, PickingNeverReturnsTheAxesOrTheGrid)
{
    install(JvEnvironScopeMan::kAxes | JvEnvironScopeMan::kGrid);
    // A wall across the whole view, behind everything the overlays draw.
    build("DEF S Shape { geometry Box { size 100 100 0.1 } }\n");
    ASSERT_NE(axes(), nullptr);
    ASSERT_NE(grid(), nullptr);
    ASSERT_TRUE(axes()->isVisible());
    man().windowWidth = 200;
    man().windowHeight = 200;
    fullUpdate();
    man().draw();
    // Every fourth pixel, the axes' corner at the bottom right included.
    for (int y = 1; y < 200; y += 4) {
        for (int x = 1; x < 200; x += 4) {
            qwk::Point3D point;
            qwk::Point3D normal;
            qwk::Point2D tex;
            RNodePath path;
            qwk::Matrix4D matrix;
            PLayer* key = nullptr;
            qwk::DBoundingBox box;
            RnShape* shape = man().pick(x, y, point, normal, tex, path, matrix, key, box);
            ASSERT_EQ(static_cast<RenderNode*>(shape), rn(L"S")) << "at " << x << ", " << y;
        }
    }
}

} // namespace
} // namespace vrml::test
