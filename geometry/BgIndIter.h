// Walks an index list position by position and gives the attributes of the
// vertex at the current position, vertex table first, then the per-index table.
#pragma once

#include "base/Points.h"
#include "geometry/AgEnum.h"

namespace qwk {

class BgInd;
class BgGeom;
class BgVerts;

// The list must outlive the iterator and stay unchanged while it runs.
class BgIndIter : public AgEnum {
  public:
    explicit BgIndIter(BgInd& list);
    BgIndIter(const BgIndIter&) = default;
    BgIndIter& operator=(const BgIndIter&) = default;

    // -1 once exhausted (or from the start for an empty list).
    int position() const { return m_position; }
    bool next()
    {
        if (m_position == -1)
            return false;
        if (++m_position < m_count)
            return true;
        m_position = -1;
        return false;
    }
    void finish() { m_position = -1; }
    // Jumps to a position; one outside the list exhausts the iterator.
    void seek(int position) { m_position = position >= 0 && position < m_count ? position : -1; }
    Point3D coordAt() const;
    Point3D normalAt() const;
    Point2D texCoordAt(int set) const;

  private:
    BgInd* m_list;
    BgGeom* m_owner;
    BgVerts* m_verts;
    int m_position;
    int m_count;
};

} // namespace qwk
