// Moves through the view that meet a wall with collision on: a refused or
// shortened move answers false and draws nothing of its own; the tick after
// a shortened one draws where the viewer stopped.
#include "ViewTickFixture.h"

#include "render/RMData.h"
#include "render/RnLayerData.h"
#include "runtime/PLayer.h"

#include <string>

namespace vrml::test {
namespace {

constexpr Rgb kGreen{0, 255, 0};

// The viewer at (0, 0, 10) looking down -z, and a green wall 0.4 wide and 6
// high across its path in the plane z = wallZ.
std::string wallScene(double wallZ)
{
    return "Viewpoint { position 0 0 10 }\n"
           "Transform { translation 0 0 " +
           std::to_string(wallZ) +
           " children Shape {\n"
           "  appearance Appearance { material Material { diffuseColor 0 1 0 emissiveColor 0 1 0 } }\n"
           "  geometry IndexedFaceSet { solid FALSE\n"
           "    coord Coordinate { point [ -0.2 -3 0, 0.2 -3 0, 0.2 3 0, -0.2 3 0 ] }\n"
           "    coordIndex [ 0 1 2 3 -1 ] } } }\n";
}

class ViewWallMoves : public ViewTickTest {
  protected:
    // The wall drawn once from the start pose, with collision on, and the
    // clock outside the throttle so that any redraw would draw.
    void showWall(double wallZ)
    {
        build(wallScene(wallZ));
        element().setActiveView(true);
        locale->activeLayer()->g3dUserNav()->collision = true;
        settle();
        // The first frames frame the scene box; the wall's distance counts
        // from the viewpoint's position.
        placeViewer(qwk::Point3D(0, 0, 10));
        tickAfter(0.04);
        ASSERT_EQ(view->getUserNavPosition(), qwk::Point3D(0, 0, 10));
        ASSERT_TRUE(centre().near(kGreen)) << centre();
        clock->advance(0.04);
    }
    double drawnViewerZ()
    {
        return man()
            .findLayer(locale->activeLayer())
            ->viewData.viewerToGlobal.transformPoint(qwk::Point3D())
            .z;
    }
};

TEST_F(ViewWallMoves, AMoveWithoutProgressIsRefusedAndDrawsNothing)
{
    showWall(9.8);
    const int before = frames();
    EXPECT_FALSE(view->moveForward(1)) << "the wall is within the avatar's radius";
    EXPECT_EQ(view->getUserNavPosition(), qwk::Point3D(0, 0, 10));
    EXPECT_EQ(frames(), before);
}

TEST_F(ViewWallMoves, AMoveStopsShortOfTheWallAndTheNextTickDrawsIt)
{
    showWall(9.0);
    // The wall's edge at distance 1 is inside the picture; from 0.25 away it
    // covers this pixel too.
    const int sideX = kSize * 7 / 8;
    ASSERT_TRUE(pixel(sideX, kSize / 2).near(kClear)) << pixel(sideX, kSize / 2);
    const int before = frames();

    EXPECT_FALSE(view->moveForward(2)) << "stopped at the wall";
    const qwk::Point3D stoppedAt = view->getUserNavPosition();
    EXPECT_NEAR(stoppedAt.z, 9.25, 1e-6) << "one avatar radius short of the wall";
    EXPECT_NEAR(stoppedAt.x, 0.0, 1e-9);
    EXPECT_NEAR(stoppedAt.y, 0.0, 1e-9);
    EXPECT_EQ(frames(), before) << "no frame of its own";
    EXPECT_NEAR(drawnViewerZ(), 10.0, 1e-9) << "the records still hold the last frame's pose";

    clock->advance(0.04);
    EXPECT_TRUE(view->idleStep());
    EXPECT_EQ(frames(), before + 1);
    EXPECT_NEAR(drawnViewerZ(), 9.25, 1e-6);
    EXPECT_TRUE(pixel(sideX, kSize / 2).near(kGreen)) << "the nearer wall: " << pixel(sideX, kSize / 2);
}

} // namespace
} // namespace vrml::test
