// Collects rows in a target table's format and appends them to the target in
// one step; the base of the vertex setter and the per-index part of the index setters.
#pragma once

#include "geometry/AgTable.h"

namespace qwk {

// Positions fix the row count; the other column writes create rows only
// while the own table has none.
class AgTableSetter {
  public:
    explicit AgTableSetter(AgTable& target);
    virtual ~AgTableSetter() = default;
    AgTableSetter(const AgTableSetter&) = delete;
    AgTableSetter& operator=(const AgTableSetter&) = delete;

    AgTable& table() { return m_table; }
    const AgTable& table() const { return m_table; }
    AgTable& target() { return *m_target; }

    void setCoords(const Point3DList& points);
    void setCoords2D(const Point2DList& points);
    void setNormals(const Point3DList& normals);
    void setColors(const Color3FList& colors);
    void setColorsRgba(const Color4FList& colors);
    void setTexCoords(int set, const Point2DList& coords);

    // An empty target takes the own format first. False, with the target
    // unchanged, when the two row widths still differ.
    bool commit();
    // The last commit of a setter that is done: an empty target takes the
    // own rows without a copy, so a large mesh is never held twice; the
    // setter's table is empty afterwards. A target with rows gets commit.
    bool handOver();

  private:
    // Creates rows for a column write into a table that has none.
    void sizeFor(int entries);

    AgTable* m_target;
    AgTable m_table;
};

} // namespace qwk
