// Geodetic to scene conversions: the geospatial nodes convert every
// coordinate of a GeoCoordinate list, so a million points must stay quick.
#include "base/GeoSystem.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace qwk;

namespace {

constexpr int kConversions = 1000000;

void BM_GeoSystemGeodeticMillion(benchmark::State& state)
{
    GeoSystem geo;
    geo.parseToken(L"GD");
    std::vector<Point3D> coordinates(kConversions);
    for (int i = 0; i < kConversions; ++i)
        coordinates[static_cast<size_t>(i)] =
            Point3D((i % 1800) * 0.1 - 90.0, (i % 3600) * 0.1 - 180.0, (i % 100) * 10.0);
    for (auto _ : state) {
        for (const Point3D& c : coordinates) {
            Point3D p = geo.toGeocentric(c);
            benchmark::DoNotOptimize(p);
        }
    }
    state.SetItemsProcessed(state.iterations() * kConversions);
}
BENCHMARK(BM_GeoSystemGeodeticMillion)->Unit(benchmark::kMillisecond);

} // namespace
