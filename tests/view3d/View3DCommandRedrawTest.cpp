// The redraw that ends every navigation command: at once outside the
// throttle, at most once per 0.035 s, and nothing for a refused command.
#include "ViewTickFixture.h"

#include "runtime/FullPScope.h"
#include "runtime/PWorld.h"

#include <cmath>

namespace vrml::test {
namespace {

using ViewCommands = ViewTickTest;

TEST_F(ViewCommands, TurnsFasterThanTheThrottleDrawOnceAndTheTickDrawsTheRest)
{
    build(kRedBox);
    settle();
    ASSERT_TRUE(centre().near(kRed)) << centre();
    const G3dUserNav& nav = *locale->activeLayer()->g3dUserNav();
    const qwk::Point3D start = nav.zAxis();
    // Moves past the 0.035 s throttle, so the first turn may draw at once.
    clock->advance(0.04);
    const int before = frames();
    // The last turn comes 9 x 0.003 = 0.027 s after the first, still inside the throttle.
    for (int i = 0; i < 10; ++i) {
        view->turnHorizontal(0.3);
        clock->advance(0.003);
    }
    EXPECT_EQ(frames(), before + 1) << "the first turn draws, the throttle holds back the other nine";
    // Ten turns of 0.3 add up to 0.3 radians, so one unit of turn is 0.1 radian. A turn lost to
    // the throttle would show here.
    EXPECT_NEAR(std::acos(start.dot(nav.zAxis())), 0.3, 1e-6) << "yet the viewer turned ten times";
    // The held-back turns leave this flag set, and the idle step below draws them in a single
    // frame.
    EXPECT_TRUE(man().needsDraw);

    clock->advance(0.04);
    EXPECT_TRUE(view->idleStep());
    EXPECT_EQ(frames(), before + 2);
    EXPECT_TRUE(centre().near(kClear)) << "turned right, the box left the centre: " << centre();
    EXPECT_TRUE(pixel(kSize / 4, kSize / 2).near(kRed))
        << "towards the left edge: " << pixel(kSize / 4, kSize / 2);
}

TEST_F(ViewCommands, AMoveDrawsTheNewPoseAtOnceAndARefusedOneDrawsNothing)
{
    build(kRedBox);
    settle();
    // Close to the right edge, where the box shows only once the viewer is nearer.
    const int edgeX = kSize - 4;
    ASSERT_TRUE(pixel(edgeX, kSize / 2).near(kClear)) << pixel(edgeX, kSize / 2);
    clock->advance(0.04);
    const int before = frames();
    EXPECT_TRUE(view->moveForward(2));
    EXPECT_EQ(frames(), before + 1);
    EXPECT_TRUE(pixel(edgeX, kSize / 2).near(kRed))
        << "the nearer box, with no tick between: " << pixel(edgeX, kSize / 2);

    locale->currentWorld()->topScope()->layers().activate(-1);
    // With the throttle expired, the absent layer is the only reason left for no frame.
    clock->advance(0.04);
    EXPECT_FALSE(view->moveForward(1));
    view->turnHorizontal(1);
    EXPECT_EQ(frames(), before + 1) << "no layer, no command, no frame";
}

} // namespace
} // namespace vrml::test
