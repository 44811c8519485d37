// The node locator of a view over a small world: a Box before the default
// viewer, and a second one to the right under a Transform.
#include "tests/runtime/WorldFixture.h"

#include "noderuntime/PNodeLocator.h"
#include "runtime/PNode.h"

#include <gtest/gtest.h>

#include <memory>

namespace vrml::test {
namespace {

// Each test starts with a fresh locator on an updated and drawn scene, so results of an earlier
// query can only come from the same test.
class NodeLocator : public ViewWorldTest {
  protected:
    void SetUp() override
    {
        ViewWorldTest::SetUp();
        build("DEF S Shape { geometry Box { } }\n"
              "DEF T Transform { translation 3 0 0 children DEF R Shape { geometry Box { } } }\n");
        fullUpdate();
        // The pixel positions in the tests depend on this size: 50, 50 is the centre and 0, 0 the
        // top left corner.
        man().windowWidth = 100;
        man().windowHeight = 100;
        man().draw();
        locator.reset(view->createNodeLocator());
    }
    void TearDown() override
    {
        // The locator was created by the view, so it is released before the base fixture takes its
        // world down.
        locator.reset();
        ViewWorldTest::TearDown();
    }

    std::unique_ptr<PNodeLocator> locator;
};

TEST_F(NodeLocator, StartsEmpty)
{
    EXPECT_EQ(locator->getHitNode(), nullptr);
    EXPECT_FALSE(locator->isLocated());
    EXPECT_TRUE(locator->getHitPath().nodes.empty());
    EXPECT_FALSE(locator->getHitBox().valid);
    // A default Matrix4D holds zeros, not the identity, so the hit matrix means nothing until a
    // query has hit something.
    EXPECT_TRUE(locator->getHitMatrix() == qwk::Matrix4D()) << "all zero";
}

TEST_F(NodeLocator, HitAtTheWindowCentre)
{
    ASSERT_TRUE(locator->locateAt(50, 50));
    EXPECT_TRUE(locator->isLocated());
    EXPECT_EQ(locator->getHitNode(), named(L"S"));
    EXPECT_LT(locator->getHitPoint().distance(qwk::Point3D(0, 0, 1)), 1e-9) << "on the front face";
    EXPECT_LT(locator->getHitNormal().distance(qwk::Point3D(0, 0, 1)), 1e-9);
    // The ray starts at the viewer, 10 in front of the origin. The front face lies at z = 1, so
    // the offset from ray start to hit is 1 - 10 = -9.
    EXPECT_LT(locator->getRayNear().distance(qwk::Point3D(0, 0, 10)), 1e-9);
    EXPECT_LT(locator->getHitOffset().distance(qwk::Point3D(0, 0, -9)), 1e-9);
    qwk::DBoundingBox box;
    locator->copyHitBox(box);
    EXPECT_EQ(box.min, qwk::Point3D(-1, -1, -1));
    EXPECT_EQ(box.max, qwk::Point3D(1, 1, 1));
    EXPECT_EQ(locator->getHitLayer(), locale->activeLayer());
    // The viewer path matrix joins the hit path to the layer navigation's
    // global-to-viewer matrix.
    const qwk::Point3D local(0, 0, 1);
    // S stands under no Transform, so its local point is also the global one and both routes to
    // eye space must agree on it.
    const qwk::Point3D expected = locale->activeLayer()->userNav().getGlobalToViewer().transformPoint(local);
    const qwk::Point3D inEye = locator->getViewerPathMatrix().localToViewMatrix().transformPoint(local);
    EXPECT_LT(inEye.distance(expected), 1e-9);
}

TEST_F(NodeLocator, CornerOverTheBackgroundFillsOnlyTheRay)
{
    EXPECT_FALSE(locator->locateAt(0, 0));
    // True after a miss as well: it tells that a query has been made, while the return value and
    // the hit node tell whether it met anything.
    EXPECT_TRUE(locator->isLocated());
    EXPECT_EQ(locator->getHitNode(), nullptr);
    // Window y grows downwards and scene y upwards, so a pixel in the top row gives a ray with
    // positive y.
    const qwk::Point3D direction = locator->getRayFar() - locator->getRayNear();
    EXPECT_LT(direction.x, 0.0) << "towards the top left corner";
    EXPECT_GT(direction.y, 0.0);
    EXPECT_LT(direction.z, 0.0);
}

TEST_F(NodeLocator, SecondQueryOverwritesTheFirst)
{
    ASSERT_TRUE(locator->locateAt(50, 50));
    // About 40 pixels right of the centre lies the front face of R.
    ASSERT_TRUE(locator->locateAt(90, 50));
    EXPECT_EQ(locator->getHitNode(), named(L"R"));
    // The path runs from the outside in, the Transform first and then the Shape, and holds render
    // nodes.
    ASSERT_EQ(locator->getHitPath().nodes.size(), 2u);
    EXPECT_EQ(locator->getHitPath().nodes[0], rn(L"T"));
    EXPECT_EQ(locator->getHitPath().nodes[1], rn(L"R"));
    EXPECT_GT(locator->getHitPoint().x, 2.0);
    EXPECT_NEAR(locator->getHitPoint().z, 1.0, 1e-9);
    // The box is in scene coordinates: the local minimum of -1 moved by T's 3 gives 2.
    EXPECT_NEAR(locator->getHitBox().min.x, 2.0, 1e-9);
    EXPECT_NEAR(locator->getHitMatrix().at(0, 3), 3.0, 1e-12);
    qwk::Point3D mapped;
    locator->mapThroughPath(mapped, qwk::Point3D(0, 0, 0));
    EXPECT_LT(mapped.distance(qwk::Point3D(3, 0, 0)), 1e-12) << "the box's origin in the scene";
    EXPECT_EQ(locator->windowX(), 90);

    // A miss afterwards forgets the node and the path.
    EXPECT_FALSE(locator->locateAt(0, 0));
    EXPECT_EQ(locator->getHitNode(), nullptr);
    EXPECT_TRUE(locator->getHitPath().nodes.empty());
}

} // namespace
} // namespace vrml::test
