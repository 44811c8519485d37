#include "runtime/PRoute.h"

#include "runtime/PNode.h"

#include <algorithm>
#include <iterator>

namespace vrml {

PRoute::PRoute(PNode* from, const std::wstring& fromField, PNode* to, const std::wstring& toField,
               PRouteList* owner)
    : fromNode(from), fromFieldName(fromField), toNode(to), toFieldName(toField),
      toField(to ? to->getField(toField) : nullptr), list(owner)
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

PRoute* PRouteList::addRoute(PNode* from, const std::wstring& fromField, PNode* to, const std::wstring& toField)
{
    auto* route = new PRoute(from, fromField, to, toField, this);
    routes_.push_back(route);
    return route;
}

void PRouteList::removeRoute(const std::wstring& fromDef, const std::wstring& fromField, const std::wstring& toDef,
                             const std::wstring& toField)
{
    if (fromDef.empty() || toDef.empty())
        return;
    std::vector<PRoute*> doomed;
    auto keep = std::remove_if(routes_.begin(), routes_.end(), [&](PRoute* r) {
        const std::wstring& rf = r->fromNode->defNameRef();
        const std::wstring& rt = r->toNode->defNameRef();
        const bool match = rf == fromDef && r->fromFieldName == fromField && rt == toDef && r->toFieldName == toField;
        if (!match && !rf.empty() && !rt.empty())
            return false;
        doomed.push_back(r);
        return true;
    });
    routes_.erase(keep, routes_.end());
    for (PRoute* r : doomed)
        delete r;
}

void PRouteList::erase(PRoute* route)
{
    // From the back: the routes dropped together are usually the newest.
    auto it = std::find(routes_.rbegin(), routes_.rend(), route);
    if (it == routes_.rend())
        return;
    routes_.erase(std::next(it).base());
    delete route;
}

void PRouteList::clear()
{
    std::vector<PRoute*> old;
    old.swap(routes_);
    for (PRoute* r : old)
        delete r;
}

} // namespace vrml
