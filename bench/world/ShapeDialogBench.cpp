// The Shape dialog's work without a window: the preview Shape built from the
// edited Shape (an IndexedFaceSet of many triangles), the 2D point mover's
// boxes rebuilt for a point list, and one drag step of the mover (the point
// moved, then the whole list written to a document node and to the preview's
// runtime node, whose render tables the frame's update builds again). The
// view has no drawing surface.
#include "../BenchScale.h"

#include "base/ItemLists.h"
#include "base/Points.h"
#include "bench/world/HeadlessWorld.h"
#include "docmodel/GenValue.h"
#include "geometry/BgGeom.h"
#include "render/RnBGeometry.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "runtime/RUpdater.h"
#include "runtime/ZField.h"
#include "runtime/ZNode.h"
#include "runtime/ZScope.h"
#include "view3d/JvEnvironScopeMan.h"
#include "view3d/Mover2DModeWorker.h"
#include "view3d/View3D.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace vrml;

namespace {

// The three benchmarks share a headless PreviewWorld, and two of them also write to a scratch
// document. Building the point and index lists is setup; the timed parts copy an edited Shape into
// a runtime one, rebuild the mover's handles, or run a whole drag step through to the render
// tables. The first and the last try their path once before the loop and skip with an error if the
// result is not as expected.
constexpr int kShape = 102;
constexpr int kPolyline2D = 93;

struct PreviewWorld {
    PreviewWorld() : factory(0)
    {
        view = openHeadlessWorld(locale);
        locale->setEnvironScopeManFactory(&factory);
        view->idleStep();
    }
    ZScope scope() const { return ZScope(static_cast<PScope*>(locale->currentWorld()->topScope())); }

