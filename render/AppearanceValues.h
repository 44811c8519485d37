// The values of Appearance, a texture and a texture transform, declared once:
// the render node holds them as the runtime fills them and the engine record
// copies them whole.
#pragma once

#include "base/Colors.h"
#include "base/Points.h"

namespace vrml {

// What unlit drawing starts from without a colour of its own: white, so that
// an unlit texture shows as it is.
inline qwk::Color4F unlitWhite()
{
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

// The material values in plain form; these defaults are also those of an
// appearance without Material.
struct AppearanceValues {
    bool hasMaterial = false;
    qwk::Color3F diffuseColor{0.8f, 0.8f, 0.8f};
    double transparency = 0.0;
    double ambientIntensity = static_cast<double>(0.2f);
    double shininess = static_cast<double>(0.2f);
    qwk::Color3F emissiveColor;
    qwk::Color3F specularColor;
    // The colour unlit drawing is modulated by.
    qwk::Color4F baseColor = unlitWhite();
};

struct TextureValues {
    bool repeatS = false;
    bool repeatT = false;
    // Always written true.
    bool repeatR = true;
};

struct TextureTransformValues {
    qwk::Point2D center;
    double rotation = 0.0;
    qwk::Point2D scale{1.0, 1.0};
    qwk::Point2D translation;
};

} // namespace vrml
