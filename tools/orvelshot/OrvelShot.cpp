// orvelshot IN OUT.png [WxH]: draws a scene file off screen from its first
// viewpoint, as the editor shows it after opening the file, and saves a PNG.
#include "base/StderrErrors.h"
#include "view3d/SceneSnapshot.h"
#include "x3dcatalog/G3dGlobals.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

constexpr int kWritten = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
// Far above any off-screen maximum; keeps the number parse from overflowing.
constexpr long kLargestSide = 1000000;

int usage(const std::string& problem)
{
    if (!problem.empty())
        std::fprintf(stderr, "orvelshot: %s\n", problem.c_str());
    std::fprintf(stderr, "usage: orvelshot IN OUT.png [WxH]  (default 640x480)\n");
    return kUsage;
}

// A side as digits only, 1 or more; 0 when the text is not one.
int parseSide(const std::string& text)
{
    if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const long value = std::stol(text);
    return value >= 1 && value <= kLargestSide ? int(value) : 0;
}

// "WxH" (a lower-case or capital x); false for anything else.
bool parseSize(const std::string& text, int& width, int& height)
{
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    width = parseSide(text.substr(0, x));
    height = parseSide(text.substr(x + 1));
    return width > 0 && height > 0;
}

int snapshot(int argc, char** argv)
{
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    if (argc == 4 && !parseSize(argv[3], width, height))
        return usage("unknown size " + std::string(argv[3]) + "; give WxH, as 640x480");
    const std::string in = argv[1];
    qwk::StderrErrors errors(in);
    vrml::SnapshotFailure failure;
    if (vrml::snapshotSceneFile(in, argv[2], width, height, &errors, failure))
        return kWritten;
    std::fprintf(stderr, "orvelshot: %s: %s%s\n", failure.file.c_str(), failure.reason.c_str(),
                 errors.errors > 0 && failure.file == in ? " (messages above)" : "");
    return kFailed;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4)
        return usage(std::string());
    int result = kFailed;
    try {
        result = snapshot(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvelshot: %s\n", e.what());
    }
    // The cached documents go before the catalogue.
    vrml::G3dGlobals::shutdown();
    return result;
}
