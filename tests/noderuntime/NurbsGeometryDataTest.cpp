/*
 * Tessellates NURBS curves, patches, trimmed, swept and swung surfaces and checks the size and
 * content of the resulting meshes. Curves become one strip of line segments; surfaces become a
 * grid of vertices with normals, texture coordinates and two triangles per cell. Control points
 * reach a node either as text in its own field or through a linked Coordinate, and swept and swung
 * surfaces take their grid size from two linked curves. Input that cannot be used must give an
 * empty mesh. The last test changes fields after a build and expects the tables to be dropped and
 * built again.
 */
#include "NodeRuntimeFixture.h"

#include "docmodel/GenElem.h"
#include "geometry/BgVerts.h"
#include "noderuntime/NurbsSurfaceData.h"
#include "runtime/PNodeDef.h"
#include "runtime/PScope.h"

#include <functional>

namespace vrml::test {
namespace {

using NurbsGeometry = NodeRuntimeTest;

// A 3 x 3 net over the unit square with a raised middle point.
constexpr const wchar_t* kNet = L"0 0 0, 1 0 0, 2 0 0, 0 1 0, 1 1 1, 2 1 0, 0 2 0, 1 2 0, 2 2 0";
// Three control points at order 3 need 3 + 3 = 6 knots. Repeating each end value three times makes
// the surface reach the corner points of the net.
constexpr const wchar_t* kClampedKnots = L"0 0 0 1 1 1";

// Turns a texture coordinate into a pair, so that it can be compared with std::make_pair in a
// single expectation.
std::pair<double, double> uv(const qwk::Point2D& p)
{
    return {p.x, p.y};
}

// Returns the coordinates in vertex order, so comparing two results also compares the numbering of
// the vertices.
std::vector<qwk::Point3D> coordsOf(const qwk::BgGeom& geom)
{
    std::vector<qwk::Point3D> out;
    for (int v = 0; v < geom.verts().rowCount(); ++v)
        out.push_back(geom.verts().coordAt(v));
    return out;
}

class NurbsSurfaces : public NodeRuntimeTest {
  protected:
    // A patch or trimmed surface over kNet with the given tessellations.
    PNode* surface(const std::wstring& type, const wchar_t* uTessellation, const wchar_t* vTessellation)
    {
        // The dimensions and knots match the nine points of kNet. The orders keep their defaults,
        // so a test can spoil one field of an otherwise usable net.
        PNode* made = node(type, {{L"uDimension", L"3"},
                                  {L"vDimension", L"3"},
                                  {L"uKnot", kClampedKnots},
                                  {L"vKnot", kClampedKnots},
                                  {L"uTessellation", uTessellation},
                                  {L"vTessellation", vTessellation}});
        link(made, L"controlPoint", node(L"Coordinate", {{L"point", kNet}}));
        return made;
    }
    // The triangle list holds three index entries per triangle.
    static int triangleCount(const qwk::BgGeom& geom) { return geom.triangles().indexCount() / 3; }
};

TEST_F(NurbsGeometry, CurvesSampleIntoOneLineStrip)
{
    struct Case {
        const char* name;
        const wchar_t* type;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> fields;
        const wchar_t* coordinates; // a Coordinate for NurbsCurve's controlPoint, or none
        // A curve in n segments has n + 1 vertices. Tessellation 4 gives 5; tessellation 0 or -2
        // over three points gives 2 * 3 = 6 segments and so 7 vertices. Without points the 2D
        // curve has 2 * 0 segments and one vertex left. ContourPolyline2D is not sampled and has
        // one vertex per point.
        int vertices;
    } cases[] = {
        {"NurbsCurve without controlPoint", L"NurbsCurve", {{L"tessellation", L"4"}}, nullptr, 0},
        {"NurbsCurve of 3 points in 4 segments",
         L"NurbsCurve",
         {{L"tessellation", L"4"}},
         L"0 0 0, 1 1 1, 2 0 2",
         5},
        {"NurbsCurve at tessellation 0: twice the points", L"NurbsCurve", {}, L"0 0 0, 1 1 1, 2 0 2", 7},
        {"NurbsCurve at tessellation -2: twice the points",
         L"NurbsCurve",
         {{L"tessellation", L"-2"}},
         L"0 0 0, 1 1 1, 2 0 2",
         7},
        {"NurbsCurve2D without points at tessellation 0", L"NurbsCurve2D", {}, nullptr, 1},
        {"NurbsCurve2D of 4 points in 6 segments",
         L"NurbsCurve2D",
         {{L"controlPoint", L"0 0, 1 2, 2 2, 3 0"}, {L"tessellation", L"6"}},
         nullptr,
         7},
        {"ContourPolyline2D", L"ContourPolyline2D", {{L"controlPoint", L"0 0, 1 2, 3 0"}}, nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The helper node() takes an initializer list, which cannot be made from the vector in the
        // table, so the fields are set one by one after creation.
        PNode* curve = node(c.type);
        for (const auto& [name, text] : c.fields)
            set(curve, name, text);
        // In NurbsCurve the control points sit in a linked Coordinate, while the 2D types hold
        // them as text in a field of the same name.
        if (c.coordinates)
            link(curve, L"controlPoint", node(L"Coordinate", {{L"point", c.coordinates}}));
        EXPECT_FALSE(mesh(curve)->surfaceGeometry);
        const qwk::BgGeom& geom = update(curve);
        ASSERT_EQ(geom.verts().rowCount(), c.vertices);
        EXPECT_EQ(geom.triangles().indexCount(), 0);
        // One strip: vertex k to k + 1.
        std::vector<int> strip;
        // Writing the condition as k + 1 < vertices keeps the list empty for 0 and 1 vertices.
        // Five vertices give 0 1 1 2 2 3 3 4.
        for (int k = 0; k + 1 < c.vertices; ++k)
            strip.insert(strip.end(), {k, k + 1});
        EXPECT_EQ(indices(geom.lines()), strip);
        // The 2D types have no depth of their own, so their vertices must lie in the plane z = 0.
        if (c.type != std::wstring(L"NurbsCurve")) {
            for (int v = 0; v < c.vertices; ++v)
                EXPECT_EQ(geom.verts().coordAt(v).z, 0.0) << v;
        }
    }
    // The empty 2D curve's one sample lies at the origin.
    EXPECT_EQ(update(node(L"NurbsCurve2D")).verts().coordAt(0), qwk::Point3D(0, 0, 0));
}

TEST_F(NurbsSurfaces, PatchGridWithNormalsAndGridTextureCoordinates)
{
    // Two segments in u and three in v, so that swapping the directions would change the corner
    // vertices checked below.
    PNode* patch = surface(L"NurbsPatchSurface", L"2", L"3");
    EXPECT_TRUE(mesh(patch)->surfaceGeometry);
    const qwk::BgGeom& geom = update(patch);
    // 3 x 4 samples, u fastest; two triangles per cell.
    ASSERT_EQ(geom.verts().rowCount(), 12);
    // The grid has 2 * 3 = 6 cells and so 12 triangles; that this equals the number of vertices is
    // a coincidence of the chosen sizes.
    EXPECT_EQ(triangleCount(geom), 12);
    // Clamped knots: the corners of the net are the corners of the grid.
    EXPECT_EQ(geom.verts().coordAt(0), qwk::Point3D(0, 0, 0));
    // With u running fastest a row is three vertices long, so vertex 2 ends the first row and
    // vertex 11 = 3 * 3 + 2 ends the last.
    EXPECT_EQ(geom.verts().coordAt(2), qwk::Point3D(2, 0, 0));
    EXPECT_EQ(geom.verts().coordAt(11), qwk::Point3D(2, 2, 0));
    for (int v = 0; v < 12; ++v) {
        const qwk::Point3D n = geom.verts().normalAt(v);
        // The squared length is compared with 1, so a zero normal at a vertex would fail.
        EXPECT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z, 1.0, 1e-9) << v;
    }
    // Grid coordinates with rows ascending: the first row gets t = 0.
    EXPECT_EQ(uv(geom.verts().texCoordAt(0, 0)), std::make_pair(double(0), double(0)));
    EXPECT_EQ(uv(geom.verts().texCoordAt(2, 0)), std::make_pair(double(1), double(0)));
    EXPECT_EQ(uv(geom.verts().texCoordAt(11, 0)), std::make_pair(double(1), double(1)));
    // Every triangle uses vertices of the grid.
    for (const Triangle& t : triangles(geom))
        for (int v : t)
            EXPECT_TRUE(v >= 0 && v < 12);
    // Wireframe lines are the triangles' edges.
    data(patch)->rebuildLines();
    // Each triangle adds three edges of two index entries, and edges shared by neighbouring
    // triangles are not merged: 12 triangles give 72 entries.
    EXPECT_EQ(geom.lines().indexCount(), 6 * triangleCount(geom));
}

TEST_F(NurbsSurfaces, NurbsTextureCoordinateGivesOneCoordinatePerVertex)
{
    PNode* patch = surface(L"NurbsPatchSurface", L"2", L"3");
    // A bilinear texture surface from (0, 0) to (2, 4), distinct from the grid.
    link(patch, L"texCoord",
         node(L"NurbsTextureCoordinate", {{L"controlPoint", L"0 0, 2 0, 0 4, 2 4"},
                                          {L"uDimension", L"2"},
                                          {L"vDimension", L"2"},
                                          {L"uOrder", L"2"},
                                          {L"vOrder", L"2"},
                                          {L"uKnot", L"0 0 1 1"},
                                          {L"vKnot", L"0 0 1 1"}}));
    const qwk::BgGeom& geom = update(patch);
    ASSERT_EQ(geom.verts().rowCount(), 12);
    for (int v = 0; v < 12; ++v) {
        const qwk::Point2D st = geom.verts().texCoordAt(v, 0);
        // The column is v % 3 and the row is v / 3 in whole numbers. Vertex 7 is column 1 of row 2
        // and gets (2 * 1 / 2, 4 * 2 / 3), about (1, 2.667), where the plain grid would give (0.5,
        // 0.667).
        EXPECT_NEAR(st.x, 2.0 * (v % 3) / 2.0, 1e-9) << v;
        EXPECT_NEAR(st.y, 4.0 * (v / 3) / 3.0, 1e-9) << v;
    }

    // An unusable texture net leaves the coordinates at (0, 0), the surface intact.
    PNode* flat = surface(L"NurbsPatchSurface", L"2", L"3");
    // This texture net has two points and no dimensions set, so it cannot be evaluated.
    link(flat, L"texCoord", node(L"NurbsTextureCoordinate", {{L"controlPoint", L"0 0, 1 1"}}));
    const qwk::BgGeom& plain = update(flat);
    ASSERT_EQ(plain.verts().rowCount(), 12);
    // The last vertex is the telling one: plain grid coordinates would give it (1, 1), so (0, 0)
    // shows that the surface does not fall back to them.
    EXPECT_EQ(uv(plain.verts().texCoordAt(11, 0)), std::make_pair(double(0), double(0)));
}

TEST_F(NurbsSurfaces, UnusableNetsGiveNoGeometry)
{
    // Each row spoils one field of a patch that is otherwise usable. Four columns by three rows
    // would need 12 points where the net has 9. A negative tessellation is multiplied by the
    // number of points, so -2147483647 over three columns asks for 6442450941 segments, more than
    // 32 bits hold.
    struct Case {
        const char* name;
        const wchar_t* field;
        const wchar_t* value;
    } cases[] = {
        {"u tessellation 2^31 - 1", L"uTessellation", L"2147483647"},
        {"v tessellation 2^31 - 1", L"vTessellation", L"2147483647"},
        {"negative tessellation past the cap", L"uTessellation", L"-2147483647"},
        {"u order 2^31 - 1", L"uOrder", L"2147483647"},
        {"v order 2^31 - 1", L"vOrder", L"2147483647"},
        {"more columns than points", L"uDimension", L"4"},
        {"no rows", L"vDimension", L"0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Left as it is, this patch would have 3 * 3 = 9 vertices, so an empty mesh comes from the
        // one changed field.
        PNode* patch = surface(L"NurbsPatchSurface", L"2", L"2");
        set(patch, c.field, c.value);
        const qwk::BgGeom& geom = update(patch);
        EXPECT_EQ(geom.verts().rowCount(), 0);
        EXPECT_EQ(geom.triangles().indexCount(), 0);
    }
    // The dimensions are valid here, but no Coordinate is linked.
    PNode* withoutNet = node(L"NurbsPatchSurface", {{L"uDimension", L"3"}, {L"vDimension", L"3"}});
    EXPECT_EQ(update(withoutNet).verts().rowCount(), 0);
}

TEST_F(NurbsSurfaces, TrimmingContoursDoNotCutTheSurface)
{
    // Both surfaces get the same net and tessellation, so the contour is the one difference
    // between them.
    PNode* patch = surface(L"NurbsPatchSurface", L"4", L"3");
    PNode* trimmed = surface(L"NurbsTrimmedSurface", L"4", L"3");
    PNode* contour = node(L"Contour2D");
    // The contour repeats its first point at the end and so is closed, and it lies inside the unit
    // square of the parameters.
    link(contour, L"children",
         node(L"ContourPolyline2D", {{L"controlPoint", L"0.2 0.2, 0.8 0.2, 0.5 0.8, 0.2 0.2"}}));
    link(trimmed, L"trimmingContour", contour);
    const qwk::BgGeom& expected = update(patch);
    const qwk::BgGeom& actual = update(trimmed);
    // Two empty meshes would compare as equal, so the expected one must have vertices before the
    // comparison means anything.
    ASSERT_GT(expected.verts().rowCount(), 0);
    EXPECT_EQ(coordsOf(actual), coordsOf(expected));
    EXPECT_EQ(triangles(actual), triangles(expected));
}

TEST_F(NurbsSurfaces, SweptAndSwungSurfacesTakeOnlyTheirCurveKinds)
{
    // The three makers return a new node on each call, so no curve is shared between rows. They
    // give 3 vertices for the polyline, 5 for the 2D curve at tessellation 4 and 6 for the 3D
    // curve at tessellation 5, and the table is built on these numbers.
    auto polyline = [&] { return node(L"ContourPolyline2D", {{L"controlPoint", L"0 0, 1 0, 1 1"}}); };
    auto curve2D = [&] {
        return node(L"NurbsCurve2D", {{L"controlPoint", L"1 0, 1 1, 0 1"}, {L"tessellation", L"4"}});
    };
    auto curve3D = [&] {
        PNode* c = node(L"NurbsCurve", {{L"tessellation", L"5"}});
        link(c, L"controlPoint", node(L"Coordinate", {{L"point", L"0 0 0, 0 1 1, 0 2 0"}}));
        return c;
    };
    struct Case {
        const char* name;
        const wchar_t* type;
        const wchar_t* sectionField;
        std::function<PNode*()> section;
        std::function<PNode*()> trajectory;
        // Columns come from the section or profile and rows from the trajectory. The polyline
        // along the 3D curve gives 3 * 6 = 18 vertices and 6 * 2 * 5 = 60 index entries. A curve
        // of the wrong kind counts as much as a missing one: the mesh stays empty.
        int columns; // 0: no geometry
        int rows;
    } cases[] = {
        {"swept: polyline along a curve", L"NurbsSweptSurface", L"crossSectionCurve", polyline, curve3D, 3,
         6},
        {"swept: 2D curve along a curve", L"NurbsSweptSurface", L"crossSectionCurve", curve2D, curve3D, 5, 6},
        {"swept: no cross-section", L"NurbsSweptSurface", L"crossSectionCurve", nullptr, curve3D, 0, 0},
        {"swept: no trajectory", L"NurbsSweptSurface", L"crossSectionCurve", polyline, nullptr, 0, 0},
        // The catalogue keeps a 2D curve out of the field; linked in directly, it is refused.
        {"swept: 2D trajectory", L"NurbsSweptSurface", L"crossSectionCurve", polyline, curve2D, 0, 0},
        {"swept: 3D cross-section", L"NurbsSweptSurface", L"crossSectionCurve", curve3D, curve3D, 0, 0},
        {"swung: 2D curve along a polyline", L"NurbsSwungSurface", L"profileCurve", curve2D, polyline, 5, 3},
        {"swung: polyline along a 2D curve", L"NurbsSwungSurface", L"profileCurve", polyline, curve2D, 3, 5},
        {"swung: 3D trajectory", L"NurbsSwungSurface", L"profileCurve", curve2D, curve3D, 0, 0},
        {"swung: no profile", L"NurbsSwungSurface", L"profileCurve", nullptr, polyline, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The local variable hides the helper surface() of the fixture inside this loop.
        PNode* surface = node(c.type);
        // An entry given as nullptr makes an empty std::function, which tests false, so the field
        // stays unset.
        if (c.section)
            link(surface, c.sectionField, c.section());
        if (c.trajectory)
            link(surface, L"trajectoryCurve", c.trajectory());
        const qwk::BgGeom& geom = update(surface);
        EXPECT_EQ(geom.verts().rowCount(), c.columns * c.rows);
        // The formula cannot be used for an empty grid: with 0 columns and 0 rows it would give 6
        // * (-1) * (-1) = 6.
        EXPECT_EQ(geom.triangles().indexCount(), c.columns > 0 ? 6 * (c.columns - 1) * (c.rows - 1) : 0);
        // Grid texture coordinates: the last vertex gets (1, 1).
        if (c.columns > 0) {
            EXPECT_EQ(uv(geom.verts().texCoordAt(c.columns * c.rows - 1, 0)),
                      std::make_pair(double(1), double(1)));
        }
    }
}

TEST_F(NurbsSurfaces, ACurveGivenAsAPrototypeInstanceGivesNoGeometry)
{
    qwk::GenElem declaration;
    top()->addNodeDef(new PNodeDef(0, L"Profile", nullptr, &declaration, false));
    // The instance gets a body whose first node is a usable 2D curve, so the instance hands out
    // that curve's runtime data.
    PNode* instance = top()->createNode(L"Profile");
    PNode* body = instance->ensureBodyScope()->createNode(L"NurbsCurve2D");
    set(body, L"controlPoint", L"1 0, 1 1, 0 1");
    std::wstring name;
    instance->typeName(name);
    EXPECT_EQ(name, L"Profile");
    // The name is that of the prototype while the data belongs to the body node. The two disagree,
    // which is what sets this case apart from a curve linked directly.
    ASSERT_EQ(instance->getPrivData()->owner(), body);

    PNode* swung = node(L"NurbsSwungSurface");
    link(swung, L"profileCurve", instance);
    link(swung, L"trajectoryCurve", node(L"ContourPolyline2D", {{L"controlPoint", L"0 0, 1 0, 1 1"}}));
    // The trajectory is usable and the body is a valid curve, so the empty mesh comes from the
    // profile being an instance.
    EXPECT_EQ(update(swung).verts().rowCount(), 0);
    // The body's own curve is a valid profile.
    link(swung, L"profileCurve", body);
    // The profile field holds a single node, so linking the body replaced the instance while the
    // trajectory stayed in place.
    EXPECT_GT(update(swung).verts().rowCount(), 0);
}

TEST_F(NurbsGeometry, AnyFieldChangeRebuildsTheTables)
{
    PNode* coordinates = node(L"Coordinate", {{L"point", L"0 0 0, 1 1 1, 2 0 2"}});
    PNode* curve = node(L"NurbsCurve", {{L"tessellation", L"4"}});
    link(curve, L"controlPoint", coordinates);
    // The curves and the patch get a positive tessellation, which fixes their vertex count
    // whatever the number of control points.
    PNode* curve2D = node(L"NurbsCurve2D", {{L"controlPoint", L"0 0, 1 1, 2 0"}, {L"tessellation", L"4"}});
    PNode* polyline = node(L"ContourPolyline2D", {{L"controlPoint", L"0 0, 1 1"}});
    PNode* patch = node(
        L"NurbsPatchSurface",
        {{L"uDimension", L"3"}, {L"vDimension", L"3"}, {L"uTessellation", L"2"}, {L"vTessellation", L"2"}});
    link(patch, L"controlPoint", node(L"Coordinate", {{L"point", kNet}}));
    PNode* swept = node(L"NurbsSweptSurface");
    PNode* section = node(L"ContourPolyline2D", {{L"controlPoint", L"0 0, 1 0"}});
    link(swept, L"crossSectionCurve", section);
    // The curve tested on its own is also the trajectory here, so changes made to it in earlier
    // rows carry over to the swept surface.
    link(swept, L"trajectoryCurve", curve);

    struct Case {
        const char* name;
        PNode* geometry;
        // The node that is changed may be the geometry itself or one it refers to, such as its
        // Coordinate or cross-section.
        PNode* changed;
        const wchar_t* field;
        const wchar_t* value;
        // The rows depend on their order, since the nodes are shared. The first row raises the
        // curve's tessellation to 6, which is why the next two start from 7 vertices and the swept
        // surface has 2 * 7 before its section gains a third point. The patch goes from 3 * 3 to 5
        // * 3 vertices. Where before and after are equal, only the cleared flag shows that the
        // change was noticed.
        int before;
        int after;
    } cases[] = {
        {"NurbsCurve tessellation", curve, curve, L"tessellation", L"6", 5, 7},
        {"NurbsCurve weight", curve, curve, L"weight", L"1 2 1", 7, 7},
        {"a point of NurbsCurve's Coordinate", curve, coordinates, L"point", L"0 0 0, 1 1 1, 2 0 2, 3 3 3", 7,
         7},
        {"NurbsCurve2D tessellation", curve2D, curve2D, L"tessellation", L"2", 5, 3},
        {"ContourPolyline2D controlPoint", polyline, polyline, L"controlPoint", L"0 0, 1 1, 2 0", 2, 3},
        {"NurbsPatchSurface uTessellation", patch, patch, L"uTessellation", L"4", 9, 15},
        {"NurbsSweptSurface's cross-section", swept, section, L"controlPoint", L"0 0, 1 0, 2 0", 2 * 7,
         3 * 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mesh has to be built before the change; otherwise the flag checked below could be
        // false without the change having done anything.
        EXPECT_EQ(update(c.geometry).verts().rowCount(), c.before);
        set(c.changed, c.field, c.value);
        // The helper set() assigns the field and does not call the geometry's data itself, so the
        // flag shows that the change found its own way there, also from a linked node.
        EXPECT_FALSE(mesh(c.geometry)->verticesBuilt);
        EXPECT_EQ(update(c.geometry).verts().rowCount(), c.after);
    }
}

} // namespace
} // namespace vrml::test
