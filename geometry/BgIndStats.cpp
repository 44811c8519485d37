/*
 * Sorts positions by vertex in two counting passes: the first sizes each vertex's range, the
 * second fills it.
 */
#include "geometry/BgIndStats.h"

#include "geometry/BgGeom.h"

namespace qwk {

BgIndStats::BgIndStats(BgGeom& geometry, BgInd& list)
{
    const int vertices = geometry.verts().rowCount();
    const int n = list.indexCount();
    m_offsets.assign(size_t(vertices) + 1, 0);
    for (int p = 0; p < n; ++p) {
        const int v = list.indexAt(p);
        if (v >= 0 && v < vertices)
            ++m_offsets[size_t(v) + 1];
    }
    // Indices 0, 2, 0 over three vertices give offsets 0, 2, 2, 3 and positions 0, 2, 1.
    for (int v = 0; v < vertices; ++v)
        m_offsets[size_t(v) + 1] += m_offsets[size_t(v)];
    m_positions.resize(size_t(m_offsets[size_t(vertices)]));
    // Next free slot per vertex, copied so that filling leaves the offsets intact.
    std::vector<int> fill(m_offsets.begin(), m_offsets.end() - 1);
    for (int p = 0; p < n; ++p) {
        const int v = list.indexAt(p);
        if (v >= 0 && v < vertices)
            m_positions[size_t(fill[size_t(v)]++)] = p;
    }
}

} // namespace qwk
