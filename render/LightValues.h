// The values of the lights and of Fog, declared once: the render node holds
// them as the runtime fills them and the engine record copies them whole.
#pragma once

#include "base/Colors.h"
#include "base/Points.h"

namespace vrml {

struct DirLightValues {
    double ambientIntensity = 0.0;
    double intensity = 0.0;
    qwk::Color3F color;
    qwk::Point3D direction;

    bool operator==(const DirLightValues&) const = default;
};

struct PointLightValues {
    double ambientIntensity = 0.0;
    qwk::Point3D attenuation;
    qwk::Color3F color;
    double intensity = 0.0;
    qwk::Point3D location;
    double radius = 0.0;

    bool operator==(const PointLightValues&) const = default;
};

struct SpotLightValues {
    double ambientIntensity = 0.0;
    qwk::Point3D attenuation;
    double beamWidth = 0.0;
    qwk::Color3F color;
    double cutOffAngle = 0.0;
    qwk::Point3D direction;
    double intensity = 0.0;
    qwk::Point3D location;
    double radius = 0.0;

    bool operator==(const SpotLightValues&) const = default;
};

struct FogValues {
    // False for the fogType "EXPONENTIAL", true for any other.
    bool linear = true;
    qwk::Color3F color;
    double startDistance = 0.0;
    double visibilityRange = 0.0;
};

} // namespace vrml
