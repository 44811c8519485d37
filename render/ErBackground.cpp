/*
 * Turns a Background node into a list of shapes: a coloured sky sphere, a smaller ground surface
 * and textured face quads. Sky and ground colours first become rings of elevation and colour,
 * filled in at small steps, and then one mesh each; a face gets its own mesh and appearance. The
 * list order is the drawing order, so the order of the calls in build matters. build only appends,
 * so a record used again needs clearShapes first, and the rotation is set separately by
 * setParentMatrix.
 */
#include "render/ErBackground.h"

#include "base/ItemLists.h"
#include "geometry/BackgroundGeometry.h"
#include "geometry/BgGeom.h"
#include "render/EnvironmentNodes.h"
#include "render/ErAppearance.h"
#include "render/ErGeometry.h"
#include "render/ErGroup.h"
#include "render/TextureNodes.h"

#include <algorithm>
#include <numbers>

namespace vrml {

namespace {

constexpr double kHalfPi = std::numbers::pi / 2.0;
constexpr double kRingStep = 0.4;
constexpr int kRingSegments = 16;

qwk::Color3F mix(const qwk::Color3F& a, const qwk::Color3F& b, double t)
{
    auto lerp = [t](float x, float y) { return static_cast<float>(x + (y - x) * t); };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b)};
}

// Adds the given ring after intermediate ones every step (step < 0: downwards),
// their colours interpolated by elevation from the last ring.
// The colour is taken by value: it may be a ring of the vector that grows.
void addRingsTowards(std::vector<ErSkyRing>& rings, double elevation, qwk::Color3F color, double step)
{
    // A copy, since push_back may move the vector's storage and leave a reference to its last ring
    // dangling.
    const ErSkyRing from = rings.back();
    const double span = elevation - from.elevation;
    double p = from.elevation;
    // A target that lies against the step ends the loop at once, and only its own ring is added.
    // From -1.571 to -0.571 by 0.4, rings come at -1.171 and -0.771, mixed at 0.4 and 0.8 of the
    // span, then the target.
    while (step > 0 ? p + step < elevation : p + step > elevation) {
        p += step;
        rings.push_back({p, span != 0.0 ? mix(from.color, color, (p - from.elevation) / span) : color});
    }
    rings.push_back({elevation, color});
}

void buildRingMesh(ErBGeometry& mesh, const std::vector<ErSkyRing>& rings, double radius)
{
    qwk::DoubleList elevations;
    qwk::Color3FList colors;
    for (const ErSkyRing& ring : rings) {
        elevations.add(ring.elevation);
        colors.add(ring.color);
    }
    qwk::buildSkySphere(mesh.mesh(), radius, kRingSegments, &elevations, &colors, nullptr);
}

// Background meshes: surfaces, no colour flag, solid, smooth, not lines.
ErBGeometry* backgroundMesh(ErShape& shape)
{
    auto mesh = std::make_unique<ErBGeometry>(nullptr);
    mesh->flatShading = false;
    // Moving the pointer hands over ownership without moving the mesh, so raw holds as long as the
    // shape keeps this geometry.
    ErBGeometry* raw = mesh.get();
    shape.geometry = std::move(mesh);
    return raw;
}

qwk::Point3D column(const qwk::Matrix4D& m, int c)
{
    return {m.at(0, c), m.at(1, c), m.at(2, c)};
}

} // namespace

// Works by Gram-Schmidt: columns (2,0,0) and (2,3,0) give x = (1,0,0), then y = (2,3,0) - 2x =
// (0,3,0), normalized to (0,1,0), and z = (0,0,1). The third column is not read, so a mirroring
// matrix still yields a rotation. Parallel columns leave no y and give the identity.
qwk::Matrix4D rotationOf(const qwk::Matrix4D& m)
{
    qwk::Matrix4D r;
    r.setIdentity();
    qwk::Point3D x = column(m, 0);
    qwk::Point3D y = column(m, 1);
    if (x.isNearZero() || y.isNearZero())
        return r;
    x.normalize();
    y = y - x * x.dot(y);
    if (y.isNearZero())
        return r;
    y.normalize();
    qwk::Point3D z;
    z.setCross(x, y);
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) = x.component(row);
        r.at(row, 1) = y.component(row);
        r.at(row, 2) = z.component(row);
    }
    return r;
}

