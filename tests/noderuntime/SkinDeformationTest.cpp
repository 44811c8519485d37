// An H-Anim humanoid's skin deformed by its joints: weighted shares of each
// joint's transform of the rest skin, joint by joint down the skeleton.
#include "NodeRuntimeFixture.h"

#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "noderuntime/HAnimData.h"
#include "runtime/PLayer.h"
#include "runtime/PNodePath.h"

#include <gtest/gtest.h>

#include <vector>

namespace vrml::test {
namespace {

using qwk::Point3D;

class SkinDeformation : public NodeRuntimeTest {
  protected:
    void SetUp() override
    {
        NodeRuntimeTest::SetUp();
        humanoid = node(L"HAnimHumanoid");
        ASSERT_NE(skin(), nullptr);
        for (const Point3D& p : {Point3D(1, 2, 3), Point3D(-4, 0, 2), Point3D(0, 5, -1)}) {
            skin()->restPoints.add(p);
            skin()->restNormals.add(Point3D(0, 1, 0));
        }
        zeroDeformed();
    }

    HAnimHumanoidData* skin() const { return dynamic_cast<HAnimHumanoidData*>(humanoid->getPrivData()); }
    static HAnimJointData* jointData(PNode* joint)
    {
        return dynamic_cast<HAnimJointData*>(joint->getPrivData());
    }
    // What the humanoid's render update does before asking its joints.
    void zeroDeformed()
    {
        skin()->deformedPoints.clear();
        skin()->deformedNormals.clear();
        for (int i = 0; i < skin()->restPoints.count(); ++i) {
            skin()->deformedPoints.add(Point3D());
            skin()->deformedNormals.add(Point3D());
        }
    }
    PNode* joint(const wchar_t* indices, const wchar_t* weights)
    {
        return node(L"HAnimJoint", {{L"skinCoordIndex", indices}, {L"skinCoordWeight", weights}});
    }
    // Deforms from the top joint on the path humanoid, joint.
    PNodePath deform(PNode* top)
    {
        PNodePath path;
        path.nodes = {humanoid, top};
        jointData(top)->deformSkin(humanoid, path);
        return path;
    }
    void expectPoints(const qwk::Point3DList& list, const std::vector<Point3D>& expected)
    {
        ASSERT_EQ(list.count(), static_cast<int>(expected.size()));
        for (int i = 0; i < list.count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(list.get(i).x, expected[static_cast<size_t>(i)].x);
            EXPECT_DOUBLE_EQ(list.get(i).y, expected[static_cast<size_t>(i)].y);
            EXPECT_DOUBLE_EQ(list.get(i).z, expected[static_cast<size_t>(i)].z);
        }
    }

    PNode* humanoid = nullptr;
};

TEST_F(SkinDeformation, EachIndexWithAWeightMovesItsPointAndNormal)
{
    struct Case {
        const char* what;
        const wchar_t* indices;
        const wchar_t* weights;
        std::vector<Point3D> points;
        std::vector<Point3D> normals;
    };
    const Case cases[] = {
        {"three indices, two weights: two points",
         L"0 1 2",
         L"0.5 1",
         {{0.5, 1, 1.5}, {-4, 0, 2}, {0, 0, 0}},
         {{0, 0.5, 0}, {0, 1, 0}, {0, 0, 0}}},
        {"an index beyond the rest points, or below 0, is skipped",
         L"7 -1 2",
         L"1 1 1",
         {{0, 0, 0}, {0, 0, 0}, {0, 5, -1}},
         {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}}},
        {"no weights: nothing",
         L"0 1",
         L"",
         {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
         {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zeroDeformed();
        deform(joint(c.indices, c.weights));
        expectPoints(skin()->deformedPoints, c.points);
        expectPoints(skin()->deformedNormals, c.normals);
    }
}

TEST_F(SkinDeformation, ChildJointsAddTheirSharesWithThePathExtended)
{
    // With every transform at identity, 0.25 and 0.75 of one point give it back.
    PNode* top = joint(L"0 1", L"0.25 0.5");
    PNode* child = joint(L"0 1", L"0.75 0.25");
    PNode* grandchild = joint(L"2", L"1");
    link(top, L"children", child);
    link(child, L"children", grandchild);
    // A site below a joint has no skin share of its own.
    link(top, L"children", node(L"HAnimSite"));

    // The children's shares land unmoved by the viewer's matrix: their paths
    // still start at the humanoid.
    const PNodePath path = deform(top);
    expectPoints(skin()->deformedPoints, {{1, 2, 3}, {-3, 0, 1.5}, {0, 5, -1}});
    expectPoints(skin()->deformedNormals, {{0, 1, 0}, {0, 0.75, 0}, {0, 1, 0}});
    EXPECT_EQ(path.nodes, (std::vector<PNode*>{humanoid, top})) << "the path comes back as it went in";
}

// Off the humanoid's own path a joint's points go through the viewer's
// matrix; normals are directions and do not take its translation.
TEST_F(SkinDeformation, NormalsTakeNoTranslation)
{
    const qwk::Matrix4D toViewer = locale->activeLayer()->userNav().getGlobalToViewer();
    const Point3D shift(toViewer.at(0, 3), toViewer.at(1, 3), toViewer.at(2, 3));
    ASSERT_FALSE(shift.isNearZero()) << "the default viewer stands back from the scene";

    PNode* top = joint(L"0", L"1");
    PNodePath path;
    path.nodes = {top};
    jointData(top)->deformSkin(humanoid, path);
    expectPoints(skin()->deformedPoints, {{1 + shift.x, 2 + shift.y, 3 + shift.z}, {}, {}});
    expectPoints(skin()->deformedNormals, {{0, 1, 0}, {}, {}});
}

} // namespace
} // namespace vrml::test
