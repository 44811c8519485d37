// Runtime data of the eight interpolators: a fraction input turned into a
// value by piecewise blending over the node's key and keyValue lists.
#pragma once

#include "noderuntime/NodePrivData.h"

#include <string>

namespace qwk {
class GenValue;
}

namespace vrml {

class FieldEvent;
class PField;

// Where an accepted fraction falls among the keys: entries i0 and i1, and t
// of the way from the first to the second.
struct KeyStep {
    double t = 0.0;
    int i0 = 0;
    int i1 = 0;
};

// The first steps of every interpolator's input: an event other than
// "fraction" takes the default handling and gives false; a fraction is
// clamped to [0, 1], echoed on the "fraction" field in a cascade of its own
// and placed among the keys.
bool acceptFraction(PNode* owner, PField* fraction, const qwk::GenValue* key, const std::wstring& eventName,
                    const qwk::GenValue& value, FieldEvent* fieldEvent, KeyStep& step);

// The part every interpolator shares: the cached fields and the handler,
// which clamps and echoes the fraction, finds the key interval and leaves
// the blend and the output to Blender (a family of one output type).
template <class Blender> class KeyedInterpolatorData : public NodePrivData {
  public:
    explicit KeyedInterpolatorData(PNode* owner);
    void processEvent(double eventTime, const std::wstring& eventName, const qwk::GenValue& value,
                      FieldEvent* fieldEvent);
    // A hint for loops over many animations: asks memory for one level of
    // what a fraction input reads (0 the fields, 1 the key lists, 2 their
    // items, then the output's routes level by level). Nothing is changed.
    void prefetchInput(int level) const;

  private:
    const qwk::GenValue* key_;
    const qwk::GenValue* keyValue_;
    PField* fraction_;
    PField* value_;
};

struct ColorBlender;
struct CoordinateBlender;
struct Coordinate2DBlender;
struct NormalBlender;
struct OrientationBlender;
struct PositionBlender;
struct Position2DBlender;
struct ScalarBlender;

#define ORVEL_INTERPOLATOR_DATA(Name, Blender)                                                               \
    class Name : public KeyedInterpolatorData<Blender> {                                                     \
      public:                                                                                                \
        using KeyedInterpolatorData::KeyedInterpolatorData;                                                  \
    };

ORVEL_INTERPOLATOR_DATA(ColorInterpolatorData, ColorBlender)
ORVEL_INTERPOLATOR_DATA(CoordinateInterpolatorData, CoordinateBlender)
ORVEL_INTERPOLATOR_DATA(CoordinateInterpolator2DData, Coordinate2DBlender)
ORVEL_INTERPOLATOR_DATA(NormalInterpolatorData, NormalBlender)
ORVEL_INTERPOLATOR_DATA(OrientationInterpolatorData, OrientationBlender)
ORVEL_INTERPOLATOR_DATA(PositionInterpolatorData, PositionBlender)
ORVEL_INTERPOLATOR_DATA(PositionInterpolator2DData, Position2DBlender)
ORVEL_INTERPOLATOR_DATA(ScalarInterpolatorData, ScalarBlender)

#undef ORVEL_INTERPOLATOR_DATA

} // namespace vrml
