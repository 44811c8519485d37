// A runtime field: its typed value, access bits, change classes, listeners
// and outgoing routes. Successful assignments send it into the event cascade.
#pragma once

#include "runtime/FieldValue.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace qwk {
class BoolList;
class Color3FList;
class DoubleList;
class ImageHandle;
class LongList;
class Point2DList;
class Point3DList;
class StringList;
struct Color3F;
struct Point2D;
struct Point3D;
struct Rotation3D;
} // namespace qwk

namespace vrml {

class FieldEvent;
class FieldEventListener;
class PFieldDef;
class PNode;
class PRouteList;
class PWorld;

// A failure inside one delivery ends that delivery only; it is reported to
// the world's Locale collector as a warning so that it leaves a trace.
void reportDeliveryFailure(PWorld* world, const std::exception& e);

// 1 for the "addChildren" input, 2 for "removeChildren", 0 for the others,
// under any event spelling.
int childrenOpOf(const std::wstring& name);

class PField {
  public:
    // The change classes come from the owner's definition, by exact name.
    PField(int type, int access, const std::wstring& name, PNode* owner);
    // A field as its definition declares it, change classes included.
    PField(const PFieldDef& def, PNode* owner);
    PField(const PField&) = delete;
    PField& operator=(const PField&) = delete;
    // Not virtual: no class derives from PField, and a table pointer in each
    // of a scene's hundreds of thousands of fields is memory nobody reads.
    ~PField();

    // Fields come and go by the dozen with every node: pooled blocks.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    std::wstring name() const { return *name_; }
    const std::wstring& nameRef() const { return *name_; }
    int type() const { return type_; }
    int access() const { return access_; }
    void addAccess(int bits) { access_ = static_cast<uint8_t>(access_ | bits); }
    bool flag1() const { return flag1_ != 0; }
    bool flag2() const { return flag2_ != 0; }
    void setChangeFlags(bool flag1, bool flag2);
    PNode* owner() const { return owner_; }
    FieldValue& value() { return value_; }
    const FieldValue& value() const { return value_; }

    void addListener(FieldEventListener* listener);
    void removeListener(FieldEventListener* listener);
    int listenerCount() const;
    PRouteList& routes();
    int routeCount() const;
    // A hint for loops over many fields: asks memory for one level of the
    // routes a send follows (0 the route list, then PRouteList::prefetch
    // one level lower). Nothing is read past what is already there.
    void prefetchRoutes(int level) const;

    // Typed setters: false, nothing stored or sent, on a type they do not take.
    bool setBool(bool v, FieldEvent* event = nullptr);
    bool setColor(const qwk::Color3F& v, FieldEvent* event = nullptr);
    bool setColorList(const qwk::Color3FList& v, FieldEvent* event = nullptr);
    bool setDouble(double v, FieldEvent* event = nullptr);
    bool setDoubleList(const qwk::DoubleList& v, FieldEvent* event = nullptr);
    bool setImage(qwk::ImageHandle* v, FieldEvent* event = nullptr);
    bool setInt(int32_t v, FieldEvent* event = nullptr);
    bool setIntList(const qwk::LongList& v, FieldEvent* event = nullptr);
    bool setRotation(const qwk::Rotation3D& v, FieldEvent* event = nullptr);
    bool setString(const std::wstring& v, FieldEvent* event = nullptr);
    bool setStringList(const qwk::StringList& v, FieldEvent* event = nullptr);
    bool setVec2(const qwk::Point2D& v, FieldEvent* event = nullptr);
    bool setVec2List(const qwk::Point2DList& v, FieldEvent* event = nullptr);
    bool setVec3(const qwk::Point3D& v, FieldEvent* event = nullptr);
    bool setVec3List(const qwk::Point3DList& v, FieldEvent* event = nullptr);
    bool setVec2Coords(qwk::Point2D v);
    bool setVec3Coords(qwk::Point3D v);

    // Never for node-valued fields; a failure while sending is contained.
    bool assignFromValue(const qwk::GenValue* value, bool silent);
    bool assignValue(const qwk::GenValue& value, FieldEvent* event, bool silent);

    bool addNode(PNode* node, FieldEvent* event);
    bool removeNode(PNode* node, FieldEvent* event);
    bool removeNodeAt(int index, FieldEvent* event);
    bool clearNodes(FieldEvent* event);
    PNode* createNode(const std::wstring& typeName);
    PNode* appendNewNode(const std::wstring& typeName);

    // Listeners, the owner's change hook, then the routes (while the world
    // runs unpaused), depth first; a route back into the chain is deferred.
    void sendEvent(FieldEvent* event);
    // 1 for an "addChildren" input, 2 for "removeChildren", else 0 (any spelling).
    int childrenOp() const { return childrenOp_; }
    // Set once an event stack entry may refer to this field or its value.
    void markQueued() { queued_ = true; }

  private:
    // A send without listeners or routes: the change hook alone, no event.
    void sendUnreceived(PWorld* world);
    void deliver(FieldEvent& event);
    // The routes of a delivery, while the current world runs unpaused.
    void deliverToRoutes(FieldEvent& event);
    struct Links;
    // Made with the first route or listener.
    Links& links();

    // What every send reads comes first, the value (its small items held
    // inline) right after, so that a send touches as few cache lines as it can.
    // A scene holds a field for every field of every node, most of them never
    // listened to nor routed: the small facts share one word, and the
    // listeners and routes are made only for the fields that get them, both
    // at once behind one pointer.
    int16_t type_;
    uint8_t access_;
    uint8_t flag1_ = 0;
    uint8_t flag2_ = 0;
    bool queued_ = false;
    uint8_t childrenOp_ = 0;
    // Shared by every field of that name (internName).
    const std::wstring* name_;
    PNode* owner_;
    std::unique_ptr<Links> links_;
    FieldValue value_;
};

} // namespace vrml
