/*
 * Rebuilds geometry nodes and checks the vertex, triangle and line tables their render nodes then
 * hold. Many tests build a node over a list of points, link colour or texture nodes to it, run an
 * update and read the geometry that comes back; others ask the node's data object for its vertex
 * format, or tell it that a field has changed. The three built flags on the mesh join the two
 * sides: an update sets those of the tables it fills, and a change to a field that shapes the
 * tables clears them together.
 */
#include "NodeRuntimeFixture.h"

#include "geometry/AgTable.h"
#include "noderuntime/PrimitiveData.h"

namespace vrml::test {
namespace {

using GeometryRebuild = NodeRuntimeTest;

// The corners run counter-clockwise seen from +z, which the winding test relies on.
const wchar_t* const kSquare = L"0 0 0, 1 0 0, 1 1 0, 0 1 0";

TEST_F(GeometryRebuild, AnUpdateStampsFlagsAndStartsFromEmptyTables)
{
    PNode* ifs = geometry(L"IndexedFaceSet", kSquare, {{L"coordIndex", L"0 1 2 3"}});
    link(ifs, L"color", node(L"Color", {{L"color", L"1 0 0, 0 1 0, 0 0 1, 1 1 1"}}));
    RnBGeometry* m = mesh(ifs);
    // Neither value is one the update should leave behind, so the checks below prove that the
    // update itself wrote them.
    m->timeStamp = -1;
    m->surface = false;
    update(ifs);
    // Compared exactly, so the clock has to give the same value here as it did during the update.
    EXPECT_EQ(m->timeStamp, qwk::PWorldTime::systemSeconds());
    EXPECT_TRUE(m->surface);
    EXPECT_TRUE(m->hasColor);
    EXPECT_EQ(m->changeFlags, 0u);
    EXPECT_TRUE(m->verticesBuilt && m->trianglesBuilt);
    EXPECT_FALSE(m->linesBuilt) << "a surface draws no lines without wireframe";
    EXPECT_EQ(m->geom().lines().indexCount(), 0);
    // The square face of four corners is split into two triangles.
    EXPECT_EQ(triangles(m->geom()).size(), 2u);
    // The same again: rebuilt from empty, not appended.
    update(ifs);
    EXPECT_EQ(triangles(m->geom()).size(), 2u);
    // Four rows, one for each corner: the two triangles share the vertices on their common edge.
    EXPECT_EQ(m->geom().verts().rowCount(), 4);
}

TEST_F(GeometryRebuild, ClockwiseFacesAreReversed)
{
    PNode* ifs =
        geometry(L"IndexedFaceSet", kSquare, {{L"coordIndex", L"0 1 2 -1 0 2 3"}, {L"ccw", L"false"}});
    const std::vector<Triangle> got = triangles(update(ifs));
    ASSERT_EQ(got.size(), 2u);
    for (const Triangle& t : got) {
        // Reversed: the corners turn clockwise seen from +z.
        const qwk::Point3D a = mesh(ifs)->geom().verts().coordAt(t[0]);
        const qwk::Point3D b = mesh(ifs)->geom().verts().coordAt(t[1]);
        const qwk::Point3D c = mesh(ifs)->geom().verts().coordAt(t[2]);
        // This is the z part of the cross product of two edges. For corners 0 1 2 in their given
        // order it is 1 * 1 - 0 * 1 = 1, so a negative value shows that the face was turned round.
        EXPECT_LT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0.0);
    }
}

TEST_F(GeometryRebuild, ColourTablesFollowTheShapesTransparency)
{
    PNode* its = geometry(L"IndexedTriangleSet", L"0 0 0, 1 0 0, 1 1 0", {{L"index", L"0 1 2"}});
    link(its, L"color", node(L"Color", {{L"color", L"1 0 0, 0 1 0, 0 0 1"}}));
    // The linked Color has no alpha of its own, so a transparent shape needs an RGBA table with
    // the shape's alpha, 0.5, in each vertex.
    shape->transparent = true;
    shape->alpha = 0.5;
    const qwk::BgGeom& translucent = update(its);
    ASSERT_TRUE(translucent.verts().table().flags() & qwk::AgTable::RGBA);
    EXPECT_FLOAT_EQ(translucent.verts().colorRgbaAt(0).a, 0.5f);
    // No field of the node changes here; the colour format is chosen anew from the shape on each
    // update.
    shape->transparent = false;
    shape->alpha = 1.0;
    const qwk::BgGeom& opaque = update(its);
    EXPECT_TRUE(opaque.verts().table().flags() & qwk::AgTable::RGB);
    EXPECT_FALSE(opaque.verts().table().flags() & qwk::AgTable::RGBA);
}

// A ColorRGBA's alpha is the transparency of its vertices, with or without a
// transparent Material.
TEST_F(GeometryRebuild, ColorRgbaKeepsItsOwnAlpha)
{
    for (bool transparentShape : {false, true}) {
        SCOPED_TRACE(transparentShape);
        PNode* its = geometry(L"IndexedTriangleSet", L"0 0 0, 1 0 0, 1 1 0", {{L"index", L"0 1 2"}});
        link(its, L"color", node(L"ColorRGBA", {{L"color", L"1 0 0 0.2, 0 1 0 0.2, 0 0 1 0.2"}}));
        // On the second pass the shape's 0.5 competes with the node's 0.2. The result stays 0.2,
        // so the shape's alpha neither replaces it nor is multiplied in, which would give 0.1.
        shape->transparent = transparentShape;
        shape->alpha = transparentShape ? 0.5 : 1.0;
        const qwk::BgGeom& geom = update(its);
        ASSERT_TRUE(geom.verts().table().flags() & qwk::AgTable::RGBA);
        EXPECT_FLOAT_EQ(geom.verts().colorRgbaAt(2).a, 0.2f);
    }
}

TEST_F(GeometryRebuild, LinesForLineGeometryAndForWireframeSurfaces)
{
    PNode* lines = geometry(L"IndexedLineSet", L"0 0 0, 1 0 0, 1 1 0", {{L"coordIndex", L"0 1 2"}});
    // A polyline becomes separate segments with two indices each, so its inner vertex 1 appears
    // twice and the line stays open.
    EXPECT_EQ(indices(update(lines).lines()), (std::vector<int>{0, 1, 1, 2}));
    EXPECT_TRUE(mesh(lines)->linesBuilt);

    PNode* surface = geometry(L"IndexedFaceSet", L"0 0 0, 1 0 0, 1 1 0", {{L"coordIndex", L"0 1 2"}});
    EXPECT_EQ(update(surface).lines().indexCount(), 0);
    // Asks for wireframe directly on the mesh. The next update then fills the line table too, with
    // 3 edges of 2 indices each.
    mesh(surface)->drawAsLines = true;
    EXPECT_EQ(update(surface).lines().indexCount(), 6) << "three edges of the triangle";
}

TEST_F(GeometryRebuild, MultiTextureCoordinateGivesOneSetPerEntry)
{
    PNode* ifs = geometry(L"IndexedFaceSet", kSquare, {{L"coordIndex", L"0 1 2 3"}});
    // The order of the two links sets the order of the texture sets: the stored points become set
    // 0 and the generator set 1.
    PNode* multi = node(L"MultiTextureCoordinate");
    link(multi, L"texCoord", node(L"TextureCoordinate", {{L"point", L"0 0, 1 0, 1 1, 0 1"}}));
    link(multi, L"texCoord", node(L"TextureCoordinateGenerator", {{L"mode", L"SPHERE"}}));
    link(ifs, L"texCoord", multi);
    const qwk::BgGeom& geom = update(ifs);
    EXPECT_EQ(geom.texCoordSetCount(), 2);
    ASSERT_GE(geom.texGenModes().count(), 2);
    // Mode 0 marks a set that has its own points, while the generator's set carries a nonzero
    // mode.
    EXPECT_EQ(geom.texGenModes().get(0), 0);
    EXPECT_NE(geom.texGenModes().get(1), 0);
    EXPECT_DOUBLE_EQ(geom.verts().texCoordAt(2, 0).x, 1.0);
}

TEST_F(GeometryRebuild, WithoutATextureNodeTheBoxMappingIsDerivedNotStored)
{
    for (const wchar_t* type : {L"IndexedFaceSet", L"IndexedTriangleSet"}) {
        SCOPED_TRACE(std::string(type, type + wcslen(type)));
        const bool faceSet = std::wstring(type) == L"IndexedFaceSet";
        // The face set separates its faces with -1, while the triangle set takes plain triples;
        // both describe the same two triangles.
        PNode* n =
            geometry(type, L"0 0 0, 2 0 0, 2 1 0, 0 1 0",
                     {{faceSet ? L"coordIndex" : L"index", faceSet ? L"0 1 2 -1 0 2 3" : L"0 1 2 0 2 3"}});
        const qwk::BgGeom& geom = update(n);
        // The coordinates are worked out from the vertex positions when asked for, so the table
        // has no texture column although one set is reported.
        EXPECT_TRUE(geom.verts().derivesTexCoords());
        EXPECT_FALSE(geom.verts().table().has(qwk::AgTable::TEXCOORD));
        EXPECT_EQ(geom.texCoordSetCount(), 1);
        // The box is 2 wide and 1 high, and each axis is divided by its own extent: vertex 2 at
        // (2, 1) gives 2 / 2 and 1 / 1. Dividing both by the longer side would give 0.5 for y.
        EXPECT_DOUBLE_EQ(geom.verts().texCoordAt(2, 0).x, 1.0);
        EXPECT_DOUBLE_EQ(geom.verts().texCoordAt(2, 0).y, 1.0);
        EXPECT_DOUBLE_EQ(geom.verts().texCoordAt(3, 0).x, 0.0);
    }
}

TEST_F(GeometryRebuild, AnIndexPastTheTexturePointsGivesTheBoxDefault)
{
    // The face uses only vertices 0 to 3, each of which has a texture point, yet the count over
    // all eight vertices decides.
    PNode* ifs = geometry(L"IndexedFaceSet", L"0 0 0, 2 0 0, 2 2 0, 0 2 0, 1 1 0, 1 0 0, 0 1 0, 2 1 0",
                          {{L"coordIndex", L"0 1 2 3"}});
    link(ifs, L"texCoord",
         node(L"TextureCoordinate", {{L"point", L"0.5 0.5, 0.5 0.5, 0.5 0.5, 0.5 0.5, 0.5 0.5, 0.5 0.5"}}));
    const qwk::BgGeom& geom = update(ifs);
    // Eight vertices over six points: the whole set falls back to the box mapping.
    EXPECT_DOUBLE_EQ(geom.verts().texCoordAt(2, 0).x, 1.0);
    // Vertex 2 at (2, 2) in a box of 2 by 2 maps to (1, 1); had the linked points been used, it
    // would read 0.5.
    EXPECT_DOUBLE_EQ(geom.verts().texCoordAt(2, 0).y, 1.0);
    EXPECT_DOUBLE_EQ(geom.verts().texCoordAt(0, 0).x, 0.0);
}

TEST_F(GeometryRebuild, VertexFormat)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* type;
        const wchar_t* normalPerVertex; // null: the type has no such field
        const wchar_t* colorPerVertex;
        const wchar_t* colorType; // null: no colour node
        bool texture;
        // perVertex and perIndex are bit masks, and an attribute moves from one to the other with
        // the fields. The first two rows differ only in normalPerVertex: bit 0x4 leaves 0x45,
        // which becomes 0x41, and turns up in perIndex.
        int perVertex;
        int perIndex;
        int texSets;
    } cases[] = {
        {L"surface, normals per vertex", L"IndexedTriangleSet", L"true", nullptr, nullptr, false, 0x45, 0, 1},
        {L"surface, normals per face", L"IndexedTriangleSet", L"false", nullptr, nullptr, false, 0x41, 0x4,
         1},
        {L"RGB colours per vertex", L"IndexedTriangleSet", L"true", nullptr, L"Color", false, 0x4d, 0, 1},
        {L"RGBA colours per vertex", L"TriangleSet", L"true", nullptr, L"ColorRGBA", false, 0x55, 0, 1},
        {L"with a texture node", L"TriangleSet", L"true", nullptr, nullptr, true, 0x25, 0, 1},
        {L"line colours per vertex", L"IndexedLineSet", nullptr, L"true", L"Color", false, 0x9, 0, 0},
        {L"line colours per polyline", L"IndexedLineSet", nullptr, L"false", L"ColorRGBA", false, 0x1, 0x10,
         0},
        {L"line without colours", L"LineSet", nullptr, nullptr, nullptr, false, 0x1, 0, 0},
        {L"face set: per index always", L"IndexedFaceSet", L"true", L"true", L"Color", false, 0x41, 0xc, 1},
        {L"face set with texCoordIndex", L"IndexedFaceSet", L"true", L"true", nullptr, true, 0x1, 0x24, 1},
    };
    // No update runs here and no points are set: the format follows from the type, its fields and
    // the linked nodes alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        PNode* n = node(c.type);
        if (c.normalPerVertex)
            set(n, L"normalPerVertex", c.normalPerVertex);
        if (c.colorPerVertex)
            set(n, L"colorPerVertex", c.colorPerVertex);
        if (c.colorType)
            link(n, L"color", node(c.colorType));
        // Only types with a texCoordIndex field get one. The face set then has bit 0x20 in
        // perIndex, while the TriangleSet, without such a field, has it in perVertex.
        if (c.texture) {
            link(n, L"texCoord", node(L"TextureCoordinate"));
            if (n->getField(L"texCoordIndex"))
                set(n, L"texCoordIndex", L"0 1 2");
        }
        // None of the cases expects -1, so a result that getVertexFormat leaves unset fails.
        int perVertex = -1;
        int perIndex = -1;
        int texSets = -1;
        data(n)->getVertexFormat(perVertex, perIndex, texSets);
        EXPECT_EQ(perVertex, c.perVertex);
        EXPECT_EQ(perIndex, c.perIndex);
        EXPECT_EQ(texSets, c.texSets);
    }
}

