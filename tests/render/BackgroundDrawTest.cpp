#include "base/ItemLists.h"
#include "render/EnvironmentNodes.h"
#include "render/RnLayerData.h"

#include "DrawFixture.h"

#include <numbers>

using namespace vrml;
using drawtest::DrawFixture;
using drawtest::Rgb;

namespace {

// A sky of blue above the horizon and red below it, with the change within
// a thousandth of a radian of the horizon.
void addSky(DrawFixture& f)
{
    auto* sky = f.hold(new RnBackground(nullptr, &f.man(), 6));
    qwk::DoubleList skyAngle;
    skyAngle.add(std::numbers::pi / 2 - 0.001);
    skyAngle.add(std::numbers::pi / 2 + 0.001);
    qwk::Color3FList skyColor;
    skyColor.add(qwk::Color3F(0, 0, 1));
    skyColor.add(qwk::Color3F(0, 0, 1));
    skyColor.add(qwk::Color3F(1, 0, 0));
    sky->setSkyGround(qwk::DoubleList(), qwk::Color3FList(), skyAngle, skyColor, false);
    f.man().layerAt(0)->background = sky;
}

// The highest row (counted from the bottom) of the column that is red; -1
// when none is.
int horizonRow(DrawFixture& f, int x)
{
    for (int y = f.size - 1; y >= 0; --y)
        if (drawtest::near(f.pixel(x, y), Rgb{{255, 0, 0}}, 8))
            return y;
    return -1;
}

int horizonSeenFrom(const qwk::Point3D& eye, double yaw, double pitch)
{
    DrawFixture f;
    if (!f.surface)
        return -2;
    addSky(f);
    f.placeViewer(eye, yaw, pitch);
    f.frame();
    // Every pixel shows the background: blue above the horizon.
    EXPECT_TRUE(drawtest::near(f.pixel(f.size / 2, f.size - 1), Rgb{{0, 0, 255}}, 8));
    const int row = horizonRow(f, f.size / 2);
    EXPECT_EQ(horizonRow(f, 3), row);
    f.man().layerAt(0)->background = nullptr;
    return row;
}

} // namespace

TEST(BackgroundDraw, StaysFixedAroundTheViewer)
{
    const int level = horizonSeenFrom(qwk::Point3D(0, 0, 10), 0.0, 0.0);
    // The horizon lies on the middle row.
    EXPECT_GE(level, 30);
    EXPECT_LE(level, 32);
    // Moving and turning the viewer leaves the picture as it was.
    EXPECT_EQ(horizonSeenFrom(qwk::Point3D(1000, 0, 10), std::numbers::pi / 2, 0.0), level);
    // Pitching up by 0.3 moves the horizon down by tan 0.3 / tan(pi / 8) of half the height.
    const int pitched = horizonSeenFrom(qwk::Point3D(0, 0, 10), 0.0, 0.3);
    EXPECT_NEAR(pitched, level - 24, 2);
    // Far from the origin the pitched view still sees the horizon at the same row.
    EXPECT_EQ(horizonSeenFrom(qwk::Point3D(0, 0, 10000), 0.0, 0.3), pitched);
}
