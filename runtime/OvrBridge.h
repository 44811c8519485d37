// The document bridge: listeners that carry edits of the scene document into
// the runtime world built from it, one per scope element and one per node element.
#pragma once

#include "docmodel/GenElemListener.h"

#include <array>
#include <string>
#include <unordered_map>

namespace qwk {
class GenElem;
class GenEvent;
} // namespace qwk

namespace vrml {

class PNode;
class PScope;

class OvrScene : public qwk::GenElemListener {
  public:
    // Listens to the element and becomes the scope's bridge.
    OvrScene(qwk::GenElem* scopeElem, PScope* scope);
    void handleElemEvent(const qwk::GenEvent& event) override;
    std::wstring listenerName() const override { return L"OvrScene"; }
    ~OvrScene() override;

    // Stops listening, unlinks the scope and deletes the bridge.
    void release();
    qwk::GenElem* element() const { return element_; }
    PScope* scope() const { return scope_; }
    // Listens to a ROUTE element, noting the route it added when it did.
    void listenToRoute(qwk::GenElem* route, bool added);
    // Every ROUTE element whose nodes the scope's names now find has its
    // runtime route: a node put back (undo of a deletion) gets its routes
    // again, and removing one of two equal ROUTE elements leaves one route.
    // Routes are only added here: a rename changes a node's DEF before the
    // ROUTE elements that name it.
    void followRoutes();
    // The routes this bridge added keep finding a renamed node: removing
    // their ROUTE element (whose names the rename also changes, before or
    // after the node, as undo replays it) removes them.
    void nodeRenamed(const std::wstring& oldName, const std::wstring& newName);

  private:
    using RouteEnds = std::array<std::wstring, 4>;

    void routeEdited(qwk::GenElem* route);
    void removeRouteOf(qwk::GenElem* route);
    void childInserted(qwk::GenElem* child);
    void childRemoved(qwk::GenElem* child);
    void childrenSwapped(qwk::GenElem* otherParent);
    void externUrlChanged(qwk::GenElem* declaration);
    void markChanged();

    qwk::GenElem* element_;
    PScope* scope_;
    // The runtime route each ROUTE element added, by the names it had then:
    // an attribute edit leaves that route alone, and removing the element
    // removes that route. A ROUTE the document inserts before its attributes
    // are set gets its route once they describe one.
    std::unordered_map<qwk::GenElem*, RouteEnds> routed_;
};

class OvrNode : public qwk::GenElemListener {
  public:
    // Listens to the element (and to an instance's fieldValues or a Script's
    // fields) and enters itself in the node's bridge list.
    OvrNode(qwk::GenElem* nodeElem, PNode* node);
    void handleElemEvent(const qwk::GenEvent& event) override;
    std::wstring listenerName() const override { return L"OvrNode"; }
    ~OvrNode() override;

    // Stops listening, unlinks from the node and deletes the bridge.
    void release();
    qwk::GenElem* element() const { return element_; }
    PNode* node() const { return node_; }

  private:
    void valueChanged(qwk::GenElem* element, const std::wstring& attrName);
    void childInserted(qwk::GenElem* element, qwk::GenElem* child);
    void childRemoved(qwk::GenElem* child);
    void childrenSwapped(qwk::GenElem* element, qwk::GenElem* otherParent);
    void elementDestroyed(qwk::GenElem* element);
    void childrenCleared(qwk::GenElem* element);
    void unlinkNode();

    qwk::GenElem* element_;
    PNode* node_;
};

} // namespace vrml
