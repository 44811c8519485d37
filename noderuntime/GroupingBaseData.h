// The shared runtime data of grouping and transforming nodes: the children
// field, the cached local matrix pair and the transform values behind it.
#pragma once

#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "runtime/NodePrivData.h"

namespace qwk {
class GenValue;
}

namespace vrml {

class PField;
class RenderNode;
class RnTransformBase;

class X3DGroupingData : public NodePrivData {
  public:
    explicit X3DGroupingData(PNode* owner);

    // The node's "children" field; null for a type without one.
    PField* children() const { return children_; }

  private:
    PField* children_;
};

// The local matrix and its inverse start as the identity; the matrix rows of
// the runtime core reset them there whenever a transform field changes.
class X3DLocationBaseData : public X3DGroupingData {
  public:
    explicit X3DLocationBaseData(PNode* owner);

    X3DLocationBaseData* locationBase() override { return this; }
    // A field of the node changed: the pair is the identity until it is
    // computed again from the new values.
    virtual void invalidateMatrix();

    qwk::Matrix4D localMatrix;
    qwk::Matrix4D inverseMatrix;
};

// The matrix-dirty flag asks whoever next needs the matrix to compute it
// from the five transform values.
class X3DTransformBaseData : public X3DLocationBaseData {
  public:
    explicit X3DTransformBaseData(PNode* owner);

    void invalidateMatrix() override;
    // T·C·R·SR·S·SR⁻¹·C⁻¹ from the current values, a near-zero scale
    // component replaced by kScaleFloor.
    void computeMatrix(qwk::Matrix4D& out) const;
    // C·SR·S⁻¹·SR⁻¹·R⁻¹·C⁻¹·T⁻¹, with 1/kScaleFloor for a replaced component.
    void computeInverseMatrix(qwk::Matrix4D& out) const;
    // Computes the pair into localMatrix and inverseMatrix when the flag is
    // set, and clears it.
    void refreshMatrix();
    // Brings a transform render node up to date: the five values (with the
    // same scale replacement), then the matrix pair. Leaves its flags alone.
    void copyTransformInto(RnTransformBase& node);
    // The transform update of Transform, CADPart and HAnimSite: the values
    // and the matrix pair, then the flags cleared.
    void updateRenderNode(RenderNode* node);

    // A scale component whose magnitude is at most 1e-5 is drawn with this
    // value instead (a float constant: a zero scale would make the matrix
    // singular).
    static const double kScaleFloor;
    static qwk::Point3D safeScale(const qwk::Point3D& scale);

    bool matrixDirty = true;

  protected:
    // The five values as they stand, read once per computation.
    struct Values {
        qwk::Point3D center;
        qwk::Rotation3D rotation;
        qwk::Point3D scale;
        qwk::Rotation3D scaleOrientation;
        qwk::Point3D translation;
    };
    Values readValues() const;
    static void composeMatrix(const Values& v, qwk::Matrix4D& out);
    static void composeInverse(const Values& v, qwk::Matrix4D& out);
    void refreshMatrix(const Values& v);

    const qwk::GenValue* center_;
    const qwk::GenValue* rotation_;
    const qwk::GenValue* scale_;
    const qwk::GenValue* scaleOrientation_;
    const qwk::GenValue* translation_;
};

} // namespace vrml
