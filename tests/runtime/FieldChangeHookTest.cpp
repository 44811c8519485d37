/*
 * Checks what a field change does to the render data built from a node: whether built tables are
 * thrown away, and which change flags reach the node itself and the Shape above it. The first
 * tests start from a Shape whose geometry is built, change something and read the built marks and
 * flags. Those keep their state between changes, so every round has to reset them first. The last
 * tests go through a PROTO instance, where IS ties a field of the instance to a field of a node in
 * its body.
 */
#include "../noderuntime/NodeRuntimeFixture.h"
#include "WorldFixture.h"

#include "runtime/NodeContainers.h"
#include "runtime/PScope.h"
#include "x3dcatalog/G3dQueries.h"

namespace vrml::test {
namespace {

// The corners of a unit square in order; the index "0 1 2 3" used with it makes one face.
const wchar_t* const kSquare = L"0 0 0, 1 0 0, 1 1 0, 0 1 0";

class FieldChangeHook : public NodeRuntimeTest {
  protected:
    // Shape { geometry IndexedFaceSet { coord Coordinate {...} } } with the
    // geometry built once and every change flag cleared.
    void SetUp() override
    {
        NodeRuntimeTest::SetUp();
        shapeNode = node(L"Shape");
        ifs = geometry(L"IndexedFaceSet", kSquare, {{L"coordIndex", L"0 1 2 3"}});
        link(shapeNode, L"geometry", ifs);
        // The Coordinate node was created along with the geometry; the tests need it to change the
        // points directly.
        coord = ifs->getField(L"coord")->value().sfNode();
        refresh(ifs);
        ASSERT_GT(mesh(ifs)->geom().triangles().indexCount(), 0);
        // Setup itself links and changes fields, so the marks and flags are put into a known state
        // last.
        markBuilt();
        shapeNode->renderNode()->clearChangeFlags();
        ifs->renderNode()->clearChangeFlags();
    }
    // Sets the marks only and leaves the tables alone. A mark found false later was therefore
    // cleared by the change under test.
    void markBuilt() { mesh(ifs)->verticesBuilt = mesh(ifs)->linesBuilt = mesh(ifs)->trianglesBuilt = true; }
    // The line mark is not looked at, so a change that discards only the lines would go unnoticed
    // here.
    bool built() const { return mesh(ifs)->verticesBuilt && mesh(ifs)->trianglesBuilt; }
    uint32_t shapeFlags() const { return shapeNode->renderNode()->changeFlags; }

