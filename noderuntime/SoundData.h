// Runtime data of AudioClip and Sound: the clip's loaded sound and its start
// and stop bookkeeping, and the Sound's placement values that attenuate it.
#pragma once

#include "base/Points.h"
#include "runtime/NodePrivData.h"

#include <string>

namespace qwk {
class GenValue;
class PAudio;
struct Matrix4D;
} // namespace qwk

namespace vrml {

class FieldEvent;
class PField;
class PWorld;

class AudioClipData : public NodePrivData {
  public:
    explicit AudioClipData(PNode* owner);
    ~AudioClipData() override;

    // Loads the sound of "url" once per load attempt of the node; the
    // result is whether a sound is loaded. A failure inside the load goes to
    // the world's error collector.
    bool loadAudio(PWorld* world);
    // Starts, levels or stops the clip for the current world time. Volume
    // and pan are the two levels of PAudio::setVolumePan.
    void play(double volume, double pan, double priority);
    // A change of "url" asks the next play to load the clip again.
    void onFieldChanged(const std::wstring& name);
    // The AudioClip's input handler: a "url" event asks for a reload even
    // with an unchanged list; any other event takes the default handling.
    void processEvent(double time, const std::wstring& name, const qwk::GenValue& value, FieldEvent* event);
    void setBaseUrl(const std::wstring& url);

    const std::wstring& baseUrl() const { return baseUrl_; }
    const std::wstring& foundUrl() const { return foundUrl_; }
    bool reloadRequested() const { return reload_; }
    bool baseChanged() const { return baseChanged_; }
    qwk::PAudio* audio() const { return audio_; }
    double lastStartTime() const { return lastStartTime_; }

  private:
    void dropAudio();

    std::wstring baseUrl_;
    // The "url" entry that loaded.
    std::wstring foundUrl_;
    bool reload_ = true;
    bool baseChanged_ = false;
    qwk::PAudio* audio_ = nullptr;
    // The startTime with which the clip was last started, so that one
    // startTime starts it once.
    double lastStartTime_ = -1.0;
    PField* durationField_;
    PField* isActive_;
    PField* url_;
    const qwk::GenValue* startTime_;
    const qwk::GenValue* stopTime_;
    const qwk::GenValue* loop_;
    const qwk::GenValue* pitch_;
    const qwk::GenValue* urlValue_;
};

class SoundData : public NodePrivData {
  public:
    explicit SoundData(PNode* owner);

    // Places the viewer of the Sound's world's active layer in the Sound's
    // coordinates, given the Sound's local-to-layer matrix, and levels the
    // clip for it. Nothing without a viewer.
    void placeListener(const qwk::Matrix4D& matrix);
    // Where the last placement put the listener, in the Sound's coordinates.
    const qwk::Point3D& listenerPosition() const { return listenerPosition_; }
    const qwk::Point3D& listenerDirection() const { return listenerDirection_; }

    // Levels the source clip for a listener at the position, looking along
    // the direction, both in the Sound's local coordinates, and plays it.
    void update(const qwk::Point3D& listenerPosition, const qwk::Point3D& listenerDirection);

  private:
    qwk::Point3D listenerPosition_;
    qwk::Point3D listenerDirection_;
    PField* source_;
    const qwk::GenValue* spatialize_;
    const qwk::GenValue* intensity_;
    const qwk::GenValue* maxBack_;
    const qwk::GenValue* maxFront_;
    const qwk::GenValue* minBack_;
    const qwk::GenValue* minFront_;
    const qwk::GenValue* priority_;
    const qwk::GenValue* direction_;
    const qwk::GenValue* location_;
};

} // namespace vrml
