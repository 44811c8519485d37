/*
 * Tests loading, playback state, pitch, volume and pan of sounds, with OpenAL mixing into its null
 * output. Two clocks run side by side: world time, which stands still until a test calls
 * advance(), and real time, in which the output plays and sleepReal() waits. Before each test the
 * fixture makes a scratch folder and puts the fake clock in place, and afterwards it undoes both.
 * Tests write their sound files into that folder, load them through a PSoundMan and hold them in
 * SoundPtr. The manager is declared before its sounds, so the sounds are released first.
 */
#include "LoopbackHttpServer.h"
#include "base/PAudio.h"
#include "base/PSoundMan.h"
#include "base/PWorldTime.h"
#include "base/StringList.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

using qwk::PAudio;
using qwk::PSoundMan;
using qwk::PWorldTime;
using qwk::test::LoopbackHttpServer;

namespace {

// World time moved by hand, in whole milliseconds so that readings are exact.
int64_t fakeMilliseconds = 0;

// Splits the milliseconds into whole seconds and nanoseconds: 7000250 gives 7000 s and 250000000
// ns.
qwk::ClockReading readFakeClock()
{
    return qwk::ClockReading{fakeMilliseconds / 1000, (fakeMilliseconds % 1000) * 1000000};
}

// Lets unique_ptr give up a sound through release() instead of delete. unique_ptr skips its
// deleter for null, so the result of a failed load can be held in a SoundPtr too.
struct Releaser {
    void operator()(PAudio* sound) const { sound->release(); }
};
using SoundPtr = std::unique_ptr<PAudio, Releaser>;

qwk::StringList urlList(std::initializer_list<std::wstring> urls)
{
    qwk::StringList list;
    for (const std::wstring& url : urls)
        list.add(url);
    return list;
}

// Turns each byte into the character of the same value. The step through unsigned char keeps bytes
// from 0x80 up from turning negative where char is signed: 0xE9 becomes 0x00E9.
std::wstring wide(const std::string& s)
{
    std::wstring out;
    for (char c : s)
        out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return out;
}

// A minimal Standard MIDI File: header and one track holding only its end.
const char midiFile[] = "MThd\0\0\0\6\0\0\0\1\0\x60"
                        "MTrk\0\0\0\4\0\xFF\x2F\0";

class Sound : public testing::Test {
  protected:
    void SetUp() override
    {
        // No sound hardware in CI: OpenAL mixes into its null output, which
        // runs in real time like a device would.
        setenv("ALSOFT_DRIVERS", "null", 1);
        const std::string pattern = (std::filesystem::temp_directory_path() / "qwksound-XXXXXX").string();
        // mkdtemp() writes the final name over the X's, so it needs a writable copy that ends in a
        // zero.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        m_dir = name.data();
        // Because world time starts at 0.25 and not at 0, the start time of a sound played at once
        // differs from the 0 that stop() leaves behind.
        fakeMilliseconds = 7000250;
        PWorldTime::setSource(readFakeClock);
        PWorldTime::now(); // world time starts at 0.25
    }

    // Takes the fake clock out again, so that later tests don't run on a time that stands still.
    void TearDown() override
    {
        PWorldTime::setSource(nullptr);
        std::filesystem::remove_all(m_dir);
    }

    // Rounds instead of truncating, since a product such as 0.999 * 1000 need not come out as a
    // whole number in floating point. Steps of 0.499 and 0.001 thus add exactly 500 ms.
    static void advance(double seconds) { fakeMilliseconds += std::llround(seconds * 1000.0); }
    static void sleepReal(int milliseconds)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

    // A WAV of a 440 Hz tone, 16-bit PCM, written with libsndfile.
    std::string writeWav(const std::string& name, int frames, int rate, int channels = 1)
    {
        const std::string path = m_dir + "/" + name;
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
        std::vector<short> samples(static_cast<size_t>(frames * channels));
        // All channels get the same sample, interleaved: with 2 channels, frame 3 fills slots 6
        // and 7. The peak of 8000 stays well inside the 16-bit range.
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c)
                samples[static_cast<size_t>(i * channels + c)] =
                    static_cast<short>(8000 * std::sin(2 * 3.14159265358979 * 440 * i / rate));
        // This call counts frames, not single samples, so the channel count must not be multiplied
        // in.
        sf_writef_short(file, samples.data(), frames);
        // Closing completes the header and the data, so the file can be loaded as soon as the path
        // is returned.
        sf_close(file);
        return path;
    }

