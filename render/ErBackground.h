// The record of a layer's bound Background: ground bowl, sky sphere and
// textured face quads as shape records of their own, remade every frame.
#pragma once

#include "render/ErNode.h"

#include <memory>
#include <vector>

namespace qwk {
class Color3FList;
class DoubleList;
} // namespace qwk

namespace vrml {

class ErShape;
class RnBackground;

// One ring of the ground or sky: its elevation above the horizon and colour.
struct ErSkyRing {
    double elevation;
    qwk::Color3F color;
};

class ErBackground : public ErNode {
  public:
    explicit ErBackground(RenderNode* node);
    ~ErBackground() override;
    bool isReady() const override;

    // Builds the whole record from the node: rings, then the face shapes.
    void build(RnBackground& node);
    void buildSkyGround(const qwk::DoubleList& groundAngle, const qwk::Color3FList& groundColor,
                        const qwk::DoubleList& skyAngle, const qwk::Color3FList& skyColor, bool textures);
    void addFaceTexture(RenderNode* node, int face);
    void addFaceMultiTexture(RenderNode* node, int face);
    ErShape* addShape();
    void clearShapes();

    bool hasColors = false;
    bool hasTextures = false;
    int nodeType = 0;
    std::vector<std::unique_ptr<ErShape>> shapes;
};

// The rings from the nadir up (ground) and from the nadir to the zenith
// (sky), in ascending elevation, with a ring at least every 0.4 radians.
std::vector<ErSkyRing> groundRings(const qwk::DoubleList& angles, const qwk::Color3FList& colors);
std::vector<ErSkyRing> skyRings(const qwk::DoubleList& angles, const qwk::Color3FList& colors);

} // namespace vrml
