#include "tests/common/ScratchFolder.h"
#include "tests/runtime/RuntimeFixture.h"

#include "base/Image.h"
#include "render/EglSurface.h"
#include "view3d/SceneSnapshot.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace vrml::test {
namespace {

const std::string kData = ORVEL_TEST_DATA_DIR "/../tools/orvelshot/data/";

struct Rgb {
    int r, g, b;
};
// The renderer's clear colour, where nothing is drawn.
constexpr Rgb kClear{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr int kWidth = 64;
constexpr int kHeight = 48;

class SceneSnapshot : public ::testing::Test {
  protected:
    void SetUp() override
    {
        int width = 0, height = 0;
        if (!EglSurface::maximumSize(width, height))
            GTEST_SKIP() << "no EGL display";
    }
    // Draws the file into a PNG file and reads that back.
    std::unique_ptr<qwk::Image> shoot(const std::string& name)
    {
        const std::string out = folder.file(name + ".png");
        SnapshotFailure failure;
        EXPECT_TRUE(snapshotSceneFile(kData + name, out, kWidth, kHeight, &errors, failure))
            << failure.file << ": " << failure.reason;
        auto picture = std::make_unique<qwk::Image>();
        EXPECT_TRUE(picture->loadPng(out.c_str())) << out;
        return picture;
    }

    RecordingErrors errors;
    ScratchFolder folder;
};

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

TEST_F(SceneSnapshot, AnEmptySceneIsTheClearColourEverywhere)
{
    std::unique_ptr<qwk::Image> picture = shoot("empty.wrl");
    ASSERT_EQ(picture->width(), kWidth);
    ASSERT_EQ(picture->height(), kHeight);
    ASSERT_EQ(picture->components(), 3);
    for (int y = 0; y < kHeight; y += 7)
        for (int x = 0; x < kWidth; x += 7)
            expectColour(*picture, x, y, kClear);
}

// A square of side 2 at x = 3, unlit white. From a viewpoint 10 away it
// covers the middle fifth of the picture; framed by the scene box, nearly
// all of it. The probes at x = 20 and 44 tell the two apart.
TEST_F(SceneSnapshot, TheViewerStandsAtTheFirstViewpointOrFramesTheScene)
{
    struct Case {
        const char* file;
        Rgb centre;
        Rgb aside;
    } cases[] = {
        {"offcentre.wrl", kWhite, kClear},     // the bound viewpoint is not reframed
        {"twoviewpoints.wrl", kWhite, kClear}, // the first of two viewpoints
        {"noviewpoint.wrl", kWhite, kWhite},   // the front view of the scene box
        {"inline.wrl", kWhite, kClear},        // the square from a second file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::unique_ptr<qwk::Image> picture = shoot(c.file);
        ASSERT_EQ(picture->width(), kWidth);
        expectColour(*picture, 32, 24, c.centre);
        expectColour(*picture, 20, 24, c.aside);
        expectColour(*picture, 44, 24, c.aside);
        expectColour(*picture, 0, 0, kClear);
        expectColour(*picture, 63, 47, kClear);
    }
    EXPECT_TRUE(errors.errors.empty());
}

TEST_F(SceneSnapshot, FailuresNameTheFileAndLeaveTheOutputAsItWas)
{
    const std::string out = folder.write("old.png", std::string("old bytes"));
    struct Case {
        std::string in;
        int width;
        int height;
        std::string file;
        std::string reason;
    } cases[] = {
        {folder.file("absent.wrl"), 8, 8, folder.file("absent.wrl"), "cannot read: No such file"},
        {folder.path(), 8, 8, folder.path(), "cannot read: not a regular file"},
        {kData + "empty.wrl", 100000, 8, "100000x8", "larger than the off-screen maximum of "},
        {folder.write("bad.wrl", std::string("#VRML V1.0 ascii\n")), 8, 8, folder.file("bad.wrl"),
         "cannot read: not a valid scene file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        SnapshotFailure failure;
        EXPECT_FALSE(snapshotSceneFile(c.in, out, c.width, c.height, &errors, failure));
        EXPECT_EQ(failure.file, c.file);
        EXPECT_EQ(failure.reason.rfind(c.reason, 0), 0u) << failure.reason;
    }
    std::ostringstream kept;
    kept << std::ifstream(out, std::ios::binary).rdbuf();
    EXPECT_EQ(kept.str(), "old bytes");

    SnapshotFailure failure;
    const std::string nowhere = folder.file("no/such/folder/out.png");
    EXPECT_FALSE(snapshotSceneFile(kData + "empty.wrl", nowhere, 8, 8, &errors, failure));
    EXPECT_EQ(failure.file, nowhere);
    EXPECT_EQ(failure.reason,
              "cannot write: the folder " + folder.file("no/such/folder") + " does not exist");
    EXPECT_FALSE(std::filesystem::exists(folder.file("no")));
}

} // namespace
} // namespace vrml::test
