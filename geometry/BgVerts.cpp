#include "geometry/BgVerts.h"

#include "base/Colors.h"
#include "base/ItemLists.h"

namespace qwk {

BgVerts::BgVerts(BgGeom& owner) : m_owner(&owner)
{
    m_box.reset();
}

Point3D BgVerts::normalAt(int vertex) const
{
    return m_table.normalAt(vertex);
}

Color3F BgVerts::colorAt(int vertex) const
{
    return m_table.colorAt(vertex);
}

Color4F BgVerts::colorRgbaAt(int vertex) const
{
    return m_table.colorRgbaAt(vertex);
}

Point2D BgVerts::texCoordAt(int vertex, int set) const
{
    return m_table.texCoordAt(vertex, set);
}

void BgVerts::removeTexCoords()
{
    m_table.removeTexCoordSets(m_table.setCount());
}

void BgVerts::boundingBox(DBoundingBox& out)
{
    if (!m_box.valid) {
        // The positions as stored, not divided by w, read in place (through
        // the read-only view, which leaves a shared table shared).
        const AgTable& table = m_table;
        m_box.reset();
        const int rows = table.hasPositions() ? table.rowCount() : 0;
        for (int i = 0; i < rows; ++i) {
            const double* r = table.rowData(i);
            m_box.extend(Point3D(r[0], r[1], r[2]));
        }
        if (!m_box.valid) {
            m_box.reset();
            m_box.valid = true;
        }
    }
    out = m_box;
}

} // namespace qwk
