// Textured scenes drawn whole through the snapshot path: hand-written scenes
// with generated pictures, and the texture files of the scene corpus.
#include "tests/common/ImageFixtures.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/runtime/RuntimeFixture.h"

#include "base/Image.h"
#include "render/EglSurface.h"
#include "view3d/SceneSnapshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace vrml::test {
namespace {

const std::string kData = std::string(ORVEL_TEST_DATA_DIR) + "/../tools/orvelshot/data/";

struct Rgb {
    int r, g, b;
    auto operator<=>(const Rgb&) const = default;
};
constexpr Rgb kClear{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

// x from the left, y from the top, as the picture is seen.
Rgb pixel(const qwk::Image& image, int x, int y)
{
    const uint8_t* p = image.pixelAt(x, image.height() - 1 - y);
    return {p[0], p[1], p[2]};
}

void expectColour(const qwk::Image& image, int x, int y, Rgb expected)
{
    const Rgb got = pixel(image, x, y);
    EXPECT_NEAR(got.r, expected.r, 2) << "at " << x << ", " << y;
    EXPECT_NEAR(got.g, expected.g, 2) << "at " << x << ", " << y;
    EXPECT_NEAR(got.b, expected.b, 2) << "at " << x << ", " << y;
}

// The smallest rectangle holding every pixel that is not the clear colour:
// left, top, right, bottom.
std::tuple<int, int, int, int> drawnArea(const qwk::Image& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pixel(image, x, y) != kClear) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {left, top, right, bottom};
}

// The colours of the four quarters of the drawn area, at their middles:
// bottom left, bottom right, top left, top right.
void expectQuarters(const qwk::Image& image, const std::vector<Rgb>& expected)
{
    const auto [left, top, right, bottom] = drawnArea(image);
    ASSERT_LT(left, right);
    const int x0 = left + (right - left) / 4;
    const int x1 = right - (right - left) / 4;
    const int y0 = top + (bottom - top) / 4;
    const int y1 = bottom - (bottom - top) / 4;
    expectColour(image, x0, y1, expected[0]);
    expectColour(image, x1, y1, expected[1]);
    expectColour(image, x0, y0, expected[2]);
    expectColour(image, x1, y0, expected[3]);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The 2 x 2 checker as a PNG: blue, white on top; red, green below.
std::vector<uint8_t> checkerPng()
{
    imagefixtures::PngPicture picture;
    picture.width = 2;
    picture.height = 2;
    picture.rows = {0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0};
    return imagefixtures::encodePng(picture);
}

class TextureSnapshot : public ::testing::Test {
  protected:
    void SetUp() override
    {
        int width = 0, height = 0;
        if (!EglSurface::maximumSize(width, height))
            ORVEL_ENV_MISSING() << "no EGL display";
    }
    std::unique_ptr<qwk::Image> draw(const std::string& path, int width = 64, int height = 48)
    {
        SnapshotFailure failure;
        std::unique_ptr<qwk::Image> picture = drawSceneFile(path, width, height, &errors, failure);
        EXPECT_NE(picture, nullptr) << failure.file << ": " << failure.reason;
        return picture;
    }

    RecordingErrors errors;
    ScratchFolder folder;
};

TEST_F(TextureSnapshot, HandWrittenScenesShowTheirTextures)
{
    const std::vector<Rgb> checker{kRed, kGreen, kBlue, kWhite};
    {
        SCOPED_TRACE("ImageTexture from a PNG file");
        folder.write("checker.png", checkerPng());
        const std::string scene = folder.write("imagetexture.wrl", readFile(kData + "imagetexture.wrl"));
        std::unique_ptr<qwk::Image> picture = draw(scene);
        ASSERT_NE(picture, nullptr);
        expectQuarters(*picture, checker);
    }
    {
        SCOPED_TRACE("2 x 2 PixelTexture");
        std::unique_ptr<qwk::Image> picture = draw(kData + "pixeltexture.wrl");
        ASSERT_NE(picture, nullptr);
        expectQuarters(*picture, checker);
    }
    {
        SCOPED_TRACE("MultiTexture of two MODULATE stages");
        std::unique_ptr<qwk::Image> picture = draw(kData + "multitexture.wrl");
        ASSERT_NE(picture, nullptr);
        expectColour(*picture, 32, 24, {128, 128, 64});
        expectColour(*picture, 0, 0, kClear);
    }
    EXPECT_TRUE(errors.errors.empty());
}

// A scene in a folder whose name holds "%" or "#" finds the picture beside
// it; the URL the scene names keeps its escapes ("%65" is "e").
TEST_F(TextureSnapshot, APictureBesideASceneInAFolderNamedWithEscapesIsShown)
{
    std::string text = readFile(kData + "imagetexture.wrl");
    const size_t at = text.find("\"checker.png\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at + 1, 11, "check%65r.png");
    for (const std::string dir : {"100%41", "a#b"}) {
        SCOPED_TRACE(dir);
        std::filesystem::create_directories(folder.file(dir));
        folder.write(dir + "/checker.png", checkerPng());
        std::unique_ptr<qwk::Image> picture = draw(folder.write(dir + "/scene.wrl", text));
        ASSERT_NE(picture, nullptr);
        expectQuarters(*picture, {kRed, kGreen, kBlue, kWhite});
    }
    EXPECT_TRUE(errors.errors.empty());
}

// Texture files of the corpus at 160 x 120.
class CorpusTextures : public TextureSnapshot {
  protected:
    void SetUp() override
    {
        TextureSnapshot::SetUp();
        if (!std::filesystem::is_directory(corpus()))
            ORVEL_ENV_MISSING() << "no scene corpus at " << corpus();
    }
    static std::filesystem::path corpus()
    {
        return std::filesystem::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest/Appearance";
    }
    std::unique_ptr<qwk::Image> drawCorpus(const std::string& file)
    {
        return draw((corpus() / file).string(), 160, 120);
    }
};

// No Material, so the texels show unlit, as they are.
TEST_F(CorpusTextures, APixelTextureShowsItsTexelsInTheQuartersOfTheFace)
{
    std::unique_ptr<qwk::Image> picture = drawCorpus("pixeltexture.wrl");
    ASSERT_NE(picture, nullptr);
    // The black texel is the clear colour: the other three span the face.
    expectQuarters(*picture, {kClear, kGreen, kBlue, kRed});
}

// Untextured, each of these faces is one flat colour.
TEST_F(CorpusTextures, ImageFilesOfEachKindShowSeveralColours)
{
    for (const char* file : {"textured-box.wrl", "Texture-png.wrl", "app-03-defaultTextureMapping.wrl"}) {
        SCOPED_TRACE(file);
        std::unique_ptr<qwk::Image> picture = drawCorpus(file);
        ASSERT_NE(picture, nullptr);
        std::set<Rgb> colours;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x)
                if (pixel(*picture, x, y) != kClear)
                    colours.insert(pixel(*picture, x, y));
        EXPECT_GE(colours.size(), 3u);
    }
}

// The missing image leaves its quad untextured; the other one is textured.
TEST_F(CorpusTextures, AMissingImageDrawsTheShapeUntextured)
{
    std::unique_ptr<qwk::Image> picture = drawCorpus("missing-texture.wrl");
    ASSERT_NE(picture, nullptr);
    const auto [left, top, right, bottom] = drawnArea(*picture);
    ASSERT_LT(left, right);
    const int y = (top + bottom) / 2;
    std::set<Rgb> textured;
    std::set<Rgb> untextured;
    for (int x = 0; x <= (right - left) / 6; ++x) {
        textured.insert(pixel(*picture, left + x, y));
        untextured.insert(pixel(*picture, right - x, y));
    }
    EXPECT_GE(textured.size(), 2u);
    EXPECT_EQ(untextured.size(), 1u);
}

} // namespace
} // namespace vrml::test
