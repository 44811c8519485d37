// GeoLocation's local frame on the globe, computed lazily once per change
// burst, and GeoLOD, which keeps its base URL and shows no children.
#include "../runtime/WorldFixture.h"

#include "base/Matrix4D.h"
#include "noderuntime/GeoLODData.h"
#include "noderuntime/GeoLocationData.h"
#include "render/GroupingNodes.h"

#include <algorithm>
#include <cmath>

namespace vrml::test {
namespace {

using GeoLocation = ViewWorldTest;

void expectNear(const qwk::Point3D& a, const qwk::Point3D& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
}

TEST_F(GeoLocation, ChangesBeforeTheNextFrameComputeTheMatrixOnce)
{
    buildX3D("DEF L GeoLocation { geoSystem \"GC\" children Shape { geometry Box { } } }\n");
    fullUpdate();
    PNode* location = named(L"L");
    auto* data = dynamic_cast<GeoLocationData*>(location->getPrivData());
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->matrixDirty);

    field(L"L", L"geoCoords")->setVec3(qwk::Point3D(100, 200, 300));
    field(L"L", L"geoCoords")->setVec3(qwk::Point3D(1000, 2000, 3000));
    // Nothing is computed at a change: the pair waits as the identity.
    EXPECT_TRUE(data->matrixDirty);
    EXPECT_TRUE(data->localMatrix.isIdentity());
    EXPECT_TRUE(data->inverseMatrix.isIdentity());

    updater().pollLayerChanges();
    updater().rebuildLayers();
    EXPECT_FALSE(data->matrixDirty);
    const RenderNode* render = location->renderNode();
    ASSERT_NE(render->matrix(), nullptr);
    EXPECT_EQ(*render->matrix(), data->localMatrix);
    EXPECT_EQ(render->changeFlags, 0u);
    // The last coordinates, earth-centred: (x, y, z) stands at (x, z, -y).
    expectNear(render->matrix()->transformPoint(qwk::Point3D()), qwk::Point3D(1000, 3000, -2000));
    expectNear(render->inverseMatrix()->transformPoint(qwk::Point3D(1000, 3000, -2000)), qwk::Point3D());

    qwk::Matrix4D local;
    ASSERT_TRUE(location->getLocalMatrix(local));
    EXPECT_EQ(local, *render->matrix());
}

// The frame at a geodetic position: x east, y up along the normal, z south.
TEST_F(GeoLocation, TheLocalFrameStandsUpOnTheGlobe)
{
    buildX3D("DEF L GeoLocation { geoCoords 0 90 0 }\n");
    qwk::Matrix4D local;
    ASSERT_TRUE(named(L"L")->getLocalMatrix(local));
    const qwk::Point3D position = local.transformPoint(qwk::Point3D());
    const qwk::Point3D up = local.transformPoint(qwk::Point3D(0, 1, 0)) - position;
    // On the equator the normal points straight away from the centre.
    const double r = position.length();
    expectNear(up, qwk::Point3D(position.x / r, position.y / r, position.z / r));
    EXPECT_NEAR(r, 6378137.0, 1e-6);
}

using GeoLOD = ViewWorldTest;

TEST_F(GeoLOD, ShowsNoChildrenAndKeepsItsBaseUrl)
{
    buildX3D("DEF G GeoLOD { rootNode Shape { geometry Box { } } }\n");
    fullUpdate();
    auto* render = dynamic_cast<RnGeoLOD*>(rn(L"G"));
    ASSERT_NE(render, nullptr);
    EXPECT_TRUE(render->children.nodes.empty());

    auto* data = dynamic_cast<GeoLODData*>(named(L"G")->getPrivData());
    ASSERT_NE(data, nullptr);
    named(L"G")->setBaseUrl(L"http://example.org/tiles/");
    EXPECT_TRUE(data->hasBaseUrl());
    EXPECT_EQ(data->baseUrl(), L"http://example.org/tiles/");
}

} // namespace
} // namespace vrml::test
