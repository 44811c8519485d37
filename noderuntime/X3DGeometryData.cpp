/*
 * Brings a geometry node's render node up to date by calling the virtual build methods that the
 * concrete geometry overrides. updateRenderNode is the entry: a mesh gets its vertices, then
 * triangles, then lines, while other render nodes are filled by copyToPrimitive. The built flags
 * on the RnBGeometry are the shared state; the triangle and line rebuilds check verticesBuilt and
 * build missing vertices first.
 */
#include "noderuntime/X3DGeometryData.h"

#include "base/PWorldTime.h"
#include "geometry/BgGeom.h"
#include "noderuntime/GeometryFillers.h"
#include "noderuntime/VertexAttributeData.h"
#include "render/RnBGeometry.h"
#include "render/ShapeNodes.h"
#include "runtime/NodeRuntimeRow.h"
#include "runtime/PNode.h"

namespace vrml {

namespace {

RnBGeometry* asMesh(RenderNode* node)
{
    return node && node->typeCode() == kRnBGeometry ? static_cast<RnBGeometry*>(node) : nullptr;
}

// RGB colours take the alpha of the shape's transparency; the alpha a
// colour node gives its own colours stays whatever the Material says.
void adaptAlpha(qwk::BgGeom& geom, int colorComponents, const RnShape& shape, bool colorsHaveOwnAlpha)
{
    // A shape with alpha 0.4 turns three-component colours into four with that alpha. Once the
    // shape is opaque again, the second branch takes the added component away, but leaves colours
    // from a node with alpha of its own alone.
    if (colorComponents == 3 && shape.transparent)
        geom.addColorAlpha(shape.alpha);
    else if (colorComponents == 4 && !shape.transparent && !colorsHaveOwnAlpha)
        geom.dropColorAlpha();
}

bool colorNodeHasAlpha(PNode* colorNode)
{
    const X3DColorData* colors = colorDataOf(colorNode);
    return colors && colors->hasAlpha();
}

} // namespace

// The cast relies on isGeometryType accepting only types whose runtime data derives from
// X3DGeometryData.
X3DGeometryData* geometryDataOf(PNode* node)
{
    if (!node || !isGeometryType(node->typeId()))
        return nullptr;
    return static_cast<X3DGeometryData*>(node->getPrivData());
}

void clearMesh(RenderNode* geometryNode)
{
    if (RnBGeometry* mesh = asMesh(geometryNode))
        mesh->clearGeometry();
}

void resetMesh(RenderNode* geometryNode)
{
    if (RnBGeometry* mesh = asMesh(geometryNode))
        mesh->resetGeometry();
}

void X3DGeometryData::buildVertices(qwk::BgVerts&) {}

void X3DGeometryData::buildLineIndices(qwk::BgInd&) {}

void X3DGeometryData::buildTriangleIndices(qwk::BgInd&) {}

bool X3DGeometryData::isFlatShaded() const
{
    if (getColorNode() && isColorPerVertex())
        return false;
    return !isNormalPerVertex();
}

// Each attribute lands in exactly one of the two masks. A surface with normals per vertex, RGB
// colours per face and no texture coordinate node gets XYZ, NORMAL and TEXCOORD per vertex, RGB
// per index and one texture set.
void X3DGeometryData::getVertexFormat(int& perVertex, int& perIndex, int& texSets) const
{
    perVertex = qwk::AgTable::XYZ;
    perIndex = 0;
    texSets = 0;
    if (isSurface())
        (isNormalPerVertex() ? perVertex : perIndex) |= qwk::AgTable::NORMAL;
    if (const X3DColorData* colors = colorDataOf(getColorNode())) {
        // A colour node whose list cannot be read adds no flag, so the tables then have no colour
        // column.
        int flag = 0;
        if (colors->hasAlpha())
            flag = colors->getColorsRGBA() ? qwk::AgTable::RGBA : 0;
        else
            flag = colors->getColors() ? qwk::AgTable::RGB : 0;
        (isColorPerVertex() ? perVertex : perIndex) |= flag;
    }
    if (!isSurface())
        return;
    if (PNode* texCoord = getTexCoordNode()) {
        texSets = texCoordSetCount(texCoord);
        (texCoordsFollowVertices() ? perVertex : perIndex) |= qwk::AgTable::TEXCOORD;
    } else {
        texSets = 1;
        perVertex |= qwk::AgTable::TEXCOORD;
    }
}

RnBGeometry* X3DGeometryData::meshNode() const
{
    return owner() ? asMesh(owner()->renderNode()) : nullptr;
}

void X3DGeometryData::rebuildVertices()
{
    RnBGeometry* mesh = meshNode();
    if (!mesh)
        return;
    qwk::BgVerts& verts = mesh->geom().verts();
    // Emptied first because buildVertices fills the same table; without the box reset, old extents
    // would remain after the geometry shrinks.
    verts.table().setSize(0);
    verts.resetBoundingBox();
    buildVertices(verts);
    mesh->verticesBuilt = true;
}

void X3DGeometryData::rebuildTriangles()
{
    RnBGeometry* mesh = meshNode();
    if (!mesh)
        return;
    if (!mesh->verticesBuilt)
        rebuildVertices();
    qwk::BgGeom& geom = mesh->geom();
    geom.triangles().clear();
    buildTriangleIndices(geom.triangles());
    // Builders emit their triangles without regard to isCcw; the winding is turned here, once,
    // after the list is complete.
    if (!isCcw())
        geom.reverseWinding();
    mesh->trianglesBuilt = true;
}

void X3DGeometryData::rebuildLines()
{
    RnBGeometry* mesh = meshNode();
    if (!mesh)
        return;
    if (!mesh->verticesBuilt)
        rebuildVertices();
    mesh->geom().lines().clear();
    buildLineIndices(mesh->geom().lines());
    mesh->linesBuilt = true;
}

void X3DGeometryData::deriveEdgesFromTriangles()
{
    RnBGeometry* mesh = meshNode();
    if (!mesh)
        return;
    if (!mesh->verticesBuilt)
        rebuildVertices();
    // The edges come from the triangle list, so it must be complete before deriveEdges runs.
    if (!mesh->trianglesBuilt)
        rebuildTriangles();
    mesh->linesBuilt = true;
    mesh->geom().triangles().deriveEdges(mesh->geom().lines());
}

// The rebuild methods work on the owner's render node while the flags are set on the argument, so
// geometry must be that same node. The same holds for updateSurfaceGeometry.
void X3DGeometryData::updateLineGeometry(RnBGeometry* geometry, RnShape* shape)
{
    if (!geometry || !shape)
        return;
    if (!geometry->verticesBuilt)
        rebuildVertices();
    rebuildLines();
    setColorFlags(geometry, shape);
}

void X3DGeometryData::setColorFlags(RnBGeometry* geometry, RnShape* shape)
{
    if (!geometry || !shape)
        return;
    geometry->hasColor = getColorNode() != nullptr;
    adaptAlpha(geometry->geom(), geometry->geom().lines().colorComponentCount(), *shape,
               colorNodeHasAlpha(getColorNode()));
}

void X3DGeometryData::updateSurfaceGeometry(RnBGeometry* geometry, RnShape* shape)
{
    if (!isSurface() || !geometry || !shape)
        return;
    if (!geometry->verticesBuilt)
        rebuildVertices();
    rebuildTriangles();
    geometry->solid = isSolid();
    geometry->flatShading = isFlatShaded();
    adaptAlpha(geometry->geom(), geometry->geom().triangles().colorComponentCount(), *shape,
               colorNodeHasAlpha(getColorNode()));
    geometry->trianglesBuilt = true;
}

void X3DGeometryData::updateRenderNode(RenderNode* geometryNode, RnShape* shape)
{
    // An early return leaves both the time stamp and the change flags as they were.
    if (!owner() || !geometryNode || !shape)
        return;
    geometryNode->timeStamp = qwk::PWorldTime::systemSeconds();
    auto* geometry = static_cast<RnGeometry*>(nullptr);
    // Only these type codes may be cast to RnGeometry; other nodes skip the two common flags but
    // still reach copyToPrimitive.
    switch (geometryNode->typeCode()) {
    case kRnBGeometry:
    case kRnBox:
    case kRnCone:
    case kRnCylinder:
    case kRnSphere:
    case kRnText:
        geometry = static_cast<RnGeometry*>(geometryNode);
        break;
    default:
        break;
    }
    if (geometry) {
        geometry->surface = isSurface();
        geometry->hasColor = getColorNode() != nullptr;
    }
    if (RnBGeometry* mesh = asMesh(geometryNode)) {
        mesh->clearGeometry();
        if (!mesh->verticesBuilt)
            rebuildVertices();
        if (!mesh->trianglesBuilt)
            updateSurfaceGeometry(mesh, shape);
        // Lines are skipped for a mesh with surface geometry unless it is to be drawn as lines.
        if (!mesh->linesBuilt && (!mesh->surfaceGeometry || mesh->drawAsLines))
            updateLineGeometry(mesh, shape);
    } else {
        copyToPrimitive(geometryNode);
    }
    // Cleared last, when the node's content matches the fields again.
    geometryNode->clearChangeFlags();
}

} // namespace vrml
