// AudioClips played by Sound nodes on OpenAL's null output: the levels of the
// Sound's ellipsoids, the start and stop rules, loading and reloading.
#include "../noderuntime/NodeRuntimeFixture.h"
#include "tests/common/ScratchFolder.h"

#include "base/Matrix4D.h"
#include "base/PAudio.h"
#include "base/Points.h"
#include "noderuntime/SoundData.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <thread>
#include <vector>

namespace vrml::test {
namespace {

using qwk::Point3D;

// World time moved by hand in whole milliseconds; it reads 0 at the start.
int64_t fakeMilliseconds = 0;

qwk::ClockReading readFakeClock()
{
    return qwk::ClockReading{fakeMilliseconds / 1000, (fakeMilliseconds % 1000) * 1000000};
}

class SoundPlayback : public NodeRuntimeTest {
  protected:
    void SetUp() override
    {
        // No sound hardware here: OpenAL mixes into its null output.
        setenv("ALSOFT_DRIVERS", "null", 1);
        NodeRuntimeTest::SetUp();
        fakeMilliseconds = 5000000;
        qwk::PWorldTime::setSource(readFakeClock);
        qwk::PWorldTime::now();
        ASSERT_TRUE(folder.ok());
        writeWav("tone.wav", 4000);  // 0.5 s
        writeWav("short.wav", 2000); // 0.25 s
        writeWav("click.wav", 16);   // 2 ms
        clip = node(L"AudioClip", {{L"url", L"\"tone.wav\""}, {L"loop", L"true"}});
        sound = node(L"Sound", {{L"spatialize", L"false"}});
        link(sound, L"source", clip);
        // The Sound hands the scene's location on to its clip.
        sound->setBaseUrl(widen(folder.file("scene.wrl")));
    }

    static std::wstring widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }
    static void advance(double seconds) { fakeMilliseconds += std::llround(seconds * 1000.0); }

    // A mono 8 kHz tone, 16-bit PCM, written with libsndfile.
    void writeWav(const std::string& name, int frames)
    {
        SF_INFO info{};
        info.samplerate = 8000;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* file = sf_open(folder.file(name).c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        std::vector<short> samples(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i)
            samples[static_cast<size_t>(i)] =
                static_cast<short>(8000 * std::sin(2 * std::numbers::pi * 440 * i / 8000));
        sf_writef_short(file, samples.data(), frames);
        sf_close(file);
    }

    AudioClipData* clipData() const { return dynamic_cast<AudioClipData*>(clip->getPrivData()); }
    SoundData* soundData() const { return dynamic_cast<SoundData*>(sound->getPrivData()); }
    qwk::PAudio* audio() const { return clipData() ? clipData()->audio() : nullptr; }
    bool isActive() const { return clip->getField(L"isActive")->value().getBool(); }
    void ellipsoids(const std::wstring& values)
    {
        const wchar_t* names[] = {L"minFront", L"minBack", L"maxFront", L"maxBack"};
        size_t at = 0;
        for (const wchar_t* name : names) {
            const size_t end = values.find(L' ', at);
            set(sound, name, values.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at));
            at = end + 1;
        }
    }
    // The listener looks along -z unless told otherwise.
    void listen(const Point3D& at, const Point3D& looking = Point3D(0, 0, -1))
    {
        soundData()->update(at, looking);
    }

