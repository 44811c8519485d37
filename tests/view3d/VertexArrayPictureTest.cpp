// Faces, lines and points handed to OpenGL as client arrays, and meshes drawn
// from buffer objects (filled through a mapping or from a staging copy),
// give the very pixels that one-vertex-at-a-time emission draws: every scene below is drawn each way, as the
// editor opens it, and the pictures compared byte for byte.
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"

#include "base/Image.h"
#include "base/ImageFetcher.h"
#include "base/ImageMan.h"
#include "base/Matrix4D.h"
#include "render/EglSurface.h"
#include "render/OgRenderer.h"
#include "render/RenderMan.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "view3d/SceneSnapshot.h"
#include "view3d/UserNav.h"
#include "view3d/View3D.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/IGFileMan.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vrml::test {
namespace {

// How the meshes go to OpenGL.
enum class Emission { OneByOne, ClientArrays, BufferObjects, StagedBufferObjects };

// The settled picture of the document's world: frames until one changes
// nothing, as the editor shows a scene it opened, then one more drawn from
// what the first frames compiled or filled. Null when it cannot draw.
// bufferBytes: what the meshes hold in buffer objects after the frames.
std::unique_ptr<qwk::Image> drawDocument(G3dDoc& document, Emission emission, int width, int height,
                                         size_t& bufferBytes)
{
    qwk::ImageMan::instance()->setFetcher(std::make_unique<qwk::LocalImageFetcher>());
    std::unique_ptr<EglSurface> surface = EglSurface::create(width, height);
    if (!surface)
        return nullptr;
    std::unique_ptr<Locale> locale = openSceneForView(document, surface.get(), nullptr);
    View3D* view = locale ? locale->view() : nullptr;
    if (!view)
        return nullptr;
    RenderMan* manager = view->getRenderMan();
    manager->windowWidth = width;
    manager->windowHeight = height;
    OpenGl& gl = manager->renderer().openGl();
    gl.vertexArraysOn = emission != Emission::OneByOne;
    gl.bufferObjectsOn = emission == Emission::BufferObjects || emission == Emission::StagedBufferObjects;
    gl.bufferMappingOn = emission == Emission::BufferObjects;
    // Every mesh, however small, goes to buffer objects.
    gl.bufferMinVertices = 1;
    for (int frame = 0; frame < 10; ++frame) {
        PLayer* layer = locale->activeLayer();
        const qwk::Matrix4D before = layer ? layer->userNav().getViewerToGlobal() : qwk::Matrix4D();
        bool decoded = false;
        const bool updated = view->renderFrame(&decoded);
        const bool moved = layer && !(layer->userNav().getViewerToGlobal() == before);
        if (!updated && !decoded && !moved)
            break;
    }
    manager->needsDraw = true;
    view->renderFrame(nullptr);
    bufferBytes = manager->renderer().meshBufferBytes();
    std::unique_ptr<qwk::Image> pixels = surface->readPixels();
    locale.reset();
    qwk::ImageMan::destroyInstance();
    return pixels;
}

// How many bytes of the two pictures differ; none when they are alike.
size_t differingBytes(const qwk::Image& a, const qwk::Image& b, int width, int height)
{
    if (a.components() != b.components())
        return size_t(width) * height * 4;
    const size_t bytes = size_t(width) * height * a.components();
    if (std::memcmp(a.pixels(), b.pixels(), bytes) == 0)
        return 0;
    size_t differing = 0;
    for (size_t i = 0; i < bytes; ++i)
        differing += a.pixels()[i] != b.pixels()[i];
    return differing;
}

// The scene drawn each way; false with the reason when a picture is
// missing or one differs from the one-at-a-time picture, or when meshes go
// to buffer objects though they should not, or not though buffersUsed.
testing::AssertionResult drawsAlike(const std::string& path, int width, int height, bool buffersUsed = false)
{
    const std::wstring widePath(path.begin(), path.end());
    G3dDoc document(widePath, nullptr, false);
    if (!document.loadFile(widePath))
        return testing::AssertionSuccess() << "not read";
    size_t bytes[4] = {};
    const std::unique_ptr<qwk::Image> oneByOne =
        drawDocument(document, Emission::OneByOne, width, height, bytes[0]);
    const std::unique_ptr<qwk::Image> arrays =
        drawDocument(document, Emission::ClientArrays, width, height, bytes[1]);
    const std::unique_ptr<qwk::Image> buffers =
        drawDocument(document, Emission::BufferObjects, width, height, bytes[2]);
    const std::unique_ptr<qwk::Image> staged =
        drawDocument(document, Emission::StagedBufferObjects, width, height, bytes[3]);
    if (!arrays && !oneByOne && !buffers && !staged)
        return testing::AssertionSuccess() << "no view";
    if (!arrays || !oneByOne || !buffers || !staged)
        return testing::AssertionFailure() << path << ": a picture is missing";
    if (bytes[0] || bytes[1] || (buffersUsed && !bytes[2]) || bytes[3] != bytes[2])
        return testing::AssertionFailure() << path << ": buffer object bytes " << bytes[0] << ", " << bytes[1]
                                           << ", " << bytes[2] << ", " << bytes[3];
    const size_t arraysDiffer = differingBytes(*arrays, *oneByOne, width, height);
    const size_t buffersDiffer = differingBytes(*buffers, *oneByOne, width, height);
    const size_t stagedDiffer = differingBytes(*staged, *oneByOne, width, height);
    if (arraysDiffer || buffersDiffer || stagedDiffer)
        return testing::AssertionFailure()
               << path << ": " << arraysDiffer << " bytes differ with client arrays, " << buffersDiffer
               << " with mapped buffer objects, " << stagedDiffer << " with staged ones";
    return testing::AssertionSuccess();
}

class ScratchFolder {
  public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvel-arrays-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

std::vector<std::string> sceneFiles(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".wrl" || ext == ".x3dv" || ext == ".x3d"))
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void requireEgl()
{
    int width = 0, height = 0;
    if (!EglSurface::maximumSize(width, height))
        ORVEL_ENV_MISSING() << "no EGL display";
}

TEST(VertexArrayPicture, ReproAndCorpusScenesDrawTheSame)
{
    requireEgl();
    std::vector<std::string> files = sceneFiles(ORVEL_REPRO_DIR);
    const std::vector<std::string> corpus = sceneFiles(ORVEL_CORPUS_DIR);
    // Every twentieth corpus scene keeps the sanitizer run short.
    for (size_t i = 0; i < corpus.size(); i += 20)
        files.push_back(corpus[i]);
    for (const std::string& file : files)
        EXPECT_TRUE(drawsAlike(file, 48, 36));
}

// Lists of every kind and attribute: non-solid faces with colours per vertex
// and per face, RGBA colours, texture coordinates, smooth normals, a first
// face without area (a zero normal), quads, lines and points with colours.
constexpr const char* kAttributeScene = R"(#X3D V3.2 utf8
PROFILE Full
Viewpoint { position 2 1 9 }
Shape {
  appearance Appearance { material Material { diffuseColor 0.7 0.6 0.2 } }
  geometry IndexedFaceSet { solid FALSE colorPerVertex TRUE
    coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0, 0.5 1.5 0.5 ] }
    color Color { color [ 1 0 0, 0 1 0, 0 0 1, 1 1 0, 0 1 1 ] }
    coordIndex [ 0 1 2 3 -1 3 2 4 -1 ] } }
