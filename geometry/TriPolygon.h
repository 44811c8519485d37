// The 2D core of polygon triangulation: a counter-clockwise polygon is cut
// into y-monotone pieces by a top-down plane sweep, then each piece into triangles.
#pragma once

#include "geometry/TriEdgeTree.h"
#include "geometry/TriRecords.h"

#include <vector>

namespace qwk {

struct Point2D;

class TriPolygon {
  public:
    TriPolygon();

    // points: one counter-clockwise contour without repeated neighbours.
    // False when the sweep or a piece cannot be completed (self-intersecting
    // or degenerate input). Records are kept for the next call.
    bool triangulate(const std::vector<Point2D>& points);

    // The triangles of the last successful call, three 0-based point
    // indices each, in the order they were made.
    void collectTriangles(std::vector<int>& out) const;

  private:
    void init(const std::vector<Point2D>& points);
    void classify();
    bool run();
    bool partition();
    bool findPieces();
    // sorted: the same ids already in sweep order, or null to sort them here.
    bool triangulatePiece(const int* ids, int count, const std::vector<int>* sorted);

    int prev(int id) const { return id == 1 ? vertexCount_ : id - 1; }
    int next(int id) const { return id == vertexCount_ ? 1 : id + 1; }
    bool isMerge(int id) const { return id > 0 && vertices_[id].type == TRI_MERGE; }
    void sortByAbove(std::vector<int>& ids) const;

    void openEdge(int i);
    void finishEdge(int e, int i);
    void addDiagonal(int i, int j);
    int chooseNextEdge(int e);
    void addTriangle(int a, int b, int c);

    int vertexCount_ = 0;
    std::vector<TriVertex> vertices_; // by id; entry 0 unused
    std::vector<TriEdge> edges_;      // by id; entry 0 unused, diagonals after the boundary
    TriEdgeTree tree_;
    std::vector<int> events_;        // vertex ids, the highest first
    std::vector<int> diagonalIds_;   // per vertex, the diagonals touching it in id order...
    std::vector<int> diagonalStart_; // ...from diagonalStart_[v] to diagonalStart_[v + 1]
    std::vector<int> nextSlot_;      // scratch while diagonalIds_ is filled
    std::vector<bool> walked_;       // boundary edges already taken into a piece
    std::vector<int> pieceIds_;      // every piece's vertex ids in loop order...
    std::vector<int> pieceStart_;    // ...piece k from pieceStart_[k] to pieceStart_[k + 1]
    std::vector<int> triangles_;     // vertex ids, three per triangle
    std::vector<int> queue_;         // scratch of one piece
    std::vector<int> stack_;
};

} // namespace qwk
