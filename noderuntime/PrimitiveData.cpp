/*
 * Fills the box, cone, cylinder and sphere render nodes from field values looked up once, when the
 * runtime data is built. Each kind has a table pairing field names with members of its value
 * struct. The constructor caches the fields through that table, and copyToPrimitive later reads
 * the cached list back through the same one. Both steps must use the same table, because cached
 * pointers are matched to rows by position.
 */
#include "noderuntime/PrimitiveData.h"

#include "noderuntime/MeshFields.h"
#include "noderuntime/NodeFieldCache.h"
#include "noderuntime/ValueFields.h"
#include "render/GeometryNodes.h"

namespace vrml {

namespace {

// A row added to a table is both cached and copied, since the two steps take their length from the
// array itself.
const ValueField<BoxValues> kBoxFields[] = {
    {L"size", &BoxValues::size},
};

const ValueField<ConeValues> kConeFields[] = {
    {L"bottomRadius", &ConeValues::bottomRadius},
    {L"height", &ConeValues::height},
    {L"side", &ConeValues::side},
    {L"bottom", &ConeValues::bottom},
};

const ValueField<CylinderValues> kCylinderFields[] = {
    {L"radius", &CylinderValues::radius}, {L"height", &CylinderValues::height},
    {L"side", &CylinderValues::side},     {L"top", &CylinderValues::top},
    {L"bottom", &CylinderValues::bottom},
};

const ValueField<SphereValues> kSphereFields[] = {
    {L"radius", &SphereValues::radius},
};

// The solid flag and the values, into a render node of the primitive's own type.
template <class Node, class Values, size_t N>
void fillPrimitive(RenderNode* renderNode, int32_t typeCode, bool solid,
                   const std::vector<const qwk::GenValue*>& cached, const ValueField<Values> (&rows)[N])
{
    // The type code is what makes the cast below valid; a render node of another type is left
    // untouched, its solid flag included.
    if (renderNode->typeCode() != typeCode)
        return;
    auto* node = static_cast<Node*>(renderNode);
    node->solid = solid;
    readValueFields(*node, cached, rows);
}

} // namespace

bool PrimitiveGeometryData::isSolid() const
{
    return boolOf(solid_);
}

BoxData::BoxData(PNode* owner) : PrimitiveGeometryData(owner)
{
    solid_ = cacheValue(owner, L"solid");
    values_ = cacheValueFields(owner, kBoxFields);
}

void BoxData::copyToPrimitive(RenderNode* renderNode)
{
    fillPrimitive<RnBox>(renderNode, kRnBox, isSolid(), values_, kBoxFields);
}

ConeData::ConeData(PNode* owner) : PrimitiveGeometryData(owner)
{
    solid_ = cacheValue(owner, L"solid");
    values_ = cacheValueFields(owner, kConeFields);
}

void ConeData::copyToPrimitive(RenderNode* renderNode)
{
    fillPrimitive<RnCone>(renderNode, kRnCone, isSolid(), values_, kConeFields);
}

CylinderData::CylinderData(PNode* owner) : PrimitiveGeometryData(owner)
{
    solid_ = cacheValue(owner, L"solid");
    values_ = cacheValueFields(owner, kCylinderFields);
}

void CylinderData::copyToPrimitive(RenderNode* renderNode)
{
    fillPrimitive<RnCylinder>(renderNode, kRnCylinder, isSolid(), values_, kCylinderFields);
}

SphereData::SphereData(PNode* owner) : PrimitiveGeometryData(owner)
{
    solid_ = cacheValue(owner, L"solid");
    values_ = cacheValueFields(owner, kSphereFields);
}

void SphereData::copyToPrimitive(RenderNode* renderNode)
{
    // Class and type code must name the same primitive, as the compiler does not check that the
    // pair agrees.
    fillPrimitive<RnSphere>(renderNode, kRnSphere, isSolid(), values_, kSphereFields);
}

} // namespace vrml
