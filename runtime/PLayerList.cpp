/*
 * Owns a scope's layers, tracks which one is active, and passes scene changes and navigation calls
 * on to them. A layer is looked up by its node or scope before a new one is made, and an addition
 * while no layer is active triggers the default choice. Removing a layer at or before the active
 * index triggers that choice again. Several calls also go one level deeper, into the environment
 * scope that a layer may hold.
 */
#include "runtime/PLayerList.h"

#include "runtime/BindMan.h"
#include "runtime/FullPScope.h"
#include "runtime/PLayer.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "view3d/G3dUserNav.h"
#include "x3dcatalog/NodeTypes.h"

#include <algorithm>

namespace vrml {

namespace {

bool isLayerNode(const PNode* node)
{
    return node->isOfType(typeIdOf(NodeType::Layer)) || node->isOfType(typeIdOf(NodeType::LayoutLayer));
}

} // namespace

PLayerList::PLayerList(bool mainWorld, bool environment) : mainWorld_(mainWorld), environment_(environment) {}

PLayerList::~PLayerList()
{
    clear();
}

PLayer* PLayerList::active() const
{
    return activeIndex_ >= 0 && activeIndex_ < count() ? layers_[static_cast<size_t>(activeIndex_)].get()
                                                       : nullptr;
}

// Works in two passes: the first layer whose node is not a LayoutLayer wins, and only without one
// does a layer made from a scope. With a scope layer at 0, a LayoutLayer at 1 and a Layer at 2,
// the choice is 2; without the Layer it is 0. A list of LayoutLayers alone, or an environment's
// list, ends with no active layer.
void PLayerList::selectDefaultLayer()
{
    activeIndex_ = -1;
    if (environment_ || layers_.empty())
        return;
    int choice = -1;
    for (int i = 0; i < count() && choice < 0; ++i) {
        const PLayer* l = at(i);
        if (!l->inEnvironment() && l->layerNode() &&
            !l->layerNode()->isOfType(typeIdOf(NodeType::LayoutLayer)))
            choice = i;
    }
    for (int i = 0; i < count() && choice < 0; ++i)
        if (!at(i)->inEnvironment() && at(i)->scope())
            choice = i;
    if (choice >= 0)
        activate(choice);
}

void PLayerList::activate(int index)
{
    if (layers_.empty()) {
        activeIndex_ = -1;
        return;
    }
    if (index >= count())
        return;
    if (index >= 0 && at(index)->inEnvironment()) {
        // This cannot go round in circles, because the default choice skips layers that are in an
        // environment.
        selectDefaultLayer();
        return;
    }
    // A negative index equals no position, so this loop then clears the flag of every layer.
    for (int i = 0; i < count(); ++i)
        at(i)->active = i == index;
    activeIndex_ = index < 0 ? -1 : index;
}

PLayer* PLayerList::addLayerForNode(PNode* layerNode, Locale* locale)
{
    if (PLayer* existing = findByNode(layerNode))
        return existing;
    layers_.push_back(std::make_unique<PLayer>(layerNode, locale, environment_, mainWorld_));
    // The layer lives on the heap, so the pointer handed out stays valid when the vector grows.
    PLayer* layer = layers_.back().get();
    // A layer that is already active keeps its place, so a Layer node announced later does not
    // take over.
    if (activeIndex_ < 0)
        selectDefaultLayer();
    return layer;
}

PLayer* PLayerList::addScopeLayer(PScope* scope, Locale* locale, bool environment)
{
    if (PLayer* existing = findByScope(scope))
        return existing;
    // The environment flag comes from the caller here, whereas addLayerForNode uses the list's
    // own.
    layers_.push_back(std::make_unique<PLayer>(scope, locale, environment, mainWorld_));
    PLayer* layer = layers_.back().get();
    if (activeIndex_ < 0)
        selectDefaultLayer();
    return layer;
}

PLayer* PLayerList::findByScope(const PScope* scope) const
{
    // Layers made from a node have a null scope, so a null argument finds the first of those. In
    // findByNode a null argument finds nothing.
    for (const auto& l : layers_)
        if (l->scope() == scope)
            return l.get();
    return nullptr;
}

PLayer* PLayerList::findByNode(const PNode* node) const
{
    for (const auto& l : layers_)
        if (node && l->layerNode() == node)
            return l.get();
    return nullptr;
}

void PLayerList::notifyNodeAdded(PNode* node, PNode* parent)
{
    // The new layer is made before the loop, so its own binding manager hears of the node as well.
    if (isLayerNode(node)) {
        PWorld* world = node->scope() ? node->scope()->findWorld() : nullptr;
        addLayerForNode(node, world ? world->locale() : nullptr);
    }
    for (int i = 0; i < count(); ++i)
        at(i)->bindMan()->notifyNewNodeAdded(node, parent);
}

void PLayerList::notifyUseRemoved(PNode* node, PNode* parent)
{
    for (int i = 0; i < count(); ++i) {
        at(i)->bindMan()->notifyUseRemoved(node, parent);
        if (FullPScope* environment = at(i)->environScope())
            environment->notifyUseRemoved(node, parent);
    }
}

void PLayerList::notifyNodeRemoved(PNode* node, PNode* parent)
{
    // The managers are told while the node's own layer is still in the list, so that one is
    // informed too.
    for (int i = 0; i < count(); ++i) {
        at(i)->bindMan()->notifyNodeRemoved(node, parent);
        if (FullPScope* environment = at(i)->environScope())
            environment->notifyNodeRemoved(node, parent);
    }
    if (!isLayerNode(node))
        return;
    int firstRemoved = -1;
    // Going backwards keeps the positions still to be visited valid after an erase, and leaves the
    // lowest removed position in firstRemoved.
    for (int i = count(); i-- > 0;) {
        if (at(i)->layerNode() == node) {
            layers_.erase(layers_.begin() + i);
            firstRemoved = i;
        }
    }
    // An index at or past a removed layer no longer names the layer it did.
    if (firstRemoved >= 0 && firstRemoved <= activeIndex_)
        selectDefaultLayer();
}

bool PLayerList::stepNavigation()
{
    bool moved = false;
    for (int i = 0; i < count(); ++i) {
        // The step stands left of the "or" so that it runs for each layer; the other way round,
        // the first layer that moved would keep the later ones from being stepped. Movement inside
        // an environment is not counted in the result.
        moved = at(i)->userNav().stepTransition() || moved;
        if (FullPScope* environment = at(i)->environScope())
            environment->layers().stepNavigation();
    }
    return moved;
}

void PLayerList::updateNavModes(bool preview)
{
    // Reaches this list's own layers only, not those of their environments.
    for (int i = 0; i < count(); ++i)
        at(i)->userNav().updateNavModes(preview);
}

void PLayerList::setNavigationModes(const std::wstring& mode, const qwk::StringList& screen,
                                    const qwk::StringList& internal)
{
    for (int i = 0; i < count(); ++i) {
        at(i)->setNavigationModes(mode, screen, internal);
        if (FullPScope* environment = at(i)->environScope())
            environment->layers().setNavigationModes(mode, screen, internal);
    }
}

void PLayerList::resetToDefaultLayer()
{
    // The active layer may be among those erased, so the index is reset first. The layer at
    // position 0 survives as an object, and its bindings are cleared before the navigation is
    // brought up to date, so that it does not start from the old ones.
    activeIndex_ = -1;
    if (layers_.size() > 1)
        layers_.erase(layers_.begin() + 1, layers_.end());
    if (!layers_.empty()) {
        PLayer* first = at(0);
        first->bindMan()->clear();
        first->g3dUserNav()->updateAttributes();
        first->userNav().goToBoundViewpoint();
    }
    selectDefaultLayer();
}

void PLayerList::clear()
{
    // With the index reset first, active() returns null while the layers are being destroyed.
    activeIndex_ = -1;
    layers_.clear();
}

} // namespace vrml