std::vector<ErSkyRing> groundRings(const qwk::DoubleList& angles, const qwk::Color3FList& colors)
{
    std::vector<ErSkyRing> rings;
    if (colors.count() == 0)
        return rings;
    rings.push_back({-kHalfPi, colors.get(0)});
    // Colour 0 is the nadir's and colour i + 1 belongs to angle i, so the shorter list ends the
    // loop. Angles count up from the nadir: 1.571 lands on the horizon, at elevation 0.
    for (int i = 0; i + 1 < colors.count() && i < angles.count(); ++i)
        addRingsTowards(rings, angles.get(i) - kHalfPi, colors.get(i + 1), kRingStep);
    return rings;
}

std::vector<ErSkyRing> skyRings(const qwk::DoubleList& angles, const qwk::Color3FList& colors)
{
    std::vector<ErSkyRing> rings;
    if (colors.count() == 0)
        return rings;
    rings.push_back({kHalfPi, colors.get(0)});
    // Sky angles count down from the zenith, hence the subtraction and the negative step. A single
    // colour adds nothing here; the closing call below then makes nine rings in all.
    for (int i = 0; i + 1 < colors.count() && i < angles.count(); ++i)
        addRingsTowards(rings, kHalfPi - angles.get(i), colors.get(i + 1), -kRingStep);
    // The sky closes at the nadir in its last colour.
    if (rings.back().elevation > -kHalfPi)
        addRingsTowards(rings, -kHalfPi, rings.back().color, -kRingStep);
    std::reverse(rings.begin(), rings.end());
    return rings;
}

ErBackground::ErBackground(RenderNode* node) : ErNode(node) {}

ErBackground::~ErBackground() = default;

bool ErBackground::isReady() const
{
    return std::all_of(shapes.begin(), shapes.end(), [](const auto& s) { return s->isReady(); });
}

void ErBackground::build(RnBackground& node)
{
    buildSkyGround(node.groundAngle, node.groundColor, node.skyAngle, node.skyColor, node.hasTextures);
    hasColors = node.hasColors;
    nodeType = node.nodeType;
    for (int face = 0; face < RnBackground::kFaceCount; ++face)
        addFaceTexture(node.sideTexture(face), face);
    // A second pass, so multi-textured faces come after all the plain ones in the list.
    for (int face = 0; face < RnBackground::kFaceCount; ++face)
        addFaceMultiTexture(node.secondSideTexture(face), face);
}

void ErBackground::buildSkyGround(const qwk::DoubleList& groundAngle, const qwk::Color3FList& groundColor,
                                  const qwk::DoubleList& skyAngle, const qwk::Color3FList& skyColor,
                                  bool textures)
{
    hasTextures = textures;
    // The sky first: the ground is drawn over it, and the faces over both.
    if (skyColor.count() > 0)
        buildRingMesh(*backgroundMesh(*addShape()), skyRings(skyAngle, skyColor), 1.2);
    if (groundColor.count() > 0)
        buildRingMesh(*backgroundMesh(*addShape()), groundRings(groundAngle, groundColor), 1.0);
}

void ErBackground::setParentMatrix(const qwk::Matrix4D& parents)
{
    rotation = rotationOf(parents);
}

void ErBackground::addFaceTexture(RenderNode* node, int face)
{
    auto* texture = dynamic_cast<RnTexture*>(node);
    // A null node fails the cast, so typeCode is not called on it; a derived type with another
    // code is turned away too.
    if (!texture || node->typeCode() != kRnTexture)
        return;
    ErAppearance& appearance = addFaceShape(face);
    appearance.texture = std::make_unique<ErTexture>(nullptr);
    appearance.texture->update(*texture);
}

void ErBackground::addFaceMultiTexture(RenderNode* node, int face)
{
    auto* texture = dynamic_cast<RnMultiTexture*>(node);
    if (!texture || node->typeCode() != kRnMultiTexture)
        return;
    ErAppearance& appearance = addFaceShape(face);
    appearance.multiTexture = std::make_unique<ErMultiTexture>(nullptr);
    appearance.multiTexture->update(*texture);
}

// The returned reference survives later additions, because the growing list moves its pointers and
// not the shapes; clearShapes ends it.
ErAppearance& ErBackground::addFaceShape(int face)
{
    ErShape* shape = addShape();
    qwk::buildPanoramaFace(backgroundMesh(*shape)->mesh(), 1.0, 1.0, face, kRingSegments);
    // Its unlit colour stays the default white: a face shows its image's own colours.
    shape->appearance = std::make_unique<ErAppearance>(nullptr);
    return *shape->appearance;
}

ErShape* ErBackground::addShape()
{
    shapes.push_back(std::make_unique<ErShape>(nullptr));
    return shapes.back().get();
}

void ErBackground::clearShapes()
{
    shapes.clear();
}

} // namespace vrml
