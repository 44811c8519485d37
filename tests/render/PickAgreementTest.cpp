// Picks agree with what is drawn: over a grid of window points away from
// silhouette edges, the shape picked is the shape the drawn pixel shows.
#include "base/Image.h"
#include "render/GeometryNodes.h"
#include "render/LayeringNodes.h"
#include "render/RnLayerData.h"
#include "runtime/Locale.h"
#include "tests/common/RecordingErrors.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"
#include "view3d/SceneSnapshot.h"
#include "view3d/View3D.h"

#include "DrawFixture.h"
#include "PickFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>

using namespace vrml;
using drawtest::Rgb;

namespace {

constexpr int kEdgeMargin = 2;
constexpr int kGridStep = 3;

// Pixels are stored with rows from the bottom.
Rgb pixelOf(const qwk::Image& image, int x, int row)
{
    const uint8_t* p = image.pixelAt(x, row);
    return {{p[0], p[1], p[2]}};
}

// Whether every pixel within the margin has the pixel's colour (within the
// tolerance): the point lies at least that far from any silhouette edge.
bool awayFromEdges(const qwk::Image& image, int x, int row, int tolerance)
{
    const Rgb centre = pixelOf(image, x, row);
    for (int dy = -kEdgeMargin; dy <= kEdgeMargin; ++dy)
        for (int dx = -kEdgeMargin; dx <= kEdgeMargin; ++dx)
            if (!drawtest::near(pixelOf(image, x + dx, row + dy), centre, tolerance))
                return false;
    return true;
}

// Calls check(x, row, colour) for every grid point away from edges; the
// number of points checked.
template <class Check> int forEachGridPoint(const qwk::Image& image, int tolerance, const Check& check)
{
    int points = 0;
    for (int row = kEdgeMargin; row < image.height() - kEdgeMargin; row += kGridStep)
        for (int x = kEdgeMargin; x < image.width() - kEdgeMargin; x += kGridStep)
            if (awayFromEdges(image, x, row, tolerance)) {
                check(x, row, pixelOf(image, x, row));
                ++points;
            }
    return points;
}

// The pick at the window point over a pixel: window y runs downwards.
RnShape* pickOver(RenderMan& man, int x, int row)
{
    return picktest::pickAt(man, x, man.windowHeight - row).shape;
}

const qwk::Color3F kBackground(0.2f, 0.4f, 0.6f);

Rgb toRgb(const qwk::Color3F& c)
{
    return {{int(c.r * 255), int(c.g * 255), int(c.b * 255)}};
}

// Unlit shapes of distinct colours, overlapping at different depths.
class AgreementScene {
  public:
    AgreementScene(int width, int height, bool rightHalfViewport)
        : surface(drawtest::makeSurface(width, height)), pass(surface.get())
    {
        RenderMan& man = pass.man;
        man.windowWidth = width;
        man.windowHeight = height;
        man.setBackgroundColor(kBackground);
        RMData& view = man.layerAt(0)->viewData;
        view.fieldOfView = std::numbers::pi / 4;
        view.lightingOn = true;
        view.texturesOn = true;
        qwk::Matrix4D viewer;
        viewer.setIdentity();
        viewer.translate(qwk::Point3D(0.3, -0.2, 9));
        viewer.rotate(qwk::Rotation3D(qwk::Point3D(0, 1, 0), 0.15));
        view.viewerToGlobal = viewer;
        view.globalToViewer.setInverse(viewer);

        RnChildren* parent = &pass.scene->children;
        if (rightHalfViewport) {
            auto* layer = pass.make<RnLayer>();
            auto* viewport = pass.make<RnViewport>();
            for (double v : {0.5, 1.0, 0.0, 1.0})
                viewport->clipBoundary.add(v);
            layer->setViewport(viewport);
            man.layerAt(0)->setSceneRoot(nullptr);
            man.layerAt(0)->setLayerRoot(layer);
            parent = &layer->children;
        }
        auto* sphere = pass.make<RnSphere>();
        sphere->radius = 1.0;
        auto* cone = pass.make<RnCone>();
        cone->bottomRadius = 1.2;
        cone->height = 2.5;
        cone->side = cone->bottom = true;
        add(parent, qwk::Point3D(-1.8, 0.2, 0), 0.0, pass.box(1.8), {1, 0, 0});
        add(parent, qwk::Point3D(1.4, 0.4, 0.8), 0.0, sphere, {0, 1, 0});
        add(parent, qwk::Point3D(0.1, -0.6, -2), 0.0, cone, {0, 0, 1});
        add(parent, qwk::Point3D(0.0, 1.3, 1.5), 0.7, pass.box(1.2), {1, 1, 0});
        pass.frame();
    }

