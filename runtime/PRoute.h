// Runtime routes: one ROUTE with its destination field resolved once, and the
// route lists of scopes and fields. Each route is known to both end nodes.
#pragma once

#include "runtime/InlineVector.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace vrml {

class PField;
class PNode;
class PRouteList;

// A route's ends by DEF names and field names, as one text: what removeRoute
// matches.
std::wstring routeKey(const std::wstring& fromDef, const std::wstring& fromField, const std::wstring& toDef,
                      const std::wstring& toField);

class PRoute {
  public:
    PRoute(PNode* from, const std::wstring& fromField, PNode* to, const std::wstring& toField,
           PRouteList* list);
    PRoute(const PRoute&) = delete;
    PRoute& operator=(const PRoute&) = delete;
    // Leaves both end nodes' lists of touching routes.
    virtual ~PRoute();

    // What a delivery reads sits together in the route's first cache line.
    PNode* fromNode;
    PNode* toNode;
    // Null when the destination has no such field.
    PField* toField;
    PRouteList* list;
    // Where the route sits in its list and in its end nodes' lists of
    // touching routes, so that each removal finds it at once.
    int listSlot = -1;
    int fromSlot = -1;
    int toSlot = -1;
    std::wstring fromFieldName;
    std::wstring toFieldName;
};

// Line-aligned, so that what a delivery reads (the count, the first
// route's destination) sits in one cache line.
class alignas(64) PRouteList {
  public:
    PRouteList() = default;
    PRouteList(const PRouteList&) = delete;
    PRouteList& operator=(const PRouteList&) = delete;
    virtual ~PRouteList();

    PRoute* addRoute(PNode* from, const std::wstring& fromField, PNode* to, const std::wstring& toField);
    // By DEF names (none when either is empty); routes whose end nodes lost
    // their names go too.
    void removeRoute(const std::wstring& fromDef, const std::wstring& fromField, const std::wstring& toDef,
                     const std::wstring& toField);
    // As removeRoute for many routes at once, in one pass over the list:
    // each route whose key (routeKey) is in keys goes, and so do routes
    // whose end nodes lost their names.
    void removeRoutes(const std::unordered_set<std::wstring>& keys);
    // Deletes that route object.
    void erase(PRoute* route);
    void clear();
    int count() const
    {
        compact();
        return static_cast<int>(slots_.size());
    }
    PRoute* at(int index) const
    {
        compact();
        return slots_[static_cast<size_t>(index)].route;
    }
    // The destination of the route at that index (the route's own toNode
    // and toField), read from the list without reading the route object.
    struct Target {
        PNode* node;
        PField* field;
    };
    Target targetAt(int index) const
    {
        compact();
        const Slot& slot = slots_[static_cast<size_t>(index)];
        return {slot.toNode, slot.toField};
    }

    // A hint for loops over many fields: asks memory for one level of what
    // a delivery reads (0 the stored entries, 1 the destination nodes and
    // fields, then what the destination reads). Nothing is changed, holes stay.
    void prefetch(int level) const;

  private:
    // Erased routes leave holes, closed at the next read: dropping many
    // routes one by one (a node or a scope going) stays linear.
    void compact() const
    {
        if (holes_ > 0)
            closeHoles();
    }
    void closeHoles() const;
    void renumber() const;
    // Deletes, in one pass, every route doomed(route) picks and every route
    // whose end nodes lost their names.
    template <class Doomed> void removeWhere(Doomed doomed);

    // A route with copies of its destination ends, which never change
    // once the route is made; a hole has none of the three.
    struct Slot {
        PRoute* route;
        PNode* toNode;
        PField* toField;
    };
    mutable int holes_ = 0;
    // Most fields send along one route: it is held in the list itself.
    mutable InlineVector<Slot, 1> slots_;
};

} // namespace vrml