    PNode* shapeNode = nullptr;
    PNode* ifs = nullptr;
    PNode* coord = nullptr;
};

TEST_F(FieldChangeHook, ACoordinateChangeReachesItsGeometryAndShape)
{
    EXPECT_EQ(ifs->fieldNameHolding(coord), L"coord");
    EXPECT_EQ(shapeNode->fieldNameHolding(ifs), L"geometry");
    EXPECT_EQ(shapeNode->fieldNameHolding(coord), L"") << "only the fields of the node itself";

    set(coord, L"point", L"0 0 0, 2 0 0, 2 2 0");
    EXPECT_FALSE(built()) << "a \"coord\" change discards the built geometry";
    // Compared with the whole mask: every bit of kChangedLinked has to be set, not just one.
    EXPECT_EQ(shapeFlags() & kChangedLinked, kChangedLinked);
}

TEST_F(FieldChangeHook, WhatAChangeRebuilds)
{
    PNode* fog = node(L"FogCoordinate");
    link(ifs, L"fogCoord", fog);
    // Linking the fog node is itself a change to the geometry, so the marks and flags are reset
    // after it.
    markBuilt();
    shapeNode->renderNode()->clearChangeFlags();

    // A null value means that the field takes a node: the loop links a new MetadataString instead
    // of setting text.
    struct Case {
        const char* what;
        PNode* target;
        const wchar_t* field;
        const wchar_t* value;
        bool rebuilds;
        bool marksShape;
    } cases[] = {
        {"metadata of the geometry", ifs, L"metadata", nullptr, false, true},
        {"a node without runtime data", fog, L"depth", L"1 2 3", false, false},
        {"an own field that shapes the geometry", ifs, L"ccw", L"false", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset in each round, so no row depends on what the row before it left behind.
        markBuilt();
        shapeNode->renderNode()->clearChangeFlags();
        if (c.value)
            set(c.target, c.field, c.value);
        else
            link(c.target, c.field, node(L"MetadataString"));
        EXPECT_EQ(!built(), c.rebuilds);
        // Only tells zero from nonzero; which flags are set is left to the other tests.
        EXPECT_EQ(shapeFlags() != 0, c.marksShape);
    }
}

TEST_F(FieldChangeHook, AppearanceAndTexturesMarkThemselvesThenTheShape)
{
    PNode* appearance = node(L"Appearance");
    PNode* texture = node(L"ImageTexture");
    link(shapeNode, L"appearance", appearance);
    link(appearance, L"texture", texture);
    // Cleared after linking, because the links are changes that could set the same flags.
    for (PNode* n : {shapeNode, appearance, texture})
        n->renderNode()->clearChangeFlags();

    // 121 is 0x79, that is 0x78 plus the lowest bit. The check on the appearance expects that bit
    // to be missing there.
    texture->propagateRenderChange(121, L"url");
    EXPECT_EQ(texture->renderNode()->changeFlags & kChangedValues, kChangedValues);
    EXPECT_EQ(appearance->renderNode()->changeFlags & kChangedValues, kChangedValues);
    EXPECT_EQ(appearance->renderNode()->changeFlags & 0x01u, 0u) << "0x78 alone for an appearance";
    EXPECT_EQ(shapeFlags() & kChangedLinked, kChangedLinked);
}

using IsLinkedGeometry = WorldTest;

TEST_F(IsLinkedGeometry, AnInterfaceFieldLinkedToCoordIndexResetsTheBuiltTables)
{
    build("PROTO P [ field MFInt32 idx [ 0 1 2 ] ] {"
          "  Shape { geometry IndexedFaceSet { coordIndex IS idx"
          "    coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] } } } }"
          "DEF Inst P {}");
    PNode* instance = named(L"Inst");
    ASSERT_NE(instance, nullptr);
    PNode* shape = instance->protoBodyRoot();
    ASSERT_NE(shape, nullptr);
    PNode* body = shape->getField(L"geometry")->value().sfNode();
    ASSERT_NE(body, nullptr);
    auto* mesh = dynamic_cast<RnBGeometry*>(body->renderNode());
    ASSERT_NE(mesh, nullptr);
    // Called by hand, since nothing is drawn in this test. Without built tables there would be
    // nothing to reset, which the check below guards against.
    geometryDataOf(body)->updateRenderNode(mesh, dynamic_cast<RnShape*>(shape->renderNode()));
    ASSERT_GT(mesh->geom().triangles().indexCount(), 0);

    qwk::LongList indices;
    for (int i : {0, 2, 3})
        indices.add(i);
    // The change is made on the instance's field; it has to reach coordIndex of the body node
    // through IS.
    instance->getField(L"idx")->setIntList(indices);
    EXPECT_FALSE(mesh->trianglesBuilt);
    // The new indices 0, 2, 3 describe a valid triangle, so a count of 0 means the old table was
    // emptied and not yet built again.
    EXPECT_EQ(mesh->geom().triangles().indexCount(), 0) << "reset, not only cleared";
}

TEST_F(IsLinkedGeometry, AcceptedChildrenComeFromTheCatalogueOrTheLinkedBodyNode)
{
    build("PROTO P [ exposedField SFNode look NULL ] { Shape { appearance IS look } }"
          "DEF Inst P {} DEF App Appearance {}");
    const int appearance = nodeTypeIdOf(L"Appearance");
    const int material = nodeTypeIdOf(L"Material");
    const int box = nodeTypeIdOf(L"Box");
    // The App rows ask a plain node. The Inst rows ask the instance, whose field look accepts what
    // the linked appearance field of the Shape accepts, also under the names set_look and
    // look_changed.
    struct Case {
        const wchar_t* node;
        const wchar_t* field;
        int child;
        bool accepted;
    } cases[] = {
        {L"App", L"material", material, true},  {L"App", L"material", box, false},
        {L"App", L"nothing", material, false},  {L"App", L"material", 9999, false},
        {L"Inst", L"look", appearance, true},   {L"Inst", L"set_look", appearance, true},
        {L"Inst", L"look_changed", box, false}, {L"Inst", L"other", appearance, false},
    };
    for (const Case& c : cases) {
        // Copying the characters one by one is enough because the field names are plain ASCII.
        SCOPED_TRACE(std::string(c.field, c.field + wcslen(c.field)));
        PNode* n = named(c.node);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->acceptsChildNode(c.field, c.child), c.accepted);
    }
}

} // namespace
} // namespace vrml::test
