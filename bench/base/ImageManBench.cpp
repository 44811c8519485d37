// One frame tick's worth of texture loading: 50 small local textures asked
// for by URL and then loaded, resized and cached by processRequests.
#include "base/ImageMan.h"
#include "base/StringList.h"
#include "base/WideText.h"

#include "tests/common/ImageFixtures.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace imagefixtures;

namespace {

constexpr int kTextures = 50;
constexpr int kSide = 96; // resized to 128 when loaded

// Half PNG, half JPEG, written once on first use and removed at exit.
struct TextureFolder {
    ScratchFolder dir;
    std::wstring sceneUrl;
    std::vector<qwk::StringList> lists;

    TextureFolder()
    {
        sceneUrl = qwk::toWide(dir.path() + "/scene.wrl");
        for (int t = 0; t < kTextures; ++t) {
            Bytes rgb(size_t(kSide) * kSide * 3);
            for (size_t i = 0; i < rgb.size(); ++i)
                rgb[i] = uint8_t(i * 3 + size_t(t) * 17);
            std::string name = "tex" + std::to_string(t);
            if (t % 2 == 0) {
                PngPicture png;
                png.width = kSide;
                png.height = kSide;
                png.rows = rgb;
                name += ".png";
                dir.write(name, encodePng(png));
            } else {
                name += ".jpg";
                dir.write(name, encodeJpeg(kSide, kSide, 3, rgb.data(), 90));
            }
            qwk::StringList list;
            list.add(qwk::toWide(name));
            lists.push_back(list);
        }
    }
};

const TextureFolder& folder()
{
    static TextureFolder made;
    return made;
}

void BM_ProcessRequests50LocalTextures(benchmark::State& state)
{
    const TextureFolder& f = folder();
    for (auto _ : state) {
        qwk::ImageMan* man = qwk::ImageMan::instance();
        for (const qwk::StringList& list : f.lists)
            man->findOrRequest(list, f.sceneUrl);
        bool processed = man->processRequests();
        benchmark::DoNotOptimize(processed);
        state.PauseTiming();
        // A fresh manager, so that the next round loads everything again.
        qwk::ImageMan::destroyInstance();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTextures);
}

} // namespace

BENCHMARK(BM_ProcessRequests50LocalTextures)->Unit(benchmark::kMillisecond);