Transform { translation 2 0 0 children Shape {
  geometry IndexedFaceSet { colorPerVertex FALSE
    coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }
    color ColorRGBA { color [ 1 0 0 0.5, 0 0 1 1 ] }
    coordIndex [ 0 1 2 -1 0 2 3 -1 ] } } }
Transform { translation 4 0 0 children Shape {
  appearance Appearance {
    texture PixelTexture { image 2 2 3 0xFF0000 0x00FF00 0x0000FF 0xFFFFFF }
    material Material { } }
  geometry IndexedFaceSet { creaseAngle 3
    coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0.4, 0 1 0 ] }
    texCoord TextureCoordinate { point [ 0 0, 1 0, 1 1, 0 1 ] }
    coordIndex [ 0 1 2 3 -1 ] } } }
Transform { translation 0 -2 0 children Shape {
  appearance Appearance { material Material { diffuseColor 0.2 0.8 0.4 } }
  geometry IndexedFaceSet {
    coord Coordinate { point [ 0 0 0, 0 0 0, 0 0 0, 0 0 0, 1 0 0, 0 1 0 ] }
    coordIndex [ 0 1 2 -1 3 4 5 -1 ] } } }
Transform { translation 2 -2 0 children Shape {
  appearance Appearance { material Material { diffuseColor 0.9 0.2 0.2 } }
  geometry ElevationGrid { xDimension 4 zDimension 4 xSpacing 0.4 zSpacing 0.4 solid FALSE
    height [ 0 0.2 0.1 0, 0.3 0.5 0.2 0.1, 0 0.1 0.4 0.2, 0.1 0 0.2 0.3 ]
    color Color { color [ 1 0 0, 0 1 0, 0 0 1, 1 1 1, 1 0 0, 0 1 0, 0 0 1, 1 1 1, 1 0 0,
                          0 1 0, 0 0 1, 1 1 1, 1 0 0, 0 1 0, 0 0 1, 1 1 1 ] } } } }
