/*
 * Builds, looks up and dismantles the contents of a scope. Lookups of worlds, full scopes and node
 * definitions start at the scope itself and climb the parent chain, so the nearest match wins. A
 * ROUTE is stored twice, in the scope's list and in its source field's list, and the two are
 * matched by DEF and field names; code that drops names therefore has to drop routes first. The
 * nodes made here are tracked in madeNodes_, which teardown uses to cut their node fields and the
 * destructor uses to tell them that the scope is gone.
 */
#include "runtime/PScope.h"

#include "base/QwkErrorHandler.h"
#include "docmodel/GenEvent.h"
#include "render/RnScene.h"
#include "runtime/FullPScope.h"
#include "runtime/IsLinks.h"
#include "runtime/Locale.h"
#include "runtime/OvrBridge.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PNodeDef.h"
#include "runtime/PWorld.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3ddoc/EMsgs.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vrml {

namespace {

constexpr int kMsgNoFromNode = 1208;
constexpr int kMsgNoToNode = 1209;
constexpr int kMsgNoFromField = 1205;
constexpr int kMsgNoToField = 1206;
constexpr int kMsgTypesDiffer = 1207;

} // namespace

PScope::PScope(PWorld* world, PScope* parent, const std::wstring& name, PFieldList* interfaceFields,
               bool ownList)
    : qwk::GenElem(kElemTypeId, L"PScope", nullptr), name_(name), parent_(parent),
      rootField_(std::make_unique<PField>(qwk::kTypeMFNode, 7, L"PrivRootField", nullptr)),
      isLinks_(std::make_unique<IsLinks>(this, interfaceFields, ownList)), world_(world)
{
    // Needs parent_ and world_ set, since findWorld reads both. Without a render manager no scene
    // is made yet, and a later call tries again.
    renderScene();
}

PScope::~PScope()
{
    if (bridge)
        bridge->release();
    tearDown();
    if (renderScene_) {
        RnScene* scene = renderScene_;
        renderScene_ = nullptr;
        scene->release();
    }
    const std::vector<PNode*> observers = std::move(madeNodes_);
    madeNodes_.clear();
    // Every node is marked as unlisted before the first is notified, so a forgetMadeNode call from
    // a handler returns at once.
    for (PNode* node : observers)
        node->madeSlot_ = -1;
    const qwk::GenEvent released(qwk::GenEvent::kReleased, this);
    for (PNode* node : observers)
        node->handleElemEvent(released);
}

PWorld* PScope::findWorld() const
{
    for (const PScope* s = this; s; s = s->parent_)
        if (s->world_)
            return s->world_;
    return nullptr;
}

bool PScope::eventsSuppressed() const
{
    PWorld* world = findWorld();
    return world && world->eventsSuppressed;
}

FullPScope* PScope::nearestFullScope()
{
    for (PScope* s = this; s; s = s->parent_)
        if (FullPScope* full = s->asFullScope())
            return full;
    return nullptr;
}

PNodeDef* PScope::findNodeDef(const std::wstring& typeName) const
{
    for (const PScope* s = this; s; s = s->parent_)
        if (PNodeDef* def = s->defs_.find(typeName))
            return def;
    return nullptr;
}

PNode* PScope::firstRootNode() const
{
    const PNodeList* roots = rootField_->value().mfNode();
    for (PNode* n : roots->items())
        if (n)
            return n->protoBodyRoot();
    return nullptr;
}

int PScope::rootUseCount(const PNode* node) const
{
    return node && node->scope() == this ? node->rootEntries() : 0;
}

PNode* PScope::createNodeByTypeName(const std::wstring& typeName, NodeCreator* creator)
{
    PNodeDef* def = findNodeDef(typeName);
    return def ? def->createNode(this, creator) : nullptr;
}

PNode* PScope::createNode(const std::wstring& typeName)
{
    // The guard lives until the return, so the node is already a root when the guard goes.
    NodeCreator guard;
    PNode* node = createNodeByTypeName(typeName, &guard);
    if (node)
        addRootNode(node);
    return node;
}

void PScope::addRootNode(PNode* node)
{
    if (!node)
        return;
    rootField_->value().appendNode(node);
    node->addParent(nullptr);
    if (node->scope())
        if (FullPScope* full = nearestFullScope())
            full->notifyNodeAdded(node, nullptr);
}

void PScope::registerRootNodes()
{
    FullPScope* full = nearestFullScope();
    if (!full)
        return;
    // A copy, so the loop stays valid if a notification changes the root list.
    const std::vector<PNode*> roots = rootField_->value().mfNode()->items();
    for (PNode* n : roots)
        if (n)
            full->notifyNodeAdded(n, nullptr);
}

void PScope::addNodeDef(PNodeDef* def)
{
    if (def)
        defs_.insert(def->name(), def);
}

void PScope::removeNodeDef(const std::wstring& name)
{
    defs_.remove(name);
}

