/*
 * Keeps a running node graph in step with its document by listening to element events. One kind of
 * bridge stands for a scope element and looks after root nodes, routes and prototype declarations;
 * the other stands for a node element and looks after its attributes and child nodes. Node bridges
 * reach the scope's bridge through the scope, to have routes looked at again after nodes come, go
 * or change their name. Both kinds delete themselves in release, so nothing may touch a bridge
 * after that call.
 */
#include "runtime/OvrBridge.h"

#include "docmodel/GenElem.h"
#include "docmodel/GenEvent.h"
#include "docmodel/GenValue.h"
#include "runtime/BridgeFieldSync.h"
#include "runtime/FullPScope.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PNodeDef.h"
#include "runtime/PRoute.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"
#include "runtime/WorldBuild.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

#include <map>
#include <tuple>
#include <vector>

namespace vrml {

namespace {

constexpr int kSFNode = 15;
constexpr int kMFNode = 16;

bool isFieldHolder(const qwk::GenElem* element)
{
    return element && (element->getName() == L"fieldValue" || element->getName() == L"field");
}

void markWorldChanged(PScope* scope)
{
    if (PWorld* world = scope ? scope->findWorld() : nullptr)
        world->changed = true;
}

void followScopeRoutes(PScope* scope)
{
    if (scope && scope->bridge)
        scope->bridge->followRoutes();
}

// Whether another bridge of the node stands for it among the node children
// of the holder (in the named field; any field of a scope element).
bool heldElsewhere(const PNode* node, const qwk::GenElem* holder, const std::wstring& fieldName)
{
    // The bridge of the leaving element must be unlinked from the node before this is asked, or it
    // could be taken for another holder. Both callers of dropFromField do so.
    for (const OvrNode* bridge : node->bridges()) {
        const qwk::GenElem* element = bridge->element();
        if (element && element->parent() == holder &&
            (G3dBase::isScope(holder) || G3dBase::containerField(element) == fieldName))
            return true;
    }
    return false;
}

// The node's entries leave the field, unless another element of the same
// document field still names it: then the field follows the document.
bool dropFromField(PField* field, PNode* node, const G3dField& docField, const qwk::GenElem* leaving)
{
    const qwk::GenElem* holder = docField.holder();
    if (holder && heldElsewhere(node, holder, G3dBase::containerField(leaving)))
        return followNodeField(field, docField, leaving);
    // The field is cleared only while it still holds this node. If it has been given another one
    // meanwhile, that one stays and the result is false, so no event is sent.
    if (field->type() == qwk::kTypeSFNode)
        return field->value().sfNode() == node && field->value().setSFNode(nullptr, false);
    if (!field->value().holds(node))
        return false;
    // The other nodes are copied in their order, which drops each occurrence of the node: A, B, A
    // without A becomes B.
    PNodeList rest;
    for (PNode* n : field->value().mfNode()->items())
        if (n != node)
            rest.add(n);
    return field->value().setMFNode(&rest);
}

} // namespace

// ---------------------------------------------------------------- scope bridge

OvrScene::OvrScene(qwk::GenElem* scopeElem, PScope* scope) : element_(scopeElem), scope_(scope)
{
    if (element_)
        attach(element_);
    // Node bridges find this bridge here when they ask for routes to be followed or report a new
    // name.
    if (scope_)
        scope_->bridge = this;
}

OvrScene::~OvrScene()
{
    detachAll();
    element_ = nullptr;
    scope_ = nullptr;
}

void OvrScene::release()
{
    detachAll();
    // The scope may have been given another bridge since, whose pointer must stay.
    if (scope_ && scope_->bridge == this)
        scope_->bridge = nullptr;
    scope_ = nullptr;
    element_ = nullptr;
    delete this;
}

void OvrScene::markChanged()
{
    markWorldChanged(scope_);
}

void OvrScene::handleElemEvent(const qwk::GenEvent& event)
{
    qwk::GenElem* element = event.element;
    switch (event.kind) {
    case qwk::GenEvent::kValueChanged:
        if (element && scope_ && element->getName() == L"ExternProtoDeclare" && event.attrName == L"url")
            externUrlChanged(element);
        if (element && scope_ && element->getName() == L"ROUTE")
            routeEdited(element);
        markChanged();
        break;
    case qwk::GenEvent::kChildrenSwapped:
        if (element == element_)
            childrenSwapped(event.other);
        markChanged();
        break;
    case qwk::GenEvent::kChildInserted:
        if (element == element_)
            childInserted(event.other);
        break;
    case qwk::GenEvent::kChildRemoved:
        if (element == element_)
            childRemoved(event.other);
        break;
    case qwk::GenEvent::kReleased:
        if (element == element_) {
            // This deletes the bridge, so the function must return without touching a member.
            release();
            return;
        }
        // Routes are recorded by element pointer. A dead element's entry must go, or a later
        // element at the same address would pass for a route already added.
        routed_.erase(element);
        detach(element);
        break;
    case qwk::GenEvent::kChildrenCleared:
        if (element == element_ && element && element->getName() == L"Scene" && scope_) {
            if (FullPScope* full = scope_->asFullScope())
                full->clearContent();
            else
                scope_->clear();
        }
        break;
    default:
        break;
    }
}

void OvrScene::externUrlChanged(qwk::GenElem* declaration)
{
    const std::wstring name = declaration->getAttrString(L"name");
    // The old definition is retired before the load is tried, so a url that yields no declaration
    // does not bring it back.
    if (scope_->nodeDefs().find(name))
        scope_->retireNodeDef(name);
    if (qwk::GenElem* loaded = G3dBase::loadExternProtoDecl(declaration)) {
        attach(loaded);
        addProtoNodeDef(loaded, scope_, true);
    }
}

void OvrScene::childInserted(qwk::GenElem* child)
{
    if (!child || !scope_)
        return;
    const std::wstring tag = child->getName();
    if (tag == L"ROUTE") {
        // The route is tried first and listened to in either case: one that could not be added yet
        // may be completed by later edits, which arrive in routeEdited.
        listenToRoute(child, addRouteFromElement(child, scope_));
    } else if (G3dBase::isNodeChild(child)) {
        buildRootNode(true, child, scope_, true);
        // Undo puts a root back in its old place, not at the end.
        if (!isLastNodeOfField(child) && followNodeField(scope_->rootField(), G3dField(element_), nullptr))
            scope_->rootField()->sendEvent(nullptr);
        // A ROUTE may stand in the document before the node it names. Such routes can be added now
        // that the node exists.
        followRoutes();
    } else if (tag == L"ExternProtoDeclare") {
        attach(child);
        if (qwk::GenElem* loaded = G3dBase::loadExternProtoDecl(child)) {
            addProtoNodeDef(loaded, scope_, true);
            attach(loaded);
        }
    } else if (tag == L"ProtoDeclare") {
        addProtoNodeDef(child, scope_, false);
        attach(child);
    }
}

void OvrScene::listenToRoute(qwk::GenElem* route, bool added)
{
    attach(route);
    // The four ends are recorded as they were when the route was added. removeRouteOf goes by this
    // record and not by the attributes, which may have been edited since.
    if (added)
        routed_[route] = {G3dBase::fromNode(route), G3dBase::fromField(route), G3dBase::toNode(route),
                          G3dBase::toField(route)};
}

void OvrScene::childrenSwapped(qwk::GenElem* otherParent)
{
    // The root list follows the new order. An exchange with another parent
    // is a DEF and a USE of one node trading places, together with their
    // containerFields: a forward exchange trades those after the places, its
    // undo before. Until both are traded, a field only gains what it lacks.
    const bool exchange = otherParent && otherParent != element_;
    // The flag is true only for an exchange with another parent; a swap within this element gives
    // false, and the field then simply takes the new order.
    followNodeFields(element_, exchange);
    if (exchange)
        followNodeFields(otherParent, true);
}

// Counts the routes by their four ends, once in the document and once in the scope, and adds the
// shortfall. With two equal ROUTE elements and one route held, the last loop runs from 1 to 2 and
// adds one. Nothing is removed, so routes that no ROUTE element asks for stay, and repeated calls
// are harmless once the counts agree.
void OvrScene::followRoutes()
{
    if (!scope_ || !element_)
        return;
    using Ends = std::tuple<PNode*, std::wstring, PNode*, std::wstring>;
    std::map<Ends, int> wanted;
    const std::vector<qwk::GenElem*> sources = this->sources();
    for (qwk::GenElem* route : sources) {
        // The bridge also listens to declarations, which are passed over, as is a ROUTE that no
        // longer stands directly in the scope element.
        if (route->getName() != L"ROUTE" || route->parent() != element_)
            continue;
        PNode* from = scope_->findNamedNode(G3dBase::fromNode(route));
        PNode* to = scope_->findNamedNode(G3dBase::toNode(route));
        // A route with an end that names no node is left out of the count; a later call picks it
        // up once the name can be found.
        if (from && to)
            ++wanted[{from, G3dBase::fromField(route), to, G3dBase::toField(route)}];
    }
    std::map<Ends, int> held;
    PRouteList& routes = scope_->routes();
    for (int i = 0; i < routes.count(); ++i) {
        const PRoute* r = routes.at(i);
        ++held[{r->fromNode, r->fromFieldName, r->toNode, r->toFieldName}];
    }
    for (const auto& [key, want] : wanted) {
        const auto& [from, fromField, to, toField] = key;
        for (int n = held.count(key) ? held[key] : 0; n < want; ++n)
            scope_->addRoute(from, fromField, to, toField);
    }
}

void OvrScene::routeEdited(qwk::GenElem* route)
{
    // A route already recorded is not added a second time when its attributes change.
    if (routed_.count(route) != 0)
        return;
    // Attributes may be filled in one at a time. For an empty ROUTE the first three edits return
    // here, and the fourth goes on to add the route.
    for (const std::wstring& part : {G3dBase::fromNode(route), G3dBase::fromField(route),
                                     G3dBase::toNode(route), G3dBase::toField(route)})
        if (part.empty())
            return;
    if (addRouteFromElement(route, scope_))
        listenToRoute(route, true);
}

void OvrScene::nodeRenamed(const std::wstring& oldName, const std::wstring& newName)
{
    if (oldName.empty() || oldName == newName)
        return;
    // Slots 0 and 2 hold the node names, 1 and 3 the field names. After a rename from A to B, the
    // record A, x, C, y becomes B, x, C, y; otherwise removeRouteOf would look for a name the node
    // no longer has.
    for (auto& [route, ends] : routed_)
        for (const size_t slot : {size_t(0), size_t(2)})
            if (ends[slot] == oldName)
                ends[slot] = newName;
}

void OvrScene::removeRouteOf(qwk::GenElem* route)
{
    auto it = routed_.find(route);
    if (it == routed_.end())
        return;
    // Copied before the erase, which ends the life of the entry that the iterator refers to.
    const RouteEnds ends = it->second;
    routed_.erase(it);
    PNode* from = scope_->findNamedNode(ends[0]);
    PNode* to = scope_->findNamedNode(ends[2]);
    if (from && to)
        scope_->removeRoute(from, ends[1], to, ends[3]);
}

void OvrScene::childRemoved(qwk::GenElem* child)
{
    if (!child || !scope_)
        return;
    detach(child);
    // Node children have no branch here: a root leaves the root field in
    // OvrNode::elementDestroyed, when its element is released.
    const std::wstring tag = child->getName();
    if (tag == L"ROUTE") {
        removeRouteOf(child);
        // Another ROUTE element with the same four ends may still ask for the connection; the
        // recount adds it again if it is gone.
        followRoutes();
    } else if (tag == L"ExternProtoDeclare" || tag == L"ProtoDeclare") {
        const std::wstring name = child->getAttrString(L"name");
        if (scope_->nodeDefs().find(name))
            scope_->retireNodeDef(name);
    }
}

// ---------------------------------------------------------------- node bridge

OvrNode::OvrNode(qwk::GenElem* nodeElem, PNode* node) : element_(nodeElem), node_(node)
{
    if (element_) {
        attach(element_);
        const std::wstring tag = element_->getName();
        // These two keep field values in child elements, so the bridge listens to those children
        // as well as to the node element.
        if (tag == L"ProtoInstance" || tag == L"Script")
            for (int i = 0; i < element_->childCount(); ++i)
                if (isFieldHolder(element_->getChild(i)))
                    attach(element_->getChild(i));
    }
    if (node_) {
        // A USE element only refers to a node defined elsewhere. It gets a bridge, but must not
        // become the node's source.
        if (element_ && !G3dBase::isUse(element_))
            node_->sourceElem = element_;
        node_->addBridge(this);
    }
}

OvrNode::~OvrNode()
{
    detachAll();
    if (node_) {
        if (node_->sourceElem == element_)
            node_->sourceElem = nullptr;
        node_->removeBridge(this);
        node_ = nullptr;
    }
}

void OvrNode::unlinkNode()
{
    if (!node_)
        return;
    if (element_ && !G3dBase::isUse(element_) && node_->sourceElem == element_)
        node_->sourceElem = nullptr;
    node_->removeBridge(this);
    // With node_ null, a second call and the destructor leave the node alone, and handleElemEvent
    // ignores further events.
    node_ = nullptr;
}

void OvrNode::release()
{
    detachAll();
    unlinkNode();
    element_ = nullptr;
    delete this;
}

void OvrNode::handleElemEvent(const qwk::GenEvent& event)
{
    // Handlers below rely on this test and use node_ without asking again.
    if (!node_)
        return;
    switch (event.kind) {
    case qwk::GenEvent::kValueChanged:
        valueChanged(event.element, event.attrName);
        break;
    case qwk::GenEvent::kChildInserted:
        childInserted(event.element, event.other);
        break;
    case qwk::GenEvent::kChildRemoved:
        detach(event.other);
        childRemoved(event.other);
        break;
    case qwk::GenEvent::kChildrenSwapped:
        childrenSwapped(event.element, event.other);
        break;
    case qwk::GenEvent::kReleased:
        elementDestroyed(event.element);
        break;
    case qwk::GenEvent::kChildrenCleared:
        childrenCleared(event.element);
        break;
    default:
        break;
    }
}

void OvrNode::valueChanged(qwk::GenElem* element, const std::wstring& attrName)
{
    if (!element)
        return;
    std::wstring fieldName = attrName;
    // For an edit inside a field holder the field is the one its name attribute gives: a new value
    // in the fieldValue named size goes to the field size, not to one called value.
    if ((attrName == L"theField" || attrName == L"value") && isFieldHolder(element))
        fieldName = element->getAttrString(L"name");
    const std::wstring tag = element->getName();
    // An instance or a script can declare a field of its own called wireframe, so there the
    // attribute does not switch the drawing mode.
    if (attrName == L"wireframe" && tag != L"ProtoInstance" && tag != L"Script")
        node_->setWireframe(element->getAttrBool(L"wireframe"));
    if (PField* field = node_->getFieldOrScriptField(fieldName); field && element_) {
        const G3dField docField = G3dBase::findField(element_, fieldName);
        // Only plain values are assigned here. Fields that hold nodes follow the events for child
        // elements instead.
        if (!docField.isNull() && docField.type() != qwk::kTypeSFNode && docField.type() != qwk::kTypeMFNode)
            field->assignFromValue(docField.value(), false);
    }
    if (attrName == L"DEF" && node_->scope()) {
        PScope* scope = node_->scope();
        const std::wstring oldName = node_->defName();
        scope->setNodeName(node_, element->getAttrString(L"DEF"));
        // The name is read back from the node, and passed on only if the scope now finds this node
        // under it. If the name leads to another node, the recorded routes keep their old ends.
        if (scope->bridge && scope->findNamedNode(node_->defName()) == node_)
            scope->bridge->nodeRenamed(oldName, node_->defName());
        followScopeRoutes(scope);
    }
    // The element stands in another field of its parent: one that it had
    // no field in yet (a containerField filled in), or one traded with the
    // other half of a DEF/USE exchange, which runs in several steps. The
    // field gains the node; the exchange's last step drops what it lost.
    if (attrName == L"containerField" && element == element_)
        followNodeFields(element_->parent(), true);
}

void OvrNode::childInserted(qwk::GenElem* element, qwk::GenElem* child)
{
    if (!child || !element_)
        return;
    if (G3dBase::isNodeChild(child)) {
        PField* field = node_->getFieldOrScriptField(G3dBase::containerField(child));
        if (!field)
            return;
        const int type = field->type() == qwk::kTypeSFNode ? kSFNode : kMFNode;
        PNode* added = addNodeFromElement(true, child, field, type, node_->scope(), true, true);
        // The name must be registered before the routes are followed below, because followRoutes
        // finds both ends by name.
        if (added && !added->defName().empty() && node_->scope())
            node_->scope()->registerDefName(added, added->defName());
        // An insertion before other nodes (undo puts a node back in its old
        // place) is not an append: the field takes the document's order.
        if (!isLastNodeOfField(child))
            followNodeField(field, G3dBase::containingField(child), nullptr);
        // Sent after the reordering, so receivers see the nodes in their final order.
        field->sendEvent(nullptr);
        followScopeRoutes(node_->scope());
        return;
    }
    const std::wstring tag = element_->getName();
    const bool instanceField = tag == L"ProtoInstance" && child->getName() == L"fieldValue";
    const bool scriptField = tag == L"Script" && child->getName() == L"field";
    if (element == element_ && (instanceField || scriptField)) {
        attach(child);
        // The whole element is read again into the existing node, not just the new child.
        initNodeFromElement(true, element_, node_, true, false);
    }
}

void OvrNode::childRemoved(qwk::GenElem* child)
{
    if (!child || !G3dBase::isNodeChild(child))
        return;
    // The node is reached through the child's own bridge. A child without one has nothing to take
    // out of the field.
    auto* bridge = dynamic_cast<OvrNode*>(G3dBase::findListenerByName(child, L"OvrNode"));
    PNode* removed = bridge ? bridge->node() : nullptr;
    if (!removed)
        return;
    // Releasing the bridges and emptying the field may each drop a reference. This one keeps the
    // node alive until the unref below.
    removed->addRef();
    // Every bridge of the element goes (a node built early at a USE's place
    // gives its DEF'd element two).
    while (bridge) {
        bridge->release();
        // release has detached the previous bridge, so the search finds a different one each time
        // and null at the end.
        bridge = dynamic_cast<OvrNode*>(G3dBase::findListenerByName(child, L"OvrNode"));
    }
    PField* field = node_->getFieldOrScriptField(G3dBase::containerField(child));
    if (field && dropFromField(field, removed, G3dBase::containingField(child), child))
        field->sendEvent(nullptr);
    removed->unref();
    followScopeRoutes(node_->scope());
}

void OvrNode::childrenSwapped(qwk::GenElem* element, qwk::GenElem* otherParent)
{
    // Nodes may also be children of a field holder, where their order matters just as much.
    if (element != element_ && !isFieldHolder(element))
        return;
    // As for the roots (OvrScene::childrenSwapped).
    const bool exchange = otherParent && otherParent != element;
    followNodeFields(element, exchange);
    if (exchange)
        followNodeFields(otherParent, true);
    if (node_ && node_->scope())
        markWorldChanged(node_->scope());
}

void OvrNode::elementDestroyed(qwk::GenElem* element)
{
    if (element != element_)
        return;
    PNode* node = node_;
    // The node is still needed after unlinkNode has cleared node_, so it is kept in a local with a
    // reference of its own.
    node->addRef();
    qwk::GenElem* parent = element_->parent();
    // Unlinked before dropFromField, which would otherwise find this very bridge still standing
    // for the node in the scope element.
    unlinkNode();
    PScope* scope = node->scope();
    // Only a root leaves its field here. A node inside another node is taken out by childRemoved
    // of the parent's bridge.
    if (scope && parent && G3dBase::isScope(parent)) {
        PField* root = scope->rootField();
        if (dropFromField(root, node, G3dField(parent), element_))
            root->sendEvent(nullptr);
        markWorldChanged(scope);
        followScopeRoutes(scope);
    }
    node->unref();
    // Comes last because it deletes this bridge. Its own call to unlinkNode finds node_ null and
    // does nothing.
    release();
}

void OvrNode::childrenCleared(qwk::GenElem* element)
{
    if (!element)
        return;
    if (isFieldHolder(element)) {
        detach(element);
        return;
    }
    if (element != element_)
        return;
    // The fields are gathered before any is changed, so no iterator over the node's fields is open
    // while events go out and other code may run.
    std::vector<PField*> fields;
    for (auto it = node_->fields().begin(); !it.atEnd(); it.next())
        fields.push_back(it.value());
    for (PField* field : fields) {
        // Only fields that hold nodes are emptied, as their content came from child elements;
        // plain values stay as they are.
        if (field->type() == qwk::kTypeSFNode) {
            field->value().setSFNode(nullptr, false);
            field->sendEvent(nullptr);
        } else if (field->type() == qwk::kTypeMFNode) {
            field->clearNodes(nullptr);
        }
    }
}

} // namespace vrml
