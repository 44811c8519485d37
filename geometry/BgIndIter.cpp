/*
 * Reads go through the index at the current position, and an exhausted iterator gives default
 * points without reading either table.
 */
#include "geometry/BgIndIter.h"

#include "geometry/BgGeom.h"

namespace qwk {

BgIndIter::BgIndIter(BgInd& list)
    : m_list(&list), m_owner(&list.owner()), m_verts(&list.verts()),
      m_position(list.indexCount() > 0 ? 0 : -1), m_count(list.indexCount())
{
}

Point3D BgIndIter::coordAt() const
{
    if (m_position < 0)
        return Point3D();
    return m_verts->coordAt(m_list->indexAt(m_position));
}

Point3D BgIndIter::normalAt() const
{
    if (m_position < 0)
        return Point3D();
    // The vertex table is read by the index stored at the position, the per-index table by the
    // position itself.
    if (m_verts->table().has(AgTable::NORMAL))
        return m_verts->normalAt(m_list->indexAt(m_position));
    return m_list->normalAt(m_position);
}

Point2D BgIndIter::texCoordAt(int set) const
{
    if (m_position < 0)
        return Point2D();
    if (m_verts->hasTexCoords())
        return m_verts->texCoordAt(m_list->indexAt(m_position), set);
    return m_list->texCoordAt(m_position, set);
}

} // namespace qwk