    std::string writeFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_dir + "/" + name;
        // The unnamed stream closes at the end of this statement, before the path is handed out.
        // Writing a std::string goes by its length, so zero bytes inside it are kept.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Waits in real time, up to a limit, for the output to finish a sound.
    static bool endsWithin(const PAudio& sound, int milliseconds)
    {
        // Polls every 20 ms, so a limit of 3000 gives up to 150 looks. The look after the loop
        // still counts a sound that ended during the last sleep.
        for (int waited = 0; waited < milliseconds; waited += 20) {
            if (!sound.isPlaying())
                return true;
            sleepReal(20);
        }
        return !sound.isPlaying();
    }

    // Loads one local file by its full path, without a base. The found URL and the duration are
    // dropped; the result may be null, so callers check it before use.
    SoundPtr load(PSoundMan& man, const std::string& path)
    {
        std::wstring found;
        double duration = 0;
        return SoundPtr(man.createAudio(urlList({wide(path)}), found, L"", duration));
    }

    // Scratch folder of the running test, without a final slash.
    std::string m_dir;
};

TEST_F(Sound, LoadsFromFilesAndFromTheLoopbackServer)
{
    // The expected durations are frames divided by rate: 4000 / 8000 = 0.5 s, 11025 / 44100 = 0.25
    // s and 4800 / 48000 = 0.1 s, whatever the channel count.
    const std::string mono = writeWav("tone.wav", 4000, 8000);
    writeWav("stereo.wav", 11025, 44100, 2);
    writeWav("surround.wav", 4800, 48000, 6);
    LoopbackHttpServer server;
    ASSERT_TRUE(server.running());
    server.on("/sounds/tone.wav", LoopbackHttpServer::sized("200 OK", readFile(mono)));

    struct Case {
        std::wstring url;
        std::wstring base;
        double duration;
        uint32_t frequency;
    };
    // No scene.wrl is ever written: a base only lends its folder to relative URLs.
    const std::wstring sceneFile = wide(m_dir + "/scene.wrl");
    const Case cases[] = {
        {wide(mono), L"", 0.5, 8000},
        {L"file://" + wide(mono), L"", 0.5, 8000},
        {L"tone.wav", sceneFile, 0.5, 8000},
        {L"stereo.wav", sceneFile, 0.25, 44100},
        {L"surround.wav", sceneFile, 0.1, 48000},
        {server.wideUrl("/sounds/tone.wav"), L"", 0.5, 8000},
        {L"tone.wav", server.wideUrl("/sounds/scene.wrl"), 0.5, 8000},
    };
    PSoundMan man;
    // Needed for the two cases on the server; without it network URLs give no sound.
    man.setDownloadOptions(true, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.url.begin(), c.url.end()));
        std::wstring found;
        double duration = -1;
        SoundPtr sound(man.createAudio(urlList({c.url}), found, c.base, duration));
        ASSERT_NE(sound, nullptr);
        // The URL comes back as it was listed, not resolved against the base.
        EXPECT_EQ(found, c.url);
        EXPECT_EQ(sound->url(), c.url);
        EXPECT_DOUBLE_EQ(duration, c.duration);
        EXPECT_DOUBLE_EQ(sound->duration(), c.duration);
        EXPECT_EQ(sound->baseFrequency(), c.frequency);
        EXPECT_EQ(sound->currentFrequency(), c.frequency);
        EXPECT_FALSE(sound->isPlaying());
    }
}

TEST_F(Sound, TakesTheFirstUrlThatLoads)
{
    writeWav("tone.wav", 4000, 8000);
    // The explicit length keeps the zero bytes inside the MIDI data, and the - 1 leaves off the
    // zero that ends the literal.
    writeFile("song.mid", std::string(midiFile, sizeof midiFile - 1));
    writeFile("junk.wav", "not a sound at all");
    writeFile("empty.wav", "");
    struct Case {
        std::initializer_list<std::wstring> urls;
        std::wstring found; // "" when nothing loads
    };
    const Case cases[] = {
        {{L"missing.wav", L"tone.wav"}, L"tone.wav"},
        {{L"song.mid", L"tone.wav"}, L"tone.wav"},
        {{L"junk.wav", L"empty.wav", L"tone.wav", L"song.mid"}, L"tone.wav"},
        {{L"song.mid"}, L""},
        {{L"missing.wav", L"junk.wav"}, L""},
        {{}, L""},
    };
    PSoundMan man;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.urls.size()) + " URLs");
        // Both outputs start with values no case expects, so a load that finds nothing must itself
        // set them to an empty string and 0.
        std::wstring found = L"before";
        double duration = -1;
        SoundPtr sound(man.createAudio(urlList(c.urls), found, wide(m_dir + "/scene.wrl"), duration));
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(sound != nullptr, !c.found.empty());
        EXPECT_DOUBLE_EQ(duration, c.found.empty() ? 0.0 : 0.5);
    }
}

