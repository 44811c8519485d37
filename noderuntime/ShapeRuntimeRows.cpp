// The runtime rows of shapes, appearances and their properties.
#include "base/PWorldTime.h"
#include "noderuntime/AppearanceData.h"
#include "noderuntime/BaseOnlyData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "noderuntime/X3DGeometryData.h"
#include "render/GeometryNodes.h"
#include "render/ShapeNodes.h"
#include "runtime/FieldValue.h"
#include "runtime/PField.h"
#include "runtime/RUpdater.h"

namespace vrml {

namespace {

// The node in an SFNode field the runtime data keeps, else found by name.
PNode* linkedNode(PNode* owner, PField* cached, const wchar_t* name)
{
    // A kept field decides alone: when it holds no node the result is null, and no search by name
    // follows.
    if (cached)
        return cached->value().sfNode();
    PField* field = owner ? owner->getField(name) : nullptr;
    return field ? field->value().sfNode() : nullptr;
}

double materialTransparency(PNode* appearance)
{
    // Each step prefers the kept runtime data and falls back to the field's name. No material, or
    // one without a transparency field, counts as opaque and gives 0.0.
    const AppearanceData* data = appearanceDataOf(appearance);
    PNode* material = linkedNode(appearance, data ? data->materialField() : nullptr, L"material");
    if (const MaterialData* materialData = materialDataOf(material))
        return materialData->transparency();
    PField* transparency = material ? material->getField(L"transparency") : nullptr;
    return transparency ? transparency->value().getDouble() : 0.0;
}

// Links the shape's appearance and geometry render nodes, updates both and
// takes the material's transparency.
bool updateShapeRender(PNode* owner, RenderNode* node, RUpdater& updater)
{
    RnShape* shape = asRnShape(node);
    if (!shape)
        return true;
    const double now = qwk::PWorldTime::systemSeconds();
    // The opaque state is set first because only the geometry branch below replaces it. A shape
    // that has lost its geometry would otherwise keep the transparency of its last update.
    shape->timeStamp = now;
    shape->alpha = 1.0;
    shape->transparent = false;
    // Null when the data is no ShapeData; linkedNode then finds both fields by name.
    const auto* links = dynamic_cast<const ShapeData*>(owner->getPrivData());
    // A prototype instance in either field stands for the first node of its body.
    PNode* appearanceNode =
        instanceBodyRoot(linkedNode(owner, links ? links->appearanceField() : nullptr, L"appearance"));
    PNode* geometryNode =
        instanceBodyRoot(linkedNode(owner, links ? links->geometryField() : nullptr, L"geometry"));
    RenderNode* appearance = appearanceNode ? asRnAppearance(appearanceNode->renderNode()) : nullptr;
    RenderNode* geometry = geometryNode ? asRnGeometry(geometryNode->renderNode()) : nullptr;
    // A changed shape marks both children as changed. This has to come before they are updated,
    // because the geometry is rebuilt below only if it carries kChangedValues.
    if (shape->changeFlags & kChangedValues) {
        for (RenderNode* child : {appearance, geometry})
            if (child && !(child->changeFlags & kChangedValues))
                child->changeFlags |= kChangedValues;
    }
    shape->setChildren(appearance, geometry);
    // The appearance is reached through its shape alone.
    if (appearance)
        updater.updateRenderNode(appearance);
    if (geometry) {
        // A transparency of 0.25 gives alpha 0.75 and marks the shape transparent; 0 gives alpha 1
        // and leaves it opaque.
        const double transparency = appearanceNode ? materialTransparency(appearanceNode) : 0.0;
        X3DGeometryData* data = geometryDataOf(geometryNode);
        static_cast<RnGeometry*>(geometry)->hasColor = data && data->getColorNode();
        shape->alpha = 1.0 - transparency;
        shape->transparent = transparency > 0.0;
        // Any flag renews the time stamp, but only kChangedValues makes the data fill the render
        // node again.
        if (geometry->changeFlags != 0 && data) {
            geometry->timeStamp = now;
            if (geometry->changeFlags & kChangedValues)
                data->updateRenderNode(geometry, shape);
        }
        geometry->clearChangeFlags();
    }
    shape->clearChangeFlags();
    // A texture still loading asks for another pass.
    auto* rnAppearance = asRnAppearance(appearance);
    // This must follow the clearing above, or the flag would be lost at once. On the next update
    // the raised flag is passed down to the appearance and the geometry again.
    if (rnAppearance && rnAppearance->changeFlags != 0)
        shape->changeFlags |= kChangedValues;
    return true;
}

} // namespace

std::span<const NodeRuntimeRow> shapeRuntimeRows()
{
    // Built on the first call and kept, since the span returned refers to it.
    static const NodeRuntimeRow kRows[] = {
        updatedRenderRow<AppearanceData, RnAppearance>(NodeType::Appearance),
        dataRow<FillPropertiesData>(NodeType::FillProperties),
        dataRow<LinePropertiesData>(NodeType::LineProperties),
        dataRow<MaterialData>(NodeType::Material),
        {.type = NodeType::Shape,
         .makeData = makeData<ShapeData>,
         .makeRender = makeRender<RnShape>,
         .updateRender = updateShapeRender},
    };
    return kRows;
}

} // namespace vrml
