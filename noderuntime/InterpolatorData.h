// Runtime data of the eight interpolators: a fraction input turned into a
// value by piecewise blending over the node's key and keyValue lists.
#pragma once

#include "runtime/NodePrivData.h"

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

class ColorInterpolatorData : public KeyedInterpolatorData<ColorBlender> {
  public:
    using KeyedInterpolatorData::KeyedInterpolatorData;
};

class CoordinateInterpolatorData : public KeyedInterpolatorData<CoordinateBlender> {
  public:
    using KeyedInterpolatorData::KeyedInterpolatorData;
};

class CoordinateInterpolator2DData : public KeyedInterpolatorData<Coordinate2DBlender> {
  public:
    using KeyedInterpolatorData::KeyedInterpolatorData;
};

class NormalInterpolatorData : public KeyedInterpolatorData<NormalBlender> {
  public:
    using KeyedInterpolatorData::KeyedInterpolatorData;
};

class OrientationInterpolatorData : public KeyedInterpolatorData<OrientationBlender> {
  public:
    using KeyedInterpolatorData::KeyedInterpolatorData;
};

class PositionInterpolatorData : public KeyedInterpolatorData<PositionBlender> {
  public:
    using KeyedInterpolatorData::KeyedInterpolatorData;
};

class PositionInterpolator2DData : public KeyedInterpolatorData<Position2DBlender> {
  public:
    using KeyedInterpolatorData::KeyedInterpolatorData;
};

class ScalarInterpolatorData : public KeyedInterpolatorData<ScalarBlender> {
  public:
    using KeyedInterpolatorData::KeyedInterpolatorData;
};

} // namespace vrml
