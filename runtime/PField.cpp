/*
 * Stores a field's typed value and sends accepted changes through the event cascade. The setters
 * and node edits change value_ first and then call sendEvent, which does nothing without an owner,
 * scope or world, or while the world suppresses events. A send marks the field as visited, then
 * calls the listeners, the owner's change hook and the routes, in that order. Route targets
 * receive the same event, so the cascade goes depth first, and a target already in the chain goes
 * to the event stack instead. Listeners and routes share one block that is created on first use.
 */
#include "runtime/PField.h"

#include "base/Points.h"
#include "base/QwkErrorHandler.h"
#include "base/WideText.h"
#include "docmodel/EventNames.h"
#include "docmodel/GenElem.h"
#include "runtime/BlockPool.h"
#include "runtime/EventMan.h"
#include "runtime/EventStack.h"
#include "runtime/FieldEvent.h"
#include "runtime/Locale.h"
#include "runtime/NodeContainers.h"
#include "runtime/PNode.h"
#include "runtime/PNodeDef.h"
#include "runtime/PRoute.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"
#include "runtime/SharedNames.h"

#include <algorithm>
#include <exception>
#include <type_traits>

namespace vrml {

void reportDeliveryFailure(PWorld* world, const std::exception& e)
{
    // Without a world, a locale or an error handler the message is dropped, so a catch block can
    // call this with whatever world it has.
    if (world && world->locale() && world->locale()->errorHandler())
        world->locale()->errorHandler()->addWarning(qwk::toWide(e.what()));
}

int childrenOpOf(const std::wstring& name)
{
    // A cheap test that spares most names the spelling analysis. It is case-sensitive: "children"
    // stops here with 0, while "set_addChildren" goes on and gives 1.
    if (name.find(L"Children") == std::wstring::npos)
        return 0;
    const std::wstring_view base = qwk::eventFieldName(name);
    return base == L"addChildren" ? 1 : base == L"removeChildren" ? 2 : 0;
}

// The name is interned because PFieldList compares field names by address. Type and access are
// narrowed to 16 and 8 bits and must fit.
PField::PField(int type, int access, const std::wstring& name, PNode* owner)
    : type_(static_cast<int16_t>(type)), access_(static_cast<uint8_t>(access)), name_(&internName(name)),
      owner_(owner), value_(type, this)
{
    // An owner without a definition, or a definition that does not list the name, leaves both
    // flags at 0.
    if (owner && owner->def())
        if (const PFieldDef* def = owner->def()->fieldDefs().find(name))
            setChangeFlags(def->flag1 != 0, def->flag2 != 0);
    childrenOp_ = static_cast<uint8_t>(childrenOpOf(name));
}

// Interning and the children test were done once for the definition, so filling a node's table
// repeats neither. The field keeps only a pointer to the shared name, which must outlive it.
PField::PField(const PFieldDef& def, PNode* owner)
    : type_(static_cast<int16_t>(def.type)), access_(static_cast<uint8_t>(def.access)),
      flag1_(def.flag1 != 0 ? 1 : 0), flag2_(def.flag2 != 0 ? 1 : 0),
      childrenOp_(static_cast<uint8_t>(def.childrenOp)), name_(def.sharedName), owner_(owner),
      value_(def.type, this)
{
}

namespace {
using FieldPool = BlockPool<sizeof(PField), alignof(PField)>;
} // namespace

void* PField::operator new(std::size_t size)
{
    // A class derived from PField, larger than it, takes the general allocator.
    return size == sizeof(PField) ? FieldPool::take() : ::operator new(size);
}

void PField::operator delete(void* p, std::size_t size) noexcept
{
    // Must be the same test as in operator new, so that a block goes back to the allocator it came
    // from.
    if (size == sizeof(PField))
        FieldPool::give(p);
    else
        ::operator delete(p);
}

// The routes first: a send reads their count and first target together.
struct PField::Links {
    PRouteList routes;
    // Not owned: the field calls these pointers but never deletes them, so a listener must be
    // removed before it dies.
    std::vector<FieldEventListener*> listeners;
};

PField::Links& PField::links()
{
    // Queries such as listenerCount and routeCount test links_ themselves, so that asking a
    // question does not allocate.
    if (!links_)
        links_ = std::make_unique<Links>();
    return *links_;
}

int PField::listenerCount() const
{
    return links_ ? static_cast<int>(links_->listeners.size()) : 0;
}

PField::~PField()
{
    // Event stack entries may point at this field or its value, so they go before either is torn
    // down. Fields never queued skip the search.
    if (queued_)
        EventStack::purgeField(this);
    if (type_ == qwk::kTypeMFNode)
        clearNodes(nullptr);
    else if (type_ == qwk::kTypeSFNode)
        value_.setSFNode(nullptr, true);
    // This follows clearNodes, which may still send to listeners and routes, and comes before
    // value_ is destroyed; member order alone would destroy value_ first.
    links_.reset();
}

void PField::setChangeFlags(bool flag1, bool flag2)
{
    // Either flag makes a send mark the world as changed, and the owner's change hook receives
    // both, flag2 first.
    flag1_ = flag1 ? 1 : 0;
    flag2_ = flag2 ? 1 : 0;
}

void PField::addListener(FieldEventListener* listener)
{
    if (!listener)
        return;
    // A listener is held once however often it is added, so a single removeListener undoes it.
    std::vector<FieldEventListener*>& listeners = links().listeners;
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void PField::removeListener(FieldEventListener* listener)
{
    if (links_)
        std::erase(links_->listeners, listener);
}

PRouteList& PField::routes()
{
    // Creates the shared block even if no route is then added; use routeCount to ask whether there
    // are routes.
    return links().routes;
}

int PField::routeCount() const
{
    return links_ ? links_->routes.count() : 0;
}

void PField::prefetchRoutes(int level) const
{
    if (!links_)
        return;
    // Level 1 becomes level 0 of the route list, whose own memory this branch has asked for.
    if (level == 0)
        __builtin_prefetch(&links_->routes);
    else
        links_->routes.prefetch(level - 1);
}

namespace {

// A typed setter of a field: the value's setter, then the event when the
// value took it.
template <class Arg>
bool setAndSend(PField& field, bool (qwk::GenValue::*set)(Arg), std::type_identity_t<Arg> v,
                FieldEvent* event)
{
    if (!(field.value().*set)(v))
        return false;
    field.sendEvent(event);
    // True means the value was taken, not that anything received the event.
    return true;
}

} // namespace

// clang-format off
bool PField::setBool(bool v, FieldEvent* event) { return setAndSend(*this, &qwk::GenValue::setBool, v, event); }
bool PField::setColor(const qwk::Color3F& v, FieldEvent* event) { return setAndSend(*this, &qwk::GenValue::setColor, v, event); }
bool PField::setColorList(const qwk::Color3FList& v, FieldEvent* event) { return setAndSend(*this, &qwk::GenValue::setColor3FList, v, event); }
bool PField::setDouble(double v, FieldEvent* event) { return setAndSend(*this, &qwk::GenValue::setDouble, v, event); }
bool PField::setDoubleList(const qwk::DoubleList& v, FieldEvent* event) { return setAndSend(*this, &qwk::GenValue::setDoubleList, v, event); }
bool PField::setImage(qwk::ImageHandle* v, FieldEvent* event) { return setAndSend(*this, &qwk::GenValue::setImage, v, event); }
bool PField::setInt(int32_t v, FieldEvent* event) { return setAndSend(*this, &qwk::GenValue::setInt, v, event); }
bool PField::setIntList(const qwk::LongList& v, FieldEvent* event) { return setAndSend(*this, &qwk::GenValue::setLongList, v, event); }
bool PField::setRotation(const qwk::Rotation3D& v, FieldEvent* event) { return setAndSend(*this, &qwk::GenValue::setRotation, v, event); }
bool PField::setString(const std::wstring& v, FieldEvent* event) { return setAndSend(*this, &qwk::GenValue::setString, v, event); }
bool PField::setStringList(const qwk::StringList& v, FieldEvent* event) { return setAndSend(*this, &qwk::GenValue::setStringList, v, event); }
bool PField::setVec2(const qwk::Point2D& v, FieldEvent* event) { return setAndSend(*this, &qwk::GenValue::setPoint2D, v, event); }
bool PField::setVec2List(const qwk::Point2DList& v, FieldEvent* event) { return setAndSend(*this, &qwk::GenValue::setPoint2DList, v, event); }
bool PField::setVec3(const qwk::Point3D& v, FieldEvent* event) { return setAndSend(*this, &qwk::GenValue::setPoint3D, v, event); }
bool PField::setVec3List(const qwk::Point3DList& v, FieldEvent* event) { return setAndSend(*this, &qwk::GenValue::setPoint3DList, v, event); }
// clang-format on

bool PField::setVec2Coords(qwk::Point2D v)
{
    return setVec2(v, nullptr);
}

bool PField::setVec3Coords(qwk::Point3D v)
{
    return setVec3(v, nullptr);
}

bool PField::assignFromValue(const qwk::GenValue* value, bool silent)
{
    // Types must match exactly, nothing is converted. Node fields change through the node methods
    // below.
    if (!value || value->type() != type_ || type_ == qwk::kTypeSFNode || type_ == qwk::kTypeMFNode)
        return false;
    // The document's lists are read, not copied, until one side changes them.
    value_.qwk::GenValue::shareFrom(*value);
    // There is no comparison with the old value: a matching assignment sends even when it stores
    // an equal one.
    if (!silent) {
        FieldEvent event(this);
        sendEvent(&event);
    }
    return true;
}

bool PField::assignValue(const qwk::GenValue& value, FieldEvent* event, bool silent)
{
    const bool changed = value_.assign(value);
    // Unlike assignFromValue, this sends only when the value reports a change, and it can continue
    // the caller's cascade.
    if (changed && !silent)
        sendEvent(event);
    return changed;
}

bool PField::addNode(PNode* node, FieldEvent* event)
{
    if (!value_.canAdd(node))
        return false;
    value_.appendNode(node);
    // Attached before the send, so that receivers find the node both listed and attached.
    value_.attachChild(node);
    sendEvent(event);
    return true;
}

bool PField::removeNode(PNode* node, FieldEvent* event)
{
    const PNodeList* list = value_.mfNode();
    if (!list || !node || !value_.holds(node))
        return false;
    // Drops every occurrence: removing a from [a, b, a] leaves [b].
    PNodeList copy;
    for (PNode* n : list->items())
        if (n != node)
            copy.add(n);
    value_.setMFNode(&copy);
    sendEvent(event);
    return true;
}

bool PField::removeNodeAt(int index, FieldEvent* event)
{
    const PNodeList* list = value_.mfNode();
    if (!list)
        return false;
    // Removes by position, so equal entries elsewhere stay: index 1 of [a, b, a] leaves [a, a].
    PNodeList copy;
    for (int i = 0; i < list->count(); ++i)
        if (i != index)
            copy.add(list->at(i));
    value_.setMFNode(&copy);
    sendEvent(event);
    return true;
}

bool PField::clearNodes(FieldEvent* event)
{
    // An SFNode field is emptied too; one already empty sends nothing.
    if (type_ == qwk::kTypeSFNode) {
        if (value_.setSFNode(nullptr, false))
            sendEvent(event);
        // True even when the field was already empty, whereas the list case below answers whether
        // the list changed.
        return true;
    }
    PNodeList empty;
    const bool changed = value_.setMFNode(&empty);
    if (changed)
        sendEvent(event);
    return changed;
}

PNode* PField::createNode(const std::wstring& typeName)
{
    if (!owner_ || !owner_->scope())
        return nullptr;
    // Declared before the node is made, so that each early return below leaves an untaken node to
    // the guard.
    NodeCreator guard;
    PNode* node = owner_->scope()->createNodeByTypeName(typeName, &guard);
    if (!node)
        return nullptr;
    // Only the field's reference keeps the node past the guard: a field that
    // did not take it gives null, never the node the guard is about to delete.
    if (!value_.setSFNode(node, false))
        return nullptr;
    sendEvent(nullptr);
    return node;
}

PNode* PField::appendNewNode(const std::wstring& typeName)
{
    if (!owner_ || !owner_->scope())
        return nullptr;
    NodeCreator guard;
    PNode* node = owner_->scope()->createNodeByTypeName(typeName, &guard);
    if (!node)
        return nullptr;
    // A node the list refuses stays with the guard, so the caller gets null instead of a pointer
    // about to dangle.
    return addNode(node, nullptr) ? node : nullptr;
}

void PField::sendEvent(FieldEvent* event)
{
    if (!owner_)
        return;
    PScope* scope = owner_->scope();
    PWorld* world = scope ? scope->findWorld() : nullptr;
    if (!world || world->eventsSuppressed)
        return;
    if (!event) {
        // Only listeners and routes receive the cascade's event; the owner's
        // change hook does not. A send nobody receives skips building it.
        if (listenerCount() == 0 && routeCount() == 0) {
            sendUnreceived(world);
            return;
        }
        // A send outside a cascade starts its own, on the stack; only this
        // path builds one, so the sends inside a cascade pay nothing for it.
        FieldEvent own(this);
        sendEvent(&own);
        return;
    }
    // A setter given the event of a cascade already passing through this field stores its value
    // but sends no further, which ends loops.
    if (event->isVisited(owner_, this))
        return;
    try {
        // Set before delivery, so the world counts as changed even if a receiver throws.
        if (flag1_ || flag2_)
            world->changed = true;
        // Marks cover the current chain, not the whole cascade. If A routes to B and C and both
        // lead to D, D's mark from B's branch is gone when C's starts, so D is reached twice.
        event->pushVisited(owner_, this);
        deliver(*event);
        event->popVisited();
    } catch (const std::exception& e) {
        // Caught at the sending field, so fields further up the chain go on to their next receiver
        // and the value stays stored.
        reportDeliveryFailure(world, e);
    }
}

void PField::sendUnreceived(PWorld* world)
{
    try {
        if (flag1_ || flag2_)
            world->changed = true;
        // A listener added by the hook waits for the next send, as in deliver, where listeners run
        // before the hook.
        owner_->fieldChanged(this, *name_, flag2_ != 0, flag1_ != 0);
        // The change hook may have routed this field: those routes are
        // followed in this send, as deliver follows them.
        if (routeCount() > 0) {
            FieldEvent own(this);
            // The mark makes a route leading back here go to the event stack instead of
            // re-entering this field.
            own.pushVisited(owner_, this);
            deliverToRoutes(own);
            own.popVisited();
        }
    } catch (const std::exception& e) {
        reportDeliveryFailure(world, e);
    }
}

void PField::deliver(FieldEvent& event)
{
    // A listener may leave the list while it is called: the count is read again.
    const int count = listenerCount();
    // The count taken at the start also leaves listeners added during the loop for the next send.
    for (int i = 0; i < count && i < listenerCount(); ++i)
        links_->listeners[static_cast<size_t>(i)]->fieldChanged(event);
    owner_->fieldChanged(this, *name_, flag2_ != 0, flag1_ != 0);
    deliverToRoutes(event);
}

void PField::deliverToRoutes(FieldEvent& event)
{
    PNode* owner = owner_;
    if (!links_ || !owner->scope())
        return;
    PWorld* world = owner->scope()->findWorld();
    Locale* locale = world ? world->locale() : nullptr;
    // The locale's current world decides whether routes run, and it need not be this field's
    // world. Listeners and the hook have already been called by now, even when it is stopped or
    // paused.
    PWorld* current = locale ? locale->currentWorld() : nullptr;
    if (!current || !current->running || current->paused)
        return;
    const PRouteList& routes = links_->routes;
    const int routeCount = routes.count();
    for (int i = 0; i < routeCount && i < routes.count(); ++i) {
        // A copy, so that changes to the route list during delivery do not alter the target in
        // use.
        const PRouteList::Target to = routes.targetAt(i);
        if (!to.field)
            continue;
        // With A routed to B and B back to A, A is still marked while B delivers, so the value for
        // A is pushed on the stack instead of recursing without end. Without an event manager it
        // is dropped.
        if (event.isVisited(to.node, to.field)) {
            if (world->eventMan())
                world->eventMan()->eventStack().push(to.field, &value_);
        } else {
            to.node->receiveFieldEvent(to.field, value_, &event);
        }
    }
}

} // namespace vrml
