// Fills an index list with the triangles or lines of a regular grid of
// vertices, and gives its corners cell normals, crease smoothing, colours and texture sets.
#pragma once

#include "geometry/AgEnum.h"
#include "geometry/AgTableSetter.h"

#include "base/ItemLists.h"

#include <vector>

namespace qwk {

class BgInd;

// Vertex (row r, column c) is table row r × columns + c. Cell (r, c) gives
// six indices: V(r+1, c), V(r, c), V(r, c+1), V(r+1, c), V(r, c+1), V(r+1, c+1).
class BgIndGridSetter : public AgEnum {
  public:
    BgIndGridSetter(BgInd& target, int flags, int setCount, int columns, int rows, bool wrapColumns,
                    bool wrapRows);
    BgIndGridSetter(const BgIndGridSetter&) = delete;
    BgIndGridSetter& operator=(const BgIndGridSetter&) = delete;

    bool wrapColumns() const { return m_wrapColumns; }
    bool wrapRows() const { return m_wrapRows; }
    const IntegerList& indices() const { return m_indices; }
    AgTableSetter& rows() { return m_perIndex; }

    void buildTriangles();
    void buildLines();
    // One entry per cell on its six corners; false, writing nothing, when the
    // list is absent or shorter than the cells. rowsAscending false takes the
    // list's last cell row first.
    bool setCellNormals(const Point3DList* normals, bool rowsAscending);
    bool setCellColors(const Color3FList* colors, bool rowsAscending);
    bool setCellColorsRgba(const Color4FList* colors, bool rowsAscending);
    void computeGridNormals();
    void applyCreaseAngle(double angle);
    // The target takes kind; a differing per-index format replaces its content.
    void commit(int kind);

  private:
    int cellCount() const;
    // The list position of each cell's entry in build order, or false when the
    // list is too short.
    bool cellOrder(int entries, bool rowsAscending, std::vector<int>& order) const;
    template <class List, class Write> bool spreadCells(const List* list, bool rowsAscending, Write write);
    int vertex(int r, int c) const { return r * m_columns + c; }

    int m_columns;
    int m_rows;
    bool m_wrapColumns;
    bool m_wrapRows;
    BgInd* m_target;
    AgTableSetter m_perIndex;
    IntegerList m_indices;
};

} // namespace qwk
