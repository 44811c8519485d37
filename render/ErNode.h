// The engine records the frame pass leaves for the renderer, picking and
// collision: the common base with its rebuild rule, lights, fog, walk parameters.
#pragma once

#include "base/BoundingBox.h"
#include "base/Colors.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "render/LightValues.h"
#include "render/RNodePath.h"

namespace vrml {

class RenderNode;

// A record mirrors one render node (or none, for records the pass makes on
// its own) and holds one reference on it.
class ErNode {
  public:
    explicit ErNode(RenderNode* node);
    ErNode(const ErNode&) = delete;
    ErNode& operator=(const ErNode&) = delete;
    virtual ~ErNode();

    // Whether everything needed to draw the record is present.
    virtual bool isReady() const { return true; }

    RenderNode* renderNode() const { return node_; }
    // Swaps the mirrored node, moving the reference; the stamp restarts.
    void setRenderNode(RenderNode* node);

    // A record is rebuilt when it was never built or its node is newer.
    bool needsRebuild() const;
    // Takes the node's stamp after a rebuild.
    void takeStamp();

    // The node's time stamp at the last rebuild; 0 means never built.
    double stamp = 0.0;

  private:
    RenderNode* node_ = nullptr;
};

// Lights hold their node's values, copied whole, with the matrix of their
// path, which the pass sets beside them.
class ErDirLight : public ErNode, public DirLightValues {
  public:
    using ErNode::ErNode;

    qwk::Matrix4D matrix;
};

class ErPointLight : public ErNode, public PointLightValues {
  public:
    using ErNode::ErNode;

    qwk::Matrix4D matrix;
};

class ErSpotLight : public ErNode, public SpotLightValues {
  public:
    using ErNode::ErNode;

    qwk::Matrix4D matrix;
};

class ErFog : public ErNode, public FogValues {
  public:
    using ErNode::ErNode;
};

// The walk's parameters: every level works on its own copy.
class ErParam {
  public:
    ErParam();
    ErParam(const ErParam&) = default;
    ErParam& operator=(const ErParam&) = default;
    virtual ~ErParam() = default;

    // Appends the node to the path and carries the path matrix down with it,
    // by the rules of RNodePath::getMatrix.
    void pushNode(RenderNode* node);
    // Takes the last node off again; the matrix goes back one level only.
    void popNode();
    // The path matrix, as RNodePath::getMatrix gives it.
    const qwk::Matrix4D& pathMatrix() const { return matrix_; }
    // The matrix of the path extended by a leaf child (a shape).
    const qwk::Matrix4D& leafMatrix(const RenderNode* child) const;

    bool perspective = true;
    qwk::Matrix4D viewMatrix;
    RNodePath path;
    qwk::ViewBox viewVolume;
    // x, y, width, height in pixels of the enclosing layout rectangle.
    double parentRect[4] = {0.0, 0.0, 100.0, 100.0};
    double parentScale[2] = {1.0, 1.0};

  private:
    // Whether the child is in the skin of the humanoid that ends the path:
    // the skin is already in the humanoid's frame.
    bool childOfSkin(const RenderNode* child) const;

    qwk::Matrix4D matrix_;
    // The matrix of the path without its last node.
    qwk::Matrix4D parentMatrix_;
};

} // namespace vrml
