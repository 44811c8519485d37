// A naming and ownership scope of runtime nodes: root nodes, DEF names,
// routes, node definitions and IS links, chained to its parent scopes.
#pragma once

#include "docmodel/GenElem.h"
#include "runtime/NodeContainers.h"
#include "runtime/NodeDefMap.h"
#include "runtime/PRoute.h"
#include "x3dcatalog/G3dTypeIds.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace qwk {
class GenElem;
}

namespace vrml {

class FullPScope;
class IsLinks;
class OvrScene;
class PField;
class PFieldList;
class PNode;
class PNodeDef;
class PWorld;
class PRoute;
class RnScene;

// An element of type kScopeType named "PScope", so that the nodes made in it hear
// its destruction (event 7) as from any element they observe.
class PScope : public qwk::GenElem {
  public:
    static constexpr int kElemTypeId = kScopeType;

    PScope(PWorld* world, PScope* parent, const std::wstring& name, PFieldList* interfaceFields,
           bool ownList);
    PScope(const PScope&) = delete;
    PScope& operator=(const PScope&) = delete;
    ~PScope() override;

    const std::wstring& name() const { return name_; }
    PScope* parent() const { return parent_; }
    PNode* owner() const { return owner_; }
    void setOwner(PNode* node) { owner_ = node; }
    PWorld* world() const { return world_; }
    PField* rootField() const { return rootField_.get(); }
    NamedNodeMap& names() { return names_; }
    PRouteList& routes() { return routes_; }
    NodeDefMap& nodeDefs() { return defs_; }
    IsLinks* isLinks() const { return isLinks_.get(); }
    virtual FullPScope* asFullScope() { return nullptr; }

    PWorld* findWorld() const;
    bool eventsSuppressed() const;
    FullPScope* nearestFullScope();
    PNodeDef* findNodeDef(const std::wstring& typeName) const;
    PNode* firstRootNode() const;
    int rootUseCount(const PNode* node) const;

    PNode* createNodeByTypeName(const std::wstring& typeName, NodeCreator* creator);
    // Under its own guard, added as a root node.
    PNode* createNode(const std::wstring& typeName);
    void addRootNode(PNode* node);
    void registerRootNodes();
    void addNodeDef(PNodeDef* def);
    void removeNodeDef(const std::wstring& name);
    // Takes the definition out of the table but keeps it until the scope goes,
    // so nodes made from it keep a valid definition.
    void retireNodeDef(const std::wstring& name);
    // Empties IS links, routes, root nodes, DEF names and definitions.
    void clear() { emptyContent(); }

    // The element the scope was last built from, and the bridge that mirrors
    // that element's edits into it (released with the scope).
    qwk::GenElem* builtFrom = nullptr;
    OvrScene* bridge = nullptr;
    bool registerDefName(PNode* node, const std::wstring& name);
    PNode* findNamedNode(const std::wstring& name) const;
    void findNodesOfType(const std::wstring& typeName, PNodeList& out) const;

    // False for a null node or an invalid name.
    bool setNodeName(PNode* node, const std::wstring& name);

    bool addRoute(PNode* from, const std::wstring& fromField, PNode* to, const std::wstring& toField);
    void removeRoute(PNode* from, const std::wstring& fromField, PNode* to, const std::wstring& toField);
    void removeRoutesOf(PNode* node);
    void removeAllRoutes();
    void addIsLink(const std::wstring& interfaceName, PNode* bodyNode, const std::wstring& bodyField);

    void reportError(int id, const std::wstring& argument);
    void reportError2(int id, const std::wstring& argument1, const std::wstring& argument2);

    RnScene* renderScene();
    // Removes the remaining root entries one by one from the front.
    void clearRootNodes();
    void tearDown();

    // Every node made in this scope, so that emptying the scope can cut the
    // node-valued fields that would keep cycles alive. They are also the
    // scope's observers: kept in a list of their own rather than the
    // element's listener list, whose registration scans it.
    void noteMadeNode(PNode* node);
    void forgetMadeNode(PNode* node);

  protected:
    // Empties every node-valued field of the nodes made here, then the IS
    // links, routes, root nodes, names and definitions.
    void emptyContent();
    void cutNodeFields();

  private:
    // Removes the given routes of this scope's list, by their keys, from
    // their source fields' lists, as removeRoute would one by one; the keys,
    // for the scope's own list.
    std::unordered_set<std::wstring> removeFromSourceFields(const std::vector<const PRoute*>& mine);

    std::wstring name_;
    PScope* parent_;
    PNode* owner_ = nullptr;
    std::unique_ptr<PField> rootField_;
    NamedNodeMap names_;
    PRouteList routes_;
    NodeDefMap defs_;
    std::unique_ptr<IsLinks> isLinks_;
    PWorld* world_;
    RnScene* renderScene_ = nullptr;
    // Each node knows its place here, so that it leaves at once.
    std::vector<PNode*> madeNodes_;
    bool tornDown_ = false;
    std::vector<std::unique_ptr<PNodeDef>> retiredDefs_;
};

// A body scope for one prototype instance or Inline node.
PScope* createBodyScope(PWorld* world, PScope* parent, PNode* owner);

} // namespace vrml
