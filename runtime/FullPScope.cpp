/*
 * Walks the nodes entering or leaving a world and files each with the event manager and the
 * layers. Adding handles a node before the nodes related to it, removing handles it after them.
 * Both walks stop at a (parent, node) pair already seen in the same call.
 */
#include "runtime/FullPScope.h"

#include "runtime/EventMan.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"

#include <vector>

namespace vrml {

FullPScope::FullPScope(PWorld* world, PScope* parent, Locale* locale, bool environment)
    : PScope(world, parent, L"FullPScope", nullptr, true), locale_(locale), environment_(environment),
      layers_(world && world->isMainWorld(), environment)
{
    layers_.addScopeLayer(this, locale, environment);
}

FullPScope::~FullPScope()
{
    // Layers are cleared here, while the scope they were given is still whole.
    layers_.clear();
}

void FullPScope::notifyNodeAdded(PNode* node, PNode* parent)
{
    PWorld* world = findWorld();
    if (!world || !node)
        return;
    // Pairs, not nodes, are remembered: a node under both P and Q is filed for each parent, but
    // its children repeat the same pairs the second time and are not walked again.
    Visit seen;
    added(node, parent, world, seen);
}

void FullPScope::added(PNode* node, PNode* parent, PWorld* world, Visit& seen)
{
    // A node reached again through the same parent (a cycle through
    // node-valued fields, or a shared subtree) is not walked twice.
    if (!seen.emplace(parent, node).second)
        return;
    if (EventMan* events = world->eventMan()) {
        events->registerNode(node, parent);
        world->changed = true;
    }
    layers_.notifyNodeAdded(node, parent);
    std::vector<PNode*> related;
    node->collectRelatedNodes(related);
    for (PNode* child : related)
        added(child, node, world, seen);
}

void FullPScope::notifyNodeRemoved(PNode* node, PNode* parent)
{
    PWorld* world = findWorld();
    if (!node)
        return;
    Visit seen;
    removed(node, parent, world, seen);
}

void FullPScope::removed(PNode* node, PNode* parent, PWorld* world, Visit& seen)
{
    if (!seen.emplace(parent, node).second)
        return;
    // Related nodes leave first, so each is unregistered while its parent is still filed.
    std::vector<PNode*> related;
    node->collectRelatedNodes(related);
    for (PNode* child : related)
        removed(child, node, world, seen);
    if (!world)
        return;
    if (EventMan* events = world->eventMan()) {
        if (!world->eventsSuppressed) {
            events->unregisterNode(node, parent);
            world->changed = true;
        } else {
            // The sets keep the node, which filing the roots anew would drop.
            events->forgetRootsFiled();
        }
    }
    layers_.notifyNodeRemoved(node, parent);
}

void FullPScope::notifyUseRemoved(PNode* node, PNode* parent)
{
    if (!node)
        return;
    // Only the layers are told. The node has other uses, so it stays registered and nothing below
    // it is walked.
    layers_.notifyUseRemoved(node, parent);
    if (PWorld* world = findWorld())
        world->changed = true;
}

void FullPScope::clearContent()
{
    // Filed roots are forgotten and the layers reset before the content they refer to is emptied.
    if (PWorld* world = findWorld(); world && world->eventMan())
        world->eventMan()->forgetRootsFiled();
    layers_.resetToDefaultLayer();
    emptyContent();
}

} // namespace vrml
