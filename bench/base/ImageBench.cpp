// Decoding texture-sized pictures: a 2048 x 2048 JPEG and PNG resampled to a
// power of two, and a run-length TGA of the same size.
#include "base/Image.h"

#include "tests/common/ImageFixtures.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace imagefixtures;

namespace {

constexpr int kSide = 2048;

// The files, made once on first use and removed at exit.
struct BenchFiles {
    ScratchFolder dir;
    std::string jpeg;
    std::string png;
    std::string tga;

    BenchFiles()
    {
        // Smooth gradients with a little texture, as photos and paintings have.
        Bytes rgb(size_t(kSide) * kSide * 3);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                uint8_t* p = &rgb[(size_t(y) * kSide + size_t(x)) * 3];
                p[0] = uint8_t(x / 8);
                p[1] = uint8_t(y / 8);
                p[2] = uint8_t((x ^ y) & 0x3F);
            }
        jpeg = dir.write("bench.jpg", encodeJpeg(kSide, kSide, 3, rgb.data(), 90, true));
        PngPicture png;
        png.width = kSide;
        png.height = kSide;
        png.rows = rgb;
        this->png = dir.write("bench.png", encodePng(png));

        // Runs of 16 equal pixels, 32-bit with alpha.
        TgaLayout layout;
        layout.type = 10;
        layout.width = kSide;
        layout.height = kSide;
        layout.depth = 32;
        layout.descriptor = 8;
        Bytes file = tgaHeader(layout);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; x += 16)
                file.insert(file.end(),
                            {0x8F, uint8_t(x / 8), uint8_t(y / 8), 200, uint8_t(128 + (x & 0x7F))});
        tga = dir.write("bench.tga", file);
    }
};

const BenchFiles& files()
{
    static BenchFiles made;
    return made;
}

void decodeAndResize(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        qwk::Image image;
        bool loaded = image.loadFile(path.c_str(), nullptr, false, qwk::ImageTypeByExtension);
        bool resized = image.resizeToPowerOfTwo();
        benchmark::DoNotOptimize(loaded);
        benchmark::DoNotOptimize(resized);
        benchmark::DoNotOptimize(image.pixels());
    }
}

void BM_DecodeJpeg2048Resized(benchmark::State& state)
{
    decodeAndResize(state, files().jpeg);
}

void BM_DecodePng2048Resized(benchmark::State& state)
{
    decodeAndResize(state, files().png);
}

void BM_DecodeRleTga2048(benchmark::State& state)
{
    const std::string& path = files().tga;
    for (auto _ : state) {
        qwk::Image image;
        bool loaded = image.loadTga(path.c_str());
        benchmark::DoNotOptimize(loaded);
        benchmark::DoNotOptimize(image.pixels());
    }
}

} // namespace

BENCHMARK(BM_DecodeJpeg2048Resized)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePng2048Resized)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeRleTga2048)->Unit(benchmark::kMillisecond);
