// Drawing a large scene off screen through OpenGL: the first frame, which
// builds every record and compiles every display list, and replayed frames.
#include "../BenchScale.h"

#include "base/Matrix4D.h"
#include "geometry/BgGeom.h"
#include "geometry/PrimitiveBuilders.h"
#include "render/EglSurface.h"
#include "render/GroupingNodes.h"
#include "render/RenderMan.h"
#include "render/RnBGeometry.h"
#include "render/RnLayerData.h"
#include "render/RnScene.h"
#include "render/ShapeNodes.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>

using namespace vrml;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kShapesPerGroup = 100;
// Each shape is a cone of 25 segments with its bottom: 50 triangles.
constexpr int kTrianglesPerShape = 50;

// The address of a function-local static serves as a unique, non-null key. It is the same on each
// call, so setLayers and drawOrder name the same layer. No PLayer exists behind it, so the pointer
// may only be compared, not dereferenced.
PLayer* layerKey()
{
    static char slot;
    return reinterpret_cast<PLayer*>(&slot);
}

// Software OpenGL (llvmpipe) is what these figures are about.
std::unique_ptr<EglSurface> makeSurface()
{
    // The last argument 0 keeps a value already set in the environment, so a caller can still
    // choose another driver. The variable has to be in place before the EGL surface is created,
    // because Mesa reads it while it picks its driver.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    return EglSurface::create(kWidth, kHeight);
}

// glGetString needs a current context, so the surface is made current around the query. The text
// is copied into a std::string before the context is given up, and a null result becomes
// "unknown".
std::string rendererName(EglSurface& surface)
{
    if (!surface.makeCurrent())
        return "no context";
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string label = name ? name : "unknown";
    surface.doneCurrent();
    return label;
}

// glFinish blocks until the commands issued so far have completed. Without it a timed frame could
// end while OpenGL still had queued work, and the figure would cover little more than handing the
// commands over.
void finish(EglSurface& surface)
{
    if (surface.makeCurrent()) {
        glFinish();
        surface.doneCurrent();
    }
}

// Cones on a square grid one unit apart, in groups of 100, all in view of a
// camera on the z axis.
struct Scene {
    // The render manager is given the surface's address, so the surface must outlive the scene.
    // Both benchmarks create the surface first, which makes it the last to be destroyed.
    Scene(EglSurface& surface, int shapes) : man(std::make_unique<RenderMan>(&surface, false, true))
    {
        man->windowWidth = kWidth;
        man->windowHeight = kHeight;
        man->setLayers({layerKey()});
        man->drawOrder = {layerKey()};
        auto* scene = new RnScene(nullptr, man.get());
        man->layerAt(0)->setSceneRoot(scene);
        // One appearance is shared by all shapes, while each shape gets a mesh of its own.
        auto* appearance = new RnAppearance(nullptr, man.get());
        appearance->timeStamp = 1.0;
        appearance->hasMaterial = true;
        appearance->diffuseColor = qwk::Color3F(0.9f, 0.3f, 0.2f);

        // The smallest square grid that holds all shapes: for 20000 the root is 141.4, so side is
        // 142 and the last rows stay partly empty.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(shapes))));
        RnGroup* group = nullptr;
        for (int i = 0; i < shapes; ++i) {
            // A new group starts at shapes 0, 100, 200 and so on; 250 shapes give three groups,
            // the last with 50.
            if (i % kShapesPerGroup == 0) {
                group = new RnGroup(nullptr, man.get());
                group->timeStamp = 1.0;
                scene->children.append(group);
            }
            auto* mesh = new RnBGeometry(nullptr, man.get(), true);
            mesh->timeStamp = 1.0;
            qwk::buildCone(mesh->geom(), 1.0, 0.5, true, true, 25, 0);
            // The remainder gives the column and the integer quotient the row, while side / 2.0
            // centres the grid on the z axis. With side 142, shape 143 is in column 1 and row 1
            // and lands at (-70, -70).
            mesh->geom().translate(qwk::Point3D(i % side - side / 2.0, i / side - side / 2.0, 0.0));
            // This follows the translation, since a box taken from the vertices before the move
            // would no longer enclose them.
            mesh->geom().verts().resetBoundingBox();
            auto* shape = new RnShape(nullptr, man.get());
            shape->timeStamp = 1.0;
            shape->setChildren(appearance, mesh);
            group->children.append(shape);
        }

        RMData& view = man->layerAt(0)->viewData;
        // The camera distance below uses half of this angle, so the two must change together. With
        // side 142 it is 85.2 / 0.414 + 2, about 208, where some 86 units are visible on either
        // side of the centre and the grid needs about 71.
        view.fieldOfView = std::numbers::pi / 4;
        view.lightingOn = true;
        view.texturesOn = true;
        view.headlightOn = true;
        // Far enough back that the whole grid fills the picture.
        const double distance = side * 0.6 / std::tan(std::numbers::pi / 8) + 2.0;
        view.viewerToGlobal.setIdentity();
        view.viewerToGlobal.setTranslation(qwk::Point3D(0.0, 0.0, distance));
        view.globalToViewer.setInverse(view.viewerToGlobal);
    }

    std::unique_ptr<RenderMan> man;
};

// Each iteration draws a scene of its own, because a second draw of the same scene would replay
// what the first had built. Building and destroying the scene happen while the timer is paused.
void BM_DrawFirstFrame(benchmark::State& state)
{
    auto surface = makeSurface();
    if (!surface) {
        state.SkipWithError("no EGL surface");
        return;
    }
    const int shapes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(*surface, shapes);
        state.ResumeTiming();
        scene->man->draw();
        finish(*surface);
        state.PauseTiming();
        // The old scene is destroyed before the next one is built, so only one is held at a time,
        // and the cost of freeing it stays out of the measurement.
        scene.reset();
        state.ResumeTiming();
    }
    state.SetLabel(rendererName(*surface));
    state.counters["triangles"] = static_cast<double>(shapes) * kTrianglesPerShape;
}

void BM_DrawReplayedFrame(benchmark::State& state)
{
    auto surface = makeSurface();
    if (!surface) {
        state.SkipWithError("no EGL surface");
        return;
    }
    const int shapes = static_cast<int>(state.range(0));
    Scene scene(*surface, shapes);
    // This untimed draw does the work of the first frame, so the loop measures replay alone.
    scene.man->draw();
    finish(*surface);
    for (auto _ : state) {
        scene.man->draw();
        finish(*surface);
    }
    state.SetLabel(rendererName(*surface));
    // The fit is made against triangles, not shapes: 20000 shapes count as 1000000. The cast
    // widens the product before it is formed.
    state.SetComplexityN(static_cast<int64_t>(shapes) * kTrianglesPerShape);
    state.counters["triangles"] = static_cast<double>(shapes) * kTrianglesPerShape;
}

} // namespace

// The count is fixed at two because each iteration also needs a costly scene build that the timer
// does not see.
BENCHMARK(BM_DrawFirstFrame)->Arg(benchSize(20000))->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DrawReplayedFrame)
    ->Arg(benchSize(5000))
    ->Arg(benchSize(10000))
    ->Arg(benchSize(20000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
