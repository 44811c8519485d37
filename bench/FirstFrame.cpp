// first_frame TRIANGLES SHAPES [WxH]: writes a scene of TRIANGLES triangles
// cut into SHAPES IndexedFaceSet shapes (lit, flat-shaded grids), opens it
// off screen as the editor does (read, world build, frames until one changes
// nothing) and prints the time to that settled picture, each frame, a few
// forced later frames, the peak memory and the peak bytes per triangle.
// first_frame spheres COUNT [WxH]: the same for COUNT equal Spheres, each
// under a Transform of its own, with the peak bytes per shape.
#include "base/Image.h"
#include "base/Matrix4D.h"
#include "render/EglSurface.h"
#include "render/RenderMan.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "view3d/SceneSnapshot.h"
#include "view3d/UserNav.h"
#include "view3d/View3D.h"
#include "x3ddoc/G3dDoc.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One shape: a grid of cols x rows cells (two triangles each), its points
// shifted by (x, z) so that the shapes lie side by side.
void writeShape(std::ofstream& out, int cols, int rows, double x, double z)
{
    out << "Shape {\n appearance Appearance { material Material { diffuseColor 0.8 0.5 0.3 } }\n"
           " geometry IndexedFaceSet {\n  coord Coordinate { point [\n";
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c) {
            // A gentle wave, so that the flat faces catch the light differently.
            const int h = (r * 7 + c * 13) % 5;
            out << x + c << ' ' << h * 0.1 << ' ' << z + r << ",\n";
        }
    }
    out << "  ] }\n  coordIndex [\n";
    const int stride = cols + 1;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int a = r * stride + c;
            out << a << ' ' << a + stride << ' ' << a + 1 << " -1 " << a + 1 << ' ' << a + stride << ' '
                << a + stride + 1 << " -1\n";
        }
    }
    out << "  ]\n }\n}\n";
}

// TRIANGLES triangles in SHAPES shapes on a square of shapes; each shape a
// grid as close to square as its share of cells allows.
bool writeScene(const std::string& path, long triangles, long shapes)
{
    std::ofstream out(path, std::ios::binary);
    out << "#VRML V2.0 utf8\n";
    const long cellsPerShape = std::max(1L, triangles / shapes / 2);
    int cols = 1;
    while (long(cols + 1) * (cols + 1) <= cellsPerShape)
        ++cols;
    const int rows = int(std::max(1L, cellsPerShape / cols));
    const int perSide = int(std::ceil(std::sqrt(double(shapes))));
    for (long s = 0; s < shapes; ++s)
        writeShape(out, cols, rows, double(s % perSide) * (cols + 1), double(s / perSide) * (rows + 1));
    return bool(out);
}

// COUNT equal lit spheres on a square grid, one unit apart.
bool writeSpheres(const std::string& path, long count)
{
    std::ofstream out(path, std::ios::binary);
    out << "#VRML V2.0 utf8\n";
    const long perSide = long(std::ceil(std::sqrt(double(count))));
    for (long s = 0; s < count; ++s)
        out << "Transform { translation " << s % perSide << " 0 " << s / perSide
            << " children Shape { appearance Appearance { material Material { diffuseColor 0.8 0.2 0.2 } }"
               " geometry Sphere { radius 0.4 } } }\n";
    return bool(out);
}

