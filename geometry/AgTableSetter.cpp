/*
 * Gathers rows in a private table that starts with the target's format but none of its rows, then
 * passes them on through commit or handOver. The target must outlive the setter, which holds only
 * a pointer to it.
 */
#include "geometry/AgTableSetter.h"

#include "base/ItemLists.h"

namespace qwk {

AgTableSetter::AgTableSetter(AgTable& target) : m_target(&target)
{
    m_table.setFormat(target.flags(), target.setCount());
}

void AgTableSetter::sizeFor(int entries)
{
    // Normals for 4 vertices set first create 4 rows; later column writes fit themselves to those.
    if (m_table.rowCount() == 0 && entries > 0)
        m_table.setRowCount(entries);
}

void AgTableSetter::setCoords(const Point3DList& points)
{
    m_table.setCoords(points);
}

void AgTableSetter::setCoords2D(const Point2DList& points)
{
    m_table.setCoords2D(points);
}

void AgTableSetter::setNormals(const Point3DList& normals)
{
    sizeFor(normals.count());
    m_table.setNormals(normals);
}

void AgTableSetter::setColors(const Color3FList& colors)
{
    sizeFor(colors.count());
    m_table.setColors(colors);
}

void AgTableSetter::setColorsRgba(const Color4FList& colors)
{
    sizeFor(colors.count());
    m_table.setColorsRgba(colors);
}

void AgTableSetter::setTexCoords(int set, const Point2DList& coords)
{
    sizeFor(coords.count());
    m_table.setTexCoords(set, coords);
}

bool AgTableSetter::commit()
{
    if (m_target->rowCount() == 0)
        m_target->setFormat(m_table.flags(), m_table.setCount());
    if (m_target->rowWidth() != m_table.rowWidth())
        return false;
    // The rows are copied and stay in the own table, so a second commit appends them again.
    m_target->appendAll(m_table);
    return true;
}

bool AgTableSetter::handOver()
{
    if (m_target->rowCount() != 0)
        return commit();
    // Equal formats give equal widths, which appendAllTaking needs to take the buffer.
    m_target->setFormat(m_table.flags(), m_table.setCount());
    m_target->appendAllTaking(m_table);
    return true;
}

} // namespace qwk