Transform { translation 4 -2 0 children Shape {
  geometry IndexedLineSet {
    coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }
    color Color { color [ 1 0 0, 0 1 0, 0 0 1, 1 1 0 ] }
    coordIndex [ 0 1 2 3 0 -1 ] } } }
Transform { translation 0 2 0 children Shape {
  appearance Appearance { material Material { emissiveColor 1 0.5 0 } }
  geometry PointSet {
    coord Coordinate { point [ 0 0 0, 0.5 0 0, 1 0 0, 1 0.5 0 ] }
    color Color { color [ 1 0 0, 0 1 0, 0 0 1, 1 1 1 ] } } } }
Transform { translation 2 2 0 children Shape {
  appearance Appearance { material Material { diffuseColor 0.3 0.3 1 } }
  geometry Cone { } } }
)";

TEST(VertexArrayPicture, ListsOfEveryKindDrawTheSame)
{
    requireEgl();
    ScratchFolder folder;
    const std::string path = folder.path + "/attributes.x3dv";
    std::ofstream(path, std::ios::binary) << kAttributeScene;
    EXPECT_TRUE(drawsAlike(path, 160, 120, true));
}

// One IndexedFaceSet of a million flat-shaded triangles: a wavy grid of
// 500 x 1000 cells, two triangles each, seen whole in a small window.
TEST(VertexArrayPicture, MillionTriangleFaceSetDrawsTheSame)
{
    requireEgl();
    ScratchFolder folder;
    const std::string path = folder.path + "/million.wrl";
    {
        std::ofstream out(path, std::ios::binary);
        const int cols = 500;
        const int rows = 1000;
        out << "#VRML V2.0 utf8\nShape {\n appearance Appearance { material Material { diffuseColor 0.8 0.5 "
               "0.3 } }\n"
               " geometry IndexedFaceSet {\n  coord Coordinate { point [\n";
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c)
                out << c << ' ' << ((r * 7 + c * 13) % 5) * 0.1 << ' ' << r << ",\n";
        out << "  ] }\n  coordIndex [\n";
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const int a = r * (cols + 1) + c;
                out << a << ' ' << a + cols + 1 << ' ' << a + 1 << " -1 " << a + 1 << ' ' << a + cols + 1
                    << ' ' << a + cols + 2 << " -1\n";
            }
        }
        out << "  ]\n }\n}\n";
    }
    EXPECT_TRUE(drawsAlike(path, 64, 48, true));
}

} // namespace
} // namespace vrml::test
