// The order in which a world's layers are drawn.
#include "base/ItemLists.h"
#include "runtime/FieldValue.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PLayer.h"
#include "runtime/PLayerList.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "x3dcatalog/NodeTypes.h"

namespace vrml {

namespace {

// Searches the scope's root nodes only, so a LayerSet deeper in the scene is not found. The first
// match counts, and prototype instances are passed over.
PNode* findRootLayerSet(const PScope* scope)
{
    const PNodeList* roots = scope ? scope->rootField()->value().mfNode() : nullptr;
    if (!roots)
        return nullptr;
    for (PNode* node : roots->items())
        if (node && node->typeId() == NodeType::LayerSet && !node->isProtoInstance())
            return node;
    return nullptr;
}

} // namespace

void PLayerList::orderForRender(std::vector<PLayer*>& out) const
{
    out.clear();
    const PScope* topScope = nullptr;
    for (int i = 0; i < count(); ++i) {
        // Layers without a node are put out first, whatever the LayerSet says; the first of them
        // that has a scope decides where the LayerSet is looked for.
        if (!at(i)->layerNode()) {
            out.push_back(at(i));
            if (!topScope)
                topScope = at(i)->scope();
        }
    }
    PNode* layerSet = findRootLayerSet(topScope);
    if (!layerSet) {
        for (int i = 0; i < count(); ++i)
            if (at(i)->layerNode())
                out.push_back(at(i));
        return;
    }
    PField* layersField = layerSet->getField(L"layers");
    PField* orderField = layerSet->getField(L"order");
    const PNodeList* layers = layersField ? layersField->value().mfNode() : nullptr;
    const qwk::LongList* order = orderField ? orderField->value().getLongList() : nullptr;
    // A LayerSet lacking either list leaves just the layers without a node.
    if (!layers || !order)
        return;
    for (int i = 0; i < order->count(); ++i) {
        // Entries count from 1: with two layers, the order 2, 0, 1 gives the second layer and then
        // the first, and the 0 is skipped. A repeated number puts its layer out again.
        const int k = order->get(i);
        if (k < 1 || k > layers->count())
            continue;
        if (PLayer* layer = findByNode(layers->at(k - 1)))
            out.push_back(layer);
    }
}

} // namespace vrml