void PScope::retireNodeDef(const std::wstring& name)
{
    // retiredDefs_ is destroyed after the destructor body, so a retired definition outlasts the
    // release event sent to the made nodes.
    if (PNodeDef* def = defs_.take(name))
        retiredDefs_.emplace_back(def);
}

bool PScope::registerDefName(PNode* node, const std::wstring& name)
{
    return setNodeName(node, name);
}

PNode* PScope::findNamedNode(const std::wstring& name) const
{
    return names_.lookup(name);
}

void PScope::findNodesOfType(const std::wstring& typeName, PNodeList& out) const
{
    for (PNode* n : rootField_->value().mfNode()->items())
        collectNodesOfType(typeName, n, out);
}

bool PScope::setNodeName(PNode* node, const std::wstring& name)
{
    if (!node || isInvalidDefName(name))
        return false;
    // The node's own text: unbinding it empties it, and it is not read after.
    const std::wstring& old = node->defNameRef();
    if (old == name)
        return true;
    // Routes go while the node still has its name, because removeFromSourceFields builds its keys
    // from DEF names and skips unnamed ends. A change to another non-empty name keeps the routes,
    // as keys are built from the names current at removal.
    if (name.empty())
        removeRoutesOf(node);
    // Only this node's own binding goes: the name may have passed to another node.
    if (!old.empty())
        names_.removeBinding(old, node);
    node->setDefNameText(name);
    if (!name.empty())
        names_.insert(name, node);
    return true;
}

// Checks the nodes, then the fields, then that both fields have the same type; the first failure
// is reported and nothing is stored. Duplicates are not looked for: adding the same route twice
// stores two in each list, and one removal by name takes both.
bool PScope::addRoute(PNode* from, const std::wstring& fromField, PNode* to, const std::wstring& toField)
{
    if (!from) {
        reportError(kMsgNoFromNode, std::wstring());
        return false;
    }
    if (!to) {
        reportError(kMsgNoToNode, std::wstring());
        return false;
    }
    PField* source = from->getField(fromField);
    if (!source) {
        reportError2(kMsgNoFromField, fromField, from->defName());
        return false;
    }
    PField* destination = to->getField(toField);
    if (!destination) {
        reportError2(kMsgNoToField, toField, to->defName());
        return false;
    }
    if (source->type() != destination->type()) {
        reportError2(kMsgTypesDiffer, fromField, toField);
        return false;
    }
    routes_.addRoute(from, fromField, to, toField);
    source->routes().addRoute(from, fromField, to, toField);
    return true;
}

void PScope::removeRoute(PNode* from, const std::wstring& fromField, PNode* to, const std::wstring& toField)
{
    if (!from || !to)
        return;
    const std::wstring fromDef = from->defName();
    const std::wstring toDef = to->defName();
    if (fromDef.empty() || toDef.empty())
        return;
    routes_.removeRoute(fromDef, fromField, toDef, toField);
    if (PField* source = from->getField(fromField))
        source->routes().removeRoute(fromDef, fromField, toDef, toField);
}

void PScope::removeRoutesOf(PNode* node)
{
    // The node's own list of touching routes finds this scope's among them:
    // a walk over all of the scope's routes for every node leaving made
    // deleting a large group take minutes.
    std::vector<const PRoute*> mine;
    // A node is also touched by the copies held in source fields; the test on list leaves them
    // out.
    for (int i = 0; node && i < node->touchingRouteCount(); ++i)
        if (const PRoute* r = node->touchingRouteAt(i); r->list == &routes_)
            mine.push_back(r);
    routes_.removeRoutes(removeFromSourceFields(mine));
}

void PScope::removeAllRoutes()
{
    std::vector<const PRoute*> mine;
    for (int i = 0; i < routes_.count(); ++i)
        mine.push_back(routes_.at(i));
    // The source fields' copies go first, while the scope's routes are still there to name them.
    // The clear then deletes the scope's routes, including those skipped here for an unnamed end.
    removeFromSourceFields(mine);
    routes_.clear();
}

std::unordered_set<std::wstring> PScope::removeFromSourceFields(const std::vector<const PRoute*>& mine)
{
    // Each source field's list loses all of them in one pass over it:
    // removing them one at a time walked the list once per route, and a
    // scope of tens of thousands of routes took minutes to close.
    std::unordered_set<std::wstring> keys;
    // Grouped by list: two routes from one field and one from another make two entries, so two
    // passes instead of three. The copies in these lists are separate objects, so names identify
    // them, not pointers.
    std::unordered_map<PRouteList*, std::unordered_set<std::wstring>> bySource;
    for (const PRoute* r : mine) {
        const std::wstring& fromDef = r->fromNode->defNameRef();
        const std::wstring& toDef = r->toNode->defNameRef();
        if (fromDef.empty() || toDef.empty())
            continue;
        std::wstring key = routeKey(fromDef, r->fromFieldName, toDef, r->toFieldName);
        if (PField* source = r->fromNode->getField(r->fromFieldName))
            bySource[&source->routes()].insert(key);
        keys.insert(std::move(key));
    }
    for (auto& [list, sourceKeys] : bySource)
        list->removeRoutes(sourceKeys);
    return keys;
}

