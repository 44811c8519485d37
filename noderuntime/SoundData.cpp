/*
 * Tracks when an audio clip has to be loaded again and converts the viewer's pose into a Sound's
 * own coordinates. A changed url, whether it comes as a field change or as an event, forgets the
 * entry that loaded and raises the reload flag, while the current sound stays in place. The
 * listener's pose is stored before it is passed on to update, so the accessors and the levelling
 * work from the same values.
 */
#include "noderuntime/SoundData.h"

#include "base/Matrix4D.h"
#include "base/PAudio.h"
#include "base/Points.h"
#include "docmodel/GenElem.h"
#include "noderuntime/NodeFieldCache.h"
#include "runtime/FullPScope.h"
#include "runtime/PField.h"
#include "runtime/PLayer.h"
#include "runtime/PLayerList.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"
#include "view3d/G3dUserNav.h"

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
    // The member is nulled before the release, so audio_ never refers to a sound already given up,
    // and a second call does nothing.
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

void AudioClipData::processEvent(double, const std::wstring& name, const qwk::GenValue& value,
                                 FieldEvent* event)
{
    PNode* node = owner();
    if (!node)
        return;
    // Compared without event affixes, so the affixed forms of url take the reload path too.
    if (qwk::stripEventAffixes(name) != L"url") {
        node->setFieldFromEvent(name, value, event);
        return;
    }
    // The same list again still reloads: the file behind it may have changed.
    foundUrl_.clear();
    reload_ = true;
    if (url_)
        url_->assignValue(value, event, false);
    // The node allows one load per attempt; without lowering this flag the reload request would
    // not lead to a new load.
    node->urlLoadAttempted = false;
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

void SoundData::placeListener(const qwk::Matrix4D& matrix)
{
    // A break anywhere in this chain ends the call with the last listener pose kept and the clip
    // not levelled.
    PNode* node = owner();
    PWorld* world = node && node->scope() ? node->scope()->findWorld() : nullptr;
    PLayer* layer = world && world->topScope() ? world->topScope()->layers().active() : nullptr;
    G3dUserNav* viewer = layer ? layer->g3dUserNav() : nullptr;
    if (!viewer)
        return;
    qwk::Matrix4D inverse;
    // The matrix leads from the Sound's coordinates to the layer's, so its inverse brings the
    // viewer into the Sound's.
    inverse.setInverse(matrix);
    const qwk::Point3D position = viewer->getPosition();
    const qwk::Point3D direction = viewer->getViewDirection();
    // The direction is found as the difference of two transformed points, which cancels the
    // translation. Scale remains: in a Sound scaled by 2, a view direction of (0, 0, -1) comes out
    // as (0, 0, -0.5) and is brought back to length 1 below.
    const qwk::Point3D p = inverse.transformPoint(position);
    const qwk::Point3D ahead = inverse.transformPoint(
        qwk::Point3D(position.x + direction.x, position.y + direction.y, position.z + direction.z));
    qwk::Point3D d(ahead.x - p.x, ahead.y - p.y, ahead.z - p.z);
    const double length = d.length();
    // A zero vector is passed on as it is, which avoids a division by zero.
    if (length > 0.0)
        d = qwk::Point3D(d.x / length, d.y / length, d.z / length);
    listenerPosition_ = p;
    listenerDirection_ = d;
    update(p, d);
}

} // namespace vrml
