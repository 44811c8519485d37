// The shared runtime data of grouping and transforming nodes: the children
// field, the cached local matrix pair and the transform values behind it.
#pragma once

#include "base/Matrix4D.h"
#include "noderuntime/NodePrivData.h"

namespace qwk {
class GenValue;
}

namespace vrml {

class PField;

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

    qwk::Matrix4D localMatrix;
    qwk::Matrix4D inverseMatrix;
};

// The matrix-dirty flag asks whoever next needs the matrix to compute it
// from the five transform values.
class X3DTransformBaseData : public X3DLocationBaseData {
  public:
    explicit X3DTransformBaseData(PNode* owner);

    bool matrixDirty = true;

  protected:
    const qwk::GenValue* center_;
    const qwk::GenValue* rotation_;
    const qwk::GenValue* scale_;
    const qwk::GenValue* scaleOrientation_;
    const qwk::GenValue* translation_;
};

} // namespace vrml
