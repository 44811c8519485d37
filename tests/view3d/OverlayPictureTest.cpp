// The overlays as drawn: the flat grid seen head-on and the axes in the
// bottom-right corner, before and after the viewer turns, and hidden.
#include "ViewTickFixture.h"

#include "base/BoundingBox.h"
#include "tests/common/RequireEnv.h"
#include "view3d/EnvGrid.h"
#include "view3d/HudAxes.h"
#include "view3d/JvEnvironScopeMan.h"

#include <cmath>

namespace vrml::test {
namespace {

// A view of the given size whose layers get both overlays.
class OverlayPicture : public WorldTest {
  protected:
    // Builds the whole rig in a fixed order: surface, view on it, overlay factory, clock, then the
    // scene. A skip or a failed ASSERT in here returns from open alone, so a test that calls it
    // must check IsSkipped() and HasFatalFailure() before using manager() or view.
    void open(int width, int height, const std::string& scene = "")
    {
        int maxWidth = 0, maxHeight = 0;
        if (!EglSurface::maximumSize(maxWidth, maxHeight))
            ORVEL_ENV_MISSING() << "no EGL display";
        // The last argument 0 leaves a value already set in the environment as it is.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        std::unique_ptr<EglSurface> egl = EglSurface::create(width, height);
        ASSERT_NE(egl, nullptr);
        surface = std::move(egl);
        view = attachSizedView(*locale, surface.get(), width, height);
        ASSERT_NE(view, nullptr);
        // Set before build, so that the layers the scene brings find the factory and get their
        // overlays.
        locale->setEnvironScopeManFactory(&factory);
        clock.emplace();
        clock->setTo(1.0);
        build(scene);
        settle();
    }
    void TearDown() override
    {
        // The view is still null when open skipped or failed before attaching it.
        if (view)
            view->getRenderMan()->afterFrame();
        WorldTest::TearDown();
    }
    // Ten steps of 0.04 seconds move the hand clock on by 0.4 seconds in all. Needs the clock and
    // the view, so it may run only after open has made both.
    void settle()
    {
        for (int i = 0; i < 10; ++i) {
            clock->advance(0.04);
            view->idleStep();
        }
    }
    PLayer* layer() const { return current()->layers().at(0); }
    JvEnvironScopeMan* manager() const
    {
        return dynamic_cast<JvEnvironScopeMan*>(layer()->environScopeMan());
    }
    // Row 0 is the bottom row.
    Rgb pixel(int x, int y)
    {
        std::unique_ptr<qwk::Image> picture = surface->readPixels();
        return picture ? pixelOf(*picture, x, y) : Rgb{-1, -1, -1};
    }
    static bool close(const Rgb& a, const Rgb& b)
    {
        // The limit holds per channel and includes 8: a red of 247 still passes for 255, 246 does
        // not.
        return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
    }
    // Whether a pixel of the colour lies within two pixels of (x, y).
    bool colourNear(int x, int y, const Rgb& colour)
    {
        std::unique_ptr<qwk::Image> picture = surface->readPixels();
        // The 5 x 5 square is not clipped to the picture, so callers pass points at least two
        // pixels inside its edges.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (close(pixelOf(*picture, x + dx, y + dy), colour))
                    return true;
        return false;
    }
    // The pixels of the colour in the rectangle [x0, x1) x [y0, y1).
    std::vector<std::pair<int, int>> find(const Rgb& colour, int x0, int y0, int x1, int y1)
    {
        // One read serves the whole search. Matches come out row by row from the bottom, left to
        // right within a row.
        std::unique_ptr<qwk::Image> picture = surface->readPixels();
        std::vector<std::pair<int, int>> out;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (close(pixelOf(*picture, x, y), colour))
                    out.emplace_back(x, y);
        return out;
    }