    ScratchFolder folder;
    PNode* clip = nullptr;
    PNode* sound = nullptr;
};

TEST_F(SoundPlayback, FactoryGivesTheSoundAndClipData)
{
    ASSERT_NE(clipData(), nullptr);
    ASSERT_NE(soundData(), nullptr);
    EXPECT_TRUE(clipData()->reloadRequested());
    EXPECT_EQ(clipData()->lastStartTime(), -1.0);
    EXPECT_EQ(clipData()->baseUrl(), widen(folder.file("scene.wrl")));
    EXPECT_TRUE(clipData()->baseChanged());
}

// The two levels reach PAudio::setVolumePan as (volume, pan): its volume is
// 100 × (volume + pan), held to -10000 ... 0, and its pan -500 × volume.
TEST_F(SoundPlayback, LevelFollowsTheEllipsoids)
{
    struct Case {
        const char* what;
        const wchar_t* ellipsoids; // minFront minBack maxFront maxBack
        const wchar_t* intensity;
        Point3D listener;
        int32_t volume;
        int32_t pan;
    };
    const Case cases[] = {
        {"inside the min ellipsoid", L"1 1 8 8", L"1", {0, 0, 0.5}, 0, 0},
        {"on the min ellipsoid", L"1 1 8 8", L"1", {0, 0, 1}, 0, 0},
        {"half way: -10 dB", L"1 1 8 8", L"1", {0, 0, 4.5}, -2000, 5000},
        {"half way at intensity 0.5", L"1 1 8 8", L"0.5", {0, 0, 4.5}, -1000, 2500},
        {"on the max ellipsoid: -20 dB, times 50", L"1 1 8 8", L"1", {0, 0, 8}, -10000, 500000},
        {"beyond it", L"1 1 8 8", L"0.5", {0, 0, 30}, -10000, 250000},
        // Behind the source the ellipsoids reach minBack and maxBack.
        {"behind, inside the min ellipsoid", L"1 1 8 8", L"1", {0, 0, -0.5}, 0, 0},
        {"behind, half way", L"1 1 8 8", L"1", {0, 0, -4.5}, -2000, 5000},
        {"ahead, inside a long min ellipsoid", L"3 1 30 10", L"1", {0, 0, 2.9}, 0, 0},
        {"behind it, just outside", L"3 1 30 10", L"1", {0, 0, -1.1}, -44, 111},
        // Across the direction these reach 1.5 and 15.
        {"across, inside", L"3 1 30 10", L"1", {1.4, 0, 0}, 0, 0},
        {"across, half way", L"3 1 30 10", L"1", {0, 8.25, 0}, -2000, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ellipsoids(c.ellipsoids);
        set(sound, L"intensity", c.intensity);
        listen(c.listener);
        ASSERT_NE(audio(), nullptr);
        EXPECT_TRUE(audio()->isPlaying());
        EXPECT_EQ(audio()->volume(), c.volume);
        EXPECT_EQ(audio()->pan(), c.pan);
    }
}

TEST_F(SoundPlayback, SpatializeWeighsByWhereTheListenerLooks)
{
    set(sound, L"spatialize", L"true");
    ellipsoids(L"1 1 8 8");
    struct Case {
        const char* what;
        Point3D looking;
        int32_t volume;
        int32_t pan;
    };
    // Half way (-10 dB); w = 0.5 - U / pi with U the angle between the
    // listener's view and the way to the source, held to 0 ... 1.
    const Case cases[] = {
        {"facing the source: w 0.5", {0, 0, -1}, -1500, 3750},
        {"across: w 0", {1, 0, 0}, -1000, 5000},
        {"away: w held at 0", {0, 0, 1}, -1000, 5000},
        {"45 degrees: w 0.25", {1, 0, -1}, -1375, 4687},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listen(Point3D(0, 0, 4.5), c.looking);
        ASSERT_NE(audio(), nullptr);
        EXPECT_EQ(audio()->volume(), c.volume);
        EXPECT_EQ(audio()->pan(), c.pan);
    }
}

TEST_F(SoundPlayback, StartsOncePerStartTimeAndStopsWhenNoLongerActive)
{
    set(clip, L"url", L"\"click.wav\"");
    set(clip, L"loop", L"false");
    advance(2);
    listen(Point3D(0, 0, 0));
    ASSERT_NE(audio(), nullptr);
    EXPECT_FALSE(audio()->isPlaying()) << "startTime and stopTime both 0: never plays";
    EXPECT_FALSE(isActive());

    set(clip, L"startTime", L"1");
    listen(Point3D(0, 0, 0));
    EXPECT_TRUE(audio()->isPlaying());
    EXPECT_TRUE(isActive());
    EXPECT_EQ(clipData()->lastStartTime(), 1.0);
    const double started = audio()->startTime();

    // The click ends long before; the same startTime does not start it again.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    advance(2);
    listen(Point3D(0, 0, 0));
    EXPECT_EQ(audio()->startTime(), started);
    EXPECT_FALSE(audio()->isPlaying());

    // A looping clip past its stopTime stops, and says so.
    set(clip, L"loop", L"true");
    set(clip, L"stopTime", L"6");
    listen(Point3D(0, 0, 0));
    EXPECT_TRUE(audio()->isPlaying());
    advance(2);
    listen(Point3D(0, 0, 0));
    EXPECT_FALSE(audio()->isPlaying());
    EXPECT_EQ(audio()->startTime(), 0.0);
    EXPECT_FALSE(isActive());
}

TEST_F(SoundPlayback, DurationIsTheClipsLengthAndAUrlChangeReloads)
{
    listen(Point3D(0, 0, 0));
    ASSERT_NE(audio(), nullptr);
    EXPECT_EQ(clipData()->foundUrl(), L"tone.wav");
    EXPECT_DOUBLE_EQ(clip->getField(L"duration")->value().getDouble(), 0.5);
    EXPECT_TRUE(clip->urlLoaded);

    // A relative URL set later still resolves against the scene's location.
    set(clip, L"url", L"\"short.wav\"");
    EXPECT_TRUE(clipData()->reloadRequested());
    EXPECT_EQ(clipData()->foundUrl(), L"");
    listen(Point3D(0, 0, 0));
    ASSERT_NE(audio(), nullptr);
    EXPECT_EQ(audio()->url(), L"short.wav");
    EXPECT_DOUBLE_EQ(clip->getField(L"duration")->value().getDouble(), 0.25);
    EXPECT_FALSE(clipData()->reloadRequested());
}

TEST_F(SoundPlayback, AFailedLoadIsNotTriedAgainUntilTheUrlChanges)
{
    set(clip, L"url", L"\"missing.wav\"");
    listen(Point3D(0, 0, 0));
    EXPECT_EQ(audio(), nullptr);
    EXPECT_TRUE(clip->urlLoadAttempted);
    EXPECT_FALSE(clip->urlLoaded);
    folder.write("missing.wav", folder.read("tone.wav"));
    listen(Point3D(0, 0, 0));
    EXPECT_EQ(audio(), nullptr);

    set(clip, L"url", L"\"missing.wav\"");
    listen(Point3D(0, 0, 0));
    EXPECT_NE(audio(), nullptr);
}

TEST_F(SoundPlayback, ASoundWithoutSourcePlaysNothing)
{
    link(sound, L"source", nullptr);
    listen(Point3D(0, 0, 0));
    EXPECT_EQ(audio(), nullptr);
    EXPECT_TRUE(clipData()->reloadRequested());
}

// Input events reach the clip's handler through the node's dispatch.
TEST_F(SoundPlayback, AUrlEventReloadsEvenTheSameListAndAStartTimeEventDoesNot)
{
    listen(Point3D(0, 0, 0));
    ASSERT_EQ(clipData()->foundUrl(), L"tone.wav");
    qwk::GenValue start(qwk::kTypeSFTime);
    start.setDouble(5.0);
    clip->receiveEvent(L"set_startTime", start, nullptr);
    EXPECT_EQ(clip->getField(L"startTime")->value().getDouble(), 5.0);
    EXPECT_FALSE(clipData()->reloadRequested());
    EXPECT_EQ(clipData()->foundUrl(), L"tone.wav");

    qwk::GenValue urls(qwk::kTypeMFString);
    ASSERT_TRUE(urls.fromString(L"\"tone.wav\""));
    clip->receiveEvent(L"url", urls, nullptr);
    EXPECT_TRUE(clipData()->reloadRequested());
    EXPECT_EQ(clipData()->foundUrl(), L"");
    EXPECT_FALSE(clip->urlLoadAttempted);
    listen(Point3D(0, 0, 0));
    EXPECT_EQ(clipData()->foundUrl(), L"tone.wav");
}

// The frame pass hands the Sound's path matrix over; the viewer stands at
// its default pose, (0, 0, 10) looking along -z.
TEST_F(SoundPlayback, TheListenerIsPlacedInTheSoundsFrame)
{
    qwk::Matrix4D path;
    path.setTranslation(Point3D(0, 0, -5));
    sound->soundUpdate(qwk::Matrix4D(), path);
    const Point3D& p = soundData()->listenerPosition();
    const Point3D& d = soundData()->listenerDirection();
    EXPECT_NEAR(p.x, 0.0, 1e-12);
    EXPECT_NEAR(p.y, 0.0, 1e-12);
    EXPECT_NEAR(p.z, 15.0, 1e-12);
    EXPECT_NEAR(d.x, 0.0, 1e-12);
    EXPECT_NEAR(d.y, 0.0, 1e-12);
    EXPECT_NEAR(d.z, -1.0, 1e-12);
}

} // namespace
} // namespace vrml::test