TEST_F(GeometryRebuild, FieldChangesDropTheTablesTheyShape)
{
    enum Drop { Nothing, Reset, Clear };
    struct Case {
        const wchar_t* type;
        // The fields whose change must drop the tables of this type. The lists differ even between
        // related types: creaseAngle counts for IndexedQuadSet but not for QuadSet.
        std::vector<const wchar_t*> resets;
        Drop coord;
    } cases[] = {
        {L"IndexedFaceSet",
         {L"color", L"texCoord", L"normal", L"colorPerVertex", L"normalPerVertex", L"ccw", L"solid",
          L"creaseAngle", L"convex", L"coordIndex", L"colorIndex", L"normalIndex", L"texCoordIndex"},
         Clear},
        {L"IndexedTriangleSet",
         {L"color", L"texCoord", L"normal", L"colorPerVertex", L"normalPerVertex", L"ccw", L"solid",
          L"creaseAngle", L"convex", L"index"},
         Reset},
        {L"IndexedTriangleFanSet",
         {L"color", L"texCoord", L"normal", L"colorPerVertex", L"normalPerVertex", L"ccw", L"solid",
          L"creaseAngle", L"convex", L"index"},
         Reset},
        {L"IndexedTriangleStripSet",
         {L"color", L"texCoord", L"normal", L"normalPerVertex", L"ccw", L"solid", L"convex", L"index"},
         Reset},
        {L"IndexedQuadSet",
         {L"color", L"texCoord", L"normal", L"normalPerVertex", L"ccw", L"solid", L"creaseAngle", L"convex",
          L"index"},
         Reset},
        {L"IndexedLineSet", {L"color", L"colorPerVertex", L"coordIndex", L"colorIndex"}, Clear},
        {L"TriangleSet",
         {L"color", L"texCoord", L"normal", L"colorPerVertex", L"normalPerVertex", L"ccw", L"solid",
          L"convex"},
         Reset},
        {L"QuadSet",
         {L"color", L"texCoord", L"normal", L"colorPerVertex", L"normalPerVertex", L"ccw", L"solid",
          L"convex"},
         Reset},
        {L"TriangleFanSet",
         {L"color", L"texCoord", L"normal", L"colorPerVertex", L"normalPerVertex", L"ccw", L"solid",
          L"convex", L"fanCount"},
         Reset},
        {L"TriangleStripSet",
         {L"color", L"texCoord", L"normal", L"colorPerVertex", L"normalPerVertex", L"ccw", L"solid",
          L"convex", L"stripCount"},
         Reset},
        {L"LineSet", {L"color", L"vertexCount"}, Reset},
        {L"PointSet", {L"color"}, Reset},
    };
    // Names that must leave the tables alone unless the type lists them among its resets.
    // fanCount, for example, drops the tables of a TriangleFanSet but not those of a
    // TriangleStripSet. The last entry is an empty name.
    const std::vector<const wchar_t*> others{
        L"metadata", L"creaseAngle", L"colorPerVertex", L"index", L"fanCount", L"point", L""};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type, c.type + wcslen(c.type)));
        PNode* n = geometry(c.type, kSquare);
        X3DGeometryData* d = data(n);
        RnBGeometry* m = mesh(n);
        // Sets the flags by hand, so every name starts from the same state without a rebuild in
        // between.
        auto built = [&] { m->verticesBuilt = m->linesBuilt = m->trianglesBuilt = true; };
        auto dropped = [&] { return !m->verticesBuilt && !m->linesBuilt && !m->trianglesBuilt; };
        for (const wchar_t* name : c.resets) {
            built();
            // The data object is told of the change directly, without a new value in the field, so
            // the name alone decides.
            d->onFieldChanged(m, name);
            EXPECT_TRUE(dropped()) << std::string(name, name + wcslen(name));
        }
        built();
        // coord stands apart from the lists because its change drops the tables of every type
        // here.
        d->onFieldChanged(m, L"coord");
        EXPECT_TRUE(dropped());
        for (const wchar_t* name : others) {
            // Compared as strings, since equal literals need not share one address.
            if (std::find_if(c.resets.begin(), c.resets.end(),
                             [&](const wchar_t* r) { return std::wstring(r) == name; }) != c.resets.end())
                continue;
            built();
            d->onFieldChanged(m, name);
            EXPECT_FALSE(dropped()) << std::string(name, name + wcslen(name));
        }
    }
}

