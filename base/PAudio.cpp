/*
 * Decodes sounds to 16-bit samples through libsndfile, copies them into an OpenAL buffer with a
 * source of its own, and drives that source. Both loaders run through decode into upload, which
 * sets the frequency, channel count and length only once every OpenAL call has succeeded. Each
 * playback operation passes usable() first, because OpenAL calls act on whatever context is
 * current. play and stop keep a start time and a flag, which the replay guard and isPlaying
 * compare with the world time. Playback objects go through deleteObjects, reached from release or
 * from the manager's shutdown by detach.
 */
#include "base/PAudio.h"

#include "base/FileBuffer.h"
#include "base/PSoundMan.h"
#include "base/PWorldTime.h"

#include "base/AudioLibraries.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

namespace qwk {

namespace {

// A second start this soon after the last one is refused.
constexpr double replayGuardSeconds = 0.5;
// For this long after a start the sound counts as playing whatever the output
// says, so that a clip's first frames never see it as ended.
constexpr double playingWindowSeconds = 1.0;
constexpr uint32_t minFrequency = 100;
constexpr uint32_t maxFrequency = 100000;
constexpr int32_t silentVolume = -10000;
constexpr int32_t fullVolume = 0;
constexpr int32_t fullPan = 10000;
// Decoded sounds larger than this many 16-bit samples (256 MB) are refused,
// whatever the file's header claims.
constexpr sf_count_t maxSamples = sf_count_t(1) << 27;
// The largest layout formatForChannels has a format for; it also bounds the chunk decode
// allocates.
constexpr int maxChannels = 8;

// The sound output's entry points: reached only through a manager whose
// output is open, so the library is loaded.
const OpenAlLibrary& al()
{
    return *openAlLibrary();
}

// unique_ptr calls this only for a non-null handle, so a failed open needs no special case, and an
// open file implies a loaded library.
struct SndFileCloser {
    void operator()(SNDFILE* file) const { sndFileLibrary()->sf_close(file); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

// Downloaded bytes read in place through libsndfile's virtual input.
struct MemoryInput {
    const char* data = nullptr;
    sf_count_t length = 0;
    sf_count_t position = 0;
};

sf_count_t memoryLength(void* user)
{
    return static_cast<MemoryInput*>(user)->length;
}

sf_count_t memorySeek(sf_count_t offset, int whence, void* user)
{
    auto* in = static_cast<MemoryInput*>(user);
    sf_count_t origin = 0;
    if (whence == SEEK_CUR)
        origin = in->position;
    else if (whence == SEEK_END)
        origin = in->length;
    else if (whence != SEEK_SET)
        return -1;
    // Keeps the position within 0 ... length, which memoryRead relies on. With length 100 and
    // position 40, moving by 60 from the current position lands on 100 and is allowed; 61 returns
    // -1 and leaves the position alone.
    if ((offset < 0 && -offset > origin) || (offset > 0 && offset > in->length - origin))
        return -1;
    in->position = origin + offset;
    return in->position;
}

sf_count_t memoryRead(void* out, sf_count_t count, void* user)
{
    auto* in = static_cast<MemoryInput*>(user);
    // A request beyond the end is cut to what remains, so the last read is short and later ones
    // return 0, the end of the data for libsndfile.
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, in->length - in->position);
    if (n > 0)
        std::memcpy(out, in->data + in->position, static_cast<size_t>(n));
    in->position += n;
    return n;
}

// Fills the write slot of the callback table; the input is opened for reading only, so nothing is
// stored.
sf_count_t memoryWrite(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t memoryTell(void* user)
{
    return static_cast<MemoryInput*>(user)->position;
}

struct Decoded {
    // Interleaved: one sample per channel for each frame, so the size is frames × channels.
    std::vector<int16_t> samples;
    int32_t channels = 0;
    int32_t rate = 0;
};

// Reads every frame as 16-bit samples. Formats libsndfile does not know
// (MIDI among them) never get here: opening them fails.
bool decode(SNDFILE* file, const SF_INFO& info, Decoded& out)
{
    // Also catches the null handle of a failed open, so the loaders pass theirs on untested.
    // upload later divides by the channel count and the rate, so neither may be 0.
    if (!file || info.channels < 1 || info.channels > maxChannels || info.samplerate < 1)
        return false;
    constexpr sf_count_t chunkFrames = 4096;
    std::vector<int16_t> chunk(static_cast<size_t>(chunkFrames * info.channels));
    for (;;) {
        const sf_count_t frames = sndFileLibrary()->sf_readf_short(file, chunk.data(), chunkFrames);
        if (frames <= 0)
            break;
        const sf_count_t count = frames * info.channels;
        // Tested before the append, so the vector never grows past the limit. The count comes from
        // frames really read: a full stereo chunk adds 4096 × 2 = 8192 samples.
        if (static_cast<sf_count_t>(out.samples.size()) + count > maxSamples)
            return false;
        out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + count);
    }
    out.channels = info.channels;
    out.rate = info.samplerate;
    // A file that opens but yields no frame counts as a failed load.
    return !out.samples.empty();
}

// 0 when the output has no format for that many channels.
ALenum formatForChannels(int32_t channels)
{
    if (channels == 1)
        return AL_FORMAT_MONO16;
    if (channels == 2)
        return AL_FORMAT_STEREO16;
    // Mono and stereo belong to core OpenAL; the larger layouts come with this extension, and
    // their values are asked for by name. An unknown name gives 0, the same answer as for 3 or 5
    // channels, and upload then refuses the sound.
    if (al().alIsExtensionPresent("AL_EXT_MCFORMATS") != AL_TRUE)
        return 0;
    switch (channels) {
    case 4:
        return al().alGetEnumValue("AL_FORMAT_QUAD16");
    case 6:
        return al().alGetEnumValue("AL_FORMAT_51CHN16");
    case 7:
        return al().alGetEnumValue("AL_FORMAT_61CHN16");
    case 8:
        return al().alGetEnumValue("AL_FORMAT_71CHN16");
    default:
        return 0;
    }
}

// The frequency a pitch factor asks for, as an unsigned 32-bit number before
// the clamp: a product of -1 or less (or not a number) wraps to a huge value.
uint32_t frequencyFor(uint32_t base, float factor)
{
    const double product = static_cast<double>(base) * static_cast<double>(factor);
    // Written as a negation so that NaN takes this branch too. With base 44100, factor 0.5 gives
    // 22050, factor 3 gives 132300 and is held at 100000, and factor -1 also ends at 100000, while
    // a product between -1 and 1 truncates to 0 and becomes 100.
    if (!(product > -1.0) || product >= 4294967296.0)
        return maxFrequency;
    if (product < 1.0)
        return minFrequency;
    return std::clamp(static_cast<uint32_t>(product), minFrequency, maxFrequency);
}

int32_t truncateToInt32(double value)
{
    // Converting a double outside the target's range is undefined in C++, so both ends are held
    // first; the negated test sends NaN to the minimum.
    if (!(value > static_cast<double>(std::numeric_limits<int32_t>::min())))
        return std::numeric_limits<int32_t>::min();
    if (value > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

} // namespace

float volumeToGain(int32_t volume)
{
    // Volume 0 gives gain 1, -2000 gives 0.1, and -10000 gives 0.00001, very quiet rather than
    // exactly zero.
    return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

std::array<float, 3> panToPosition(int32_t pan)
{
    // Pan 5000 is an angle of 45 degrees, so x and -z are both about 0.707. Ahead is negative z,
    // and the distance stays 1, so panning does not change how far away the source is.
    const double angle =
        std::clamp(pan, -fullPan, fullPan) / static_cast<double>(fullPan) * std::numbers::pi / 2;
    return {static_cast<float>(std::sin(angle)), 0.0f, static_cast<float>(-std::cos(angle))};
}

PAudio::PAudio(PSoundMan* manager, const std::wstring& url) : m_manager(manager), m_url(url) {}

PAudio::~PAudio() = default;

bool PAudio::loadFile(const std::string& path)
{
    const SndFileLibrary* sndFile = sndFileLibrary();
    if (!sndFile)
        return false;
    SF_INFO info{};
    SndFilePtr file(sndFile->sf_open(path.c_str(), SFM_READ, &info));
    Decoded decoded;
    return decode(file.get(), info, decoded) &&
           upload(decoded.samples.data(), decoded.samples.size(), decoded.channels, decoded.rate);
}

bool PAudio::loadBytes(const FileBuffer& bytes)
{
    const SndFileLibrary* sndFile = sndFileLibrary();
    if (!sndFile)
        return false;
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    // Declared before the file handle, like the callback table, so that it is destroyed after it:
    // libsndfile may still use the callbacks while closing.
    MemoryInput input{bytes.getData(), bytes.getLength(), 0};
    SF_INFO info{};
    SndFilePtr file(sndFile->sf_open_virtual(&io, SFM_READ, &info, &input));
    Decoded decoded;
    return decode(file.get(), info, decoded) &&
           upload(decoded.samples.data(), decoded.samples.size(), decoded.channels, decoded.rate);
}

bool PAudio::upload(const int16_t* samples, size_t count, int32_t channels, int32_t rate)
{
    // Makes the context current before the first OpenAL call; the names made below belong to it.
    if (!m_manager || !m_manager->makeCurrent())
        return false;
    const ALenum format = formatForChannels(channels);
    if (format == 0)
        return false;
    // OpenAL keeps an error until it is read, so an older one is cleared here lest it be blamed on
    // the next call.
    al().alGetError();
    ALuint buffer = 0;
    al().alGenBuffers(1, &buffer);
    if (al().alGetError() != AL_NO_ERROR)
        return false;
    // Stored before the next step can fail, so that release finds the buffer and deletes it; the
    // source below is handled alike.
    m_buffer = buffer;
    // The sample limit in decode keeps the byte count at or below 2^28, which fits ALsizei.
    al().alBufferData(m_buffer, format, samples, static_cast<ALsizei>(count * sizeof(int16_t)), rate);
    if (al().alGetError() != AL_NO_ERROR)
        return false;
    ALuint source = 0;
    al().alGenSources(1, &source);
    if (al().alGetError() != AL_NO_ERROR)
        return false;
    m_source = source;
    al().alSourcei(m_source, AL_BUFFER, static_cast<ALint>(m_buffer));
    // Positions now count from the listener, as panToPosition computes them.
    al().alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
    const std::array<float, 3> ahead = panToPosition(0);
    al().alSource3f(m_source, AL_POSITION, ahead[0], ahead[1], ahead[2]);
    if (al().alGetError() != AL_NO_ERROR)
        return false;
    m_channels = channels;
    m_baseFrequency = static_cast<uint32_t>(rate);
    m_currentFrequency = m_baseFrequency;
    // Samples over channels gives frames: 88200 stereo samples at 44100 Hz are 44100 frames, or 1
    // second.
    m_duration = static_cast<double>(count / static_cast<size_t>(channels)) / rate;
    return true;
}

// More than a query: on success the manager's context is current, so callers may go straight on to
// OpenAL. It is false after detach, which clears the manager.
bool PAudio::usable() const
{
    return m_manager && m_source != 0 && m_manager->makeCurrent();
}

void PAudio::deleteObjects()
{
    // The source goes first, stopped and emptied, because OpenAL refuses to delete a buffer still
    // attached to a source. The caller must have made the context current.
    if (m_source != 0) {
        al().alSourceStop(m_source);
        al().alSourcei(m_source, AL_BUFFER, 0);
        ALuint source = m_source;
        al().alDeleteSources(1, &source);
    }
    if (m_buffer != 0) {
        ALuint buffer = m_buffer;
        al().alDeleteBuffers(1, &buffer);
    }
    m_source = 0;
    m_buffer = 0;
}

void PAudio::detach(bool contextCurrent)
{
    // Without the context the names are merely dropped, since deleting them could hit objects of
    // another context.
    if (contextCurrent)
        deleteObjects();
    m_source = 0;
    m_buffer = 0;
    m_manager = nullptr;
    m_started = false;
    m_startTime = 0.0;
}

void PAudio::release()
{
    stop();
    if (m_manager) {
        if (m_manager->makeCurrent())
            deleteObjects();
        // Must precede the delete, or the manager's list would keep a dangling pointer for
        // shutdown to call. After detach there is no manager, and only the object is freed.
        m_manager->forget(this);
    }
    delete this;
}

void PAudio::setPitch(float factor)
{
    if (!usable() || isPlaying())
        return;
    const uint32_t frequency = frequencyFor(m_baseFrequency, factor);
    if (frequency == m_currentFrequency)
        return;
    m_currentFrequency = frequency;
    // OpenAL takes a ratio to the recorded rate: 22050 over a base of 44100 is 0.5.
    al().alSourcef(m_source, AL_PITCH, static_cast<float>(frequency) / static_cast<float>(m_baseFrequency));
}

void PAudio::setVolumePan(float first, float second)
{
    if (!usable())
        return;
    // With first = -10 and second = -5 the volume is -1500 (gain about 0.18) and the pan 5000,
    // half right. The pan is stored unclamped; panToPosition limits it.
    const double level = 100.0 * (static_cast<double>(first) + static_cast<double>(second));
    m_volume = std::clamp(truncateToInt32(level), silentVolume, fullVolume);
    m_pan = truncateToInt32(-500.0 * static_cast<double>(first));
    al().alSourcef(m_source, AL_GAIN, volumeToGain(m_volume));
    // Only a mono source has a position to pan; the channels of others go
    // straight to the output's channels.
    if (m_channels == 1) {
        const std::array<float, 3> position = panToPosition(m_pan);
        al().alSource3f(m_source, AL_POSITION, position[0], position[1], position[2]);
    }
}

bool PAudio::play(bool loop, float)
{
    if (!usable())
        return false;
    const double now = PWorldTime::now();
    // A sound started at 10.0 is refused at 10.3 and accepted at 10.5. The lower bound lifts the
    // guard if the clock has gone back, as it can after PWorldTime::setSource; in a paused world
    // the time stands still, so the guard holds.
    if (m_started && now >= m_startTime && now < m_startTime + replayGuardSeconds)
        return false;
    al().alGetError();
    // A later start without loop leaves looping on.
    if (loop) {
        al().alSourcei(m_source, AL_LOOPING, AL_TRUE);
        if (al().alGetError() != AL_NO_ERROR)
            return false;
    }
    al().alSourcePlay(m_source);
    if (al().alGetError() != AL_NO_ERROR)
        return false;
    // Noted only once the start succeeded, so a failed attempt does not block the next one.
    m_startTime = now;
    m_started = true;
    return true;
}

void PAudio::stop()
{
    if (!usable())
        return;
    al().alSourceStop(m_source);
    m_startTime = 0.0;
    // Ends both time windows at once: play may follow immediately, and isPlaying asks the output
    // again.
    m_started = false;
}

double PAudio::duration() const
{
    return m_duration;
}

bool PAudio::isPlaying() const
{
    if (!usable())
        return false;
    const double now = PWorldTime::now();
    if (m_started && now >= m_startTime && now < m_startTime + playingWindowSeconds)
        return true;
    // Stays 0 if the query fails, which is not AL_PLAYING, so the sound then counts as ended.
    ALint state = 0;
    al().alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

} // namespace qwk