TEST_F(Sound, NetworkUrlsWaitForTheDownloadOptions)
{
    const std::string path = writeWav("tone.wav", 4000, 8000);
    LoopbackHttpServer server;
    ASSERT_TRUE(server.running());
    server.on("/tone.wav", LoopbackHttpServer::sized("200 OK", readFile(path)));

    PSoundMan man;
    std::wstring found;
    double duration = 0;
    EXPECT_EQ(man.createAudio(urlList({server.wideUrl("/tone.wav")}), found, L"", duration), nullptr);
    // The URL is turned down before any connection is made, while the local file below still
    // loads.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_NE(load(man, path), nullptr);

    man.setDownloadOptions(true, nullptr);
    SoundPtr sound(man.createAudio(urlList({server.wideUrl("/tone.wav")}), found, L"", duration));
    EXPECT_NE(sound, nullptr);
    // Counts the whole test, so the one request belongs to the load after the options were set.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(Sound, ShutdownEndsEverySoundAndAllLaterLoads)
{
    const std::string path = writeWav("tone.wav", 4000, 8000);
    PSoundMan man;
    SoundPtr sound = load(man, path);
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->play(true, 0));
    man.shutdown();

    EXPECT_FALSE(sound->isPlaying());
    // Moves past the half second in which a second start is refused anyway, so the refusal below
    // comes from the shutdown.
    advance(1);
    EXPECT_FALSE(sound->play(false, 0));
    sound->setPitch(2);
    EXPECT_EQ(sound->currentFrequency(), 8000u);

    // After a shutdown the outputs keep their old values, unlike a load that tries its URLs and
    // finds none that works.
    std::wstring found = L"kept";
    double duration = 7;
    EXPECT_EQ(man.createAudio(urlList({wide(path)}), found, L"", duration), nullptr);
    EXPECT_EQ(found, L"kept");
    EXPECT_EQ(duration, 7);
}

TEST_F(Sound, AnOutputThatCannotOpenGivesNoSound)
{
    const std::string path = writeWav("tone.wav", 4000, 8000);
    // The manager can be built with an unknown output name; the failure shows when a sound is
    // created, and the outputs are again left alone.
    PSoundMan man("no such output");
    std::wstring found = L"kept";
    double duration = 7;
    EXPECT_EQ(man.createAudio(urlList({wide(path)}), found, L"", duration), nullptr);
    EXPECT_EQ(found, L"kept");
    EXPECT_EQ(duration, 7);
}

TEST_F(Sound, SecondStartWithinHalfASecondIsRefused)
{
    PSoundMan man;
    SoundPtr sound = load(man, writeWav("tone.wav", 4000, 8000));
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->play(false, 0));
    const double start = sound->startTime();
    EXPECT_DOUBLE_EQ(start, PWorldTime::now());
    // At 499 ms the start is refused and the old start time stays; one more millisecond reaches
    // the limit of 500 ms, where a start is allowed and sets a new time.
    advance(0.499);
    EXPECT_FALSE(sound->play(false, 0));
    EXPECT_DOUBLE_EQ(sound->startTime(), start);
    advance(0.001);
    EXPECT_TRUE(sound->play(false, 0));
    EXPECT_DOUBLE_EQ(sound->startTime(), start + 0.5);
}

TEST_F(Sound, PlaysForTheFirstSecondWhateverTheOutputSays)
{
    PSoundMan man;
    SoundPtr sound = load(man, writeWav("click.wav", 16, 8000)); // 2 ms
    ASSERT_NE(sound, nullptr);
    // Not started yet, though world time lies within a second of 0.
    EXPECT_FALSE(sound->isPlaying());
    ASSERT_TRUE(sound->play(false, 0));
    // Only real time passes here. World time stands still, so the sound remains in its first
    // second and counts as playing.
    sleepReal(200); // the output has long finished the click
    EXPECT_TRUE(sound->isPlaying());
    advance(0.999);
    EXPECT_TRUE(sound->isPlaying());
    // World time is now exactly 1 s past the start, and from here the state of the output decides.
    // The polling leaves it real time to report the end.
    advance(0.001);
    EXPECT_TRUE(endsWithin(*sound, 3000));
}

