// GeoOrigin and GeoCoordinate: the origin a "geoOrigin" field gives, and the
// converted points that point-based geometry reads from a GeoCoordinate.
#include "NodeRuntimeFixture.h"

#include "base/AGeoOrigin.h"
#include "base/Points.h"
#include "noderuntime/GeoCoordinateData.h"
#include "noderuntime/GeoOriginData.h"
#include "noderuntime/VertexAttributeData.h"

#include <algorithm>
#include <tuple>

namespace vrml::test {
namespace {

using GeoCoordinate = NodeRuntimeTest;

// A null list yields an empty vector, so a node that gives no points fails the comparison in a
// test instead of crashing it.
std::vector<qwk::Point3D> pointsOf(const qwk::Point3DList* list)
{
    std::vector<qwk::Point3D> out;
    for (int i = 0; list && i < list->count(); ++i)
        out.push_back(list->get(i));
    return out;
}

TEST_F(GeoCoordinate, AGeoOriginFieldWithoutANodeGivesTheDefaultOrigin)
{
    // A null node still yields an object, here without a geo system and at (0, 0, 0), so the
    // result can be used without a null check.
    const std::unique_ptr<qwk::AGeoOrigin> none = createGeoOrigin(nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->hasGeoSystem());
    EXPECT_EQ(none->getCoordinates(), qwk::Point3D(0, 0, 0));

    PNode* origin =
        node(L"GeoOrigin", {{L"geoSystem", L"\"GC\""}, {L"geoCoords", L"1 2 3"}, {L"rotateYUp", L"true"}});
    const std::unique_ptr<qwk::AGeoOrigin> made = createGeoOrigin(origin);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->hasGeoSystem());
    EXPECT_EQ(made->getGeoSystem().getFrameCode(), L"GC");
    EXPECT_EQ(made->getCoordinates(), qwk::Point3D(1, 2, 3));
    EXPECT_TRUE(made->isRotateYUp());
    // Any other node in the field counts as none.
    const std::unique_ptr<qwk::AGeoOrigin> other = createGeoOrigin(node(L"Group"));
    EXPECT_FALSE(other->hasGeoSystem());
}

TEST_F(GeoCoordinate, PointsAreConvertedAfreshAtEveryRequest)
{
    // With an origin of (5, 5, 5) linked, the point (10, 20, 30) still comes out as (10, 30, -20):
    // y and z swap and the old y is negated, with no offset added or taken away.
    PNode* n = node(L"GeoCoordinate", {{L"geoSystem", L"\"GC\""}, {L"point", L"10 20 30"}});
    // The origin changes nothing: the conversion depends on the geo system alone.
    link(n, L"geoOrigin", node(L"GeoOrigin", {{L"geoCoords", L"5 5 5"}}));
    // The same data pointer serves all the reads below. The points must follow the field while the
    // pointer is held, so a list converted once and kept would fail the second read.
    X3DCoordinateData* coords = coordinateDataOf(n);
    ASSERT_NE(coords, nullptr);
    EXPECT_EQ(pointsOf(coords->getPoints()), std::vector<qwk::Point3D>{qwk::Point3D(10, 30, -20)});

    set(n, L"point", L"1 2 3, 4 5 6");
    EXPECT_EQ(pointsOf(coords->getPoints()), (std::vector<qwk::Point3D>{{1, 3, -2}, {4, 6, -5}}));
    // Nothing writes the file's geographic coordinates back.
    qwk::Point3DList replacement;
    replacement.add(qwk::Point3D(7, 7, 7));
    // The replacement is ignored: the next read still converts the two points set in the field,
    // and (7, 7, 7) shows up nowhere.
    coords->setPoints(replacement);
    EXPECT_EQ(pointsOf(coords->getPoints()), (std::vector<qwk::Point3D>{{1, 3, -2}, {4, 6, -5}}));
}

TEST_F(GeoCoordinate, AFaceSetBuildsFromTheConvertedPoints)
{
    PNode* faces = node(L"IndexedFaceSet", {{L"coordIndex", L"0 1 2 -1"}});
    link(faces, L"coord",
         node(L"GeoCoordinate", {{L"geoSystem", L"\"GC\""}, {L"point", L"0 0 0, 1 0 0, 0 1 0"}}));
    const qwk::BgGeom& geom = update(faces);
    ASSERT_EQ(triangles(geom).size(), 1u);
    std::vector<qwk::Point3D> corners;
    for (int v = 0; v < geom.verts().rowCount(); ++v)
        corners.push_back(geom.verts().coordAt(v));
    // Sorting by x, then y, then z makes the comparison independent of the order in which the face
    // set lays out its vertices. The input corner (0, 1, 0) converts to (0, 0, -1) and therefore
    // sorts first.
    std::sort(corners.begin(), corners.end(), [](const qwk::Point3D& a, const qwk::Point3D& b) {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    });
    EXPECT_EQ(corners, (std::vector<qwk::Point3D>{{0, 0, -1}, {0, 0, 0}, {1, 0, 0}}));
}

} // namespace
} // namespace vrml::test
