// For every vertex of a geometry, the positions in one index list whose
// index addresses it, ascending: the corner lists of crease-angle smoothing.
#pragma once

#include "geometry/AgEnum.h"

#include <cstddef>
#include <vector>

namespace qwk {

class BgGeom;
class BgInd;

// Stored as one position array with per-vertex offsets; indices outside the
// vertex table belong to no vertex.
class BgIndStats : public AgEnum {
  public:
    BgIndStats(BgGeom& geometry, BgInd& list);

    int vertexCount() const { return int(m_offsets.size()) - 1; }
    int cornerCount(int vertex) const { return m_offsets[size_t(vertex) + 1] - m_offsets[size_t(vertex)]; }
    const int* corners(int vertex) const { return m_positions.data() + m_offsets[size_t(vertex)]; }

  private:
    std::vector<int> m_offsets;
    std::vector<int> m_positions;
};

} // namespace qwk
