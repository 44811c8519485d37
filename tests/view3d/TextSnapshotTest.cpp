// Text in whole scene files drawn the way orvelshot draws them: a letter of
// the tool's own data and the corpus's "Hello World".
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"
#include "tests/runtime/RuntimeFixture.h"

#include "base/Image.h"
#include "render/EglSurface.h"
#include "view3d/SceneSnapshot.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace vrml::test {
namespace {

struct Rgb {
    int r, g, b;
};

// x from the left, y from the top, as the picture is seen.
Rgb pixel(const qwk::Image& image, int x, int y)
{
    const uint8_t* p = image.pixelAt(x, image.height() - 1 - y);
    return {p[0], p[1], p[2]};
}

bool isClear(const Rgb& c)
{
    return c.r <= 2 && c.g <= 2 && c.b <= 2;
}

class TextSnapshot : public ::testing::Test {
  protected:
    void SetUp() override
    {
        int width = 0, height = 0;
        if (!EglSurface::maximumSize(width, height))
            ORVEL_ENV_MISSING() << "no EGL display";
    }
    std::unique_ptr<qwk::Image> draw(const std::string& file, int width, int height)
    {
        SnapshotFailure failure;
        std::unique_ptr<qwk::Image> picture = drawSceneFile(file, width, height, &errors, failure);
        EXPECT_NE(picture, nullptr) << failure.file << ": " << failure.reason;
        return picture;
    }

    RecordingErrors errors;
};

TEST_F(TextSnapshot, TheLetterAShowsGlyphPixels)
{
    const std::unique_ptr<qwk::Image> picture =
        draw(std::string(ORVEL_TEST_DATA_DIR) + "/../tools/orvelshot/data/text.wrl", 64, 48);
    ASSERT_NE(picture, nullptr);
    int white = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const Rgb c = pixel(*picture, x, y);
            if (c.r >= 253 && c.g >= 253 && c.b >= 253)
                ++white;
            else
                EXPECT_TRUE(isClear(c)) << "at " << x << ", " << y;
        }
    // The letter's strokes cover part of the view, not all of it.
    EXPECT_GT(white, 64 * 48 / 20);
    EXPECT_LT(white, 64 * 48 / 2);
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 47}, {63, 47}, {32, 44}})
        EXPECT_TRUE(isClear(pixel(*picture, x, y))) << "at " << x << ", " << y;
}

TEST_F(TextSnapshot, TheCorpusHelloWorldShowsTheTextColourInTheMiddleRowOnly)
{
    const std::filesystem::path file =
        std::filesystem::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest/geometry/text/basic_text.wrl";
    if (!std::filesystem::is_regular_file(file))
        ORVEL_ENV_MISSING() << "no scene corpus at " << file;
    const std::unique_ptr<qwk::Image> picture = draw(file.string(), 160, 120);
    ASSERT_NE(picture, nullptr);
    // The glyphs' faces: red diffuse lit by the headlight plus blue emissive;
    // their sides, edge-on to the light, show the blue alone.
    int faces = 0, sides = 0;
    for (int x = 0; x < 160; ++x) {
        const Rgb c = pixel(*picture, x, 60);
        if (c.r > 128 && c.b > 128 && c.g < 64)
            ++faces;
        else if (c.b > 128 && c.g < 64)
            ++sides;
        else
            EXPECT_TRUE(isClear(c)) << "at " << x << ", 60";
        EXPECT_TRUE(isClear(pixel(*picture, x, 0))) << "at " << x << ", 0";
        EXPECT_TRUE(isClear(pixel(*picture, x, 119))) << "at " << x << ", 119";
    }
    EXPECT_GT(faces, 10);
    EXPECT_LT(sides, faces);
}

} // namespace
} // namespace vrml::test
