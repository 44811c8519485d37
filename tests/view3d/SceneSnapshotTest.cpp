#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/runtime/RuntimeFixture.h"

#include "base/Image.h"
#include "base/Points.h"
#include "render/EglSurface.h"
#include "render/GroupingNodes.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "view3d/SceneSnapshot.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vrml::test {
namespace {

const std::string kData = std::string(ORVEL_TEST_DATA_DIR) + "/../tools/orvelshot/data/";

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
            ORVEL_ENV_MISSING() << "no EGL display";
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

// Hand-written scenes seen from a viewpoint at (0, 0, 10), or framed, each
// probed at a few pixels.
TEST_F(SceneSnapshot, TheScenesDrawAsTheirNodesSay)
{
    constexpr Rgb kRed{255, 0, 0};
    constexpr Rgb kSky{0, 102, 204};
    struct Probe {
        int x, y;
        Rgb colour;
    };
    struct Case {
        const char* file;
        std::vector<Probe> probes;
    } cases[] = {
        // A red box lit by the headlight, nothing around it.
        {"redbox.wrl", {{32, 24, kRed}, {0, 0, kClear}, {63, 47, kClear}}},
        // A one-colour sky fills every corner around the unlit box.
        {"background.wrl", {{32, 24, kWhite}, {0, 0, kSky}, {63, 0, kSky}, {0, 47, kSky}, {63, 47, kSky}}},
        // The light inside the left Transform lights the left box only; the
        // right box keeps its ambient term, 0.2 of the global ambient 0.2.
        {"dirlight.wrl", {{19, 24, kWhite}, {45, 24, {10, 10, 10}}, {32, 24, kClear}}},
        // Half-transparent blue over red in the middle, red around it.
        {"transparent.wrl", {{32, 24, {127, 0, 127}}, {22, 24, kRed}, {42, 24, kRed}, {0, 0, kClear}}},
        // The far level, green, and never the near red one.
        {"lod.wrl", {{32, 24, {0, 255, 0}}, {0, 0, kClear}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::unique_ptr<qwk::Image> picture = shoot(c.file);
        ASSERT_EQ(picture->width(), kWidth);
        for (const Probe& probe : c.probes)
            expectColour(*picture, probe.x, probe.y, probe.colour);
    }
    EXPECT_TRUE(errors.errors.empty());
}

// The same scenes drawn through the library, looked at between frames.
class SceneFrames : public SceneSnapshot {
  protected:
    // Draws the file; observer sees the world and pixels after each frame.
    void draw(const std::string& name, const SnapshotFrameObserver& observer)
    {
        SnapshotFailure failure;
        EXPECT_NE(drawSceneFile(kData + name, kWidth, kHeight, &errors, failure, observer), nullptr)
            << failure.file << ": " << failure.reason;
    }
    static PNode* named(Locale& locale, const wchar_t* name)
    {
        return locale.topScope()->findNamedNode(name);
    }
};

TEST_F(SceneFrames, ABillboardAxisReadsUnitLengthAfterOneFrame)
{
    int frames = 0;
    draw("billboard.wrl", [&](Locale& locale, int frame, const qwk::Image&) {
        if (frame != 0)
            return;
        ++frames;
        PNode* billboard = named(locale, L"BB");
        ASSERT_NE(billboard, nullptr);
        const qwk::Point3D axis = billboard->getFieldOrScriptField(L"axisOfRotation")->value().getPoint3D();
        EXPECT_DOUBLE_EQ(axis.x, 0.0);
        EXPECT_DOUBLE_EQ(axis.y, 1.0);
        EXPECT_DOUBLE_EQ(axis.z, 0.0);
    });
    EXPECT_EQ(frames, 1);
}

TEST_F(SceneFrames, ALevelJustChosenIsTakenFromTheRuntimeAndDrawnInThatFrame)
{
    int frames = 0;
    draw("lod.wrl", [&](Locale& locale, int frame, const qwk::Image& pixels) {
        if (frame != 0)
            return;
        ++frames;
        PNode* lod = named(locale, L"LEVELS");
        ASSERT_NE(lod, nullptr);
        auto* render = dynamic_cast<RnLOD*>(lod->renderNode());
        ASSERT_NE(render, nullptr);
        ASSERT_EQ(render->levelUsed.count(), 2);
        EXPECT_FALSE(render->levelUsed.get(0));
        EXPECT_TRUE(render->levelUsed.get(1));
        expectColour(pixels, 32, 24, {0, 255, 0});
    });
    EXPECT_EQ(frames, 1);
}

// Real scene files at 160 x 120, each probe a range per channel.
TEST_F(SceneSnapshot, CorpusScenesShowTheirShapesLightsAndBackgrounds)
{
    const std::filesystem::path corpus = ORVEL_CORPUS_DIR;
    if (!std::filesystem::is_directory(corpus))
        ORVEL_ENV_MISSING() << "no scene corpus at " << corpus;
    enum Check { kInside, kOutside, kGrey };
    struct Probe {
        int x, y;
        Rgb low, high;
        Check check = kInside; // kGrey: inside, and the channels equal
    };
    const auto near = [](int x, int y, Rgb c, Check check = kInside) {
        return Probe{x, y, {c.r - 8, c.g - 8, c.b - 8}, {c.r + 8, c.g + 8, c.b + 8}, check};
    };
    const Rgb sky{179, 179, 255};
    const Rgb groundLow{247, 150, 150}, groundHigh{255, 230, 230};
    const std::string parse = "xj3d-parsetest/parsetest/";
    struct Case {
        std::string file;
        std::vector<Probe> probes;
    } cases[] = {
        // A red box 3 x 4 x 1 framed by its scene box.
        {parse + "geometry/box.wrl",
         {{80, 60, {151, 0, 0}, {255, 39, 39}}, near(0, 0, kClear), near(159, 119, kClear)}},
        // The first of several viewpoints: unlit white boxes at x = -2 and 2.
        {parse + "geometry/box-solid.x3d",
         {near(80, 60, kClear), near(50, 60, kWhite), near(110, 60, kWhite)}},
        // A one-colour sky in every corner, the snowman in the middle.
        {"openvrml-tests/models/snoman.wrl",
         {near(0, 0, sky), near(159, 0, sky), near(0, 119, sky), near(159, 119, sky),
          near(80, 60, sky, kOutside)}},
        // The ground fills the bottom corners.
        {parse + "background/gnd_sky.wrl",
         {{0, 119, groundLow, groundHigh}, {159, 119, groundLow, groundHigh}}},
        // Lit grey a tenth of the height above the centre, nothing below.
        {parse + "lights/directional.wrl",
         {{80, 48, {60, 60, 60}, {200, 200, 200}, kGrey}, near(80, 72, kClear)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SnapshotFailure failure;
        std::unique_ptr<qwk::Image> picture =
            drawSceneFile((corpus / c.file).string(), 160, 120, &errors, failure);
        ASSERT_NE(picture, nullptr) << failure.file << ": " << failure.reason;
        for (const Probe& probe : c.probes) {
            const Rgb got = pixel(*picture, probe.x, probe.y);
            const bool inside = got.r >= probe.low.r && got.r <= probe.high.r && got.g >= probe.low.g &&
                                got.g <= probe.high.g && got.b >= probe.low.b && got.b <= probe.high.b;
            const bool grey = std::abs(got.r - got.g) <= 8 && std::abs(got.g - got.b) <= 8;
            const bool good = probe.check == kOutside ? !inside : inside && (probe.check != kGrey || grey);
            EXPECT_TRUE(good) << "at " << probe.x << ", " << probe.y << ": " << got.r << " " << got.g << " "
                              << got.b;
        }
    }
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
