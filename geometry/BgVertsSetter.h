// Writes the vertex table of a bundle: positions first (they start a new
// geometry), then per-vertex normals, colours and texture sets, then one commit.
#pragma once

#include "geometry/AgTableSetter.h"

#include <string>

namespace qwk {

class BgVerts;
class DoubleList;
struct DBoundingBox;

class BgVertsSetter : public AgTableSetter {
  public:
    explicit BgVertsSetter(BgVerts& verts);

    BgVerts& verts() { return *m_verts; }

    // Formats the own table, resets the whole bundle and writes the positions.
    void setCoords(const Point3DList& points, int vertexFlags, int indexFlags, int setCount);
    void setCoords2D(const Point2DList& points, int vertexFlags, int indexFlags, int setCount);

    void setDefaultTexCoords(int set, const DBoundingBox& box);
    // A columns x rows grid stored row by row; with rowsAscending false the
    // first stored row gets t = 1.
    void setGridTexCoords(int set, bool rowsAscending, int columns, int rows);
    // False, writing nothing, when the list is shorter than the grid; an
    // absent or empty list gives the computed grid coordinates.
    bool setGridTexCoordsFrom(int set, const Point2DList* list, bool rowsAscending, int columns, int rows);
    // Smooth normals from each vertex's grid neighbours; each vertex gets the
    // normal computed at its own position, whatever the row order.
    void computeGridNormals(bool rowsAscending, int columns, int rows);
    void setTexGenMode(int set, const std::wstring& mode, const DoubleList& parameters);

  private:
    // Grid entries that can be written: the rows present, else the whole grid
    // when it fits in a list.
    int64_t gridEntries(int columns, int rows) const;

    BgVerts* m_verts;
};

} // namespace qwk
