// The colour scales as drawn, head-on on an off-screen surface: the band's
// colours by key, the black ticks beside it, the yellow markers at the key.
#include "ViewTickFixture.h"

#include "base/ItemLists.h"
#include "runtime/ZNode.h"
#include "tests/common/RequireEnv.h"
#include "view3d/ColorScales.h"

#include <cmath>

namespace vrml::test {
namespace {

class ScalePicture : public WorldTest {
  protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 160;

    void SetUp() override
    {
        WorldTest::SetUp();
        int maxWidth = 0, maxHeight = 0;
        if (!EglSurface::maximumSize(maxWidth, maxHeight))
            ORVEL_ENV_MISSING() << "no EGL display";
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        surface = EglSurface::create(kWidth, kHeight);
        ASSERT_NE(surface, nullptr);
        view = attachSizedView(*locale, surface.get(), kWidth, kHeight);
        ASSERT_NE(view, nullptr);
        clock.emplace();
        clock->setTo(1.0);
        build("DEF P Transform { }\n");
        parent = ZNode(named(L"P"));
        ASSERT_FALSE(parent.isEmpty());
    }
    void TearDown() override
    {
        if (view)
            view->getRenderMan()->afterFrame();
        WorldTest::TearDown();
    }
    void settle()
    {
        for (int i = 0; i < 10; ++i) {
            clock->advance(0.04);
            view->idleStep();
        }
    }
    // The first frames frame the scene box; the viewer is put back in place
    // after them, head-on from below the band's middle.
    void draw()
    {
        view->requestRedraw();
        settle();
        for (int pass = 0; pass < 2; ++pass) {
            PLayer* layer = locale->activeLayer();
            layer->g3dUserNav()->setPosition(qwk::Point3D(0, -2.5, 10));
            layer->userNav().updateViewerMatrix();
            view->requestRedraw();
            settle();
        }
        picture = surface->readPixels();
        ASSERT_NE(picture, nullptr);
    }
    // The scene point's pixel: 45 degrees of view across the height, 10 units away.
    static int column(double x) { return static_cast<int>(std::lround(kWidth / 2.0 + x * kPixelsPerUnit)); }
    static int row(double y)
    {
        return static_cast<int>(std::lround(kHeight / 2.0 + (y + 2.5) * kPixelsPerUnit));
    }
    Rgb at(double x, double y) const { return pixelOf(*picture, column(x), row(y)); }
    static bool isColour(const Rgb& c, int r, int g, int b) // each channel within 40
    {
        return std::abs(c.r - r) <= 40 && std::abs(c.g - g) <= 40 && std::abs(c.b - b) <= 40;
    }
    static bool isBlack(const Rgb& c) { return isColour(c, 0, 0, 0); }
    // A line one pixel wide may fall on either side of its point's column.
    bool blackBeside(double x, double y) const
    {
        for (int dx = -1; dx <= 1; ++dx)
            if (isBlack(pixelOf(*picture, column(x) + dx, row(y))))
                return true;
        return false;
    }
    static bool isYellow(const Rgb& c) { return c.r > 200 && c.g > 200 && c.b < 60; }

