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

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace vrml {

namespace {

constexpr int kPrimitiveSegments = 32;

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

// The primitive's surfaces, with the texture coordinates of the given units.
void buildPrimitiveSurface(ErPrimitive& primitive, qwk::BgGeom& geom, bool textured, int units)
{
    if (auto* box = asErBox(&primitive)) {
        qwk::buildBox(geom, box->size, units);
    } else if (auto* cone = asErCone(&primitive)) {
        if (textured && cone->side) {
            qwk::buildConeSide(geom, cone->height, cone->bottomRadius, kPrimitiveSegments, units);
            if (cone->bottom)
                qwk::buildConeBottom(geom, kPrimitiveSegments, units);
        } else {
            qwk::buildCone(geom, cone->height, cone->bottomRadius, cone->side, cone->bottom,
                           kPrimitiveSegments, units);
        }
    } else if (auto* cylinder = asErCylinder(&primitive)) {
        qwk::buildCylinder(geom, cylinder->height, cylinder->radius, cylinder->top, cylinder->side,
                           cylinder->bottom, kPrimitiveSegments, units);
    } else if (auto* sphere = asErSphere(&primitive)) {
        if (textured)
            qwk::buildSphereTextured(geom, sphere->radius, kPrimitiveSegments, units);
        else
            qwk::buildSphere(geom, sphere->radius, kPrimitiveSegments, units);
    }
}

// What the primitive's surface is built from, as the shared surfaces know it.
PrimitiveSurfaces::Key surfaceKey(ErPrimitive& primitive, bool textured, int units)
{
    PrimitiveSurfaces::Key key;
    key.kind = primitive.kind();
    key.textured = textured;
    key.units = units;
    auto values = [&key](std::initializer_list<double> numbers) {
        size_t i = 0;
        for (const double number : numbers)
            key.values[i++] = std::bit_cast<uint64_t>(number);
    };
    auto parts = [&key](std::initializer_list<bool> flags) {
        for (const bool flag : flags)
            key.parts = key.parts * 2 + (flag ? 1 : 0);
    };
    if (auto* box = asErBox(&primitive)) {
        values({box->size.x, box->size.y, box->size.z});
    } else if (auto* cone = asErCone(&primitive)) {
        values({cone->height, cone->bottomRadius});
        parts({cone->side, cone->bottom});
    } else if (auto* cylinder = asErCylinder(&primitive)) {
        values({cylinder->height, cylinder->radius});
        parts({cylinder->top, cylinder->side, cylinder->bottom});
    } else if (auto* sphere = asErSphere(&primitive)) {
        values({sphere->radius});
    }
    return key;
}

} // namespace

bool ErPass::updateAppearance(ErShape& shape, RnShape& node)
{
    RenderNode* appearanceNode = node.appearance.get();
    auto* appearance = asRnAppearance(appearanceNode);
    if (!appearance) {
        const bool had = shape.appearance != nullptr;
        shape.appearance.reset();
        return had;
    }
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
    record.takeStamp();
    return true;
}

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
    shape.geometryChanged();
}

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
    mesh.dropTriangleTree();
    // A box is shaded flat and keeps its segment count; the round ones are tessellated.
    const bool box = asErBox(primitive) != nullptr;
    if (!box)
        primitive->segments = kPrimitiveSegments;
    mesh.flatShading = box;
    if (!wireframe) {
        mesh.dropHiddenSurface();
        // Equal primitives show one surface: a scene of a thousand equal
        // spheres builds, holds and fills buffers for one.
        mesh.showSurface(manager_->primitiveSurfaces().surface(
            surfaceKey(*primitive, textured, units),
            [&](qwk::BgGeom& geom) { buildPrimitiveSurface(*primitive, geom, textured, units); }));
        return;
    }
    mesh.showSurface(nullptr);
    buildPrimitiveLines(*primitive, mesh.mesh());
    // Drawn as lines, the primitive still has its surfaces for collision.
    ErBGeometry& hidden = mesh.hiddenSurfaceOrCreate();
    hidden.dropTriangleTree();
    buildPrimitiveSurface(*primitive, hidden.mesh(), false, 0);
}

} // namespace vrml