bool parseSize(const std::string& text, int& width, int& height)
{
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

struct Figures {
    double firstPicture = 0.0; // open to the settled picture
    double read = 0.0;
    double build = 0.0;
    long afterRead = 0; // resident kilobytes
    long afterBuild = 0;
    long afterPicture = 0;
    std::vector<double> frames;
    std::vector<long> framesResident; // kilobytes after each frame
    std::vector<double> laterFrames;  // forced redraws of the settled scene
    long cpuMilliseconds = 0;
};

// Resident memory now, in kilobytes.
long residentKilobytes()
{
    long pages = 0;
    long resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long cpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000L +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000L;
}

// As the editor opens a file: read, world build, frames until one changes
// nothing (each read back, so that the drawing is finished); then a few
// redraws of the same view.
bool measure(const std::string& path, int width, int height, Figures& figures)
{
    std::unique_ptr<vrml::EglSurface> surface = vrml::EglSurface::create(width, height);
    if (!surface)
        return false;
    const long cpuBefore = cpuMilliseconds();
    const Clock::time_point start = Clock::now();
    const std::wstring widePath(path.begin(), path.end());
    vrml::G3dDoc document(widePath, nullptr, false);
    if (!document.loadFile(widePath))
        return false;
    figures.read = seconds(start, Clock::now());
    figures.afterRead = residentKilobytes();
    std::unique_ptr<vrml::Locale> locale = vrml::openSceneForView(document, surface.get(), nullptr);
    vrml::View3D* view = locale ? locale->view() : nullptr;
    if (!view)
        return false;
    view->getRenderMan()->windowWidth = width;
    view->getRenderMan()->windowHeight = height;
    figures.build = seconds(start, Clock::now()) - figures.read;
    figures.afterBuild = residentKilobytes();
    Clock::time_point last = Clock::now();
    for (int frame = 0; frame < 10; ++frame) {
        vrml::PLayer* layer = locale->activeLayer();
        const qwk::Matrix4D before = layer ? layer->userNav().getViewerToGlobal() : qwk::Matrix4D();
        const bool updated = view->renderFrame(nullptr);
        const bool moved = layer && !(layer->userNav().getViewerToGlobal() == before);
        if (!surface->readPixels())
            return false;
        const Clock::time_point now = Clock::now();
        figures.frames.push_back(seconds(last, now));
        figures.framesResident.push_back(residentKilobytes());
        last = now;
        if (!updated && !moved)
            break;
    }
    figures.firstPicture = seconds(start, last);
    figures.cpuMilliseconds = cpuMilliseconds() - cpuBefore;
    figures.afterPicture = residentKilobytes();
    for (int i = 0; i < 3; ++i) {
        view->getRenderMan()->needsDraw = true;
        const Clock::time_point from = Clock::now();
        view->renderFrame(nullptr);
        if (!surface->readPixels())
            return false;
        figures.laterFrames.push_back(seconds(from, Clock::now()));
    }
    // The view and the world go before the surface they draw on.
    locale.reset();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: first_frame TRIANGLES SHAPES [WxH] | first_frame spheres COUNT [WxH]\n");
        return 2;
    }
    const bool spheres = std::string(argv[1]) == "spheres";
    const long triangles = spheres ? 0 : std::strtol(argv[1], nullptr, 10);
    const long shapes = std::strtol(argv[2], nullptr, 10);
    int width = 320;
    int height = 240;
    if ((!spheres && (triangles < 2 || shapes * 2 > triangles)) || shapes < 1 ||
        (argc == 4 && !parseSize(argv[3], width, height))) {
        std::fprintf(stderr, "first_frame: give TRIANGLES >= 2, 1 <= SHAPES <= TRIANGLES / 2, WxH; "
                             "or spheres COUNT >= 1, WxH\n");
        return 2;
    }
    // Software OpenGL, as the off-screen tools draw.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    std::string folder = (std::filesystem::temp_directory_path() / "orvel-first-frame-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::fprintf(stderr, "first_frame: cannot make a scratch folder\n");
        return 1;
    }
    const std::string path = folder + "/mesh.wrl";
    Figures figures;
    const bool written = spheres ? writeSpheres(path, shapes) : writeScene(path, triangles, shapes);
    const long before = peakKilobytes();
    const bool drawn = written && measure(path, width, height, figures);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (!drawn) {
        std::fprintf(stderr, "first_frame: the scene could not be %s\n", written ? "drawn" : "written");
        return 1;
    }
    const long peak = peakKilobytes();
    if (spheres)
        std::printf("spheres %ld window %dx%d\n", shapes, width, height);
    else
        std::printf("triangles %ld shapes %ld window %dx%d\n", triangles, shapes, width, height);
    std::printf("open to first picture: %.3f s (processor %.3f s)\n", figures.firstPicture,
                figures.cpuMilliseconds / 1000.0);
    std::printf("read: %.3f s, world build: %.3f s\n", figures.read, figures.build);
    for (size_t i = 0; i < figures.frames.size(); ++i)
        std::printf("frame %zu: %.3f s, resident after it %.1f MB\n", i, figures.frames[i],
                    figures.framesResident[i] / 1024.0);
    for (size_t i = 0; i < figures.laterFrames.size(); ++i)
        std::printf("later frame: %.3f s\n", figures.laterFrames[i]);
    std::printf("peak memory: %.1f MB (%.1f MB before opening)\n", peak / 1024.0, before / 1024.0);
    std::printf("resident after read %.1f MB, after world build %.1f MB, after the picture %.1f MB\n",
                figures.afterRead / 1024.0, figures.afterBuild / 1024.0, figures.afterPicture / 1024.0);
    if (spheres)
        std::printf("peak bytes per shape: %.0f\n", peak * 1024.0 / double(shapes));
    else
        std::printf("peak bytes per triangle: %.0f\n", peak * 1024.0 / double(triangles));
    return 0;
}