    JvEnvironScopeManFactory factory{3};
    std::unique_ptr<EglSurface> surface;
    View3D* view = nullptr;
    std::optional<HandClock> clock;
};

constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

TEST_F(OverlayPicture, TheFlatGridSeenHeadOn)
{
    constexpr int kSide = 128;
    open(kSide, kSide);
    if (IsSkipped() || HasFatalFailure())
        return;
    EnvGrid* grid = manager()->grid();
    ASSERT_NE(grid, nullptr);
    // In a picture of 128 x 128 the axes' 80 x 80 corner covers x from 48 and y below 80, which
    // takes in the centre and other points probed below.
    manager()->axes()->setVisible(false);
    // The flat grid of spacing 1: a fit chooses the dimension, the setter the spacing.
    ASSERT_TRUE(grid->fitToBox(qwk::Point3D(), qwk::Point3D(100, 0, 0), 2));
    grid->setGridSpacing(1.0);
    grid->setVisible(true);
    layer()->g3dUserNav()->setPosition(qwk::Point3D(0, 0, 25));
    layer()->userNav().updateViewerMatrix();
    settle();
    // Set once more, so that the frame probed below is drawn from exactly z = 25 whatever the
    // settling steps did to the pose.
    layer()->g3dUserNav()->setPosition(qwk::Point3D(0, 0, 25));
    layer()->userNav().updateViewerMatrix();
    view->requestRedraw();
    clock->advance(0.04);
    view->idleStep();

    // The grid lies at z = -0.1, 25.1 from the viewer; 45 degrees of view.
    const double pixelsPerUnit = (kSide / 2.0) / (25.1 * std::tan(0.785398163397448 / 2));
    // Half the picture spans 25.1 * tan(22.5 degrees), about 10.4 units, so a unit is about 6.16
    // pixels: column(5) is 95, column(-5) is 33 and column(1) is 70. The picture is square, so the
    // same mapping serves for rows.
    auto column = [&](double x) { return static_cast<int>(std::lround(kSide / 2.0 + x * pixelsPerUnit)); };
    const int mid = kSide / 2;
    EXPECT_TRUE(colourNear(mid, mid, kRed)) << "the centre lines cross: " << pixel(mid, mid);
    // Row 84 lies about 3.25 units above the centre, clear of the red centre line and of the row
    // at y = 5, so green here comes from the upright line.
    EXPECT_TRUE(colourNear(column(5), mid + 20, kGreen)) << pixel(column(5), mid + 20);
    EXPECT_TRUE(colourNear(column(-5), mid + 20, kGreen)) << pixel(column(-5), mid + 20);
    EXPECT_TRUE(colourNear(column(1), mid + 20, kWhite)) << pixel(column(1), mid + 20);
    // Columns 76 and 82 give 79, three pixels from either line, so the probe falls in an empty
    // cell of the grid.
    const int between = (column(2) + column(3)) / 2;
    EXPECT_TRUE(close(pixel(between, (column(2) + column(3)) / 2), kClear))
        << pixel(between, (column(2) + column(3)) / 2);
}

TEST_F(OverlayPicture, TheShownGridIsNoPartOfTheLayersBounds)
{
    open(64, 64, "Shape { geometry Box { size 0.8 0.4 0.2 } }\n");
    if (IsSkipped() || HasFatalFailure())
        return;
    EnvGrid* grid = manager()->grid();
    grid->setVisible(true);
    view->requestRedraw();
    settle();
    // The box is centred on the origin, so its size of 0.8 x 0.4 gives 0.4 for max.x and -0.2 for
    // min.y. Grid lines counted as scene content would change these.
    qwk::DBoundingBox box;
    view->getActiveLayerBounds(box);
    EXPECT_NEAR(box.max.x, 0.4, 1e-6);
    EXPECT_NEAR(box.min.y, -0.2, 1e-6);
    // Fitted while the grid is already shown: the spacing must follow from the 0.8 wide box, not
    // from the grid's own lines.
    EXPECT_TRUE(grid->fitToScene());
    EXPECT_DOUBLE_EQ(grid->getGridSpacing(), 0.1);
}

class AxesPicture : public OverlayPicture {
  protected:
    // Larger than the 80 pixel corner both ways, which leaves pixels outside it that must stay
    // clear.
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    // The centre of the 80 x 80 bottom-right corner.
    static constexpr int kCx = 120;
    static constexpr int kCy = 40;
    void SetUp() override
    {
        OverlayPicture::SetUp();
        open(kWidth, kHeight);
    }
    void redraw()
    {
        view->requestRedraw();
        settle();
    }
};

TEST_F(AxesPicture, XPointsRightAndYUpInTheCornerOnly)
{
    if (IsSkipped())
        return;
    // The search covers x 124 to 149 and y 37 to 43. Starting four pixels off the centre leaves
    // out the spot where the axes meet, so a hit shows the direction of the arrow.
    const auto red = find(kRed, kCx + 4, kCy - 3, kCx + 30, kCy + 4);
    EXPECT_FALSE(red.empty()) << "the X arrow right of the centre";
    const auto green = find(kGreen, kCx - 3, kCy + 4, kCx + 4, kCy + 30);
    EXPECT_FALSE(green.empty()) << "the Y arrow above it";
    std::unique_ptr<qwk::Image> picture = surface->readPixels();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (x >= kWidth - 80 && y < 80)
                continue;
            ASSERT_TRUE(close(pixelOf(*picture, x, y), kClear)) << x << ", " << y;
        }
}

TEST_F(AxesPicture, AfterTheViewerTurnsZPointsLeftAndXAtTheViewer)
{
    if (IsSkipped())
        return;
    // Looking along -X with Y up, the right-hand side is -Z. Z therefore points left and X comes
    // straight at the viewer.
    layer()->setViewDirection(qwk::Point3D(-1, 0, 0));
    redraw();
    EXPECT_FALSE(find(kBlue, kCx - 30, kCy - 3, kCx - 4, kCy + 4).empty()) << "Z left of the centre";
    // Seen end on, the X arrow shrinks to a spot, so red anywhere in the corner must lie within
    // six pixels of its centre.
    for (const auto& [x, y] : find(kRed, kWidth - 80, 0, kWidth, 80))
        EXPECT_LE(std::hypot(x - kCx, y - kCy), 6.0) << x << ", " << y;
}

TEST_F(AxesPicture, HiddenAxesLeaveTheCornerClear)
{
    if (IsSkipped())
        return;
    manager()->axes()->setVisible(false);
    redraw();
    // The scene is empty, so any pixel here that is not clear would have to come from the axes.
    std::unique_ptr<qwk::Image> picture = surface->readPixels();
    for (int y = 0; y < 80; ++y)
        for (int x = kWidth - 80; x < kWidth; ++x)
            ASSERT_TRUE(close(pixelOf(*picture, x, y), kClear)) << x << ", " << y;
}

} // namespace
} // namespace vrml::test
