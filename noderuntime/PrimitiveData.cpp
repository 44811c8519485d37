#include "noderuntime/PrimitiveData.h"

#include "docmodel/GenValue.h"
#include "noderuntime/MeshFields.h"
#include "noderuntime/NodeFieldCache.h"
#include "render/GeometryNodes.h"

namespace vrml {

bool PrimitiveGeometryData::isSolid() const
{
    return boolOf(solid_);
}

BoxData::BoxData(PNode* owner) : PrimitiveGeometryData(owner)
{
    solid_ = cacheValue(owner, L"solid");
    size_ = cacheValue(owner, L"size");
}

void BoxData::copyToPrimitive(RenderNode* renderNode)
{
    if (renderNode->typeCode() != kRnBox)
        return;
    auto* box = static_cast<RnBox*>(renderNode);
    box->solid = isSolid();
    box->size = size_ ? size_->getPoint3D() : qwk::Point3D();
}

ConeData::ConeData(PNode* owner) : PrimitiveGeometryData(owner)
{
    solid_ = cacheValue(owner, L"solid");
    bottomRadius_ = cacheValue(owner, L"bottomRadius");
    height_ = cacheValue(owner, L"height");
    side_ = cacheValue(owner, L"side");
    bottom_ = cacheValue(owner, L"bottom");
}

void ConeData::copyToPrimitive(RenderNode* renderNode)
{
    if (renderNode->typeCode() != kRnCone)
        return;
    auto* cone = static_cast<RnCone*>(renderNode);
    cone->solid = isSolid();
    cone->bottomRadius = doubleOf(bottomRadius_);
    cone->height = doubleOf(height_);
    cone->side = boolOf(side_);
    cone->bottom = boolOf(bottom_);
}

CylinderData::CylinderData(PNode* owner) : PrimitiveGeometryData(owner)
{
    radius_ = cacheValue(owner, L"radius");
    height_ = cacheValue(owner, L"height");
    side_ = cacheValue(owner, L"side");
    top_ = cacheValue(owner, L"top");
    bottom_ = cacheValue(owner, L"bottom");
    solid_ = cacheValue(owner, L"solid");
}

void CylinderData::copyToPrimitive(RenderNode* renderNode)
{
    if (renderNode->typeCode() != kRnCylinder)
        return;
    auto* cylinder = static_cast<RnCylinder*>(renderNode);
    cylinder->solid = isSolid();
    cylinder->radius = doubleOf(radius_);
    cylinder->height = doubleOf(height_);
    cylinder->side = boolOf(side_);
    cylinder->top = boolOf(top_);
    cylinder->bottom = boolOf(bottom_);
}

SphereData::SphereData(PNode* owner) : PrimitiveGeometryData(owner)
{
    solid_ = cacheValue(owner, L"solid");
    radius_ = cacheValue(owner, L"radius");
}

void SphereData::copyToPrimitive(RenderNode* renderNode)
{
    if (renderNode->typeCode() != kRnSphere)
        return;
    auto* sphere = static_cast<RnSphere*>(renderNode);
    sphere->solid = isSolid();
    sphere->radius = doubleOf(radius_);
}

} // namespace vrml
