/*
 * Checks the records a frame builds from render nodes: how a shape's transparency, readiness,
 * geometry, scale factor and bounds follow from its nodes. The first two tests put ErShape and
 * ErAppearance together by hand, with no frame involved. The others link nodes under the fixture's
 * scene, run frame() and read the resulting records back through root(). Where a test edits a
 * node's own fields after a frame, it passes the node to touch() before the next one. Records are
 * mostly fetched again after a second frame, since a change of node can bring a different record.
 */
#include "render/ErAppearance.h"

#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageHandleStack.h"
#include "geometry/BackgroundGeometry.h"
#include "geometry/BgGeom.h"
#include "geometry/PrimitiveBuilders.h"
#include "render/ErGeometry.h"
#include "render/ErPass.h"
#include "render/RnBGeometry.h"
#include "render/RnText.h"
#include "render/TextureNodes.h"

#include "PassFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vrml;
using passtest::PassFixture;

namespace {

// Makes a mesh node with its corners at plus and minus halfSize. The box of edge 2 has corners at
// plus and minus 1, so scaling multiplies each coordinate's magnitude from exactly 1, and even
// 1e200 or infinity arrives unrounded.
RnBGeometry* meshNode(PassFixture& f, double halfSize)
{
    auto* node = new RnBGeometry(nullptr, &f.man, true);
    node->timeStamp = f.now;
    qwk::buildBox(node->geom(), qwk::Point3D(2, 2, 2), 0);
    node->geom().scaleUniform(halfSize);
    // Has to follow the scaling, which has just moved the corners.
    node->geom().verts().resetBoundingBox();
    return node;
}

} // namespace

TEST(ShapeRecords, Transparency)
{
    qwk::ImageHandleStack images;
    struct Case {
        double transparency;
        int components; // 0: no texture
        bool transparent;
    };
    // Each row isolates one cause. Transparency 0.5 is enough with no texture; at transparency 0
    // the texture decides, and only 2 and 4 components, the counts with an alpha channel, make the
    // shape transparent.
    const Case cases[] = {{0.0, 0, false}, {0.5, 0, true},  {0.0, 1, false},
                          {0.0, 2, true},  {0.0, 3, false}, {0.0, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "transparency " << c.transparency << ", components " << c.components);
        ErShape shape(nullptr);
        shape.appearance = std::make_unique<ErAppearance>(nullptr);
        shape.appearance->transparency = c.transparency;
        if (c.components) {
            qwk::ImageHandle* image = images.addNew(1, 1, c.components);
            shape.appearance->texture = std::make_unique<ErTexture>(nullptr);
            shape.appearance->texture->setImage(image);
            // Gives up the test's own reference only after the texture has been handed the image;
            // the component count still matters to isTransparent below.
            image->release();
        }
        EXPECT_EQ(shape.isTransparent(), c.transparent);
    }

    // With no appearance at all, the alpha of 0.5 in the mesh's single colour is the only thing
    // that can make this shape transparent.
    SCOPED_TRACE("a mesh with RGBA colours, no appearance");
    ErShape shape(nullptr);
    auto mesh = std::make_unique<ErBGeometry>(nullptr);
    qwk::DoubleList rings;
    rings.add(0.0);
    rings.add(0.5);
    qwk::Color4FList colors;
    colors.add(qwk::Color4F(1, 0, 0, 0.5f));
    qwk::buildSkySphere(mesh->mesh(), 1.0, 8, &rings, nullptr, &colors);
    shape.geometry = std::move(mesh);
    EXPECT_TRUE(shape.isTransparent());
}

// An appearance with nothing to wait for is ready. A texture that was never given an image holds
// it back, and so does a multitexture with nothing in it.
TEST(ShapeRecords, Readiness)
{
    ErAppearance appearance(nullptr);
    EXPECT_TRUE(appearance.isReady());
    appearance.texture = std::make_unique<ErTexture>(nullptr);
    EXPECT_FALSE(appearance.isReady());
    // Removed first, so that the second refusal can come only from the multitexture.
    appearance.texture.reset();
    appearance.multiTexture = std::make_unique<ErMultiTexture>(nullptr);
    EXPECT_FALSE(appearance.isReady());
}

