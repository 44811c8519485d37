// The classic writer on a large scene built in memory: one IndexedFaceSet
// with 1,000,000 points and 50,000 small Shapes, written as X3D classic text;
// and each of the two parts alone. Bytes per second is the rate of the text
// produced; argument 1 writes into a buffer kept from the run before.
// Run with repetitions; "min" is the least disturbed run.
#include "base/ItemLists.h"
#include "base/Points.h"
#include "bench/BenchScale.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "formats/VrmlWriter.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace vrml;

namespace {

const int kPoints = benchSize(1000000);
const int kShapes = benchSize(50000);

// Coordinates of up to six significant digits, as exporters write them.
double coordinate(int i, int axis)
{
    return static_cast<double>((int64_t{i} * 7919 + axis * 104729) % 2000003 - 1000001) / 10000.0;
}

void addFaceSet(qwk::GenElem* scene, int pointCount)
{
    qwk::GenElem* shape = G3dBase::createNode(scene, L"Shape");
    qwk::GenElem* faces = G3dBase::createNodeInField(shape, L"geometry", L"IndexedFaceSet");
    qwk::GenElem* coord = G3dBase::createNodeInField(faces, L"coord", L"Coordinate");
    qwk::GenValue points(qwk::kTypeMFVec3f);
    qwk::Point3DList* list = points.getPoint3DList();
    for (int i = 0; i < pointCount; ++i)
        list->add(qwk::Point3D{coordinate(i, 0), coordinate(i, 1), coordinate(i, 2)});
    coord->setAttrValueByName(L"point", points);
    qwk::GenValue index(qwk::kTypeMFInt32);
    qwk::LongList* faceList = index.getLongList();
    for (int i = 0; i + 2 < pointCount; i += 3) {
        faceList->add(i);
        faceList->add(i + 1);
        faceList->add(i + 2);
        faceList->add(-1);
    }
    faces->setAttrValueByName(L"coordIndex", index);
}

void addShapes(qwk::GenElem* scene, int shapeCount)
{
    for (int i = 0; i < shapeCount; ++i) {
        qwk::GenElem* t = G3dBase::createNode(scene, L"Transform");
        t->setAttrPoint3D(L"translation", qwk::Point3D{coordinate(i, 0), coordinate(i, 1), 0.5});
        qwk::GenElem* s = G3dBase::createNode(t, L"Shape");
        qwk::GenElem* a = G3dBase::createNodeInField(s, L"appearance", L"Appearance");
        qwk::GenElem* m = G3dBase::createNodeInField(a, L"material", L"Material");
        m->setAttrDouble(L"transparency", 0.25);
        qwk::GenElem* box = G3dBase::createNodeInField(s, L"geometry", L"Box");
        box->setAttrPoint3D(L"size", qwk::Point3D{0.5, 1.25, 2});
    }
}

std::unique_ptr<G3dDoc> scene(int pointCount, int shapeCount)
{
    auto doc = std::make_unique<G3dDoc>(L"", nullptr, false);
    addFaceSet(doc->getScene(), pointCount);
    addShapes(doc->getScene(), shapeCount);
    return doc;
}

// With reuse, every run writes into the buffer of the run before, so that
// the first touch of fresh memory (costly on virtual machines) is left out.
void writeRepeatedly(benchmark::State& state, G3dDoc* doc, bool reuse)
{
    size_t bytes = 0;
    std::string kept;
    for (auto _ : state) {
        std::string fresh;
        std::string& text = reuse ? kept : fresh;
        text.clear();
        VrmlWriter(text).write(doc, 32);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

double minimum(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

// Each document is built once: the benchmark functions run several times.
void BM_ClassicWriteLargeScene(benchmark::State& state)
{
    static const std::unique_ptr<G3dDoc> doc = scene(kPoints, kShapes);
    writeRepeatedly(state, doc.get(), state.range(0) != 0);
}
BENCHMARK(BM_ClassicWriteLargeScene)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", minimum);

void BM_ClassicWritePoints(benchmark::State& state)
{
    static const std::unique_ptr<G3dDoc> doc = scene(kPoints, 0);
    writeRepeatedly(state, doc.get(), state.range(0) != 0);
}
BENCHMARK(BM_ClassicWritePoints)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", minimum);

void BM_ClassicWriteShapes(benchmark::State& state)
{
    static const std::unique_ptr<G3dDoc> doc = scene(0, kShapes);
    writeRepeatedly(state, doc.get(), state.range(0) != 0);
}
BENCHMARK(BM_ClassicWriteShapes)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", minimum);

} // namespace
