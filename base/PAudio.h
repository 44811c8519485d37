// One loaded sound of an AudioClip: decoded once into an OpenAL buffer with its
// own source, then started, stopped, pitched, levelled and panned by the clip.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qwk {

class FileBuffer;
class PSoundMan;

// Made only by PSoundMan::createAudio and ended by release, which its owner
// calls. After PSoundMan::shutdown the sound has no playback objects left:
// every operation does nothing and release only frees it.
class PAudio {
  public:
    PAudio(const PAudio&) = delete;
    PAudio& operator=(const PAudio&) = delete;

    // Stops the sound, deletes its playback objects and the sound itself.
    virtual void release();
    // Playback frequency = base frequency × factor, held to 100 ... 100000 Hz;
    // ignored while the sound plays.
    virtual void setPitch(float factor);
    // Volume in hundredths of a decibel = 100 × (first + second), held to
    // -10000 ... 0; pan = -500 × first.
    virtual void setVolumePan(float first, float second);
    // False when the sound was started less than 0.5 s of world time ago or
    // playback cannot start. A looping start keeps the sound looping for good.
    virtual bool play(bool loop, float unused);
    // Stops this sound only.
    virtual void stop();
    // The length of one pass in seconds.
    virtual double duration() const;
    // True during the first second after a start, whatever the output says;
    // afterwards true while the output still plays the sound.
    virtual bool isPlaying() const;

    const std::wstring& url() const { return m_url; }
    // World time of the last start; 0 when not started since loading or the last stop.
    double startTime() const { return m_startTime; }
    uint32_t baseFrequency() const { return m_baseFrequency; }
    uint32_t currentFrequency() const { return m_currentFrequency; }
    // The levels last set, in the units of setVolumePan.
    int32_t volume() const { return m_volume; }
    int32_t pan() const { return m_pan; }

  protected:
    virtual ~PAudio();

  private:
    friend class PSoundMan;

    PAudio(PSoundMan* manager, const std::wstring& url);
    // Decode a file (path bytes) or downloaded bytes into the sound's buffer.
    bool loadFile(const std::string& path);
    bool loadBytes(const FileBuffer& bytes);
    bool upload(const int16_t* samples, size_t count, int32_t channels, int32_t rate);
    void deleteObjects();
    // Leaves the manager, deleting the playback objects when its context is
    // current; called by the manager when it shuts down.
    void detach(bool contextCurrent);
    bool usable() const;

    PSoundMan* m_manager;
    std::wstring m_url;
    double m_startTime = 0.0;
    // A flag rather than a zero start time: world time starts near 0, and a
    // sound never started must not count as started at 0.
    bool m_started = false;
    uint32_t m_baseFrequency = 0;
    uint32_t m_currentFrequency = 0;
    int32_t m_volume = 0;
    int32_t m_pan = 0;
    int32_t m_channels = 0;
    double m_duration = 0.0;
    // OpenAL names; 0 when not made or deleted.
    uint32_t m_buffer = 0;
    uint32_t m_source = 0;
};

// Gain factor of a volume in hundredths of a decibel: 10^(volume / 2000).
float volumeToGain(int32_t volume);

// Position, relative to the listener, that gives a mono source the pan: on
// the unit circle in front of the listener, straight ahead for 0, fully to
// the left for -10000 and fully to the right for 10000 (beyond is held there).
std::array<float, 3> panToPosition(int32_t pan);

} // namespace qwk