    // The shape whose colour is nearest to the pixel's; null when the
    // background colour is nearer. Ambient light brightens the emissive colours a little.
    RnShape* shapeOf(const Rgb& colour) const
    {
        auto distance = [&](const Rgb& c) {
            int d = 0;
            for (int i = 0; i < 3; ++i)
                d += std::abs(c.c[i] - colour.c[i]);
            return d;
        };
        RnShape* nearest = nullptr;
        int best = distance(toRgb(kBackground));
        for (const auto& [c, shape] : shapes)
            if (distance(c) < best) {
                best = distance(c);
                nearest = shape;
            }
        return nearest;
    }

    std::unique_ptr<EglSurface> surface;
    passtest::PassFixture pass;
    std::vector<std::pair<Rgb, RnShape*>> shapes;

  private:
    void add(RnChildren* parent, const qwk::Point3D& at, double turn, RenderNode* geometry,
             const qwk::Color3F& c)
    {
        auto* appearance = pass.make<RnAppearance>();
        appearance->hasMaterial = true;
        appearance->emissiveColor = c;
        RnShape* shape = pass.shape(geometry, appearance);
        auto* t = pass.transform(at);
        qwk::Matrix4D m = *t->matrix();
        m.rotate(qwk::Rotation3D(qwk::Point3D(1, 1, 0), turn));
        t->setMatrix(m);
        t->children.append(shape);
        parent->append(t);
        shapes.push_back({toRgb(c), shape});
    }
};

} // namespace

TEST(PickAgreement, PicksHitTheShapeEachPixelShows)
{
    struct Case {
        const char* name;
        int width;
        int height;
        bool rightHalf;
    };
    const Case cases[] = {
        {"160 x 90", 160, 90, false},
        {"90 x 160", 90, 160, false},
        {"a Layer with a Viewport over the right half", 160, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AgreementScene scene(c.width, c.height, c.rightHalf);
        ASSERT_NE(scene.surface, nullptr);
        std::unique_ptr<qwk::Image> picture = scene.surface->readPixels();
        std::map<RnShape*, int> seen;
        const int points = forEachGridPoint(*picture, 0, [&](int x, int row, const Rgb& colour) {
            RnShape* expected = scene.shapeOf(colour);
            RnShape* picked = pickOver(scene.pass.man, x, row);
            EXPECT_EQ(picked, expected) << "at " << x << ", " << row << " showing " << colour;
            ++seen[expected];
        });
        EXPECT_GT(points, 200);
        // Every shape and the background must show for the check to mean anything.
        EXPECT_EQ(seen.size(), scene.shapes.size() + 1);
    }
}

// Real files drawn as the snapshot tool draws them: where the background
// shows nothing is picked, and where a shape shows something is.
TEST(PickAgreement, CorpusFilesPickWhereShapesAreDrawn)
{
    const std::filesystem::path corpus = ORVEL_CORPUS_DIR;
    if (!std::filesystem::is_directory(corpus))
        ORVEL_ENV_MISSING() << "no scene corpus at " << corpus;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    for (const char* file :
         {"xj3d-parsetest/parsetest/geometry/box-solid.x3d", "openvrml-tests/models/snoman.wrl"}) {
        SCOPED_TRACE(file);
        int hits = 0;
        int misses = 0;
        SnapshotFailure failure;
        testsupport::RecordingErrors errors;
        const auto observer = [&](Locale& locale, int, const qwk::Image& pixels) {
            RenderMan& man = *locale.view()->getRenderMan();
            // A corner shows the background in both files.
            const Rgb background = pixelOf(pixels, 0, 0);
            ASSERT_EQ(pickOver(man, 0, 0), nullptr);
            hits = misses = 0;
            forEachGridPoint(pixels, 8, [&](int x, int row, const Rgb& colour) {
                const bool shown = !drawtest::near(colour, background, 8);
                const bool picked = pickOver(man, x, row) != nullptr;
                EXPECT_EQ(picked, shown) << "at " << x << ", " << row << " showing " << colour;
                ++(shown ? hits : misses);
            });
        };
        ASSERT_NE(drawSceneFile((corpus / file).string(), 160, 120, &errors, failure, observer), nullptr)
            << failure.reason;
        EXPECT_GT(hits, 10) << "shape points checked";
        EXPECT_GT(misses, 10) << "background points checked";
    }
}