TEST_F(GeometryRebuild, PrimitivesAnswerFromTheirFieldsAndFillTheirRenderNodes)
{
    PNode* box = node(L"Box", {{L"solid", L"false"}, {L"size", L"1 2 3"}});
    // Answered before any refresh, so isSolid reads the field itself and not the render node.
    EXPECT_FALSE(data(box)->isSolid());
    EXPECT_TRUE(data(box)->isSurface());
    refresh(box);
    auto* rnBox = static_cast<RnBox*>(box->renderNode());
    EXPECT_FALSE(rnBox->solid);
    EXPECT_DOUBLE_EQ(rnBox->size.z, 3.0);
    EXPECT_EQ(rnBox->changeFlags, 0u);

    PNode* cylinder = node(L"Cylinder", {{L"solid", L"false"}});
    EXPECT_FALSE(data(cylinder)->isSolid());
    set(cylinder, L"solid", L"true");
    EXPECT_TRUE(data(cylinder)->isSolid());

    PNode* sphere = node(L"Sphere");
    X3DGeometryData* before = data(sphere);
    set(sphere, L"radius", L"4.5");
    // A field change keeps the node's data object, so a pointer to it stays good, while the render
    // node holds the old radius until the next refresh.
    EXPECT_EQ(data(sphere), before);
    auto* rnSphere = static_cast<RnSphere*>(sphere->renderNode());
    EXPECT_NE(rnSphere->radius, 4.5);
    refresh(sphere);
    EXPECT_DOUBLE_EQ(rnSphere->radius, 4.5);

    // Every field reaches the render node; a field a row misnamed would read
    // as zero or false.
    PNode* cone = node(L"Cone", {{L"bottomRadius", L"2"}, {L"height", L"3"}, {L"side", L"false"}});
    refresh(cone);
    auto* rnCone = static_cast<RnCone*>(cone->renderNode());
    // The render node derives from its plain values, so one comparison covers them all. bottom is
    // not set on the node and shows the field's default, true.
    EXPECT_EQ(static_cast<const ConeValues&>(*rnCone),
              (ConeValues{.bottomRadius = 2, .height = 3, .side = false, .bottom = true}));
    set(cone, L"side", L"true");
    refresh(cone);
    EXPECT_TRUE(rnCone->side);

    set(cylinder, L"radius", L"0.5");
    set(cylinder, L"height", L"4");
    refresh(cylinder);
    // side, top and bottom were not set either, so they arrive as true from their field defaults,
    // next to the radius and height just changed.
    EXPECT_EQ(static_cast<const CylinderValues&>(*static_cast<RnCylinder*>(cylinder->renderNode())),
              (CylinderValues{.radius = 0.5, .height = 4, .side = true, .top = true, .bottom = true}));
}

} // namespace
} // namespace vrml::test
