#include "geometry/TriPolygon.h"

#include "base/Points.h"

#include <algorithm>

namespace qwk {

TriPolygon::TriPolygon() : tree_(edges_, vertices_) {}

bool TriPolygon::triangulate(const std::vector<Point2D>& points)
{
    if (points.size() < 3)
        return false;
    init(points);
    classify();
    return run();
}

void TriPolygon::init(const std::vector<Point2D>& points)
{
    vertexCount_ = static_cast<int>(points.size());
    vertices_.assign(vertexCount_ + 1, TriVertex{});
    edges_.assign(vertexCount_ + 1, TriEdge{});
    for (int id = 1; id <= vertexCount_; ++id) {
        TriVertex& v = vertices_[id];
        v.id = id;
        v.x = points[id - 1].x;
        v.y = points[id - 1].y;
        TriEdge& e = edges_[id];
        e.id = id;
        e.from = id;
        e.to = next(id);
        e.kind = TRI_BOUNDARY;
    }
    tree_.clear();
    diagonalIds_.clear();
    diagonalStart_.clear();
    pieceIds_.clear();
    pieceStart_.assign(1, 0);
    triangles_.clear();
}

void TriPolygon::classify()
{
    events_.clear();
    for (int id = 1; id <= vertexCount_; ++id) {
        TriVertex& a = vertices_[id];
        const TriVertex& p = vertices_[prev(id)];
        const TriVertex& q = vertices_[next(id)];
        const double turn = triOrient(p, a, q);
        if (triAbove(p, a) && triAbove(a, q))
            a.type = TRI_REGULAR_DOWN;
        else if (triAbove(q, a) && triAbove(a, p))
            a.type = TRI_REGULAR_UP;
        else if (triAbove(p, a) && triAbove(q, a))
            a.type = turn > 0 ? TRI_END : TRI_MERGE;
        else if (triAbove(a, p) && triAbove(a, q))
            a.type = turn > 0 ? TRI_START : TRI_SPLIT;
        events_.push_back(id);
    }
    sortByAbove(events_);
}

void TriPolygon::sortByAbove(std::vector<int>& ids) const
{
    // Equal points keep boundary order, so the result never depends on the
    // sort's handling of ties.
    std::sort(ids.begin(), ids.end(), [this](int a, int b) {
        const TriVertex& va = vertices_[a];
        const TriVertex& vb = vertices_[b];
        if (triAbove(va, vb))
            return true;
        if (triAbove(vb, va))
            return false;
        return a < b;
    });
}

bool TriPolygon::run()
{
    return partition() && findPieces();
}

void TriPolygon::openEdge(int i)
{
    TriEdge& e = edges_[i];
    e.companion = i;
    e.setKey(vertices_[i].y, vertices_);
}

void TriPolygon::finishEdge(int e, int i)
{
    if (isMerge(edges_[e].companion))
        addDiagonal(i, edges_[e].companion);
    tree_.remove(edges_[e].key);
}

void TriPolygon::addDiagonal(int i, int j)
{
    TriEdge d;
    d.id = static_cast<int>(edges_.size());
    d.from = i;
    d.to = j;
    d.kind = TRI_DIAGONAL;
    edges_.push_back(d);
}

bool TriPolygon::partition()
{
    if (events_.empty() || vertices_[events_.front()].type != TRI_START)
        return false;
    for (const int i : events_) {
        const TriVertex& v = vertices_[i];
        tree_.updateKeys(v.y);
        bool failed = false;
        switch (v.type) {
        case TRI_START:
            openEdge(i);
            if (!tree_.insert(i))
                return false;
            break;
        case TRI_END:
            finishEdge(prev(i), i);
            break;
        case TRI_SPLIT: {
            // An empty tree here means the contour crosses itself.
            const int left = tree_.findLeftOf(v.x, failed);
            if (left == 0)
                return false;
            addDiagonal(i, edges_[left].companion);
            edges_[left].companion = i;
            openEdge(i);
            if (!tree_.insert(i))
                return false;
            break;
        }
        case TRI_MERGE: {
            finishEdge(prev(i), i);
            const int left = tree_.findLeftOf(v.x, failed);
            if (failed)
                return false;
            if (left != 0) {
                if (isMerge(edges_[left].companion))
                    addDiagonal(i, edges_[left].companion);
                edges_[left].companion = i;
            }
            break;
        }
        case TRI_REGULAR_DOWN:
            finishEdge(prev(i), i);
            openEdge(i);
            if (!tree_.insert(i))
                return false;
            break;
        case TRI_REGULAR_UP: {
            const int left = tree_.findLeftOf(v.x, failed);
            if (left == 0)
                return false;
            if (isMerge(edges_[left].companion))
                addDiagonal(i, edges_[left].companion);
            edges_[left].companion = i;
            break;
        }
        default:
            return false; // unclassified: coordinates that compare with nothing
        }
    }
    return true;
}

namespace {

// Where direction w lies clockwise from direction a, in four ranks: strictly
// within the first half turn (a left turn when a points back along the
// walk), exactly half a turn (straight on), within the second half (a right
// turn), a full turn (straight back).
int clockwiseRank(double ax, double ay, double wx, double wy)
{
    const double cross = ax * wy - ay * wx;
    if (cross < 0)
        return 0;
    if (cross > 0)
        return 2;
    return ax * wx + ay * wy < 0 ? 1 : 3;
}

} // namespace

int TriPolygon::chooseNextEdge(int e)
{
    const int a = edges_[e].from;
    const int b = edges_[e].to;
    // The outgoing set of b: its own boundary edge until walked, then the
    // diagonals touching it, all in id order.
    const int* first = diagonalIds_.data() + diagonalStart_[b];
    const int* last = diagonalIds_.data() + diagonalStart_[b + 1];
    const bool ownEdge = !walked_[b];
    const long count = (last - first) + (ownEdge ? 1 : 0);
    if (count == 1)
        return ownEdge ? b : *first;

    // Leaving b, take the sharpest left turn, or without one the widest right
    // turn: the candidate least far clockwise from the way back to a. Cross
    // products of the direction vectors order them; a cosine would round
    // away the angle between a diagonal and an edge that leave b almost
    // together (a sliver a few units of the last place wide).
    const TriVertex& vb = vertices_[b];
    const double ax = vertices_[a].x - vb.x;
    const double ay = vertices_[a].y - vb.y;
    int best = 0;
    int bestRank = 4;
    double bestX = 0.0;
    double bestY = 0.0;
    auto consider = [&](int c) {
        if (c == e)
            return;
        TriEdge& ce = edges_[c];
        if (ce.from != b)
            std::swap(ce.from, ce.to);
        const TriVertex& vc = vertices_[ce.to];
        const double wx = vc.x - vb.x;
        const double wy = vc.y - vb.y;
        const int rank = clockwiseRank(ax, ay, wx, wy);
        // Ties keep the earlier id.
        const bool better =
            rank < bestRank || (rank == bestRank && (rank == 0 || rank == 2) && bestX * wy - bestY * wx > 0);
        if (better) {
            best = c;
            bestRank = rank;
            bestX = wx;
            bestY = wy;
        }
    };
    if (ownEdge)
        consider(b);
    for (const int* c = first; c != last; ++c)
        consider(*c);
    return best;
}

bool TriPolygon::findPieces()
{
    // Outgoing sets: each vertex's diagonals in id order, as one array.
    const int edgeCount = static_cast<int>(edges_.size()) - 1;
    diagonalStart_.assign(vertexCount_ + 2, 0);
    for (int d = vertexCount_ + 1; d <= edgeCount; ++d) {
        ++diagonalStart_[edges_[d].from + 1];
        ++diagonalStart_[edges_[d].to + 1];
    }
    for (int v = 1; v <= vertexCount_ + 1; ++v)
        diagonalStart_[v] += diagonalStart_[v - 1];
    diagonalIds_.assign(diagonalStart_[vertexCount_ + 1], 0);
    nextSlot_.assign(diagonalStart_.begin(), diagonalStart_.end());
    for (int d = vertexCount_ + 1; d <= edgeCount; ++d) {
        diagonalIds_[nextSlot_[edges_[d].from]++] = d;
        diagonalIds_[nextSlot_[edges_[d].to]++] = d;
    }

    // Without diagonals the only piece is the whole contour in boundary order,
    // which is what the walk below would find, and it needs no second sort:
    // the events already hold every vertex in sweep order.
    if (edgeCount == vertexCount_) {
        for (int id = 1; id <= vertexCount_; ++id)
            pieceIds_.push_back(id);
        pieceStart_.push_back(vertexCount_);
        return triangulatePiece(pieceIds_.data(), vertexCount_, &events_);
    }

    walked_.assign(vertexCount_ + 1, false);
    int left = vertexCount_;
    int lowest = 1;
    while (left > 0) {
        while (walked_[lowest])
            ++lowest;
        int e = lowest;
        const int start = edges_[e].from;
        pieceIds_.push_back(start);
        // A walk that has not closed after passing every edge goes round a
        // loop that misses its start: the contour crosses itself.
        for (int steps = 0;; ++steps) {
            if (steps > edgeCount)
                return false;
            const int t = edges_[e].to;
            if (edges_[e].kind == TRI_BOUNDARY && !walked_[e]) {
                walked_[e] = true;
                --left;
            }
            if (t == start)
                break;
            pieceIds_.push_back(t);
            e = chooseNextEdge(e);
            if (e == 0)
                return false;
            if (edges_[e].from != t)
                std::swap(edges_[e].from, edges_[e].to);
        }
        pieceStart_.push_back(static_cast<int>(pieceIds_.size()));
    }

    for (size_t k = 0; k + 1 < pieceStart_.size(); ++k) {
        if (!triangulatePiece(pieceIds_.data() + pieceStart_[k], pieceStart_[k + 1] - pieceStart_[k],
                              nullptr))
            return false;
    }
    return true;
}

void TriPolygon::addTriangle(int a, int b, int c)
{
    triangles_.push_back(a);
    triangles_.push_back(b);
    triangles_.push_back(c);
}

bool TriPolygon::triangulatePiece(const int* ids, int count, const std::vector<int>* sorted)
{
    if (count < 3)
        return false;
    for (int k = 0; k < count; ++k) {
        const int nextId = ids[k + 1 < count ? k + 1 : 0];
        vertices_[ids[k]].leftChain = triAbove(vertices_[ids[k]], vertices_[nextId]);
    }
    if (sorted) {
        queue_.assign(sorted->begin(), sorted->end());
    } else {
        queue_.assign(ids, ids + count);
        sortByAbove(queue_);
    }

    auto left = [this](int id) { return vertices_[id].leftChain; };
    auto orient = [this](int a, int b, int c) { return triOrient(vertices_[a], vertices_[b], vertices_[c]); };

    stack_.clear();
    stack_.push_back(queue_[0]);
    stack_.push_back(queue_[1]);
    size_t head = 2;
    while (queue_.size() - head > 1) {
        const int q = queue_[head];
        if (left(q) != left(stack_.back())) {
            const int top = stack_.back();
            while (stack_.size() > 1) {
                const int p1 = stack_.back();
                stack_.pop_back();
                addTriangle(q, p1, stack_.back());
            }
            stack_.pop_back();
            stack_.push_back(top);
            stack_.push_back(q);
        } else {
            while (stack_.size() > 1) {
                const int s1 = stack_.back();
                const int s2 = stack_[stack_.size() - 2];
                const double o = orient(q, s2, s1);
                if ((o > 0 && left(s1)) || (o < 0 && !left(s1))) {
                    addTriangle(q, s2, s1);
                    stack_.pop_back();
                } else {
                    break;
                }
            }
            stack_.push_back(q);
        }
        ++head;
    }
    const int l = queue_[head];
    while (stack_.size() > 1) {
        const int t1 = stack_.back();
        stack_.pop_back();
        addTriangle(l, t1, stack_.back());
    }
    return true;
}

void TriPolygon::collectTriangles(std::vector<int>& out) const
{
    out.clear();
    for (const int id : triangles_)
        out.push_back(id - 1);
}

} // namespace qwk