    static inline const double kPixelsPerUnit = (kHeight / 2.0) / (10 * std::tan(0.785398163397448 / 2));
    std::unique_ptr<EglSurface> surface;
    View3D* view = nullptr;
    std::optional<HandClock> clock;
    ZNode parent;
    std::unique_ptr<qwk::Image> picture;
};

qwk::DoubleList keys(std::initializer_list<double> items)
{
    qwk::DoubleList list;
    for (double v : items)
        list.add(v);
    return list;
}

qwk::Color3FList redGreenBlue()
{
    qwk::Color3FList list;
    list.add(qwk::Color3F(1, 0, 0));
    list.add(qwk::Color3F(0, 1, 0));
    list.add(qwk::Color3F(0, 0, 1));
    return list;
}

TEST_F(ScalePicture, AHorizontalScaleShowsItsKeysTicksAndMarkers)
{
    if (IsSkipped())
        return;
    x3d::model2d::ColorScaleHorz scale;
    scale.build(parent, L"children", qwk::Point3D(-15, -3, 0), qwk::Point3D(15, -3, 0), qwk::Point3D(0, 1, 0),
                0, 1);
    scale.setKeys(keys({0, 0.5, 1}), redGreenBlue());
    scale.placePointers(1);
    draw();

    EXPECT_TRUE(isColour(at(-14.6, -2.5), 255, 0, 0)) << at(-14.6, -2.5);
    EXPECT_TRUE(isColour(at(0, -2.5), 0, 255, 0)) << at(0, -2.5);
    EXPECT_TRUE(isColour(at(14.6, -2.5), 0, 0, 255)) << at(14.6, -2.5);
    // Halfway between two keys the colour is a blend of both.
    const Rgb blend = at(-7.5, -2.5);
    EXPECT_GT(blend.r, 60) << blend;
    EXPECT_GT(blend.g, 60) << blend;

    // Ticks below and above the band at each key, with band colour between.
    for (double x : {-15.0, 15.0}) {
        EXPECT_TRUE(blackBeside(x, -3.17)) << x;
        EXPECT_TRUE(blackBeside(x, -1.83)) << x;
    }
    EXPECT_FALSE(isBlack(at(-14.6, -2.9))) << "the band's own colour next to the tick";
    EXPECT_FALSE(isBlack(at(-7.5, -3.17))) << "no tick between keys";
    // The markers at key 1 in yellow, below and above the band.
    EXPECT_TRUE(isYellow(at(0, -3.6))) << at(0, -3.6);
    EXPECT_TRUE(isYellow(at(0, -1.4))) << at(0, -1.4);
    EXPECT_FALSE(isYellow(at(-7.5, -3.6))) << at(-7.5, -3.6);
}

TEST_F(ScalePicture, KeysWithoutAColourShowBlack)
{
    if (IsSkipped())
        return;
    x3d::model2d::ColorScaleHorz scale;
    scale.build(parent, L"children", qwk::Point3D(-15, -3, 0), qwk::Point3D(15, -3, 0), qwk::Point3D(0, 1, 0),
                0, 1);
    scale.setKeys(keys({0, 0.25, 0.5, 0.75, 1}), redGreenBlue());
    draw();
    EXPECT_TRUE(isColour(at(0, -2.5), 0, 0, 255)) << at(0, -2.5);
    EXPECT_TRUE(isBlack(at(10, -2.5))) << at(10, -2.5);
    EXPECT_TRUE(isBlack(at(14.6, -2.5))) << at(14.6, -2.5);
}

TEST_F(ScalePicture, AVerticalScaleFromTopToBottomFacesTheViewer)
{
    if (IsSkipped())
        return;
    x3d::model2d::ColorScaleVert scale;
    scale.build(parent, L"children", qwk::Point3D(0, 1, 0), qwk::Point3D(0, -6, 0), qwk::Point3D(1, 0, 0), 0,
                1);
    scale.setKeys(keys({0, 0.5, 1}), redGreenBlue());
    scale.placePointers(1);
    draw();
    EXPECT_TRUE(isColour(at(0.5, 0.8), 255, 0, 0)) << at(0.5, 0.8);
    EXPECT_TRUE(isColour(at(0.5, -2.5), 0, 255, 0)) << at(0.5, -2.5);
    EXPECT_TRUE(isColour(at(0.5, -5.8), 0, 0, 255)) << at(0.5, -5.8);
    EXPECT_TRUE(isYellow(at(-0.4, -2.5))) << at(-0.4, -2.5);
    EXPECT_TRUE(isYellow(at(1.4, -2.5))) << at(1.4, -2.5);
}

} // namespace
} // namespace vrml::test
