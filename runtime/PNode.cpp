/*
 * Holds a scene node together: its fields, name, parents, routes, runtime data, render node and
 * prototype body, and takes them apart when the node goes. Incoming events are offered to the
 * runtime data first and otherwise assigned to a field, and fieldChanged passes a change on to the
 * body, the script and the drawing state. The node is deleted when its last holder lets go;
 * leaving the scene is a separate step, decided by parents and root entries. Walks over the node
 * graph use an explicit stack instead of recursion and guard against cycles.
 */
#include "runtime/PNode.h"

#include "docmodel/GenElem.h"
#include "docmodel/GenEvent.h"
#include "noderuntime/BackgroundData.h"
#include "noderuntime/GeoLODData.h"
#include "noderuntime/GeoLocationData.h"
#include "noderuntime/GroupingBaseData.h"
#include "noderuntime/InlineData.h"
#include "noderuntime/NodeListEvents.h"
#include "noderuntime/ScriptData.h"
#include "noderuntime/SoundData.h"
#include "noderuntime/TextureData.h"
#include "render/RenderNode.h"
#include "runtime/DistinctNodes.h"
#include "runtime/FieldEvent.h"
#include "runtime/FullPScope.h"
#include "runtime/IsLinks.h"
#include "runtime/NodeContainers.h"
#include "runtime/NodeEventDispatch.h"
#include "runtime/NodePrivData.h"
#include "runtime/OvrBridge.h"
#include "runtime/PField.h"
#include "runtime/PNodeDef.h"
#include "runtime/PRoute.h"
#include "runtime/PScope.h"
#include "x3dcatalog/NodeTypes.h"

#include <algorithm>
#include <unordered_set>

