// Generated normals of a committed index list: flat per corner, smooth per
// vertex, and crease-angle smoothing of the per-corner normals.
#include "geometry/BgGeom.h"
#include "geometry/BgIndStats.h"
#include "geometry/BgKind.h"
#include "geometry/CornerGroups.h"
#include "geometry/GeomHelpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qwk {

namespace {

// The per-index normal column seen as a list of corner normals.
struct ColumnNormals {
    AgTable& table;
    Point3D get(int p) const { return table.normalAt(p); }
    void set(int p, const Point3D& n) { table.setNormalAt(p, n); }
};

} // namespace

bool creaseCosLimit(double angle, double& cosLimit)
{
    const double a = std::min(std::fabs(angle), M_PI);
    cosLimit = std::cos(a);
    return !(std::fabs(cosLimit - 1.0) <= kGeomTolerance);
}

// Positions are read by index, so an index outside the vertex table counts as
// the zero point.
void BgInd::computeFlatNormals()
{
    if (m_kind != BgKind::TRIANGLES || !m_table.has(AgTable::NORMAL))
        return;
    // A list with a normal column derives none: flatNormalAt computes them.
    const int triangles = indexCount() / 3;
    for (int j = 0; j < triangles; ++j) {
        const Point3D n = flatNormalAt(3 * j);
        for (int k = 0; k < 3; ++k)
            m_table.setNormalAt(3 * j + k, n);
    }
}

void BgInd::computeVertexNormals()
{
    AgTable& vt = verts().table();
    if (m_kind != BgKind::TRIANGLES || !vt.has(AgTable::NORMAL))
        return;
    const int vertices = vt.rowCount();
    const int n = indexCount();
    const bool perIndex = derivesFlatNormals() || m_table.has(AgTable::NORMAL);
    std::vector<Point3D> sums(static_cast<size_t>(vertices));
    for (int p = 0; p < n; ++p) {
        const int index = indexAt(p);
        if (index < 0 || index >= vertices)
            continue;
        const Point3D corner = perIndex ? normalAt(p) : vt.normalAt(index);
        Point3D& s = sums[size_t(index)];
        s.x += corner.x;
        s.y += corner.y;
        s.z += corner.z;
    }
    for (int i = 0; i < vertices; ++i) {
        sums[size_t(i)].normalize();
        vt.setNormalAt(i, sums[size_t(i)]);
    }
    // The renderer then uses the vertex normals.
    m_table.removeNormals();
    m_derived = Derived::None;
}

void BgInd::applyCreaseAngle(double angle)
{
    double cosLimit = 1.0;
    if (angle == 0.0 || !creaseCosLimit(angle, cosLimit))
        return;
    // Smoothing changes corner normals one by one: they are stored first.
    storeFlatNormals();
    if (!m_table.has(AgTable::NORMAL) && !verts().table().has(AgTable::NORMAL)) {
        m_table.addNormals();
        // A table without columns held no rows: give every index its row.
        if (m_table.rowCount() < indexCount())
            m_table.setRowCount(indexCount());
        computeFlatNormals();
    }
    if (m_kind != BgKind::TRIANGLES || !m_table.has(AgTable::NORMAL))
        return;
    const BgIndStats stats(owner(), *this);
    ColumnNormals normals{m_table};
    CornerScratch grouped;
    for (int v = 0; v < stats.vertexCount(); ++v)
        groupCornerNormals(stats.corners(v), stats.cornerCount(v), normals, cosLimit, false, grouped);
}

bool BgInd::smoothCornerNormals(const IntegerList& corners, Point3DList& normals, double cosLimit) const
{
    std::vector<int> positions(size_t(corners.count()));
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = corners.get(int(i));
    CornerScratch grouped;
    return groupCornerNormals(positions.data(), int(positions.size()), normals, cosLimit, false, grouped);
}

} // namespace qwk
