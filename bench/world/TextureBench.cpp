// Texture upload of the largest picture that reaches the renderer, and the
// texture cache's look-up with few and with many entries.
#include "../BenchScale.h"

#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "render/EglSurface.h"
#include "render/OgTextures.h"
#include "render/TexIdDataList.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace vrml;

namespace {

// Every picture reaches the renderer with sides of at most 1024.
constexpr int kLargestSide = 1024;

std::unique_ptr<EglSurface> makeSurface()
{
    // Software OpenGL (llvmpipe) is what these figures are about.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    return EglSurface::create(64, 64);
}

void BM_UploadRgbTexture(benchmark::State& state)
{
    std::unique_ptr<EglSurface> surface = makeSurface();
    if (!surface || !surface->makeCurrent()) {
        state.SkipWithError("no EGL surface");
        return;
    }
    const int side = static_cast<int>(state.range(0));
    std::vector<uint8_t> pixels(size_t(side) * size_t(side) * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 31);
    for (auto _ : state) {
        const uint32_t name = uploadTexture(side, side, 3, true, true, pixels.data());
        // The upload is complete once the driver has finished with it.
        glFinish();
        state.PauseTiming();
        const GLuint texture = name;
        glDeleteTextures(1, &texture);
        state.ResumeTiming();
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    state.SetLabel(renderer ? renderer : "unknown");
    state.SetItemsProcessed(state.iterations() * int64_t(side) * side);
    surface->doneCurrent();
}
BENCHMARK(BM_UploadRgbTexture)->Arg(benchSize(kLargestSide))->Unit(benchmark::kMillisecond);

// A look-up by hashed key: the same cost with 10 and with 10,000 entries.
void BM_TextureCacheFind(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    std::vector<qwk::ImageHandle*> images;
    TexIdDataList cache(nullptr);
    for (int i = 0; i < entries; ++i) {
        images.push_back(qwk::ImageMan::instance()->createImage(1, 1, 3));
        cache.findOrAdd(uint32_t(i + 1), images.back(), i % 2 == 0, true, 0.0f);
    }
    // A stride prime to the count visits the entries out of creation order.
    size_t at = 0;
    for (auto _ : state) {
        const bool repeatS = at % 2 == 0;
        benchmark::DoNotOptimize(cache.find(images[at], repeatS, true, 0.0f));
        at = (at + 7919) % images.size();
    }
    state.SetItemsProcessed(state.iterations());
    cache.clear();
    for (qwk::ImageHandle* image : images)
        image->release();
}
BENCHMARK(BM_TextureCacheFind)->Arg(10)->Arg(benchSize(10000));

} // namespace
