// Runtime data of the three NURBS interpolators: their fields are cached, but
// no output is computed; every event, "set_fraction" included, is assigned as usual.
#pragma once

#include "runtime/NodePrivData.h"

namespace qwk {
class GenValue;
}

namespace vrml {

class PField;

// The orientation and position interpolators share their fields.
class NurbsCurveInterpolatorData : public NodePrivData {
  public:
    explicit NurbsCurveInterpolatorData(PNode* owner);

  private:
    PField* fraction_;
    PField* value_;
    PField* controlPoint_;
    const qwk::GenValue* weight_;
    const qwk::GenValue* knot_;
    const qwk::GenValue* order_;
};

class NurbsOrientationInterpolatorData : public NurbsCurveInterpolatorData {
  public:
    using NurbsCurveInterpolatorData::NurbsCurveInterpolatorData;
};

class NurbsPositionInterpolatorData : public NurbsCurveInterpolatorData {
  public:
    using NurbsCurveInterpolatorData::NurbsCurveInterpolatorData;
};

class NurbsSurfaceInterpolatorData : public NodePrivData {
  public:
    explicit NurbsSurfaceInterpolatorData(PNode* owner);

  private:
    PField* position_;
    PField* normal_;
    PField* controlPoint_;
    const qwk::GenValue* weight_;
    const qwk::GenValue* uKnot_;
    const qwk::GenValue* vKnot_;
    const qwk::GenValue* uDimension_;
    const qwk::GenValue* vDimension_;
    const qwk::GenValue* uOrder_;
    const qwk::GenValue* vOrder_;
};

} // namespace vrml
