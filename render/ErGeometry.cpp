/*
 * Keeps the renderer's own copies of geometry: meshes, text and primitives that can be rescaled
 * without touching their nodes. A mesh record is filled from a node by update or from a shared
 * primitive surface by showSurface, and it carries a triangle tree and, for wireframes, a second
 * record with the surfaces. A primitive holds its sizes and a mesh made on demand, and scales both
 * together.
 */
#include "render/ErGeometry.h"

#include "geometry/BgGeom.h"
#include "render/GeometryNodes.h"
#include "render/MeshBvh.h"
#include "render/PrimitiveSurfaces.h"
#include "render/RnBGeometry.h"
#include "render/RnText.h"

#include <algorithm>

namespace vrml {

bool ErGeometry::colorFlag() const
{
    const ErBGeometry* mesh = meshRecord();
    return mesh && mesh->hasColor;
}

void ErGeometry::setColorFlag(bool on)
{
    if (ErBGeometry* mesh = meshRecord())
        mesh->hasColor = on;
}

uint32_t ErGeometry::displayList() const
{
    return renderNode() ? renderNode()->displayList : 0;
}

void ErGeometry::setDisplayList(uint32_t name)
{
    if (RenderNode* node = renderNode()) {
        // The former list is dropped before its name is overwritten and lost.
        node->dropDisplayList();
        node->displayList = name;
    }
}

ErBGeometry::ErBGeometry(RenderNode* node) : ErGeometry(node, kErMesh), mesh_(std::make_unique<qwk::BgGeom>())
{
}

ErBGeometry::~ErBGeometry() = default;

void ErBGeometry::scale(double s)
{
    mesh_->scaleUniform(s);
    // Scaling leaves the tables at their old size, which triangleTree would take for unchanged, so
    // the tree has to be dropped here.
    dropTriangleTree();
    if (hiddenSurface_)
        hiddenSurface_->scale(s);
}

ErBGeometry& ErBGeometry::hiddenSurfaceOrCreate()
{
    if (!hiddenSurface_)
        hiddenSurface_ = std::make_unique<ErBGeometry>(renderNode());
    return *hiddenSurface_;
}

const MeshBvh& ErBGeometry::triangleTree()
{
    if (!tree_ || !tree_->matches(*mesh_))
        tree_ = std::make_unique<MeshBvh>(*mesh_);
    return *tree_;
}

void ErBGeometry::dropTriangleTree()
{
    tree_.reset();
}

void ErBGeometry::showSurface(std::shared_ptr<const PrimitiveSurface> surface)
{
    surface_ = std::move(surface);
    if (!surface_)
        return;
    mesh_->clear();
    mesh_->copySurfaceFrom(surface_->geom);
}

std::shared_ptr<const PrimitiveSurface> ErBGeometry::unchangedSurface() const
{
    // A mesh edited since showSurface no longer matches the surface, and null then tells the
    // caller not to rely on sharing.
    return surface_ && mesh_->showsSurfaceOf(surface_->geom) ? surface_ : nullptr;
}

void ErBGeometry::update(RnBGeometry& node)
{
    surface_.reset();
    dropTriangleTree();
    copyFlags(node);
    mesh_->clearIndices();
    // Real lines go only into this mesh. A surface drawn as lines puts its lines here and its
    // surfaces in the hidden record, whose own tree is dropped because its tables change. A filled
    // surface needs no hidden record, so collisionSurface falls back to this one.
    if (node.drawAsLines || !node.surfaceGeometry) {
        mesh_->copyLinesFrom(node.geom());
        if (node.surfaceGeometry) {
            ErBGeometry& hidden = hiddenSurfaceOrCreate();
            hidden.mesh_->clearIndices();
            hidden.mesh_->copySurfaceFrom(node.geom());
            hidden.dropTriangleTree();
        } else {
            dropHiddenSurface();
        }
    } else {
        dropHiddenSurface();
        mesh_->copySurfaceFrom(node.geom());
        mesh_->lines().clear();
    }
}

void ErBGeometry::copyFlags(const RnGeometry& node)
{
    // The qualified call assigns only the flags base, leaving the mesh, tree and texture units
    // alone.
    GeometryFlags::operator=(node);
}

void ErBGeometry::useTexCoordSets(int units)
{
    // The mesh only grows: with 2 sets and 1 unit it keeps both and texCoordSetsUsed gives 1,
    // while 3 units raise it to 3. A negative count acts as 0.
    texCoordUnits_ = std::max(units, 0);
    if (texCoordUnits_ > mesh_->texCoordSetCount())
        mesh_->setTexCoordSetCount(texCoordUnits_);
}

int ErBGeometry::texCoordSetsUsed() const
{
    return std::min(mesh_->texCoordSetCount(), texCoordUnits_);
}

void ErText::update(const RnText& text)
{
    TextValues::operator=(text);
    lines.clear();
    for (const auto& line : text.lines)
        lines.push_back(std::make_unique<ErCharLine>(*line));
}

void ErText::computeBounds(qwk::DBoundingBox& out, double factor, const qwk::Matrix4D& m) const
{
    out = bounds;
    if (!out.valid)
        return;
    out.scale(factor, factor, factor);
    out.transform(m);
}

ErPrimitive::~ErPrimitive() = default;

ErBGeometry* ErPrimitive::meshOrCreate()
{
    // Flags are taken over only when the mesh is made; later calls return it with the flags it
    // has.
    if (!mesh_) {
        mesh_ = std::make_unique<ErBGeometry>(renderNode());
        if (auto* node = asRnGeometry(renderNode())) {
            // Everything but the colour flag, which waits for the next rebuild.
            const bool color = mesh_->hasColor;
            mesh_->copyFlags(*node);
            mesh_->hasColor = color;
        }
    }
    return mesh_.get();
}

void ErPrimitive::scaleMesh(double s)
{
    if (mesh_)
        mesh_->scale(s);
}

void ErBox::scale(double s)
{
    size = size * s;
    scaleMesh(s);
}

void ErCone::scale(double s)
{
    bottomRadius *= s;
    height *= s;
    scaleMesh(s);
}

void ErCylinder::scale(double s)
{
    radius *= s;
    height *= s;
    scaleMesh(s);
}

void ErSphere::scale(double s)
{
    radius *= s;
    scaleMesh(s);
}

} // namespace vrml
