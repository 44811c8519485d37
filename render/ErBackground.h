// The record of a layer's bound Background: ground bowl, sky sphere and
// textured face quads as shape records of their own, remade every frame.
#pragma once

#include "base/Matrix4D.h"
#include "render/ErNode.h"

#include <memory>
#include <vector>

namespace qwk {
class Color3FList;
class DoubleList;
} // namespace qwk

namespace vrml {

class ErAppearance;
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

    // Builds the whole record from the node: sky, ground, then the face
    // shapes, in the order they are drawn, each over the ones before.
    void build(RnBackground& node);
    // The background turns with the rotation of its parents' matrix; their
    // translation and scale leave it where it is.
    void setParentMatrix(const qwk::Matrix4D& parents);
    void buildSkyGround(const qwk::DoubleList& groundAngle, const qwk::Color3FList& groundColor,
                        const qwk::DoubleList& skyAngle, const qwk::Color3FList& skyColor, bool textures);
    void addFaceTexture(RenderNode* node, int face);
    void addFaceMultiTexture(RenderNode* node, int face);
    ErShape* addShape();
    // A face quad with a fresh appearance, unlit in white, for its texture.
    ErAppearance& addFaceShape(int face);
    void clearShapes();

    bool hasColors = false;
    bool hasTextures = false;
    int nodeType = 0;
    std::vector<std::unique_ptr<ErShape>> shapes;
    // The parents' rotation; the identity for a background at the top.
    qwk::Matrix4D rotation = qwk::Matrix4D().loadIdentity();
};

// The rotation of a matrix without its translation and scale: its first two
// columns made orthonormal, the third their cross product. The identity
// when a column has no length.
qwk::Matrix4D rotationOf(const qwk::Matrix4D& m);

// The rings from the nadir up (ground) and from the nadir to the zenith
// (sky), in ascending elevation, with a ring at least every 0.4 radians.
std::vector<ErSkyRing> groundRings(const qwk::DoubleList& angles, const qwk::Color3FList& colors);
std::vector<ErSkyRing> skyRings(const qwk::DoubleList& angles, const qwk::Color3FList& colors);

} // namespace vrml
