// Playing AudioClips from Sound nodes: loading the clip, the start and stop
// rules of its time fields, and the distance levels of the Sound's ellipsoids.
#include "base/GStringList.h"
#include "base/PAudio.h"
#include "base/PSoundMan.h"
#include "base/PWorldTime.h"
#include "base/Points.h"
#include "base/QwkErrorHandler.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "noderuntime/NodeFieldCache.h"
#include "noderuntime/SoundData.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"
#include "x3dcatalog/NodeTypes.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

namespace vrml {

namespace {

constexpr double kTolerance = 1e-5;
// The level, in decibels, at and beyond the max ellipsoid.
constexpr double kFarLevel = -20.0;
// Beyond the max ellipsoid both levels are multiplied by this, which pushes
// the clip to silence.
constexpr double kBeyondFactor = 50.0;

double doubleOf(const qwk::GenValue* value, double fallback = 0.0)
{
    return value ? value->getDouble() : fallback;
}

bool boolOf(const qwk::GenValue* value)
{
    return value && value->getBool();
}

qwk::Point3D pointOf(const qwk::GenValue* value, const qwk::Point3D& fallback)
{
    return value ? value->getPoint3D() : fallback;
}

PWorld* worldOf(const PNode* node)
{
    return node && node->scope() ? node->scope()->findWorld() : nullptr;
}

// Distance from the focus (the Sound's location) to the boundary of an
// ellipsoid reaching f ahead and b behind, at the angle theta from the
// Sound's direction. The ellipse in polar form about its focus: centre c
// ahead of the focus, semi-axes a and s.
double boundaryDistance(double f, double b, double cosTheta, double sin2)
{
    const double a = (f + b) / 2;
    const double c = (f - b) / 2;
    const double s2 = f * b;
    if (a <= 0.0)
        return 0.0;
    // A flat ellipsoid reaches nowhere off its axis.
    if (s2 <= 0.0)
        return sin2 > kTolerance ? 0.0 : (cosTheta >= 0.0 ? std::max(f, 0.0) : std::max(b, 0.0));
    const double A = cosTheta * cosTheta / (a * a) + sin2 / s2;
    const double B = -2.0 * c * cosTheta / (a * a);
    const double C = c * c / (a * a) - 1.0;
    // C < 0 inside the ellipse, so the roots have opposite signs: the
    // positive one is the boundary.
    return (std::sqrt(std::max(B * B - 4.0 * A * C, 0.0)) - B) / (2.0 * A);
}

} // namespace

bool AudioClipData::loadAudio(PWorld* world)
{
    PNode* node = owner();
    if (node->urlLoadAttempted)
        return node->urlLoaded;
    node->urlLoadAttempted = true;
    try {
        dropAudio();
        qwk::StringList urls;
        if (const qwk::GStringList* list = urlValue_ ? urlValue_->getStringList() : nullptr)
            list->appendTo(urls, std::wstring());
        std::wstring found;
        double duration = 0.0;
        audio_ = qwk::PSoundMan::instance()->createAudio(urls, found, baseUrl_, duration);
        if (audio_) {
            if (duration == 0.0)
                duration = -1.0;
            if (durationField_)
                durationField_->setDouble(duration);
            node->urlLoaded = true;
            foundUrl_ = found;
        } else {
            node->urlLoaded = false;
        }
        reload_ = false;
        return node->urlLoaded;
    } catch (const std::exception& e) {
        node->urlLoaded = false;
        Locale* locale = world ? world->locale() : nullptr;
        if (qwk::QwkErrorHandler* errors = locale ? locale->errorHandler() : nullptr) {
            const std::string what = e.what();
            errors->addWarning(L"AudioClip not loaded: " + std::wstring(what.begin(), what.end()));
        }
        return false;
    }
}

void AudioClipData::play(double volume, double pan, double priority)
{
    PNode* node = owner();
    const double now = qwk::PWorldTime::now();
    if (reload_) {
        reload_ = false;
        node->urlLoadAttempted = false;
        node->urlLoaded = false;
        dropAudio();
    }
    if (!audio_) {
        const bool loaded = node->urlLoadAttempted ? node->urlLoaded : loadAudio(worldOf(node));
        if (!loaded || foundUrl_.empty() || !audio_)
            return;
    }
    const double startTime = doubleOf(startTime_);
    const double stopTime = doubleOf(stopTime_);
    const bool loop = boolOf(loop_);
    bool active = startTime <= now && (stopTime <= startTime || now < stopTime);
    if (!loop) {
        // A clip without times set never plays on its own.
        if (startTime == 0.0 && stopTime == 0.0)
            active = false;
        // Started already for this startTime: left to finish as it is.
        if (active && std::fabs(startTime - lastStartTime_) <= kTolerance)
            return;
    }
    if (active) {
        audio_->setVolumePan(static_cast<float>(volume), static_cast<float>(pan));
        if (audio_->isPlaying())
            return;
        if (isActive_)
            isActive_->setBool(true);
        lastStartTime_ = startTime;
        audio_->setPitch(static_cast<float>(doubleOf(pitch_, 1.0)));
        audio_->play(loop, static_cast<float>(priority));
        return;
    }
    if (audio_->isPlaying()) {
        if (isActive_)
            isActive_->setBool(false);
        audio_->stop();
    }
}

void SoundData::update(const qwk::Point3D& listenerPosition, const qwk::Point3D& listenerDirection)
{
    PNode* source = sfNodeOf(source_);
    if (!owner() || !source)
        return;
    const qwk::Point3D location = pointOf(location_, qwk::Point3D());
    const qwk::Point3D direction = pointOf(direction_, qwk::Point3D(0, 0, 1));
    const qwk::Point3D toListener(listenerPosition.x - location.x, listenerPosition.y - location.y,
                                  listenerPosition.z - location.z);
    const double d = toListener.length();
    const double theta = toListener.angleTo(direction);
    const double cosTheta = std::cos(theta);
    const double sin2 = std::sin(theta) * std::sin(theta);
    const double rMin = boundaryDistance(doubleOf(minFront_, 1.0), doubleOf(minBack_, 1.0), cosTheta, sin2);
    const double rMax = boundaryDistance(doubleOf(maxFront_, 10.0), doubleOf(maxBack_, 10.0), cosTheta, sin2);

    double level = 0.0;
    if (d <= rMin)
        level = 0.0;
    else if (d >= rMax)
        level = kFarLevel;
    else
        level = (d - rMin) * kFarLevel / (rMax - rMin);
    const double intensity = doubleOf(intensity_, 1.0);
    double volume = level * intensity;
    double pan = level * intensity;

    if (boolOf(spatialize_)) {
        const qwk::Point3D toSound(-toListener.x, -toListener.y, -toListener.z);
        const double u = toSound.angleTo(listenerDirection);
        const double w = std::clamp(0.5 - u / std::numbers::pi, 0.0, 1.0);
        volume = (1.0 - w * w) * volume;
        pan = (1.0 - (1.0 - w) * (1.0 - w)) * pan;
    }
    if (d >= rMax) {
        volume *= kBeyondFactor;
        pan *= kBeyondFactor;
    }
    // A MovieTexture source has no clip to play.
    NodePrivData* data = source->getPrivData();
    if (data && data->owner() && data->owner()->typeId() == NodeType::AudioClip)
        if (auto* clip = dynamic_cast<AudioClipData*>(data))
            clip->play(volume, pan, doubleOf(priority_));
}

} // namespace vrml
