/*
 * Reads vertex attributes from the interleaved table, except that a default box mapping, while
 * set, takes precedence for texture coordinates and computes them from the row's position.
 * storeDerivedTexCoords turns such a mapping into a real column, after which reads go to the table
 * again. The bounding box is computed on request and kept until it is reset, so code that moves
 * positions has to reset it.
 */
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
    if (!m_defaultTex)
        return m_table.texCoordAt(vertex, set);
    // An unusable mapping left a stored column at its zeros.
    if (set != 0 || !isValidIndex(vertex) || !m_defaultTex->usable())
        return Point2D();
    return m_defaultTex->map(coordAt(vertex));
}

int BgVerts::texCoordSetCount() const
{
    if (m_table.has(AgTable::TEXCOORD))
        return m_table.setCount();
    return derivesTexCoords() ? 1 : 0;
}

void BgVerts::storeDerivedTexCoords()
{
    if (!m_defaultTex)
        return;
    const std::optional<BoxTexMapping> mapping = m_defaultTex;
    // Cleared before the column is written, because texCoordAt ignores the table while a mapping
    // is set.
    m_defaultTex.reset();
    // A column that is already stored wins and stays unchanged.
    if (m_table.has(AgTable::TEXCOORD))
        return;
    m_table.addTexCoordSets(1);
    if (!mapping->usable())
        return;
    const int n = m_table.rowCount();
    for (int i = 0; i < n; ++i)
        m_table.setTexCoordAt(i, 0, mapping->map(m_table.coordAt(i)));
}

void BgVerts::removeTexCoords()
{
    m_defaultTex.reset();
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
        // Still not valid when no row extended it; marking the empty box valid spares later calls
        // the scan.
        if (!m_box.valid) {
            m_box.reset();
            m_box.valid = true;
        }
    }
    out = m_box;
}

} // namespace qwk
