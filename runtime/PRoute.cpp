#include "runtime/PRoute.h"

#include "runtime/NodeEventDispatch.h"
#include "runtime/PNode.h"

#include <algorithm>
#include <iterator>

namespace vrml {

PRoute::PRoute(PNode* from, const std::wstring& fromField, PNode* to, const std::wstring& toField,
               PRouteList* owner)
    : fromNode(from), toNode(to), toField(to ? to->getField(toField) : nullptr), list(owner),
      fromFieldName(fromField), toFieldName(toField)
{
    if (fromNode)
        fromNode->noteRoute(this);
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
    route->listSlot = static_cast<int>(routes_.size());
    routes_.push_back(route);
    return route;
}

void PRouteList::removeRoute(const std::wstring& fromDef, const std::wstring& fromField,
                             const std::wstring& toDef, const std::wstring& toField)
{
    if (fromDef.empty() || toDef.empty())
        return;
    compact();
    std::vector<PRoute*> doomed;
    auto keep = std::remove_if(routes_.begin(), routes_.end(), [&](PRoute* r) {
        const std::wstring& rf = r->fromNode->defNameRef();
        const std::wstring& rt = r->toNode->defNameRef();
        const bool match =
            rf == fromDef && r->fromFieldName == fromField && rt == toDef && r->toFieldName == toField;
        if (!match && !rf.empty() && !rt.empty())
            return false;
        doomed.push_back(r);
        return true;
    });
    routes_.erase(keep, routes_.end());
    if (!doomed.empty())
        renumber();
    for (PRoute* r : doomed)
        delete r;
}

void PRouteList::erase(PRoute* route)
{
    if (!route)
        return;
    const int slot = route->listSlot;
    if (slot < 0 || slot >= static_cast<int>(routes_.size()) || routes_[static_cast<size_t>(slot)] != route)
        return;
    routes_[static_cast<size_t>(slot)] = nullptr;
    ++holes_;
    delete route;
}

void PRouteList::clear()
{
    std::vector<PRoute*> old;
    old.swap(routes_);
    holes_ = 0;
    for (PRoute* r : old)
        delete r;
}

void PRouteList::prefetch(int level) const
{
    if (level == 0) {
        __builtin_prefetch(routes_.data());
        return;
    }
    for (const PRoute* route : routes_) {
        if (!route)
            continue;
        if (level == 1) {
            __builtin_prefetch(route);
        } else if (level == 2) {
            __builtin_prefetch(route->toNode);
            __builtin_prefetch(reinterpret_cast<const char*>(route->toNode) + 64);
            __builtin_prefetch(route->toField);
            __builtin_prefetch(reinterpret_cast<const char*>(route->toField) + 64);
        } else {
            prefetchInputTarget(route->toNode, level - 3);
        }
    }
}

void PRouteList::closeHoles() const
{
    routes_.erase(std::remove(routes_.begin(), routes_.end(), nullptr), routes_.end());
    holes_ = 0;
    renumber();
}

void PRouteList::renumber() const
{
    for (size_t i = 0; i < routes_.size(); ++i)
        routes_[i]->listSlot = static_cast<int>(i);
}

} // namespace vrml
