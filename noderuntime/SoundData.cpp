#include "noderuntime/SoundData.h"

#include "base/PAudio.h"
#include "noderuntime/NodeFieldCache.h"

namespace vrml {

AudioClipData::AudioClipData(PNode* owner)
    : NodePrivData(owner), durationField_(cacheField(owner, L"duration")),
      isActive_(cacheField(owner, L"isActive")), url_(cacheField(owner, L"url")),
      startTime_(cacheValue(owner, L"startTime")), stopTime_(cacheValue(owner, L"stopTime")),
      loop_(cacheValue(owner, L"loop")), pitch_(cacheValue(owner, L"pitch")),
      urlValue_(cacheValue(owner, L"url"))
{
}

AudioClipData::~AudioClipData()
{
    dropAudio();
}

void AudioClipData::dropAudio()
{
    qwk::PAudio* audio = audio_;
    audio_ = nullptr;
    if (audio)
        audio->release();
}

void AudioClipData::onFieldChanged(const std::wstring& name)
{
    if (name != L"url")
        return;
    reload_ = true;
    // The base URL stays: a new relative URL resolves against the scene's
    // location like the first one did.
    foundUrl_.clear();
}

void AudioClipData::setBaseUrl(const std::wstring& url)
{
    baseUrl_ = url;
    baseChanged_ = true;
}

SoundData::SoundData(PNode* owner)
    : NodePrivData(owner), source_(cacheField(owner, L"source")),
      spatialize_(cacheValue(owner, L"spatialize")), intensity_(cacheValue(owner, L"intensity")),
      maxBack_(cacheValue(owner, L"maxBack")), maxFront_(cacheValue(owner, L"maxFront")),
      minBack_(cacheValue(owner, L"minBack")), minFront_(cacheValue(owner, L"minFront")),
      priority_(cacheValue(owner, L"priority")), direction_(cacheValue(owner, L"direction")),
      location_(cacheValue(owner, L"location"))
{
}

} // namespace vrml