TEST(ShapeRecords, ReplacingGeometryAndText)
{
    {
        SCOPED_TRACE("a Box replaced by a Sphere");
        PassFixture f;
        RnShape* s = f.shape(f.box(1));
        f.scene->children.append(s);
        f.frame();
        auto* sphere = f.make<RnSphere>();
        sphere->radius = 2;
        s->setChildren(nullptr, sphere);
        f.frame();
        // Looked up after the second frame, because a box record cannot serve for a sphere and the
        // earlier one may be gone.
        ErGeometry* g = f.root().shapes().at(0)->geometry.get();
        ASSERT_NE(asErSphere(g), nullptr);
        EXPECT_EQ(g->renderNode(), sphere);
    }
    {
        SCOPED_TRACE("new text replaces every line");
        PassFixture f;
        auto* text = f.make<RnText>();
        text->bounds.extend(qwk::Point3D(0, 0, 0));
        text->bounds.extend(qwk::Point3D(3, 1, 0));
        // One single-character line per pass, so the record should start with two lines.
        for (uint16_t c : {uint16_t('a'), uint16_t('b')})
            text->lines.push_back(std::make_unique<RnCharLine>(true, 0, 0, 1, 1, std::vector<uint16_t>{c},
                                                               std::vector<double>{}, std::vector<double>{}));
        f.scene->children.append(f.shape(text));
        f.frame();
        // This pointer is used again after the second frame, so the test also relies on the text
        // record being refilled in place and not replaced.
        auto* record = asErText(f.root().shapes().at(0)->geometry.get());
        ASSERT_EQ(record->lines.size(), 2u);
        text->clearLines();
        text->lines.push_back(std::make_unique<RnCharLine>(true, 0, 0, 1, 1, std::vector<uint16_t>{'z'},
                                                           std::vector<double>{}, std::vector<double>{}));
        f.touch(text);
        f.frame();
        // One line, not three: the old lines must go before the new one is added. The assertion
        // also guards the index below.
        ASSERT_EQ(record->lines.size(), 1u);
        EXPECT_EQ(record->lines[0]->chars, std::vector<uint16_t>{'z'});
    }
}

TEST(ShapeRecords, PrimitiveMeshes)
{
    qwk::ImageHandleStack images;
    auto textured = [&](PassFixture& f) {
        auto* appearance = f.make<RnAppearance>();
        appearance->setTexture(f.make<RnTexture>());
        return appearance;
    };
    // Returns a reference into the fixture's records, so the fixture must outlive it. It reads the
    // first shape under the root, which is why each case starts with a fresh fixture.
    auto build = [](PassFixture& f, RenderNode* geometry, RenderNode* appearance) -> ErBGeometry& {
        f.scene->children.append(f.shape(geometry, appearance));
        f.frame();
        return *f.root().shapes().at(0)->geometry->meshRecord();
    };
    // Sums indices, not triangles; the totals are comparable because the records are counted in
    // the same way.
    auto triangleCount = [](void (*fill)(qwk::BgGeom&)) {
        qwk::BgGeom g;
        fill(g);
        return g.triangles().indexCount() + g.quads().indexCount();
    };
    {
        SCOPED_TRACE("textured cone: side and bottom disk; untextured: one cone");
        PassFixture f;
        auto* cone = f.make<RnCone>();
        cone->height = 2;
        cone->bottomRadius = 1;
        cone->side = cone->bottom = true;
        const ErBGeometry& texturedMesh = build(f, cone, textured(f));
        // Both builders fill the same BgGeom, so the expected count covers the side and the disk
        // together.
        const int expected = triangleCount([](qwk::BgGeom& g) {
            qwk::buildConeSide(g, 2, 1, 32, 1);
            qwk::buildConeBottom(g, 32, 1);
        });
        EXPECT_EQ(texturedMesh.mesh().triangles().indexCount() + texturedMesh.mesh().quads().indexCount(),
                  expected);
        EXPECT_EQ(texturedMesh.mesh().texCoordSetCount(), 1);
        PassFixture g;
        auto* plain = g.make<RnCone>();
        plain->height = 2;
        plain->bottomRadius = 1;
        plain->side = plain->bottom = true;
        const ErBGeometry& plainMesh = build(g, plain, nullptr);
        EXPECT_EQ(plainMesh.mesh().triangles().indexCount() + plainMesh.mesh().quads().indexCount(),
                  triangleCount([](qwk::BgGeom& m) { qwk::buildCone(m, 2, 1, true, true, 32, 0); }));
        EXPECT_EQ(plainMesh.mesh().texCoordSetCount(), 0);
    }
    {
        SCOPED_TRACE("a Box drawn as lines is its outline");
        PassFixture f;
        RnBox* b = f.box(1);
        b->drawAsLines = true;
        const ErBGeometry& mesh = build(f, b, nullptr);
        EXPECT_GT(mesh.mesh().lines().indexCount(), 0);
        EXPECT_EQ(mesh.mesh().triangles().indexCount() + mesh.mesh().quads().indexCount(), 0);
    }
    {
        SCOPED_TRACE("an untextured mesh uses no texture coordinates and still shares the node's tables");
        PassFixture f;
        RnBGeometry* node = meshNode(f, 1.0);
        // Built again with one texture coordinate set, so that the zero expected below comes from
        // the missing appearance and not from a mesh that had no set to use.
        qwk::buildBox(node->geom(), qwk::Point3D(2, 2, 2), 1);
        ASSERT_EQ(node->geom().texCoordSetCount(), 1);
        const ErBGeometry& mesh = build(f, node, nullptr);
        EXPECT_EQ(mesh.texCoordSetsUsed(), 0);
        const qwk::BgGeom& source = node->geom();
        // Compares addresses, not contents: the record must read the node's own vertex table, not
        // an equal copy.
        EXPECT_EQ(mesh.mesh().verts().table().data(), source.verts().table().data());
    }
    {
        SCOPED_TRACE("a mesh gains the sets of the texture units its appearance feeds");
        PassFixture f;
        RnBGeometry* node = meshNode(f, 1.0);
        // The mesh brings one set while the appearance feeds two units, so the record has to
        // supply the second set itself.
        qwk::buildBox(node->geom(), qwk::Point3D(2, 2, 2), 1);
        auto* appearance = f.make<RnAppearance>();
        auto* multi = f.make<RnMultiTexture>();
        multi->textures.append(f.make<RnTexture>());
        multi->textures.append(f.make<RnTexture>());
        appearance->setMultiTexture(multi);
        const ErBGeometry& mesh = build(f, node, appearance);
        EXPECT_EQ(mesh.texCoordSetsUsed(), 2);
        EXPECT_EQ(mesh.mesh().texCoordSetCount(), 2);
    }
}