TEST_F(Sound, StopEndsOnlyThisSoundAndLoopingStaysOn)
{
    const std::string path = writeWav("click.wav", 80, 8000); // 10 ms
    PSoundMan man;
    SoundPtr first = load(man, path);
    SoundPtr second = load(man, path);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(first->play(true, 0));
    ASSERT_TRUE(second->play(true, 0));

    first->stop();
    EXPECT_EQ(first->startTime(), 0);
    EXPECT_FALSE(first->isPlaying());
    // Both clocks must move: 2 s of world time leave the first second, in which a started sound
    // counts as playing regardless, and 200 ms of real time would outlast a 10 ms click that
    // doesn't loop.
    advance(2);
    sleepReal(200);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());

    // Started again without loop, the click still repeats.
    ASSERT_TRUE(first->play(false, 0));
    advance(2);
    sleepReal(200);
    EXPECT_TRUE(first->isPlaying());
}

TEST_F(Sound, PitchSetsTheClampedFrequencyWhileStopped)
{
    PSoundMan man;
    SoundPtr sound = load(man, writeWav("tone.wav", 4000, 8000));
    ASSERT_NE(sound, nullptr);
    struct Step {
        float factor;
        uint32_t frequency;
    };
    // Frequencies are held between 100 and 100000 Hz. A factor of -1 gives -8000 Hz, which ends at
    // the upper limit, as a negative number does when taken as unsigned. Each factor applies to
    // the base of 8000 Hz, so they don't build up: 1 after 2 gives 8000 again.
    const Step steps[] = {
        {2.0f, 16000},   {1.0f, 8000},    {0.00625f, 100},                  // 50 Hz
        {25.0f, 100000},                                                    // 200000 Hz
        {1.0f, 8000},    {-1.0f, 100000}, {1.0f, 8000},    {-0.0001f, 100}, // -0.8 Hz truncates to 0
    };
    for (const Step& s : steps) {
        sound->setPitch(s.factor);
        EXPECT_EQ(sound->currentFrequency(), s.frequency) << "factor " << s.factor;
        EXPECT_EQ(sound->baseFrequency(), 8000u);
    }
    sound->setPitch(1.0f);
    ASSERT_TRUE(sound->play(false, 0));
    // While the sound plays, a new pitch leaves the frequency as it is.
    sound->setPitch(2.0f);
    EXPECT_EQ(sound->currentFrequency(), 8000u);
}

TEST_F(Sound, VolumeAndPanFromTheTwoLevels)
{
    PSoundMan man;
    SoundPtr sound = load(man, writeWav("tone.wav", 4000, 8000));
    ASSERT_NE(sound, nullptr);
    struct Case {
        float first, second;
        int32_t volume, pan;
    };
    // The volume is 100 times the sum of both levels, held to -10000..0. The pan is -500 times the
    // first level alone and isn't held: -10.25 and -20 give a volume of -3025 and a pan of 5125.
    const Case cases[] = {
        {-100.0f, -50.5f, -10000, 50000}, // below silence: held at -10000
        {0.1f, 0.2f, 0, -50},             // above full volume: held at 0
        {-20.0f, 0.0f, -2000, 10000},
        {-10.25f, -20.0f, -3025, 5125},
        {0.0f, -30.0f, -3000, 0},
    };
    for (const Case& c : cases) {
        sound->setVolumePan(c.first, c.second);
        EXPECT_EQ(sound->volume(), c.volume) << c.first << " + " << c.second;
        EXPECT_EQ(sound->pan(), c.pan) << c.first << " + " << c.second;
    }
}

// Volumes are hundredths of a decibel, so the gain is 10 to the power of volume / 2000: -2000
// gives 0.1. A pan is first held to -10000..10000, then spread over a quarter circle to each side
// of straight ahead, which is -z: 5000 is 45 degrees, so x is 0.707 and z is -0.707. The distance
// stays 1, so panning doesn't change the loudness through distance.
TEST(SoundMapping, VolumeToGainAndPanToPosition)
{
    EXPECT_FLOAT_EQ(qwk::volumeToGain(0), 1.0f);
    EXPECT_FLOAT_EQ(qwk::volumeToGain(-2000), 0.1f);
    EXPECT_FLOAT_EQ(qwk::volumeToGain(-10000), 1e-5f);

    struct Case {
        int32_t pan;
        float x, z;
    };
    const float half = std::sqrt(0.5f);
    const Case cases[] = {
        {0, 0, -1},    {10000, 1, 0},   {-10000, -1, 0}, {5000, half, -half}, {-5000, -half, -half},
        {50000, 1, 0}, {-50000, -1, 0},
    };
    for (const Case& c : cases) {
        const std::array<float, 3> p = qwk::panToPosition(c.pan);
        EXPECT_NEAR(p[0], c.x, 1e-6) << c.pan;
        EXPECT_EQ(p[1], 0.0f) << c.pan;
        EXPECT_NEAR(p[2], c.z, 1e-6) << c.pan;
    }
}

} // namespace
