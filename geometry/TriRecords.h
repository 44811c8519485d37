// Vertex and edge records of the polygon sweep, shared by the monotone
// partition (TriPolygon) and the edge tree that orders edges along the sweep line.
#pragma once

#include <vector>

namespace qwk {

enum TriVertexType : int {
    TRI_UNCLASSIFIED = 1,
    TRI_START = 3,
    TRI_END = 4,
    TRI_MERGE = 5,
    TRI_SPLIT = 6,
    TRI_REGULAR_UP = 7,
    TRI_REGULAR_DOWN = 8,
};

struct TriVertex {
    int id = 0; // 1-based, boundary order
    double x = 0.0;
    double y = 0.0;
    int type = TRI_UNCLASSIFIED;
    bool leftChain = false;
};

enum TriEdgeKind : int { TRI_BOUNDARY = 1, TRI_DIAGONAL = 2 };

// Ends are vertex ids; walking an edge the other way swaps them in place.
struct TriEdge {
    int id = 0;
    int from = 0;
    int to = 0;
    int kind = TRI_BOUNDARY;
    double key = 0.0; // x where the edge crosses the current sweep line
    int companion = 0;

    // A horizontal edge (exactly) takes its smaller x.
    void setKey(double y, const std::vector<TriVertex>& vertices);
};

// p lies above q: higher, or at equal height further left. The sweep runs
// from the vertex above all others downwards.
inline bool triAbove(const TriVertex& p, const TriVertex& q)
{
    return p.y > q.y || (p.y == q.y && p.x < q.x);
}

// Positive when a -> b -> c turns counter-clockwise; exact comparisons only.
inline double triOrient(const TriVertex& a, const TriVertex& b, const TriVertex& c)
{
    return (a.x - c.x) * (b.y - c.y) - (a.y - c.y) * (b.x - c.x);
}

} // namespace qwk