TEST(ShapeRecords, Normalisation)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double largest = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        double size; // box edge, or mesh half-size when mesh is set
        bool sphere;
        bool mesh;
        double factor; // the shape's scale factor
        double stored; // the record's stored size (box edge, sphere radius, mesh half-size)
    };
    // In the first three rows the size equals stored times factor, as in 5000 = 500 * 10. At 1e200
    // the coordinates are finite, but their squares reach 1e400, past the largest double of about
    // 1.8e308, so a diagonal computed from squares is infinite. Such meshes keep factor 1 and
    // their coordinates untouched.
    const Case cases[] = {
        {"box 0.001", 0.001, false, false, 0.001, 1.0},
        {"sphere 5000", 5000, true, false, 10.0, 500.0},
        {"box 2", 2.0, false, false, 1.0, 2.0},
        // Sizes whose half-diagonal is not finite count as no size.
        {"mesh with an infinite coordinate", inf, false, true, 1.0, inf},
        {"mesh at the largest double", largest, false, true, 1.0, largest},
        {"mesh at 1e200", 1e200, false, true, 1.0, 1e200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassFixture f;
        RenderNode* geometry = nullptr;
        if (c.mesh) {
            geometry = meshNode(f, c.size);
        } else if (c.sphere) {
            auto* s = f.make<RnSphere>();
            s->radius = c.size;
            geometry = s;
        } else {
            geometry = f.box(c.size);
        }
        f.scene->children.append(f.shape(geometry));
        f.frame();
        ErShape& shape = *f.root().shapes().at(0);
        EXPECT_DOUBLE_EQ(shape.scaleFactor, c.factor);
        ErGeometry* g = shape.geometry.get();
        // The casts give null for other kinds of geometry, so the chain picks the matching check.
        // Meshes are compared exactly, since a difference of two infinities is not a number and
        // would fail any tolerance; fabs allows the first vertex to lie on either side.
        if (auto* box = asErBox(g))
            EXPECT_NEAR(box->size.x, c.stored, 1e-9);
        else if (auto* sphere = asErSphere(g))
            EXPECT_NEAR(sphere->radius, c.stored, 1e-9);
        else
            EXPECT_EQ(std::fabs(asErBGeometry(g)->mesh().verts().coordAt(0).x), c.stored);
    }

    SCOPED_TRACE("an edit back into range gives factor 1");
    PassFixture f;
    RnBox* b = f.box(0.001);
    f.scene->children.append(f.shape(b));
    f.frame();
    // The first frame saw 0.001 and chose a factor for it; the factor must be worked out afresh
    // from 3, not carried over.
    b->size = qwk::Point3D(3, 3, 3);
    f.touch(b);
    f.frame();
    ErShape& shape = *f.root().shapes().at(0);
    EXPECT_DOUBLE_EQ(shape.scaleFactor, 1.0);
    EXPECT_DOUBLE_EQ(asErBox(shape.geometry.get())->size.x, 3.0);
}

// The box's half edge is 0.001, so after the move by 10 its least x is 10 - 0.001 = 9.999, while y
// stays within 0.001. The cone reaches 10 + 0.001 in x through its radius and -0.001 in y through
// half its height.
TEST(ShapeRecords, BoundsAreScaledByTheFactorAndPlacedByThePath)
{
    PassFixture f;
    auto* t = f.transform(qwk::Point3D(10, 0, 0));
    auto* cone = f.make<RnCone>();
    cone->height = 0.002;
    cone->bottomRadius = 0.001;
    cone->side = true;
    t->children.append(f.shape(f.box(0.002)));
    t->children.append(f.shape(cone));
    f.scene->children.append(t);
    f.frame();
    // The shapes hang below the transform, so their records are in its group and not directly
    // under the root, in the order they were appended.
    const auto& shapes = f.root().groups().at(0)->shapes();
    EXPECT_NEAR(shapes[0]->bounds.min.x, 9.999, 1e-12);
    EXPECT_NEAR(shapes[0]->bounds.max.y, 0.001, 1e-12);
    EXPECT_NEAR(shapes[1]->bounds.max.x, 10.001, 1e-12);
    EXPECT_NEAR(shapes[1]->bounds.min.y, -0.001, 1e-12);
}
