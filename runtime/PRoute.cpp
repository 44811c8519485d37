/*
 * Makes and deletes routes while keeping three records in step: a list's slots, the slot number in
 * each route, and the lists of touching routes held by the end nodes. Building a PRoute enters it
 * with its end nodes and deleting it takes it out, so the list code looks after slots_ alone.
 * Single erasures leave holes that the next count, at or targetAt closes, while removals by name
 * go through removeWhere in one pass.
 */
#include "runtime/PRoute.h"

#include "runtime/NodeEventDispatch.h"
#include "runtime/PNode.h"

#include <algorithm>
#include <iterator>

namespace vrml {

// In the initializer the parameter toField, a name, hides the member toField, so getField gets the
// text and the member gets the field found.
PRoute::PRoute(PNode* from, const std::wstring& fromField, PNode* to, const std::wstring& toField,
               PRouteList* owner)
    : fromNode(from), toNode(to), toField(to ? to->getField(toField) : nullptr), list(owner),
      fromFieldName(fromField), toFieldName(toField)
{
    if (fromNode)
        fromNode->noteRoute(this);
    // A route from a node to itself is entered once; the destructor applies the same test, so
    // entering and leaving stay paired.
    if (toNode && toNode != fromNode)
        toNode->noteRoute(this);
}

PRoute::~PRoute()
{
    if (fromNode)
        fromNode->forgetRoute(this);
    if (toNode && toNode != fromNode)
        toNode->forgetRoute(this);
}

PRouteList::~PRouteList()
{
    clear();
}

PRoute* PRouteList::addRoute(PNode* from, const std::wstring& fromField, PNode* to,
                             const std::wstring& toField)
{
    auto* route = new PRoute(from, fromField, to, toField, this);
    route->listSlot = static_cast<int>(slots_.size());
    slots_.push_back({route, route->toNode, route->toField});
    return route;
}

std::wstring routeKey(const std::wstring& fromDef, const std::wstring& fromField, const std::wstring& toDef,
                      const std::wstring& toField)
{
    // A line feed is in no DEF name or field name, so no two routes share a key.
    std::wstring key;
    key.reserve(fromDef.size() + fromField.size() + toDef.size() + toField.size() + 3);
    key.append(fromDef).append(1, L'\n').append(fromField).append(1, L'\n');
    key.append(toDef).append(1, L'\n').append(toField);
    return key;
}

template <class Doomed> void PRouteList::removeWhere(Doomed doomed)
{
    // Holes go first, because the test below reads through each slot's route and a hole has none.
    compact();
    std::vector<PRoute*> gone;
    auto keep = std::remove_if(slots_.begin(), slots_.end(), [&](const Slot& slot) {
        PRoute* r = slot.route;
        const std::wstring& rf = r->fromNode->defNameRef();
        const std::wstring& rt = r->toNode->defNameRef();
        if (!rf.empty() && !rt.empty() && !doomed(*r, rf, rt))
            return false;
        gone.push_back(r);
        return true;
    });
    slots_.truncate(static_cast<size_t>(keep - slots_.begin()));
    if (!gone.empty())
        renumber();
    // Deleted last: each destructor calls into the end nodes, and by then the list is already
    // shortened and renumbered.
    for (PRoute* r : gone)
        delete r;
}

void PRouteList::removeRoute(const std::wstring& fromDef, const std::wstring& fromField,
                             const std::wstring& toDef, const std::wstring& toField)
{
    if (fromDef.empty() || toDef.empty())
        return;
    removeWhere([&](const PRoute& r, const std::wstring& rf, const std::wstring& rt) {
        return rf == fromDef && r.fromFieldName == fromField && rt == toDef && r.toFieldName == toField;
    });
}

void PRouteList::removeRoutes(const std::unordered_set<std::wstring>& keys)
{
    // With no keys the pass is skipped, so routes with unnamed ends stay too.
    if (keys.empty())
        return;
    removeWhere([&](const PRoute& r, const std::wstring& rf, const std::wstring& rt) {
        return keys.count(routeKey(rf, r.fromFieldName, rt, r.toFieldName)) > 0;
    });
}

void PRouteList::erase(PRoute* route)
{
    if (!route)
        return;
    const int slot = route->listSlot;
    if (slot < 0 || slot >= static_cast<int>(slots_.size()) ||
        slots_[static_cast<size_t>(slot)].route != route)
        return;
    // The other routes keep their slot numbers: erasing slot 1 of three leaves the last at 2, and
    // closeHoles later makes it 1.
    slots_[static_cast<size_t>(slot)] = Slot{nullptr, nullptr, nullptr};
    ++holes_;
    delete route;
}

void PRouteList::clear()
{
    std::vector<PRoute*> old;
    old.reserve(slots_.size());
    for (const Slot& slot : slots_)
        if (slot.route)
            old.push_back(slot.route);
    // Emptied before the deletes, so an erase reached from a destructor finds its slot out of
    // range and returns.
    slots_.truncate(0);
    holes_ = 0;
    for (PRoute* r : old)
        delete r;
}

void PRouteList::prefetch(int level) const
{
    if (level == 0) {
        __builtin_prefetch(slots_.data());
        return;
    }
    for (const Slot& slot : slots_) {
        if (!slot.route)
            continue;
        if (level == 1) {
            __builtin_prefetch(slot.toNode);
            __builtin_prefetch(reinterpret_cast<const char*>(slot.toNode) + 64);
            __builtin_prefetch(slot.toField);
            __builtin_prefetch(reinterpret_cast<const char*>(slot.toField) + 64);
        } else {
            prefetchInputTarget(slot.toNode, level - 2);
        }
    }
}

void PRouteList::closeHoles() const
{
    auto keep = std::remove_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return !slot.route; });
    slots_.truncate(static_cast<size_t>(keep - slots_.begin()));
    holes_ = 0;
    renumber();
}

void PRouteList::renumber() const
{
    // Needs a list without holes, since the number is written through each slot's route.
    for (size_t i = 0; i < slots_.size(); ++i)
        slots_[i].route->listSlot = static_cast<int>(i);
}

} // namespace vrml
