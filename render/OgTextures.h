// The OpenGL texture calls that need no renderer: upload of one picture, the
// texture matrix of a TextureTransform and texture-coordinate generation.
#pragma once

#include <cstdint>

namespace qwk {
struct Point2D;
}

namespace vrml {

// Uploads a picture of 1 (luminance), 2 (luminance and alpha), 3 (RGB) or 4
// (RGBA) components as a new texture with nearest filtering and no mipmaps;
// it stays bound. Returns its name, 0 when none could be made.
uint32_t uploadTexture(int width, int height, int components, bool repeatS, bool repeatT,
                       const uint8_t* pixels);

// Loads the texture matrix of a TextureTransform: translate by -centre, scale,
// rotate by the rotation (radians) about z, translate by centre and by the
// translation; steps that would change nothing are left out. The model-view
// matrix mode is selected again.
void setTextureTransform(const qwk::Point2D& center, double rotation, const qwk::Point2D& scale,
                         const qwk::Point2D& translation);

// Generation of s and t on the current unit for a TextureCoordinateGenerator
// mode (1 to 11); 0 and unknown modes leave generation as it was.
void setTexGenMode(int mode);

} // namespace vrml
