/*
 * Checks how a path of render nodes, listed from the root down, turns into one matrix, and how
 * paths are compared and copied. The matrix test sends two points through the accumulated matrix
 * of each path, so that translation and scale both show. The list test relies on equality meaning
 * the same nodes in the same order. The nodes are made without owners and belong to a local
 * RenderMan, so they are released before it goes out of scope.
 */
#include "render/RNodePath.h"

#include "base/Matrix4D.h"
#include "render/GroupingNodes.h"
#include "render/LayeringNodes.h"
#include "render/RenderMan.h"
#include "render/ShapeNodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vrml;

namespace {

qwk::Matrix4D translation(double x, double y, double z)
{
    qwk::Matrix4D m;
    m.setIdentity();
    m.setTranslation(qwk::Point3D(x, y, z));
    return m;
}

} // namespace

TEST(RNodePathMatrix, AccumulatesFromTheRootDown)
{
    RenderMan man;
    auto* outer = new RnTransform(nullptr, &man);
    auto* inner = new RnTransform(nullptr, &man);
    auto* geo = new RnGeoLocation(nullptr, &man);
    auto* humanoid = new RnHAnimHumanoid(nullptr, &man);
    auto* joint = new RnHAnimJoint(nullptr, &man);
    auto* skin = new RnShape(nullptr, &man);
    auto* screen = new RnScreenGroup(nullptr, &man);
    auto* shape = new RnShape(nullptr, &man);
    outer->setMatrix(translation(1, 0, 0));
    inner->setMatrix(translation(0, 2, 0));
    geo->setMatrix(translation(5, 5, 5));
    humanoid->setMatrix(translation(0, 0, 3));
    humanoid->children.append(joint);
    // The humanoid keeps joint and skin in separate lists, and the path's matrix depends on which
    // of them the next node is in.
    humanoid->skin.append(skin);
    screen->scale = qwk::Point3D(2, 3, 4);

    struct Case {
        const char* name;
        std::vector<RenderNode*> nodes;
        qwk::Point3D origin; // where the last node's origin lands
        qwk::Point3D unit;   // where its point (1, 1, 1) lands
    };
    // A skin node does not get the humanoid's own (0, 0, 3), while a joint does. For the screen
    // group, (1, 1, 1) is scaled to (2, 3, 4) and then moved by outer to (3, 3, 4).
    const Case cases[] = {
        {"empty", {}, {0, 0, 0}, {1, 1, 1}},
        {"nested transforms", {outer, inner, shape}, {1, 2, 0}, {2, 3, 1}},
        {"GeoLocation drops what is above", {outer, geo, shape}, {5, 5, 5}, {6, 6, 6}},
        {"humanoid to skin", {outer, humanoid, skin}, {1, 0, 0}, {2, 1, 1}},
        {"humanoid to skeleton", {outer, humanoid, joint}, {1, 0, 3}, {2, 1, 4}},
        {"screen group scale", {outer, screen, shape}, {1, 0, 0}, {3, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RNodePath path(c.nodes);
        const qwk::Matrix4D m = path.getMatrix();
        // The origin shows only the translation; a lost scale would appear in the second point
        // alone.
        EXPECT_EQ(m.transformPoint(qwk::Point3D(0, 0, 0)), c.origin);
        EXPECT_EQ(m.transformPoint(qwk::Point3D(1, 1, 1)), c.unit);
    }
    // Joint and skin are absent because the humanoid's lists hold them and release them with it.
    for (RenderNode* n : std::initializer_list<RenderNode*>{outer, inner, geo, humanoid, screen, shape})
        n->release();
}

TEST(RNodePathList, ComparesNodeByNodeAndGuardsIndexes)
{
    RenderMan man;
    auto* a = new RnGroup(nullptr, &man);
    auto* b = new RnGroup(nullptr, &man);
    auto* c = new RnGroup(nullptr, &man);

    RNodePathList list;
    list.add({a, b});
    list.add({a, c});
    RNodePathList copy;
    // Starting with a path that is not in list shows that assign() replaces the contents:
    // appending would give a count of 3.
    copy.add({c});
    copy.assign(list);
    ASSERT_EQ(copy.count(), 2);
    for (int i = 0; i < copy.count(); ++i)
        EXPECT_TRUE(list.containsEqual(copy.get(i)));

    EXPECT_FALSE(list.containsEqual(nullptr));
    // The near misses of {a, b}: a different last node, a mere beginning of it, and the whole of
    // it with one node more.
    const RNodePath differsInOne({a, a});
    const RNodePath shorter({a});
    const RNodePath longer({a, b, c});
    EXPECT_FALSE(list.containsEqual(&differsInOne));
    EXPECT_FALSE(list.containsEqual(&shorter));
    EXPECT_FALSE(list.containsEqual(&longer));

    EXPECT_EQ(list.get(-1), nullptr);
    EXPECT_EQ(list.get(list.count()), nullptr);
    EXPECT_NE(list.get(list.count() - 1), nullptr);

    RNodePath assigned;
    assigned.assign(*list.get(1));
    EXPECT_TRUE(assigned.equals(*list.get(1)));
    for (RenderNode* n : {a, b, c})
        n->release();
}
