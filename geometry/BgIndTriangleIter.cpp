#include "geometry/BgIndTriangleIter.h"

#include "geometry/BgInd.h"
#include "geometry/BgKind.h"
#include "geometry/BgVerts.h"

namespace qwk {

namespace {

void advance(BgIndIter& it, int times)
{
    for (int i = 0; i < times; ++i)
        it.next();
}

} // namespace

BgIndTriangleIter::BgIndTriangleIter(BgInd& list)
    : m_list(&list), m_verts(&list.verts()), m_iter0(list), m_iter1(list), m_iter2(list),
      m_quadMode(list.kind() == BgKind::QUADS)
{
    advance(m_iter1, 1);
    advance(m_iter2, 2);
    if (list.kind() != BgKind::TRIANGLES && list.kind() != BgKind::QUADS) {
        m_iter2.finish();
        return;
    }
    if (isValid())
        loadCorners();
}

// Called only at a triangle, where every position is within the list: the
// positions are read by index without the per-iterator checks, since picking
// walks every triangle of a mesh.
void BgIndTriangleIter::loadCorners()
{
    m_corner0 = m_verts->coordAt(m_list->indexAt(m_iter0.position()));
    m_corner1 = m_verts->coordAt(m_list->indexAt(m_iter1.position()));
    m_corner2 = m_verts->coordAt(m_list->indexAt(m_iter2.position()));
}

bool BgIndTriangleIter::next()
{
    if (!isValid())
        return false;
    if (!m_quadMode) {
        advance(m_iter0, 3);
        advance(m_iter1, 3);
        advance(m_iter2, 3);
    } else if (m_firstHalf) {
        // From (q, q + 1, q + 2) to (q, q + 2, q + 3).
        advance(m_iter1, 1);
        advance(m_iter2, 1);
        m_firstHalf = false;
    } else {
        // On to (q + 4, q + 5, q + 6), the next quad's first half.
        advance(m_iter0, 4);
        advance(m_iter1, 3);
        advance(m_iter2, 3);
        m_firstHalf = true;
    }
    if (!isValid())
        return false;
    loadCorners();
    return true;
}

int BgIndTriangleIter::position(int corner) const
{
    if (corner == 0)
        return m_iter0.position();
    return corner == 1 ? m_iter1.position() : m_iter2.position();
}

void BgIndTriangleIter::seekTriangle(int p0, int p1, int p2)
{
    m_iter0.seek(p0);
    m_iter1.seek(p1);
    m_iter2.seek(p2);
    if (m_iter0.position() == -1 || m_iter1.position() == -1)
        m_iter2.finish();
    if (isValid())
        loadCorners();
}

Point3D BgIndTriangleIter::normalAt(const Point3D& weights) const
{
    if (!isValid())
        return Point3D(0.0, 0.0, 1.0);
    return weights.x * m_iter0.normalAt() + weights.y * m_iter1.normalAt() + weights.z * m_iter2.normalAt();
}

Point2D BgIndTriangleIter::texCoordAt(const Point3D& weights) const
{
    if (!isValid())
        return Point2D();
    const Point2D a = m_iter0.texCoordAt(0);
    const Point2D b = m_iter1.texCoordAt(0);
    const Point2D c = m_iter2.texCoordAt(0);
    return Point2D(weights.x * a.x + weights.y * b.x + weights.z * c.x,
                   weights.x * a.y + weights.y * b.y + weights.z * c.y);
}

} // namespace qwk
