// Runtime routes: one ROUTE with its destination field resolved once, and the
// route lists of scopes and fields. Each route is known to both end nodes.
#pragma once

#include <string>
#include <vector>

namespace vrml {

class PField;
class PNode;
class PRouteList;

class PRoute {
  public:
    PRoute(PNode* from, const std::wstring& fromField, PNode* to, const std::wstring& toField, PRouteList* list);
    PRoute(const PRoute&) = delete;
    PRoute& operator=(const PRoute&) = delete;
    // Leaves both end nodes' lists of touching routes.
    virtual ~PRoute();

    PNode* fromNode;
    std::wstring fromFieldName;
    PNode* toNode;
    std::wstring toFieldName;
    // Null when the destination has no such field.
    PField* toField;
    PRouteList* list;
};

class PRouteList {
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
    // Deletes that route object.
    void erase(PRoute* route);
    void clear();
    int count() const { return static_cast<int>(routes_.size()); }
    PRoute* at(int index) const { return routes_[static_cast<size_t>(index)]; }

  private:
    std::vector<PRoute*> routes_;
};

} // namespace vrml
