// The runtime rows of layers, layer sets and viewports.
#include "base/ItemLists.h"
#include "base/PWorldTime.h"
#include "noderuntime/LayoutData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "render/LayeringNodes.h"
#include "runtime/FieldValue.h"
#include "runtime/PField.h"
#include "runtime/RUpdater.h"

namespace vrml {

namespace {

// Copies the layer's pickable flag and links its viewport.
bool updateLayerRender(PNode* owner, RenderNode* node, RUpdater& updater)
{
    // A render node of another type is left untouched, and the result is true all the same.
    auto* layer = dynamic_cast<RnLayer*>(node);
    if (!layer)
        return true;
    layer->timeStamp = qwk::PWorldTime::systemSeconds();
    PField* pickable = owner->getField(L"isPickable");
    // A layer without the field counts as pickable.
    layer->isPickable = pickable ? pickable->value().getBool() : true;
    PField* viewportField = owner->getField(L"viewport");
    PNode* viewportNode = viewportField ? viewportField->value().sfNode() : nullptr;
    // Null at any step of this lookup, or a node of another type, still leads to a setViewport
    // call with null rather than to no call.
    RenderNode* viewport = viewportNode ? viewportNode->renderNode() : nullptr;
    // setViewport links only an RnViewport, references it and marks it 0x78.
    layer->setViewport(viewport && viewport->typeCode() == kRnViewport ? viewport : nullptr);
    // Runs on each update of a layer, whether or not a copied value differs from the last one.
    updater.markRenderChildren(owner);
    return true;
}

// Copies the layer set's order and active layer.
bool updateLayerSetRender(PNode* owner, RenderNode* node, RUpdater& updater)
{
    auto* set = dynamic_cast<RnLayerSet*>(node);
    if (!set)
        return true;
    set->timeStamp = qwk::PWorldTime::systemSeconds();
    PField* order = owner->getField(L"order");
    // Without a list the order copied earlier stays in place, whereas activeLayer below falls back
    // to 0 when its field is missing.
    if (const qwk::LongList* list = order ? order->value().getLongList() : nullptr)
        set->order = *list;
    PField* active = owner->getField(L"activeLayer");
    set->activeLayer = active ? active->value().getInt() : 0;
    updater.markRenderChildren(owner);
    return true;
}

} // namespace

std::span<const NodeRuntimeRow> layeringRuntimeRows()
{
    // Built once, on the first call; being static, the array outlives the returned span. Layer and
    // LayerSet name their update functions from above, while the Viewport row is made from its
    // data and render classes alone.
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::Layer,
         .makeData = makeData<LayerData>,
         .makeRender = makeRender<RnLayer>,
         .updateRender = updateLayerRender},
        {.type = NodeType::LayerSet,
         .makeData = makeData<LayerSetData>,
         .makeRender = makeRender<RnLayerSet>,
         .updateRender = updateLayerSetRender},
        updatedRenderRow<ViewportData, RnViewport>(NodeType::Viewport),
    };
    return kRows;
}

} // namespace vrml
