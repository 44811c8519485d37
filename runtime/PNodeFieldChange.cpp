// What a field change does past the IS links: geometry tables dropped, Inline
// content dropped, render nodes marked stale from the node up to the Shape.
#include "docmodel/GenElem.h"
#include "noderuntime/GroupingBaseData.h"
#include "noderuntime/InlineData.h"
#include "noderuntime/SoundData.h"
#include "noderuntime/TextureData.h"
#include "noderuntime/X3DGeometryData.h"
#include "render/GeometryNodes.h"
#include "render/RnBGeometry.h"
#include "runtime/InlineVector.h"
#include "runtime/NodeContainers.h"
#include "runtime/NodeRuntimeRow.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "x3dcatalog/NodeTypes.h"

namespace vrml {

namespace {

constexpr int kChangeCode = 121;

// Appearance, the textures and the texture transforms: their render nodes
// take the change, and so do the shapes above them.
bool marksOwnAndParents(int typeId)
{
    switch (nodeType(typeId)) {
    case NodeType::Appearance:
    case NodeType::ImageTexture:
    case NodeType::MovieTexture:
    case NodeType::MultiTexture:
    case NodeType::MultiTextureTransform:
    case NodeType::PixelTexture:
    case NodeType::TextureTransform:
        return true;
    default:
        return false;
    }
}

void propagateToParents(PNode* node)
{
    // A copy: marking never changes the parents, but a parent may be
    // dropped by a handler further up in the same cascade. The first few
    // are held without an allocation, since every change comes this way.
    InlineVector<PNode*, 4> parents;
    for (PNode* parent : node->parents())
        parents.push_back(parent);
    // Only a geometry parent reads the name of the field holding the node;
    // looking it up in a grouping node's long child list would make every
    // change below it cost as much as that list is long.
    for (PNode* parent : parents)
        if (parent)
            parent->propagateRenderChange(kChangeCode, isGeometryType(parent->typeId())
                                                           ? parent->fieldNameHolding(node)
                                                           : std::wstring());
}

} // namespace

void PNode::applyFieldChange(const std::wstring& name)
{
    NodePrivData* data = getPrivData();
    if (!data)
        return;
    // A metadata change shapes nothing, so the built tables stay.
    PNode* worker = data->owner();
    if (worker && isGeometryType(worker->typeId()) && name != L"metadata")
        if (auto* mesh = dynamic_cast<RnBGeometry*>(worker->renderNode()))
            mesh->clearGeometry();
    if (typeId_ == NodeType::Inline)
        if (auto* inlineData = dynamic_cast<InlineData*>(privData_))
            inlineData->onFieldChanged(name);
    // The local matrix pair is computed again from the new values when next needed.
    if (holdsLocalMatrix(typeId_))
        if (X3DLocationBaseData* location = privData_ ? privData_->locationBase() : nullptr)
            location->invalidateMatrix();
    // A new "url" has the clip loaded again before it next plays.
    if (typeId_ == NodeType::AudioClip)
        if (auto* clip = dynamic_cast<AudioClipData*>(privData_))
            clip->onFieldChanged(name);
    textureFieldChanged(this, name);
    propagateRenderChange(kChangeCode, name);
}

void PNode::propagateRenderChange(int, const std::wstring& name)
{
    RenderNode* render = renderNode_;
    if (!render) {
        propagateToParents(this);
        return;
    }
    if (marksOwnAndParents(typeId_)) {
        render->setChanged(kChangedValues);
        propagateToParents(this);
        return;
    }
    if (isGeometryType(typeId_)) {
        auto* geometry = dynamic_cast<RnGeometry*>(render);
        if (!geometry)
            return;
        if (name != L"metadata") {
            if (X3DGeometryData* data = geometryDataOf(this))
                data->onFieldChanged(geometry, name);
            // The compiled drawing holds the old tables: a child without a
            // render node of its own (a Color) has no other way to drop it.
            geometry->dropDisplayList();
        }
        propagateToParents(this);
        return;
    }
    render->setChanged(kChangedLinked);
}

std::wstring PNode::fieldNameHolding(const PNode* child) const
{
    if (!child)
        return std::wstring();
    for (auto it = fields_.begin(); !it.atEnd(); it.next())
        if (it.value()->type() == qwk::kTypeSFNode && it.value()->value().sfNode() == child)
            return it.value()->name();
    for (auto it = fields_.begin(); !it.atEnd(); it.next()) {
        if (it.value()->type() != qwk::kTypeMFNode)
            continue;
        const PNodeList* list = it.value()->value().mfNode();
        if (list && list->contains(child))
            return it.value()->name();
    }
    return std::wstring();
}

} // namespace vrml