namespace vrml {

namespace {

// An output-only field reports what the node did; it never shapes what is drawn.
constexpr int kOutputOnlyAccess = 4;
// Prototype bodies that lead into further instances are followed this deep.
constexpr int kMaxBodyDepth = 64;

// Serials start at 1 and grow in order of creation, so a node made later has the greater number.
uint64_t nextSerial()
{
    static uint64_t serial = 0;
    return ++serial;
}

bool isNodeType(int type)
{
    return type == qwk::kTypeSFNode || type == qwk::kTypeMFNode;
}

} // namespace

// Adds to the list without emptying it first, and includes the start node when its own type name
// matches. The seen set keeps a node with several uses, or one in a cycle, from being walked
// twice.
void collectNodesOfType(const std::wstring& typeName, PNode* node, PNodeList& list)
{
    if (!node)
        return;
    std::vector<PNode*> todo{node};
    std::unordered_set<PNode*> seen{node};
    while (!todo.empty()) {
        PNode* n = todo.back();
        todo.pop_back();
        if (n->typeName() == typeName && !list.contains(n))
            list.add(n);
        std::vector<PNode*> related;
        n->collectRelatedNodes(related);
        // Reversed onto the stack, so that nodes come out in document order.
        for (auto it = related.rbegin(); it != related.rend(); ++it)
            if (seen.insert(*it).second)
                todo.push_back(*it);
    }
}

// Each call gives a number greater than all before it, so a mark left over from an earlier walk
// cannot equal the new one.
uint64_t PNode::nextWalkMark()
{
    static uint64_t mark = 0;
    return ++mark;
}

int nodeTypeId(const PNode* node)
{
    return node ? node->typeId() : 0;
}

// An ordinary node stands for itself. For a prototype instance the answer comes from its body:
// null when the body has no root node, the instance itself when it has no body at all.
PNode* instanceBodyRoot(PNode* node)
{
    return node && node->isProtoInstance() ? node->protoBodyRoot() : node;
}

PNode::PNode(int typeId, const std::wstring* typeName, PScope* scope, NodeCreator* creator)
    : typeId_(typeId), scope_(scope), madeIn_(scope), serial_(nextSerial()), typeName_(typeName)
{
    // The making scope is kept in madeIn_ apart from scope_: leaveScene clears only scope_, and
    // dispose must still be able to take the node off the maker's list.
    if (scope)
        scope->noteMadeNode(this);
    if (creator) {
        // The creator counts as the node's first holder.
        creator->adopt(this);
        refCount_ = 1;
    }
}

PNode::~PNode()
{
    // The loop relies on released bridges leaving the list, so it reads the last entry afresh each
    // time instead of iterating.
    while (!bridges_.empty())
        bridges_.items().back()->release();
    releaseRenderNode();
    // Has no effect when unref has already disposed of the node.
    dispose();
}

void PNode::setWireframe(bool)
{
    // The value is not stored; only a change under this name is announced. With a null field the
    // output-only test in fieldChanged does not apply, so applyFieldChange is reached.
    fieldChanged(nullptr, L"wireframe", true, false);
}

void PNode::addBridge(OvrNode* bridge)
{
    if (bridge && !bridges_.contains(bridge))
        bridges_.add(bridge);
}

void PNode::removeBridge(OvrNode* bridge)
{
    bridges_.remove(bridge);
}

bool PNode::unref()
{
    // Held by its name binding and the releasing holder alone: the binding
    // goes first. Only a binding to this node counts; a name table that has
    // already bound the name elsewhere (a rebinding) or taken the entry out
    // is the releasing holder itself, and the name stays as it is.
    if (!defName_.empty() && refCount_ == 2 && holdsOwnNameBinding()) {
        // Once the binding's hold is gone the count is 1, and the decrement below takes it to 0.
        if (scope_)
            scope_->setNodeName(this, std::wstring());
        else
            defName_.clear();
    }
    // Taking the node apart can bring further releases of it; disposed_ makes those return here,
    // so that only the outer call deletes. After a true result the caller must not touch the node
    // again.
    if (--refCount_ > 0 || disposed_)
        return false;
    dispose();
    delete this;
    return true;
}

// Without a scope there is no name table to ask, and the name counts as the node's own.
bool PNode::holdsOwnNameBinding() const
{
    return !scope_ || scope_->findNamedNode(defName_) == this;
}

void PNode::setDefinition(PNodeDef* def)
{
    def_ = def;
    // Kept as a flag because fieldChanged tests it on every change. A null definition clears it
    // but leaves the type name, type id and prototype flags as they were.
    scriptKind_ = def && def->isScriptKind();
    if (!def)
        return;
    typeName_ = &def->name();
    typeId_ = def->typeId();
    defName_.clear();
    isProtoInstance_ = def->isProto();
    isExternProtoInstance_ = def->isExternProto();
}

bool PNode::isOfType(int typeId) const
{
    // A node whose definition is gone (its scope was released) is of no type.
    return def_ && def_->isKindOf(typeId);
}

// Declared fields come first. The script's user fields are searched only for a Script node that is
// not a prototype instance.
PField* PNode::getField(const std::wstring& name) const
{
    if (PField* f = fields_.getField(name))
        return f;
    if (isProtoInstance() || !def_ || !def_->isKindOf(typeIdOf(NodeType::Script)))
        return nullptr;
    auto* script = asScriptData(privData_);
    return script ? script->userFields().getField(name) : nullptr;
}

// Unlike getField this has no test for prototype instances, and it gets the script through
// getPrivData instead of the node's own pointer.
PField* PNode::getFieldOrScriptField(const std::wstring& name) const
{
    if (PField* f = fields_.getField(name))
        return f;
    if (!def_ || !def_->isKindOf(typeIdOf(NodeType::Script)))
        return nullptr;
    ScriptData* script = getScriptData();
    return script ? script->userFields().getField(name) : nullptr;
}

PField* PNode::addScriptField(int access, int type, const std::wstring& name)
{
    if (!def_ || !def_->isKindOf(typeIdOf(NodeType::Script)))
        return nullptr;
    ScriptData* script = getScriptData();
    return script ? script->addUserField(this, access, type, name) : nullptr;
}

// The scope's name table does the renaming, so a node without a scope keeps the name it has.
void PNode::setDefName(const std::wstring& name)
{
    if (scope_)
        scope_->setNodeName(this, name);
}

PNode* PNode::getParent(int index) const
{
    if (index < 0 || index >= getParentCount())
        return nullptr;
    return parents_[static_cast<size_t>(index)];
}

void PNode::addParent(PNode* parent)
{
    // A null parent stands for the scope's root list, and the scope's owner is recorded in its
    // place. If there is no owner, nothing is recorded and only rootEntries_ shows the use. A
    // parent is listed once, however many of its fields hold the node.
    PNode* target = parent ? parent : (scope_ ? scope_->owner() : nullptr);
    if (target && std::find(parents_.begin(), parents_.end(), target) == parents_.end())
        parents_.push_back(target);
}

void PNode::forgetParent(PNode* parent)
{
    PNode* target = parent ? parent : (scope_ ? scope_->owner() : nullptr);
    if (target)
        parents_.erase(std::remove(parents_.begin(), parents_.end(), target), parents_.end());
}

// Removes the link alone: no name change, no leaving of the scene and no notice, all of which
// removeParent can bring about.
void PNode::dropParentLink(PNode* parent)
{
    if (scope_ && scope_->eventsSuppressed())
        return;
    forgetParent(parent);
}

void PNode::removeParent(PNode* parent)
{
    detachFrom(parent, 0);
}

void PNode::leaveRootList(int entries)
{
    // The count drops first because detachFrom tests whether it has reached 0; the number is
    // passed along so that the name rule can add it back.
    rootEntries_ -= entries;
    detachFrom(nullptr, entries);
}

void PNode::detachFrom(PNode* parent, int leavingRootEntries)
{
    if (scope_ && scope_->eventsSuppressed())
        return;
    // Root entries on their way out still count as uses for the name rule.
    if (scope_ && useCount() + leavingRootEntries == 1 && !defName_.empty())
        setDefName(std::wstring());
    PNode* target = parent ? parent : (scope_ ? scope_->owner() : nullptr);
    // Must be worked out before forgetParent, which removes the very entry looked for. Without a
    // target, the link is the root list, and it counts as cut when its last entry goes.
    const bool linked = target ? std::find(parents_.begin(), parents_.end(), target) != parents_.end()
                               : leavingRootEntries > 0 && rootEntries_ == 0;
    forgetParent(parent);
    // A node under two parents that loses one still has the other, so it stays and only the lost
    // use is reported. When the second goes too, it leaves the scene.
    if (scope_ && parents_.empty() && rootEntries_ == 0) {
        leaveScene(parent);
    } else if (scope_ && linked) {
        // The node stays through its other uses; the ways to it through
        // this one are gone.
        if (FullPScope* full = scope_->nearestFullScope())
            full->notifyUseRemoved(this, target);
    }
}

void PNode::leaveScene(PNode* parent)
{
    // The local copy carries the scope through all the steps; scope_ itself is cleared last, so
    // the node still belongs to its scope while listeners are told.
    PScope* scope = scope_;
    scope->removeRoutesOf(this);
    // The node fields are emptied before the notice goes out, so listeners find the node already
    // without children.
    for (auto it = fields_.begin(); !it.atEnd(); it.next()) {
        FieldValue& value = it.value()->value();
        if (value.type() == qwk::kTypeSFNode)
            value.setSFNode(nullptr, false);
        else if (value.type() == qwk::kTypeMFNode)
            value.setMFNode(nullptr);
    }
    if (FullPScope* full = scope->nearestFullScope())
        full->notifyNodeRemoved(this, parent);
    scope_ = nullptr;
}

bool PNode::isSelfOrDescendantOf(const PNode* node) const
{
    if (!node)
        return false;
    if (node == this)
        return true;
    // A node without parents can only match itself, which was tested above, so the walk is not set
    // up for it.
    if (parents_.empty())
        return false;
    // Parents can form cycles through node-valued fields: each node once.
    std::vector<const PNode*> todo{this};
    std::unordered_set<const PNode*> seen{this};
    while (!todo.empty()) {
        const PNode* n = todo.back();
        todo.pop_back();
        if (n == node)
            return true;
        for (const PNode* p : n->parents_)
            if (seen.insert(p).second)
                todo.push_back(p);
    }
    return false;
}

// The cleared scope doubles as the visited mark, which ends cycles. It also means that the walk
// stops at a node that already has no scope and does not look below it.
void PNode::clearScopeDeep()
{
    std::vector<PNode*> todo{this};
    while (!todo.empty()) {
        PNode* n = todo.back();
        todo.pop_back();
        if (!n->scope_)
            continue;
        n->scope_ = nullptr;
        n->collectChildNodes(todo);
    }
}

// Goes from an instance to the first non-null root node of its body, and on from there while that
// node has a body too: an instance whose body starts with a second instance, whose body starts
// with a Shape, gives the Shape. A body without a root gives null, and a node without a body gives
// itself. At the depth limit the node reached so far is returned.
PNode* PNode::protoBodyRoot()
{
    PNode* node = this;
    for (int depth = 0; depth < kMaxBodyDepth && node->bodyScope_; ++depth) {
        PNode* root = nullptr;
        if (const PNodeList* roots = node->bodyScope_->rootField()->value().mfNode())
            for (PNode* n : roots->items())
                if (n) {
                    root = n;
                    break;
                }
        if (!root)
            return nullptr;
        node = root;
    }
    return node;
}

PScope* PNode::ensureBodyScope()
{
    // Made on first need and then kept. The node owns it: dispose deletes it.
    if (!bodyScope_)
        bodyScope_ = createBodyScope(scope_ ? scope_->findWorld() : nullptr, scope_, this);
    return bodyScope_;
}

void PNode::addParentAndAnnounce(PNode* parent)
{
    // The parent link is made before the announcement, so a listener looking upward from the node
    // finds it.
    addParent(parent);
    if (scope_)
        if (FullPScope* full = scope_->nearestFullScope())
            full->notifyNodeAdded(this, parent);
}

void PNode::collectChildNodes(std::vector<PNode*>& out) const
{
    DistinctNodes distinct(out, 0);
    distinct.addHeldBy(fields_);
}

// Goes further than collectChildNodes: the user fields of a script and the root nodes of a
// prototype body are included.
void PNode::collectRelatedNodes(std::vector<PNode*>& out) const
{
    DistinctNodes distinct(out, out.size());
    distinct.addHeldBy(fields_);
    if (auto* script = asScriptData(privData_))
        distinct.addHeldBy(script->userFields());
    if (bodyScope_)
        distinct.addHeldBy(bodyScope_->rootField()->value());
}

NodePrivData* PNode::bodyPrivData() const
{
    // The walk stops at a nested instance that has no body: no node does the
    // work there, so there is no data either.
    PNode* root = const_cast<PNode*>(this)->protoBodyRoot();
    // The root is the node itself when there is no body, so an ordinary node gives null here, not
    // its own data.
    return root && root != this && !root->isProtoInstance() ? root->privData_ : nullptr;
}

// getLocalMatrix refuses types that are not listed here before it looks at their runtime data.
bool PNode::holdsLocalMatrix(int typeId)
{
    return typeId == NodeType::Transform || typeId == NodeType::CADPart ||
           typeId == NodeType::HAnimHumanoid || typeId == NodeType::HAnimJoint ||
           typeId == NodeType::HAnimSite || typeId == NodeType::GeoLocation;
}

bool PNode::getLocalMatrix(qwk::Matrix4D& out) const
{
    if (!holdsLocalMatrix(typeId_))
        return false;
    // GeoLocation gets its matrix from a data class of its own, not from the transform base used
    // below. In both cases missing data gives false and leaves the output untouched.
    if (typeId_ == NodeType::GeoLocation) {
        auto* location = dynamic_cast<GeoLocationData*>(getPrivData());
        if (!location)
            return false;
        out = location->getMatrix();
        return true;
    }
    auto* data = dynamic_cast<X3DTransformBaseData*>(getPrivData());
    if (!data)
        return false;
    // Computed here once; the next render update finds the flag clear.
    data->refreshMatrix();
    out = data->localMatrix;
    return true;
}

ScriptData* PNode::getScriptData() const
{
    return asScriptData(getPrivData());
}

void PNode::setPrivData(NodePrivData* data)
{
    // The new data is in place before the old is destroyed, so code run by the destruction finds
    // the new. The node owns its data; null just drops it.
    NodePrivData* old = privData_;
    privData_ = data;
    if (old)
        old->destroy();
}

void PNode::setRenderNode(RenderNode* node)
{
    // The node takes over the caller's reference: nothing is added to the count here, yet
    // releaseRenderNode will release it.
    releaseRenderNode();
    renderNode_ = node;
}

void PNode::releaseRenderNode()
{
    RenderNode* node = renderNode_;
    if (!node)
        return;
    // The pointer is cleared first, so a call coming back during the release finds nothing to
    // release. The owner link is cut because others may still hold the render node after this node
    // is gone.
    renderNode_ = nullptr;
    node->clearOwner();
    node->release();
}

void PNode::fieldChanged(PField* field, const std::wstring& name, bool flag2, bool flag1)
{
    // The body's links are told before the output-only test below, so they hear of changes to
    // output fields as well.
    if (bodyScope_ && bodyScope_->isLinks())
        bodyScope_->isLinks()->fieldChanged(name, flag2, flag1);
    // The cheap kind test first: this runs on every field send.
    if (scriptKind_)
        if (auto* script = asScriptData(privData_))
            script->markFieldChanged(this, name);
    // Sensors and interpolators send mostly outputs: those leave the
    // node's geometry, matrix, textures and render state as they are.
    if (field && field->access() == kOutputOnlyAccess)
        return;
    applyFieldChange(name);
}

void PNode::setBaseUrl(const std::wstring& url)
{
    // Visits this node and what it leads to, each node once, and hands the URL to the kinds of
    // runtime data that take one.
    std::vector<PNode*> todo{this};
    std::unordered_set<PNode*> seen{this};
    std::vector<PNode*> related;
    while (!todo.empty()) {
        PNode* n = todo.back();
        todo.pop_back();
        // The per-type rows join as their runtime data is written.
        if (auto* script = asScriptData(n->privData_); script && n->typeId_ == NodeType::Script)
            script->setBaseUrl(url);
        if (auto* clip = dynamic_cast<AudioClipData*>(n->privData_);
            clip && n->typeId_ == NodeType::AudioClip)
            clip->setBaseUrl(url);
        if (auto* inlineData = dynamic_cast<InlineData*>(n->privData_);
            inlineData && n->typeId_ == NodeType::Inline)
            inlineData->setBaseUrl(url);
        if (auto* background = dynamic_cast<X3DBackgroundData*>(n->privData_))
            background->setBaseUrl(url);
        if (auto* geoLod = dynamic_cast<GeoLODData*>(n->privData_))
            geoLod->setBaseUrl(url);
        setTextureBaseUrl(n, url);
        related.clear();
        // An Inline's content gets its URL from the Inline's own load.
        n->collectRelatedNodes(related, false, true, true);
        for (auto it = related.rbegin(); it != related.rend(); ++it)
            if (seen.insert(*it).second)
                todo.push_back(*it);
    }
}

void PNode::receiveEvent(const std::wstring& name, const qwk::GenValue& value, FieldEvent* event)
{
    // An event has to pass two gates: the node must take input under this name, and the runtime
    // data must not have dealt with it. Only then is the field assigned.
    if (!takesInputEvent(this, name))
        return;
    if (dispatchToRuntimeData(this, name, value, event))
        return;
    setFieldFromEvent(name, value, event);
}

// Goes straight to the field without asking the runtime data. An unknown name has no effect.
void PNode::setFieldFromEvent(const std::wstring& name, const qwk::GenValue& value, FieldEvent* event)
{
    if (PField* field = getField(name))
        assignFieldFromEvent(field, value, event);
}

void PNode::receiveFieldEvent(PField* field, const qwk::GenValue& value, FieldEvent* event)
{
    // The field is already known, so only the node-wide test is made, not the one by name. The
    // field must not be null.
    if (dropsInputEvents(this))
        return;
    if (dispatchToRuntimeData(this, field->nameRef(), value, event))
        return;
    assignFieldFromEvent(field, value, event);
}

void PNode::assignFieldFromEvent(PField* field, const qwk::GenValue& value, FieldEvent* event)
{
    // Such a field stands for an edit of "children": the value goes to that list, nothing is
    // assigned to the field itself, and no event is sent for it here.
    if (const int op = field->childrenOp()) {
        editNodeList(getField(L"children"), value, op == 1);
        return;
    }
    // The event goes out only when assign returns true.
    if (field->value().assign(value))
        field->sendEvent(event);
}

void PNode::receiveBool(const std::wstring& name, bool value, FieldEvent* event)
{
    FieldValue v(qwk::kTypeSFBool);
    v.setBool(value);
    receiveEvent(name, v, event);
}

void PNode::pushInterfaceValues()
{
    // Without a body or its links there is nothing to fill. Otherwise each interface field is
    // pushed, whether or not it has changed.
    if (!bodyScope_ || !bodyScope_->isLinks())
        return;
    for (auto it = fields_.begin(); !it.atEnd(); it.next())
        bodyScope_->isLinks()->assignInterfaceValue(it.value()->nameRef(), it.value()->value());
}

namespace {

// A route's position in one end node's list of touching routes; a route
// from a node to itself is listed once, under its source slot.
int& touchSlot(PRoute* route, const PNode* node)
{
    return route->fromNode == node ? route->fromSlot : route->toSlot;
}

} // namespace

void PNode::noteRoute(PRoute* route)
{
    if (!routes_)
        routes_ = std::make_unique<std::vector<PRoute*>>();
    // The slot is the position the route is about to get: with two routes listed, the new one gets
    // 2. forgetRoute can then find it without a search.
    touchSlot(route, this) = static_cast<int>(routes_->size());
    routes_->push_back(route);
}

void PNode::forgetRoute(PRoute* route)
{
    // A route that is not listed, or was already taken out and has slot -1, is left alone.
    const int slot = touchSlot(route, this);
    if (slot < 0 || slot >= touchingRouteCount() || (*routes_)[static_cast<size_t>(slot)] != route)
        return;
    // The last route fills the gap, which avoids shifting the others: taking A out of A, B, C
    // gives C, B, with C now at slot 0. The order of the list is not kept.
    PRoute* last = routes_->back();
    (*routes_)[static_cast<size_t>(slot)] = last;
    touchSlot(last, this) = slot;
    routes_->pop_back();
    // Must come last: when the route was itself the last one, the line above has just given it a
    // slot again.
    touchSlot(route, this) = -1;
}

void PNode::dropTouchingRoutes()
{
    // Each deletion takes the route out of this list.
    while (touchingRouteCount() > 0) {
        PRoute* route = routes_->back();
        route->list->erase(route);
    }
}

// Sends no events, unlike the emptying in dispose, and leaves the node's routes and body in place.
void PNode::emptyNodeFields()
{
    for (auto it = fields_.begin(); !it.atEnd(); it.next())
        if (isNodeType(it.value()->type()))
            it.value()->value().dropNodesSilently();
    if (auto* script = asScriptData(privData_))
        script->emptyNodeFields();
}

void PNode::dispose()
{
    if (disposed_)
        return;
    // Set before anything is taken apart, because emptying the fields can release other nodes and
    // lead back here; the flag stops a second run.
    disposed_ = true;
    qwk::GenElemListener::detachAll();
    releaseRenderNode();
    // The fields are emptied while the routes still exist, so the resulting events can travel; the
    // routes are dropped only afterwards.
    for (auto it = fields_.begin(); !it.atEnd(); it.next()) {
        PField* field = it.value();
        if (field->type() == qwk::kTypeSFNode) {
            if (field->value().setSFNode(nullptr, false))
                field->sendEvent(nullptr);
        } else if (field->type() == qwk::kTypeMFNode) {
            field->clearNodes(nullptr);
        }
    }
    dropTouchingRoutes();
    PScope* body = bodyScope_;
    // Cleared before the deletion, so that code running meanwhile does not reach a half-destroyed
    // body.
    bodyScope_ = nullptr;
    delete body;
    setPrivData(nullptr);
    fields_.clear();
    parents_.clear();
    // The making scope keeps track of its nodes and must not be left with a pointer to this one.
    if (madeIn_)
        madeIn_->forgetMadeNode(this);
    madeIn_ = nullptr;
    scope_ = nullptr;
}

void PNode::handleElemEvent(const qwk::GenEvent& event)
{
    if (event.kind != qwk::GenEvent::kReleased || !event.element)
        return;
    qwk::GenElemListener::forgetSource(event.element);
    // The scope the node was made in is going: its definitions go with it.
    if (madeIn_ && event.element == static_cast<qwk::GenElem*>(madeIn_)) {
        // With madeIn_ cleared, dispose does not call into the released scope. Without a
        // definition isOfType is false for every type, and scriptKind_ must follow, since
        // fieldChanged tests it alone.
        madeIn_ = nullptr;
        scope_ = nullptr;
        def_ = nullptr;
        scriptKind_ = false;
    }
}

void PNode::handleAttrEvent(const qwk::GenAttrEvent& event)
{
    dispatchWorldEvent(event);
}

} // namespace vrml
