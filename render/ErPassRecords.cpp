// The frame pass's shape steps: appearance and geometry records rebuilt by
// the stamp rule, size normalisation and the primitives' meshes.
#include "render/ErPass.h"

#include "geometry/BgGeom.h"
#include "geometry/PrimitiveBuilders.h"
#include "render/ErAppearance.h"
#include "render/ErGeometry.h"
#include "render/ErGroup.h"
#include "render/GeometryNodes.h"
#include "render/PrimitiveSurfaces.h"
#include "render/RenderMan.h"
#include "render/RnBGeometry.h"
#include "render/RnText.h"
#include "render/ShapeNodes.h"

#include <cmath>

namespace vrml {

namespace {

// Surfaces and outlines share this count, so a wireframe follows the same tessellation as the
// solid. It is not part of SurfaceKey, which works only while it is a constant: a count that
// varied by shape would have to join the key.
constexpr int kPrimitiveSegments = 32;

// The record class follows the node's type code, and updateGeometry relies on that when it casts
// the node back. Any other type code gives null, which leaves the shape without a geometry record.
std::unique_ptr<ErGeometry> makeGeometryRecord(RenderNode* node)
{
    switch (node->typeCode()) {
    case kRnText:
        return std::make_unique<ErText>(node);
    case kRnBGeometry:
        return std::make_unique<ErBGeometry>(node);
    case kRnBox:
        return std::make_unique<ErBox>(node);
    case kRnCone:
        return std::make_unique<ErCone>(node);
    case kRnCylinder:
        return std::make_unique<ErCylinder>(node);
    case kRnSphere:
        return std::make_unique<ErSphere>(node);
    default:
        return nullptr;
    }
}

// The primitive's outline, as the wireframe draws it.
void buildPrimitiveLines(ErPrimitive& primitive, qwk::BgGeom& geom)
{
    if (auto* box = asErBox(&primitive)) {
        qwk::buildBoxWireframe(geom, box->size);
    } else if (auto* cone = asErCone(&primitive)) {
        qwk::buildConeWireframe(geom, cone->height, cone->bottomRadius, cone->side, cone->bottom,
                                kPrimitiveSegments);
    } else if (auto* cylinder = asErCylinder(&primitive)) {
        qwk::buildCylinderWireframe(geom, cylinder->height, cylinder->radius, cylinder->top, cylinder->side,
                                    cylinder->bottom, kPrimitiveSegments);
    } else if (auto* sphere = asErSphere(&primitive)) {
        qwk::buildSphereWireframe(geom, sphere->radius, kPrimitiveSegments);
    }
}

using SurfaceKey = PrimitiveSurfaces::Key;

// What the primitive's surfaces are built from, with the texture coordinates of the given units.
SurfaceKey surfaceKey(ErPrimitive& primitive, bool textured, int units)
{
    // The size slots are an agreement with buildPrimitiveSurface, which reads them back by index.
    // A cylinder of height 2 and radius 1 puts 2 in slot 0 and 1 in slot 1; swapping them on one
    // side only would build a flat, wide cylinder. Anything new that changes a surface has to
    // enter the key here.
    SurfaceKey key;
    key.kind = primitive.kind();
    key.textured = textured;
    key.units = units;
    auto part = [&key](bool present, int part) { key.parts |= present ? part : 0; };
    if (auto* box = asErBox(&primitive)) {
        key.setSize(0, box->size.x);
        key.setSize(1, box->size.y);
        key.setSize(2, box->size.z);
    } else if (auto* cone = asErCone(&primitive)) {
        key.setSize(0, cone->height);
        key.setSize(1, cone->bottomRadius);
        part(cone->side, SurfaceKey::kSide);
        part(cone->bottom, SurfaceKey::kBottom);
    } else if (auto* cylinder = asErCylinder(&primitive)) {
        key.setSize(0, cylinder->height);
        key.setSize(1, cylinder->radius);
        part(cylinder->side, SurfaceKey::kSide);
        part(cylinder->top, SurfaceKey::kTop);
        part(cylinder->bottom, SurfaceKey::kBottom);
    } else if (auto* sphere = asErSphere(&primitive)) {
        key.setSize(0, sphere->radius);
    }
    return key;
}

// The surfaces the key describes; they read nothing else, so that equal keys
// always stand for equal surfaces.
void buildPrimitiveSurface(const SurfaceKey& key, qwk::BgGeom& geom)
{
    const int units = key.units;
    const bool side = key.has(SurfaceKey::kSide);
    const bool top = key.has(SurfaceKey::kTop);
    const bool bottom = key.has(SurfaceKey::kBottom);
    switch (key.kind) {
    case kErBox:
        qwk::buildBox(geom, qwk::Point3D(key.size(0), key.size(1), key.size(2)), units);
        break;
    case kErCone:
        // Only a textured cone with a side is built in two steps; a textured cone showing just its
        // bottom goes through buildCone. buildConeBottom is given no height or radius, so it
        // follows buildConeSide on the same geom.
        if (key.textured && side) {
            qwk::buildConeSide(geom, key.size(0), key.size(1), kPrimitiveSegments, units);
            if (bottom)
                qwk::buildConeBottom(geom, kPrimitiveSegments, units);
        } else {
            qwk::buildCone(geom, key.size(0), key.size(1), side, bottom, kPrimitiveSegments, units);
        }
        break;
    case kErCylinder:
        qwk::buildCylinder(geom, key.size(0), key.size(1), top, side, bottom, kPrimitiveSegments, units);
        break;
    case kErSphere:
        if (key.textured)
            qwk::buildSphereTextured(geom, key.size(0), kPrimitiveSegments, units);
        else
            qwk::buildSphere(geom, key.size(0), kPrimitiveSegments, units);
        break;
    default:
        break;
    }
}

} // namespace

// Returns true when the shape's appearance changed, which includes losing it: a node without an
// appearance drops the record and reports true once, then false on later passes.
bool ErPass::updateAppearance(ErShape& shape, RnShape& node)
{
    RenderNode* appearanceNode = node.appearance.get();
    auto* appearance = asRnAppearance(appearanceNode);
    if (!appearance) {
        const bool had = shape.appearance != nullptr;
        shape.appearance.reset();
        return had;
    }
    // A record belongs to one node. If the shape now points at another, the old record goes, as
    // its stamp and contents say nothing about the new node.
    if (shape.appearance && shape.appearance->renderNode() != appearanceNode)
        shape.appearance.reset();
    if (!shape.appearance)
        shape.appearance = std::make_unique<ErAppearance>(appearanceNode);
    if (!shape.appearance->needsRebuild())
        return false;
    shape.appearance->update(*appearance);
    shape.appearance->takeStamp();
    return true;
}

// Works as updateAppearance does, with the record's class also depending on the node. A record
// that is still current returns early and keeps its values, including any scale normalizeShape has
// applied to them.
bool ErPass::updateGeometry(ErShape& shape, RnShape& node, int textureUnits)
{
    RenderNode* geometryNode = node.geometry.get();
    if (!geometryNode) {
        const bool had = shape.geometry != nullptr;
        shape.geometry.reset();
        return had;
    }
    if (shape.geometry && shape.geometry->renderNode() != geometryNode)
        shape.geometry.reset();
    if (!shape.geometry) {
        shape.geometry = makeGeometryRecord(geometryNode);
        if (!shape.geometry)
            return false;
    }
    ErGeometry& record = *shape.geometry;
    if (!record.needsRebuild())
        return false;
    // The casts of geometryNode are not checked for null. They hold because the record is known to
    // belong to this very node and makeGeometryRecord chose its class from the node's type code.
    if (auto* text = asErText(&record)) {
        text->update(*asRnText(geometryNode));
    } else if (auto* mesh = asErBGeometry(&record)) {
        mesh->update(*asRnBGeometry(geometryNode));
        mesh->useTexCoordSets(textureUnits);
    } else {
        // The record's copy of the values, which its scale then multiplies.
        if (auto* box = asErBox(&record))
            static_cast<BoxValues&>(*box) = *asRnBox(geometryNode);
        else if (auto* cone = asErCone(&record))
            static_cast<ConeValues&>(*cone) = *asRnCone(geometryNode);
        else if (auto* cylinder = asErCylinder(&record))
            static_cast<CylinderValues&>(*cylinder) = *asRnCylinder(geometryNode);
        else if (auto* sphere = asErSphere(&record))
            static_cast<SphereValues&>(*sphere) = *asRnSphere(geometryNode);
        if (ErBGeometry* mesh = record.meshRecord()) {
            mesh->copyFlags(*asRnGeometry(geometryNode));
            mesh->useTexCoordSets(textureUnits);
        }
    }
    // The stamp is taken last, once the values are copied, so that the needsRebuild test above can
    // skip the work on later passes.
    record.takeStamp();
    return true;
}

// Brings the radius, half the diagonal of the bounds, into 0.01 to 1000 and keeps the inverse in
// scaleFactor. A radius of 0.002 becomes 2 with b = 1000 and scaleFactor 0.001; 50000 becomes 500
// with b = 0.01 and scaleFactor 100. Run it on freshly copied values: the record is scaled in
// place, so a second run would measure 2, choose b = 1 and lose the 0.001.
void ErPass::normalizeShape(ErShape& shape)
{
    shape.scaleFactor = 1.0;
    shape.geometryChanged();
    shape.computeBounds();
    const qwk::DBoundingBox& box = shape.bounds;
    double r = 0.0;
    if (box.valid && !box.empty && !box.infinite)
        r = box.min.distance(box.max) * 0.5;
    // A size that overflowed counts as no size: scaling it never ends.
    if (!std::isfinite(r))
        r = 0.0;
    double b = 1.0;
    // Without this guard a radius of 0, from empty, invalid or infinite bounds, would never leave
    // the first loop, since 0 times 1000 is still below 0.01. Such shapes keep b = 1.
    if (r > 0.0) {
        while (r < 0.01) {
            r *= 1000.0;
            b *= 1000.0;
        }
        while (r > 1000.0) {
            r *= 0.1;
            b *= 0.1;
        }
    }
    shape.scaleFactor = 1.0 / b;
    if (b != 1.0 && shape.geometry)
        shape.geometry->scale(b);
    // Announced a second time because the scale above changed the sizes after the bounds were
    // computed.
    shape.geometryChanged();
}

// Reads the sizes as they stand in the geometry record, so it belongs after updateGeometry and
// normalizeShape, and after updateAppearance for the texture units. Shapes without geometry, and
// geometry that is not a primitive, are left alone.
void ErPass::buildPrimitiveMesh(ErShape& shape)
{
    if (!shape.geometry)
        return;
    const int units = shape.appearance ? shape.appearance->textureUnitCount() : 0;
    const bool textured = shape.appearance && shape.appearance->isTextured();
    auto* node = asRnGeometry(shape.geometry->renderNode());
    const bool wireframe = node && node->drawAsLines;
    // A mesh draws the coordinate sets updateGeometry chose for it.
    if (asErBGeometry(shape.geometry.get()))
        return;
    auto* primitive = asErPrimitive(shape.geometry.get());
    if (!primitive)
        return;
    ErBGeometry& mesh = *primitive->meshOrCreate();
    // A triangle tree describes the triangles the mesh held before, which are about to be
    // replaced.
    mesh.dropTriangleTree();
    // A box is shaded flat and keeps its segment count; the round ones are tessellated.
    const bool box = asErBox(primitive) != nullptr;
    if (!box)
        primitive->segments = kPrimitiveSegments;
    mesh.flatShading = box;
    if (!wireframe) {
        // The hidden surface serves only line drawing, so one left from an earlier wireframe state
        // is dropped.
        mesh.dropHiddenSurface();
        // Equal primitives show one surface: a scene of a thousand equal
        // spheres builds, holds and fills buffers for one.
        const SurfaceKey key = surfaceKey(*primitive, textured, units);
        // The surface may be on show in other shapes too, so it must not be edited through this
        // mesh; a change of size means a new key and another surface.
        mesh.showSurface(manager_->primitiveSurfaces().surface(
            key, [&key](qwk::BgGeom& geom) { buildPrimitiveSurface(key, geom); }));
        return;
    }
    // Lets go of the shared surface before the outline is written, so that the lines go into this
    // mesh's own geometry.
    mesh.showSurface(nullptr);
    buildPrimitiveLines(*primitive, mesh.mesh());
    // Drawn as lines, the primitive still has its surfaces for collision.
    ErBGeometry& hidden = mesh.hiddenSurfaceOrCreate();
    hidden.dropTriangleTree();
    // This surface is not drawn, so it is built with no texture units and as untextured, which
    // also sends a cone or sphere to its plain builder. It is filled directly, without going
    // through the shared surfaces.
    buildPrimitiveSurface(surfaceKey(*primitive, false, 0), hidden.mesh());
}

} // namespace vrml