void PScope::addIsLink(const std::wstring& interfaceName, PNode* bodyNode, const std::wstring& bodyField)
{
    if (isLinks_)
        isLinks_->addLink(interfaceName, bodyNode, bodyField);
}

void PScope::reportError(int id, const std::wstring& argument)
{
    PWorld* world = findWorld();
    if (world && world->locale() && world->locale()->errorHandler())
        world->locale()->errorHandler()->addError(messageText1(id, argument));
}

void PScope::reportError2(int id, const std::wstring& argument1, const std::wstring& argument2)
{
    PWorld* world = findWorld();
    if (world && world->locale() && world->locale()->errorHandler())
        world->locale()->errorHandler()->addError(messageText2(id, argument1, argument2));
}

RnScene* PScope::renderScene()
{
    if (renderScene_)
        return renderScene_;
    PWorld* world = findWorld();
    RenderMan* man = world && world->locale() ? world->locale()->renderMan() : nullptr;
    if (!man)
        return nullptr;
    renderScene_ = new RnScene(this, man);
    renderScene_->addRef();
    return renderScene_;
}

void PScope::noteMadeNode(PNode* node)
{
    node->madeSlot_ = static_cast<int32_t>(madeNodes_.size());
    madeNodes_.push_back(node);
}

// Fills the gap with the last node instead of shifting the rest: forgetting A from A, B, C gives
// C, B with C's slot set to 0. When the node is itself the last, the final line still leaves its
// slot at -1.
void PScope::forgetMadeNode(PNode* node)
{
    const int32_t slot = node->madeSlot_;
    if (slot < 0 || static_cast<size_t>(slot) >= madeNodes_.size() ||
        madeNodes_[static_cast<size_t>(slot)] != node)
        return;
    PNode* last = madeNodes_.back();
    madeNodes_[static_cast<size_t>(slot)] = last;
    last->madeSlot_ = slot;
    madeNodes_.pop_back();
    node->madeSlot_ = -1;
}

void PScope::clearRootNodes()
{
    rootField_->value().dropNodesSilently();
}

void PScope::cutNodeFields()
{
    // Copies: emptying a field can dispose nodes, which leave the set.
    std::vector<PNode*> nodes = madeNodes_;
    // All nodes are held before the first is emptied, because emptying one can drop the last
    // reference to another that the loop has yet to reach.
    for (PNode* n : nodes)
        n->addRef();
    for (PNode* n : nodes)
        n->emptyNodeFields();
    for (PNode* n : nodes)
        n->unref();
}

// Keeps the isLinks_ object, unlike tearDown, so links can be added again afterwards. Routes are
// removed by DEF names and so go before names_ is cleared.
void PScope::emptyContent()
{
    cutNodeFields();
    isLinks_->clear();
    removeAllRoutes();
    rootField_->clearNodes(nullptr);
    names_.clearList();
    defs_.clear();
}

void PScope::tearDown()
{
    if (tornDown_)
        return;
    // Set before the work, so a second call does nothing, such as the destructor's after an
    // explicit one.
    tornDown_ = true;
    cutNodeFields();
    if (isLinks_)
        isLinks_->clear();
    removeAllRoutes();
    rootField_->clearNodes(nullptr);
    names_.clearList();
    defs_.clear();
    clearRootNodes();
    isLinks_.reset();
    // Each round starts again from the front, since unnaming a node changes the map. For a node
    // whose name is already empty, setNodeName returns early and leaves the entry; the size is
    // then unchanged and the entry is removed directly, so the loop can end.
    for (auto it = names_.begin(); !it.atEnd(); it = names_.begin()) {
        const int before = names_.size();
        setNodeName(it.value(), std::wstring());
        if (names_.size() == before)
            names_.removeEntry(names_.begin());
    }
    for (PNode* n : rootField_->value().mfNode()->items())
        if (n)
            n->clearScopeDeep();
    rootField_->value().dropNodesSilently();
    routes_.clear();
    names_.clearList();
    defs_.clear();
    owner_ = nullptr;
}

// The owner's own field list serves as the interface fields, passed by address with ownList false;
// without an owner it is null. The caller gets a heap object to delete, as PNode::deleteBodyScope
// does.
PScope* createBodyScope(PWorld* world, PScope* parent, PNode* owner)
{
    auto* scope = new PScope(world, parent, L"ProtoInternalScope", owner ? &owner->fields() : nullptr, false);
    scope->setOwner(owner);
    return scope;
}

} // namespace vrml
