// Matrix products, inverses, point transforms, box transforms and view culling:
// they run once per render node per frame, so they must not allocate. Any heap
// allocation inside a measured loop aborts the run.
#include "base/BoundingBox.h"
#include "base/Matrix4D.h"
#include "base/Rotation3D.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Shared by the replacement operator new, which adds to it, and allocationCount(), which the
// benchmarks read before and after a measured loop. The standard array form of new calls the plain
// one, so array allocations raise it too.
std::atomic<long> gAllocations{0};

} // namespace

// Counting replacements of the global allocation functions. GCC takes the
// free() of memory from this operator new for a mismatch once both are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    // Relaxed order is enough because only the number matters: no other data is handed between
    // threads through it.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

// The size is not needed, since free() finds it from the block. Both forms of delete must end in
// free(), because the memory came from malloc.
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

using namespace qwk;

namespace {

long allocationCount()
{
    return gAllocations.load(std::memory_order_relaxed);
}

// Called right after the measured loop, before anything that reports results.
void requireNoAllocation(const char* name, long before)
{
    // The counter never goes down, so a difference means at least one allocation since `before`
    // was read, on any thread. Abort ends the whole program, so the later benchmarks do not run
    // either.
    if (allocationCount() != before) {
        std::fprintf(stderr, "%s allocated inside its measured loop\n", name);
        std::abort();
    }
}

// Combines a rotation about a tilted axis, a translation and a scale, so the measured functions
// work on a general matrix rather than on an identity.
Matrix4D viewMatrix()
{
    Matrix4D m;
    m.setIdentity();
    m.rotate(Rotation3D(Point3D(0.2, 1, 0.1), 0.7));
    m.translate(Point3D(-3, -1.5, -20));
    m.scale(Point3D(1.5, 1.5, 1.5));
    return m;
}

// Boxes of 1.5 x 2 x 1 spread by three remainders. For i = 20 the corners are (-16, 8, -150) and
// (-14.5, 10, -151). As 17, 11 and 23 share no factor, positions repeat only after 4301 boxes.
std::vector<DBoundingBox> makeBoxes(int n)
{
    std::vector<DBoundingBox> boxes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double x = (i % 17) * 3.0 - 25.0;
        const double y = (i % 11) * 2.0 - 10.0;
        const double z = -(i % 23) * 8.0 + 10.0;
        boxes[static_cast<size_t>(i)].extend(Point3D(x, y, z));
        boxes[static_cast<size_t>(i)].extend(Point3D(x + 1.5, y + 2.0, z - 1.0));
    }
    return boxes;
}

void BM_Matrix4DSetProduct(benchmark::State& state)
{
    const Matrix4D a = viewMatrix();
    Matrix4D b;
    b.setRotation(Rotation3D(Point3D(1, 0, 0), 0.3));
    Matrix4D c;
    // Read after the matrices are set up, so that only allocations of the loop itself count.
    const long before = allocationCount();
    for (auto _ : state) {
        c.setProduct(a, b);
        benchmark::DoNotOptimize(c);
        // The inputs stay the same in each round; together with DoNotOptimize this makes the
        // compiler treat the result as used in memory, so it cannot drop the repeated product.
        benchmark::ClobberMemory();
    }
    requireNoAllocation("BM_Matrix4DSetProduct", before);
}
BENCHMARK(BM_Matrix4DSetProduct);

void BM_Matrix4DTransformPoint(benchmark::State& state)
{
    const Matrix4D m = viewMatrix();
    std::vector<Point3D> points(1024);
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = Point3D(static_cast<double>(i), 0.5 * static_cast<double>(i), -1.0);
    const long before = allocationCount();
    for (auto _ : state) {
        for (const Point3D& p : points) {
            Point3D q = m.transformPoint(p);
            benchmark::DoNotOptimize(q);
        }
    }
    requireNoAllocation("BM_Matrix4DTransformPoint", before);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_Matrix4DTransformPoint);

// Every animated transform's render node inverts its matrix on every frame.
void BM_Matrix4DInvert(benchmark::State& state)
{
    const Matrix4D a = viewMatrix();
    Matrix4D inverse;
    const long before = allocationCount();
    for (auto _ : state) {
        inverse.setInverse(a);
        benchmark::DoNotOptimize(inverse);
        benchmark::ClobberMemory();
    }
    requireNoAllocation("BM_Matrix4DInvert", before);
}
BENCHMARK(BM_Matrix4DInvert);

void BM_DBoundingBoxTransform(benchmark::State& state)
{
    const Matrix4D m = viewMatrix();
    const std::vector<DBoundingBox> boxes = makeBoxes(static_cast<int>(state.range(0)));
    DBoundingBox b;
    const long before = allocationCount();
    for (auto _ : state) {
        for (const DBoundingBox& box : boxes) {
            // transform() changes the box in place, so each round starts from a copy; otherwise
            // the boxes would be transformed again and again. The copy is timed and must not
            // allocate either.
            b = box;
            b.transform(m);
            benchmark::DoNotOptimize(b);
        }
    }
    requireNoAllocation("BM_DBoundingBoxTransform", before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DBoundingBoxTransform)->Arg(1000);

void BM_ViewBoxClassifyBox(benchmark::State& state)
{
    ViewBox view;
    view.set(0.785398, 1.6, 0.1, 100.0);
    const Matrix4D m = viewMatrix();
    std::vector<DBoundingBox> boxes = makeBoxes(static_cast<int>(state.range(0)));
    // The boxes are transformed once up front, so the loop times classification alone.
    for (DBoundingBox& box : boxes)
        box.transform(m);
    const long before = allocationCount();
    for (auto _ : state) {
        // Adding up the results gives each classifyBox() call a use, which keeps it from being
        // optimised away.
        int sum = 0;
        for (const DBoundingBox& box : boxes)
            sum += view.classifyBox(box);
        benchmark::DoNotOptimize(sum);
    }
    requireNoAllocation("BM_ViewBoxClassifyBox", before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ViewBoxClassifyBox)->Arg(1000);

} // namespace
