/*
 * Tracks which bindable nodes and lights a layer's scene contains and which of them are bound. The
 * notify methods keep the sets and path lists in step with the scene and take nodes that are gone
 * off the bind stacks. Viewpoints, point lights and spot lights are listed by path, since one node
 * can be used in several places; the other kinds are listed once per node. Binding a viewpoint
 * pushes a copy of its path, records description and index in the layer and starts the user
 * navigation; without a given path, the viewpoint must already be listed.
 */
#include "runtime/BindMan.h"

#include "runtime/PField.h"
#include "runtime/PLayer.h"
#include "runtime/PNode.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3dcatalog/NodeTypes.h"

namespace vrml {

namespace {

// Node kinds, tested on the type id or one of the abstract type ids.

// A prototype instance whose body is a viewpoint is listed through the
// Viewpoint of its body, which is reached too and binds itself: listing the
// instance as well would name one place twice.
bool isViewpoint(const PNode* node)
{
    return !node->isProtoInstance() && node->isOfType(kViewpointNodeAbstract);
}

// The node the list names for a viewpoint: an instance is bound as the
// Viewpoint of its body.
PNode* listedViewpoint(PNode* node)
{
    PNode* body = node && node->isProtoInstance() ? node->protoBodyRoot() : nullptr;
    return body ? body : node;
}

// These lights get one entry per path in lightPaths, whereas a DirectionalLight gets one per node.
bool isPathLight(const PNode* node)
{
    return node->isOfType(typeIdOf(NodeType::PointLight)) || node->isOfType(typeIdOf(NodeType::SpotLight));
}

void removeEvery(BindNodeStack& stack, PNode* node)
{
    if (stack.contains(node))
        stack.remove(node);
}

} // namespace

// A null viewpoint, a missing body or a node without the field gives an empty string, which
// viewpointDescriptions replaces with a numbered name.
std::wstring viewpointDescription(PNode* viewpoint)
{
    PNode* node = viewpoint ? viewpoint->protoBodyRoot() : nullptr;
    PField* field = node ? node->getField(L"description") : nullptr;
    return field ? field->value().getString() : std::wstring();
}

void BindNodeStack::setBind(PNode* node, bool bind)
{
    if (!node)
        return;
    // Binding the node already on top adds nothing, so two binds in a row need only one unbind.
    if (bind) {
        if (top() != node)
            add(node);
    } else if (contains(node)) {
        removeLast(node);
    }
}

BindMan::~BindMan()
{
    clear();
}

// Only the lists are emptied: the layer's stored description and index stay, and its descriptions
// are not marked stale.
void BindMan::clear()
{
    backgrounds.clearList();
    fogs.clearList();
    navigationInfos.clearList();
    viewpointStack.clear();
    backgroundSet.clearList();
    fogSet.clearList();
    navigationInfoSet.clearList();
    viewpointList.clear();
    lightPaths.clear();
    directionalLights.clearList();
}

// Old paths by way of this parent go before the search, so a repeated notification lists none
// twice. The layer's scope is the starting point only when there is no layer node. layer_ must be
// set, which notifyNewNodeAdded tests.
void BindMan::refreshPaths(NodePathList& list, PNode* node, PNode* parent)
{
    PNode* root = layer_->layerNode();
    list.removePathsEndingAt(node, parent);
    list.collectUpward(root ? nullptr : layer_->scope(), root, node, parent);
}

// The search goes through the node's first parent only; out is left as it was when no path is
// found.
bool BindMan::firstPathTo(PNode* node, PNodePath& out) const
{
    if (!node || !layer_)
        return false;
    PNode* root = layer_->layerNode();
    const std::vector<PNode*>& parents = node->parents();
    NodePathList paths;
    paths.collectUpward(root ? nullptr : layer_->scope(), root, node,
                        parents.empty() ? nullptr : parents.front());
    if (paths.count() == 0)
        return false;
    out = paths.at(0);
    return true;
}

void BindMan::notifyNewNodeAdded(PNode* node, PNode* parent)
{
    if (!node || !layer_ || !layer_->g3dUserNav())
        return;
    if (node->isOfType(kBackgroundNodeAbstract) && !backgroundSet.contains(node))
        backgroundSet.insert(node);
    else if (node->isOfType(typeIdOf(NodeType::Fog)) && !fogSet.contains(node))
        fogSet.insert(node);
    else if (node->isOfType(typeIdOf(NodeType::NavigationInfo)) && !navigationInfoSet.contains(node))
        navigationInfoSet.insert(node);
    // Not guarded by a contains test as the sets are: a viewpoint used under two parents is
    // notified for each and needs the paths of both.
    if (isViewpoint(node)) {
        refreshPaths(viewpointList, node, parent);
        viewpointsChanged();
    }
    if (node->isOfType(typeIdOf(NodeType::DirectionalLight)) && !directionalLights.contains(node))
        directionalLights.insert(node);
    if (isPathLight(node))
        refreshPaths(lightPaths, node, parent);
}

void BindMan::notifyNodeRemoved(PNode* node, PNode* parent)
{
    if (!node)
        return;
    // The count still includes the use being removed. At 2 the node lives on elsewhere, so only
    // its paths through this parent go; at 1 it leaves the sets and stacks too.
    const bool lastUse = node->useCount() <= 1;
    if (lastUse) {
        backgroundSet.remove(node);
        fogSet.remove(node);
        navigationInfoSet.remove(node);
    }
    if (isViewpoint(node)) {
        // The list must shrink before the purge, which drops the bound paths that the list no
        // longer holds.
        viewpointList.removePathsEndingAt(node, parent);
        viewpointsChanged();
        purgeViewpointStack();
    }
    if (lastUse) {
        removeEvery(backgrounds, node);
        removeEvery(fogs, node);
        removeEvery(navigationInfos, node);
        directionalLights.remove(node);
    }
    if (isPathLight(node))
        lightPaths.removePathsEndingAt(node, parent);
}

void BindMan::notifyUseRemoved(PNode* node, PNode* parent)
{
    if (!node)
        return;
    // Matches the link from parent to node anywhere in a path, so viewpoints deeper below the node
    // go too; notifyNodeRemoved takes only paths that end at the node.
    if (viewpointList.removePathsThrough(parent, node)) {
        viewpointsChanged();
        purgeViewpointStack();
    }
    lightPaths.removePathsThrough(parent, node);
}

void BindMan::setBind(PNode* node, bool bind, bool preview)
{
    if (!node)
        return;
    if (node->isOfType(kBackgroundNodeAbstract)) {
        backgrounds.setBind(node, bind);
    } else if (node->isOfType(typeIdOf(NodeType::Fog))) {
        fogs.setBind(node, bind);
    } else if (node->isOfType(typeIdOf(NodeType::NavigationInfo))) {
        navigationInfos.setBind(node, bind);
        // Runs for unbinding as well, since another NavigationInfo may then be on top.
        navigationInfoBound(preview);
    } else if (isViewpoint(node)) {
        setBindViewpoint(node, bind, nullptr);
    }
}

void BindMan::setBindViewpoint(PNode* node, bool bind, const PNodePath* path)
{
    // A given path comes with the node it ends at; otherwise a prototype instance is replaced here
    // by its body's Viewpoint, the node the list knows.
    node = path ? node : listedViewpoint(node);
    if (!node)
        return;
    if (!bind) {
        viewpointStack.removeNode(node);
        storeBound(std::wstring(), -1);
        return;
    }
    if (boundViewpoint() == node)
        return;
    // A caller's path selects one particular use of the node; without one, the path the list finds
    // for the node is taken.
    const PNodePath* pushed = path ? path : viewpointList.findEndingAt(node);
    if (!pushed)
        return;
    // The pointer may lead into viewpointList; the copy stays valid if the list changes during the
    // steps below.
    const PNodePath copy = *pushed;
    viewpointStack.addCopy(copy);
    announceBoundViewpoint(copy);
}

void BindMan::announceBoundViewpoint(const PNodePath& path)
{
    if (!layer_)
        return;
    storeBound(path.nodes.empty() ? std::wstring() : viewpointDescription(path.nodes.back()),
               viewpointList.indexOf(&path));
    layer_->userNav().goToBoundViewpoint();
}

void BindMan::storeBound(const std::wstring& description, int index)
{
    if (!layer_)
        return;
    layer_->boundViewpointDescription = description;
    layer_->boundViewpointIndex = index;
}

void BindMan::bindViewpointAt(int index)
{
    if (index < 0 || index >= viewpointList.count())
        return;
    // A copy, because its address is passed on and the list may change before the method ends.
    const PNodePath path = viewpointList.at(index);
    PNode* node = path.nodes.empty() ? nullptr : path.nodes.back();
    if (!node)
        return;
    // The handler of "set_bind" may change the lists; keep the node alive.
    node->addRef();
    // Bound before the event is sent: if "set_bind" leads back to setBind, the node is already on
    // top and is not pushed again.
    setBindViewpoint(node, true, &path);
    node->receiveBool(L"set_bind", true, nullptr);
    // Stored again because setBindViewpoint returns early for a node already on top, without
    // recording this index.
    storeBound(viewpointDescription(node), index);
    node->unref();
}

void BindMan::bindFirstViewpoint()
{
    if (viewpointList.count() == 0)
        return;
    PNodePath boundPath;
    PNode* bound = boundViewpoint(&boundPath);
    // Paths are compared, not nodes: the same viewpoint bound through a later path does not count
    // as the first.
    if (bound && viewpointList.indexOf(&boundPath) == 0)
        return;
    // Without this, a node listed at 0 and 2 and bound through 2 would still be on top, and
    // setBindViewpoint would return without pushing path 0.
    if (bound)
        viewpointStack.removeNode(bound);
    bindViewpointAt(0);
}

// The index is both request and result. With three viewpoints listed and 1 bound, 1 only fills in
// the description, 2 unbinds the old one and binds 2, and 7 unbinds and comes back as -1 with an
// empty description.
void BindMan::selectViewpoint(std::wstring& description, int& index)
{
    PNodePath boundPath;
    PNode* bound = boundViewpoint(&boundPath);
    const int current = bound ? viewpointList.indexOf(&boundPath) : -1;
    const int requested = index;
    if (requested == current) {
        description = bound ? viewpointDescription(bound) : std::wstring();
        return;
    }
    if (requested >= 0 && requested < viewpointList.count()) {
        if (bound)
            setBindViewpoint(bound, false, nullptr);
        bindViewpointAt(requested);
        // Read from the stack rather than the list, as the "set_bind" handler may have bound
        // another viewpoint.
        description = viewpointDescription(boundViewpoint());
        return;
    }
    index = -1;
    description.clear();
    if (bound)
        setBindViewpoint(bound, false, nullptr);
}

void BindMan::bindFirstNavigationInfo(bool preview)
{
    PNode* first = navigationInfoSet.first();
    if (first && navigationInfos.top() != first)
        navigationInfos.add(first);
    // Runs even when the set is empty or its first node was already on top, so the navigation
    // modes are reset in each case.
    navigationInfoBound(preview);
}

void BindMan::navigationInfoBound(bool preview)
{
    if (!layer_)
        return;
    layer_->userNav().resetNavModes(preview);
    // A running scene switches the headlight; the editor keeps its own.
    if (preview)
        layer_->userNav().followNavigationInfoHeadlight();
}

// The path is written only when a viewpoint is bound. The returned node carries no added
// reference.
PNode* BindMan::boundViewpoint(PNodePath* path) const
{
    const int n = viewpointStack.count();
    if (n == 0 || viewpointStack.at(n - 1).nodes.empty())
        return nullptr;
    if (path)
        *path = viewpointStack.at(n - 1);
    return viewpointStack.at(n - 1).nodes.back();
}

PNode* BindMan::viewpointAt(int index, PNodePath* path) const
{
    if (index < 0 || index >= viewpointList.count() || viewpointList.at(index).nodes.empty())
        return nullptr;
    if (path)
        *path = viewpointList.at(index);
    return viewpointList.at(index).nodes.back();
}

int BindMan::boundViewpointIndex() const
{
    const int n = viewpointStack.count();
    return n == 0 ? -1 : viewpointList.indexOf(&viewpointStack.at(n - 1));
}

void BindMan::viewpointDescriptions(qwk::StringList& out) const
{
    out.clear();
    for (int i = 0; i < viewpointList.count(); ++i) {
        const PNodePath& path = viewpointList.at(i);
        std::wstring text = path.nodes.empty() ? std::wstring() : viewpointDescription(path.nodes.back());
        // Numbered by place in the list, from 1: an unnamed entry at index 1 reads "Viewpoint #2",
        // even if the entry before it has a name.
        if (text.empty())
            text = L"Viewpoint #" + std::to_wstring(i + 1);
        out.add(text);
    }
}

void BindMan::purgeViewpointStack()
{
    // The index stays put after a removal, because the next entry moves into its place: with the
    // middle of three gone, the third is tested at 1. Equality is by content, as the stack holds
    // copies.
    for (int i = 0; i < viewpointStack.count();) {
        if (!viewpointList.holdsEqual(viewpointStack.at(i)))
            viewpointStack.removeAt(i);
        else
            ++i;
    }
}

void BindMan::viewpointsChanged()
{
    if (layer_)
        layer_->markViewpointDescriptionsStale();
}

} // namespace vrml