    // Declared before the Locale, which is handed its address, so that it is destroyed after it.
    JvEnvironScopeManFactory factory;
    std::unique_ptr<Locale> locale;
    // Not freed here; it comes from the call that also fills the Locale.
    View3D* view = nullptr;
};

// Documents from newDoc are ended through destroySelf instead of delete, so the unique_ptr needs a
// deleter of its own.
struct DocDeleter {
    void operator()(G3dDoc* doc) const { doc->destroySelf(); }
};
using ScratchDoc = std::unique_ptr<G3dDoc, DocDeleter>;

qwk::Point2DList pointList(int n)
{
    qwk::Point2DList points;
    // x rises by 0.01 a point while y cycles through seven heights from 0 to 0.6, so no two points
    // coincide.
    for (int i = 0; i < n; ++i)
        points.add(qwk::Point2D(i * 0.01, (i % 7) * 0.1));
    return points;
}

// A Shape of the scratch document whose IndexedFaceSet holds the triangles
// of a strip of quads.
qwk::GenElem* largeFaceSetShape(G3dDoc& doc, int triangles)
{
    qwk::GenElem* shape = G3dBase::createNodeOfType(doc.getScene(), kShape);
    vrml::G3dField geometry = ZNode(shape).field(L"geometry").docField();
    const ZNode faceSet(geometry.setNewNodeUndoable(L"IndexedFaceSet"));
    vrml::G3dField coordField = faceSet.field(L"coord").docField();
    const ZNode coord(coordField.setNewNodeUndoable(L"Coordinate"));
    // Two triangles make a quad, and a strip has one more column of points than it has quads. For
    // an even count such as 10 that is 5 quads, 6 columns and 12 points.
    const int columns = triangles / 2 + 1;
    qwk::Point3DList points;
    for (int i = 0; i < columns; ++i) {
        points.add(qwk::Point3D(i, 0, 0));
        points.add(qwk::Point3D(i, 1, 0));
    }
    coord.field(L"point").setVec3List(points);
    qwk::LongList index;
    for (int t = 0; t < triangles; ++t) {
        // Points alternate bottom and top, so quad q uses the four from 2q on. Quad 1 starts at 2
        // and gives the triangles 2 4 3 and 3 4 5, which both turn the same way.
        const int q = t / 2;
        const int a = 2 * q;
        if (t % 2 == 0) {
            index.add(a);
            index.add(a + 2);
            index.add(a + 1);
        } else {
            index.add(a + 1);
            index.add(a + 2);
            index.add(a + 3);
        }
        // The -1 closes the face, making four entries a triangle, the number the preview check
        // counts on.
        index.add(-1);
    }
    faceSet.field(L"coordIndex").setIntList(index);
    return shape;
}

void BM_ShapePreviewBuild(benchmark::State& state)
{
    const int triangles = static_cast<int>(state.range(0));
    ScratchDoc doc(G3dDoc::newDoc(std::wstring(), nullptr, false));
    qwk::GenElem* shape = largeFaceSetShape(*doc, triangles);
    PreviewWorld world;
    {
        // A trial copy outside the timing: if the index list did not arrive whole, the loop would
        // measure a smaller job than its size claims.
        const ZNode check = world.scope().createNode(kShape);
        check.copyFromElement(shape);
        const qwk::GenValue* index = zNodeGeometry(check).field(L"coordIndex").value();
        const qwk::LongList* list = index ? index->getLongList() : nullptr;
        if (!list || list->count() != 4 * triangles) {
            state.SkipWithError("the preview did not take the face set");
            return;
        }
        world.locale->currentWorld()->topScope()->clearRootNodes();
    }
    for (auto _ : state) {
        const ZNode preview = world.scope().createNode(kShape);
        preview.copyFromElement(shape);
        benchmark::DoNotOptimize(preview.runtimeNode());
        // The Shape just built is cleared with the clock stopped. Without the clearing, the Shapes
        // of earlier rounds would pile up in the world.
        state.PauseTiming();
        world.locale->currentWorld()->topScope()->clearRootNodes();
        state.ResumeTiming();
    }
    state.SetComplexityN(triangles);
}
BENCHMARK(BM_ShapePreviewBuild)
    ->RangeMultiplier(10)
    ->Range(benchSize(10000), benchSize(1000000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_Mover2DRebuildHandles(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    PreviewWorld world;
    Mover2DModeWorker mover;
    mover.attach(world.view, nullptr);
    mover.setPoints2D(pointList(n));
    for (auto _ : state)
        mover.rebuildHandles();
    state.SetComplexityN(n);
}
BENCHMARK(BM_Mover2DRebuildHandles)
    ->RangeMultiplier(10)
    ->Range(benchSize(100), benchSize(10000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_Mover2DDragStep(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    PreviewWorld world;
    Mover2DModeWorker mover;
    mover.attach(world.view, nullptr);
    qwk::Point2DList points = pointList(n);
    mover.setPoints2D(points);
    // The same index, n / 2, is the one the loop overwrites in the list, so mover and list move
    // the same point.
    mover.selectPoint(n / 2);
    ScratchDoc doc(G3dDoc::newDoc(std::wstring(), nullptr, false));
    const ZNode edited(G3dBase::createNodeOfType(doc->getScene(), kPolyline2D));
    // The preview's Shape is a root of the world, so its polyline's render
    // tables are built again by the frame's update after each write.
    const ZNode previewShape = world.scope().createNode(kShape);
    const ZNode preview = previewShape.newGeometryNode(kPolyline2D);
    preview.field(L"lineSegments").setVec2List(points);
    RUpdater* updater = world.view->getRUpdater();
    world.view->requestUpdate();
    updater->rebuildLayers();
    // Writing the same points again rehearses the loop's sequence of write, poll and rebuild. The
    // rebuild before it followed an explicit update request, so it could not show that a plain
    // write is noticed.
    preview.field(L"lineSegments").setVec2List(points);
    updater->pollLayerChanges();
    updater->rebuildLayers();
    RenderNode* render = preview.runtimeNode() ? preview.runtimeNode()->renderNode() : nullptr;
    // The type code is compared first because static_cast does no check of its own.
    auto* mesh = render && render->typeCode() == kRnBGeometry ? static_cast<RnBGeometry*>(render) : nullptr;
    if (!mesh || !mesh->linesBuilt || mesh->geom().lines().indexCount() < n) {
        state.SkipWithError("the frame's update did not build the polyline again");
        return;
    }
    double x = 0;
    for (auto _ : state) {
        // x runs from 0 to just past 1 and starts over, so successive steps write a different
        // point.
        x = x > 1 ? 0 : x + 0.001;
        mover.setCurrentPoint(qwk::Point3D(x, 0.5, 0));
        points.set(n / 2, qwk::Point2D(x, 0.5));
        edited.field(L"lineSegments").setVec2List(points);
        preview.field(L"lineSegments").setVec2List(points);
        updater->pollLayerChanges();
        updater->rebuildLayers();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Mover2DDragStep)->Arg(benchSize(10000))->Unit(benchmark::kMicrosecond);

} // namespace
