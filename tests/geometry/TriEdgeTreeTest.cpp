#include "geometry/TriEdgeTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace qwk {
namespace {

// Vertical edges at the given x, each its own pair of vertices.
struct Edges {
    std::vector<TriVertex> vertices{TriVertex{}};
    std::vector<TriEdge> edges{TriEdge{}};

    int add(double x)
    {
        const int top = static_cast<int>(vertices.size());
        vertices.push_back(TriVertex{top, x, 1.0});
        vertices.push_back(TriVertex{top + 1, x, -1.0});
        TriEdge e;
        e.id = static_cast<int>(edges.size());
        e.from = top;
        e.to = top + 1;
        e.key = x;
        edges.push_back(e);
        return e.id;
    }
};

TEST(TriEdgeTree, FindsTheNearestEdgeStrictlyLeft)
{
    Edges g;
    TriEdgeTree tree(g.edges, g.vertices);
    bool failed = false;
    EXPECT_EQ(tree.findLeftOf(0.0, failed), 0);
    EXPECT_FALSE(failed); // empty: no edge, no failure

    for (const double x : {5.0, 1.0, 3.0, 7.0})
        ASSERT_TRUE(tree.insert(g.add(x)));
    struct Case {
        double x;
        double leftKey; // NaN: the search fails
    };
    const double none = std::nan("");
    for (const Case& c :
         {Case{4.0, 3.0}, Case{3.0, 1.0}, Case{100.0, 7.0}, Case{1.0, none}, Case{-2.0, none}}) {
        SCOPED_TRACE(c.x);
        const int e = tree.findLeftOf(c.x, failed);
        if (std::isnan(c.leftKey)) {
            EXPECT_TRUE(failed);
            EXPECT_EQ(e, 0);
        } else {
            EXPECT_FALSE(failed);
            EXPECT_EQ(g.edges[e].key, c.leftKey);
        }
    }

    tree.remove(3.5); // no such key: nothing happens
    EXPECT_EQ(g.edges[tree.findLeftOf(4.0, failed)].key, 3.0);
    tree.remove(3.0);
    EXPECT_EQ(g.edges[tree.findLeftOf(4.0, failed)].key, 1.0);
}

TEST(TriEdgeTree, EqualKeysAreRaisedAndBothStay)
{
    Edges g;
    TriEdgeTree tree(g.edges, g.vertices);
    const int a = g.add(2.0);
    const int b = g.add(2.0);
    ASSERT_TRUE(tree.insert(a));
    ASSERT_TRUE(tree.insert(b));
    EXPECT_EQ(g.edges[b].key, 2.0 + 1e-10);
    bool failed = false;
    EXPECT_EQ(tree.findLeftOf(3.0, failed), b);
    EXPECT_EQ(tree.findLeftOf(2.0 + 1e-10, failed), a);

    // Where 1e-10 is below one unit of the last place the key still moves.
    const int c = g.add(1e300);
    const int d = g.add(1e300);
    ASSERT_TRUE(tree.insert(c));
    ASSERT_TRUE(tree.insert(d));
    EXPECT_GT(g.edges[d].key, 1e300);

    // A key that is no number equals nothing: the insertion gives up.
    const int n = g.add(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(tree.insert(n));
}

TEST(TriEdgeTree, UpdateKeysFollowsTheSweepLine)
{
    Edges g;
    TriEdgeTree tree(g.edges, g.vertices);
    const int slanted = g.add(0.0);
    g.vertices[g.edges[slanted].to].x = 4.0; // from (0, 1) to (4, -1)
    ASSERT_TRUE(tree.insert(slanted));
    tree.updateKeys(0.0);
    EXPECT_EQ(g.edges[slanted].key, 2.0);
    tree.updateKeys(-1.0);
    EXPECT_EQ(g.edges[slanted].key, 4.0);

    // A horizontal edge keeps its smaller x.
    const int flat = g.add(9.0);
    g.vertices[g.edges[flat].to] = TriVertex{g.edges[flat].to, 6.0, 1.0};
    ASSERT_TRUE(tree.insert(flat));
    tree.updateKeys(1.0);
    EXPECT_EQ(g.edges[flat].key, 6.0);

    tree.clear();
    EXPECT_TRUE(tree.empty());
}

} // namespace
} // namespace qwk
