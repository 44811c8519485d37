/*
 * Computes the output of the interpolator nodes when a fraction arrives. processEvent hands the
 * event to acceptFraction, which stores the clamped fraction and finds the two key positions and
 * the blend weight between them; the Blender of the class then mixes the matching keyValue entries
 * and sets the output field. An event for another field is just written to that field and sends no
 * output. The Blender is a template parameter, so families differ in list type, blend and setter
 * while sharing the event path. prefetchInput warms the memory this path reads, in stages.
 */
#include "noderuntime/InterpolatorData.h"

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "noderuntime/KeyInterval.h"
#include "noderuntime/NodeFieldCache.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"

#include <algorithm>

namespace vrml {

// The blends and output kinds behind the eight classes.
namespace interpolation {

// Single-valued families: the blend of two entries, sent as one value.
template <class List, class Item, Item (*Blend)(const Item&, const Item&, double),
          bool (PField::*Set)(const Item&, FieldEvent*)>
struct SingleBlender {
    static const List* listOf(const qwk::GenValue* value);
    static void send(PField* out, const qwk::GenValue* keyValue, const qwk::DoubleList*, double t, int i0,
                     int i1)
    {
        const List* values = listOf(keyValue);
        const int m = values ? values->count() : 0;
        // Without values nothing is sent and the output field keeps what it had.
        if (m == 0 || !out)
            return;
        // The positions come from key, which may be longer than keyValue; the last value then
        // stands in. With 3 values and positions 3 and 4 both entries are number 2, so the output
        // stays constant.
        const Item a = values->get(std::min(i0, m - 1));
        const Item b = values->get(std::min(i1, m - 1));
        (out->*Set)(Blend(a, b, t), nullptr);
    }
};

// Block families: keyValue holds one block of entries per key; the output
// is the entry-wise blend of the two blocks, sent even when empty.
template <class List, class Item, Item (*Blend)(const Item&, const Item&, double),
          bool (PField::*Set)(const List&, FieldEvent*)>
struct BlockBlender {
    static const List* listOf(const qwk::GenValue* value);
    static void send(PField* out, const qwk::GenValue* keyValue, const qwk::DoubleList* keys, double t,
                     int i0, int i1)
    {
        const List* values = listOf(keyValue);
        const int m = values ? values->count() : 0;
        const int n = keys ? keys->count() : 0;
        // The block size: 12 values for 4 keys give blocks of 3. No keys, or fewer values than
        // keys, give 0, and then the loop below never touches values, which may be null.
        const int g = n > 0 ? m / n : 0;
        // Keeps the whole block inside the list, as start + g cannot pass m. With 12 values and g
        // = 3, position 2 starts at 6 and position 5 is held at 9.
        const int start0 = std::min(g * i0, m - g);
        const int start1 = std::min(g * i1, m - g);
        List result;
        for (int k = 0; k < g; ++k)
            result.add(Blend(values->get(start0 + k), values->get(start1 + k), t));
        if (out)
            (out->*Set)(result, nullptr);
    }
};

// Colours are mixed by interpolateHsv, not component by component as in blendLinear; the weight is
// narrowed to float for it.
qwk::Color3F blendColor(const qwk::Color3F& a, const qwk::Color3F& b, double t)
{
    qwk::Color3F out;
    out.interpolateHsv(a, b, static_cast<float>(t));
    return out;
}

// This form returns exactly a at t = 0 and b at t = 1 for finite values; from 2 to 10 with t =
// 0.25 it gives 1.5 + 2.5 = 4.
template <class Point> Point blendLinear(const Point& a, const Point& b, double t)
{
    return (1.0 - t) * a + t * b;
}

double blendScalar(const double& a, const double& b, double t)
{
    return (1.0 - t) * a + t * b;
}

qwk::Rotation3D blendRotation(const qwk::Rotation3D& a, const qwk::Rotation3D& b, double t)
{
    return a.slerp(b, t);
}

// Normals have their own blend because a linear mix of two unit vectors is in general shorter than
// one.
qwk::Point3D blendNormal(const qwk::Point3D& a, const qwk::Point3D& b, double t)
{
    qwk::Point3D out;
    interpolateUnitVectors(out, t, a, b);
    return out;
}

} // namespace interpolation

using namespace interpolation;

// The blend and the PField setter are template arguments, so a wrong pairing of item type and
// setter fails to compile.
struct ColorBlender : SingleBlender<qwk::Color3FList, qwk::Color3F, blendColor, &PField::setColor> {};
struct OrientationBlender
    : SingleBlender<qwk::Rotation3DList, qwk::Rotation3D, blendRotation, &PField::setRotation> {};
struct PositionBlender
    : SingleBlender<qwk::Point3DList, qwk::Point3D, blendLinear<qwk::Point3D>, &PField::setVec3> {};
struct Position2DBlender
    : SingleBlender<qwk::Point2DList, qwk::Point2D, blendLinear<qwk::Point2D>, &PField::setVec2> {};
// Takes the same list as PositionBlender but sends a block per key; NormalBlender differs from it
// in the blend alone.
struct CoordinateBlender
    : BlockBlender<qwk::Point3DList, qwk::Point3D, blendLinear<qwk::Point3D>, &PField::setVec3List> {};
struct Coordinate2DBlender
    : BlockBlender<qwk::Point2DList, qwk::Point2D, blendLinear<qwk::Point2D>, &PField::setVec2List> {};
struct NormalBlender : BlockBlender<qwk::Point3DList, qwk::Point3D, blendNormal, &PField::setVec3List> {};

// SFFloat output: a double list read, a double sent.
struct ScalarBlender {
    static void send(PField* out, const qwk::GenValue* keyValue, const qwk::DoubleList*, double t, int i0,
                     int i1)
    {
        // A missing value or list ends up as m = 0 and sends nothing, as in SingleBlender.
        const qwk::DoubleList* values = keyValue ? keyValue->getDoubleList() : nullptr;
        const int m = values ? values->count() : 0;
        if (m == 0 || !out)
            return;
        out->setDouble(blendScalar(values->get(std::min(i0, m - 1)), values->get(std::min(i1, m - 1)), t),
                       nullptr);
    }
};

namespace interpolation {

// Declared without a general body, so a list type needs its own specialisation below before a
// blender can use it. Positions, coordinates and normals share the one for Point3DList.
template <class T> const T* typedList(const qwk::GenValue* value);
template <> const qwk::Color3FList* typedList(const qwk::GenValue* v)
{
    return v ? v->getColor3FList() : nullptr;
}
template <> const qwk::Rotation3DList* typedList(const qwk::GenValue* v)
{
    return v ? v->getRotation3DList() : nullptr;
}
template <> const qwk::Point3DList* typedList(const qwk::GenValue* v)
{
    return v ? v->getPoint3DList() : nullptr;
}
template <> const qwk::Point2DList* typedList(const qwk::GenValue* v)
{
    return v ? v->getPoint2DList() : nullptr;
}

} // namespace interpolation

// Defined down here because the body names typedList, which has to be declared first.
template <class List, class Item, Item (*Blend)(const Item&, const Item&, double),
          bool (PField::*Set)(const Item&, FieldEvent*)>
const List* SingleBlender<List, Item, Blend, Set>::listOf(const qwk::GenValue* value)
{
    return typedList<List>(value);
}

template <class List, class Item, Item (*Blend)(const Item&, const Item&, double),
          bool (PField::*Set)(const List&, FieldEvent*)>
const List* BlockBlender<List, Item, Blend, Set>::listOf(const qwk::GenValue* value)
{
    return typedList<List>(value);
}

// Returns true when the event was the fraction, and step is filled in just that case. On false the
// event has already been written to its field through owner, which must not be null, and the
// caller has nothing left to send.
bool acceptFraction(PNode* owner, PField* fraction, const qwk::GenValue* key, const std::wstring& eventName,
                    const qwk::GenValue& value, FieldEvent* fieldEvent, KeyStep& step)
{
    // A route delivers the destination field's own name: the fraction
    // field's name object itself needs no spelling test.
    const bool isFraction =
        (fraction && &eventName == &fraction->nameRef()) || qwk::eventNameIs(eventName, L"fraction");
    if (!isFraction) {
        // A new key or keyValue therefore does not recompute the output; it takes effect with the
        // next fraction.
        owner->setFieldFromEvent(eventName, value, fieldEvent);
        return false;
    }
    // Clamped before it is stored, so the field and the key search see the same number: 1.7
    // becomes 1 and -0.2 becomes 0.
    const double f = std::clamp(value.getDouble(), 0.0, 1.0);
    // The output starts its own cascade, not the incoming one.
    if (fraction)
        fraction->setDouble(f, nullptr);
    findKeyInterval(key ? key->getDoubleList() : nullptr, f, step.t, step.i0, step.i1);
    return true;
}

// key and keyValue are just read, so their values are enough; fraction and value are written and
// have to be kept as fields.
template <class Blender>
KeyedInterpolatorData<Blender>::KeyedInterpolatorData(PNode* owner)
    : NodePrivData(owner), key_(cacheValue(owner, L"key")), keyValue_(cacheValue(owner, L"keyValue")),
      fraction_(cacheField(owner, L"fraction")), value_(cacheField(owner, L"value"))
{
}

template <class Blender>
void KeyedInterpolatorData<Blender>::processEvent(double, const std::wstring& eventName,
                                                  const qwk::GenValue& value, FieldEvent* fieldEvent)
{
    KeyStep step;
    // step must not be read unless this succeeds. For a scalar keyValue {0, 10} and a step with t
    // = 0.5, i0 = 0 and i1 = 1, the call below sends 5.
    if (!acceptFraction(owner(), fraction_, key_, eventName, value, fieldEvent, step))
        return;
    Blender::send(value_, keyValue_, key_ ? key_->getDoubleList() : nullptr, step.t, step.i0, step.i1);
}

namespace {

// Touches memory in steps of 64 bytes. A prefetch is a hint that does not fault, so the callers
// pass their pointers without a null test.
void prefetchLines(const void* object, int lines)
{
    for (int i = 0; i < lines; ++i)
        __builtin_prefetch(static_cast<const char*>(object) + 64 * i);
}

// The key lists are stored apart from their fields, and their items apart
// from the lists.
const qwk::CharArray* storedList(const qwk::GenValue* value)
{
    if (!value)
        return nullptr;
    // Chooses the getter by the stored type, so one function serves all blenders; the result is
    // the common base of the lists, enough to reach data(). Other types give null and are skipped
    // by the caller.
    switch (value->type()) {
    case qwk::kTypeMFFloat:
        return value->getDoubleList();
    case qwk::kTypeMFColor:
        return value->getColor3FList();
    case qwk::kTypeMFRotation:
        return value->getRotation3DList();
    case qwk::kTypeMFVec3f:
        return value->getPoint3DList();
    case qwk::kTypeMFVec2f:
        return value->getPoint2DList();
    default:
        return nullptr;
    }
}

} // namespace

// The levels follow the pointers outward: 0 fetches the value and field objects, 1 the list
// objects, 2 the start of their items, and 3 onwards the routes of the output. Levels have to be
// run in rising order with time between them, as each reads what the one before fetched; otherwise
// the prefetch itself waits for memory.
template <class Blender> void KeyedInterpolatorData<Blender>::prefetchInput(int level) const
{
    if (level == 0) {
        prefetchLines(key_, 1);
        prefetchLines(keyValue_, 1);
        prefetchLines(fraction_, 2);
        prefetchLines(value_, 2);
        return;
    }
    if (level <= 2) {
        for (const qwk::GenValue* list : {key_, keyValue_})
            if (const qwk::CharArray* stored = storedList(list))
                prefetchLines(level == 1 ? static_cast<const void*>(stored) : stored->data(), 1);
        return;
    }
    // Route levels count from 0 again, so level 3 here is level 0 there.
    if (value_)
        value_->prefetchRoutes(level - 3);
}

// The member bodies are in this source file, so other sources can link to them just for the
// blenders instantiated here; a new blender needs its own line.
template class KeyedInterpolatorData<ColorBlender>;
template class KeyedInterpolatorData<CoordinateBlender>;
template class KeyedInterpolatorData<Coordinate2DBlender>;
template class KeyedInterpolatorData<NormalBlender>;
template class KeyedInterpolatorData<OrientationBlender>;
template class KeyedInterpolatorData<PositionBlender>;
template class KeyedInterpolatorData<Position2DBlender>;
template class KeyedInterpolatorData<ScalarBlender>;

} // namespace vrml
