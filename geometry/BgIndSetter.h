// Fills one index list: takes indices in the kind the caller's data has
// (strips, fans, quads, polygons) with one per-index row each, and converts them on commit.
#pragma once

#include "geometry/AgEnum.h"
#include "geometry/AgTableSetter.h"

#include "base/ItemLists.h"

#include <string>

namespace qwk {

class BgInd;
class FixedItemArray;
struct DBoundingBox;

// Construct, give the indices (they size the per-index table), write the
// per-index columns, commit once. Commits of several setters append.
class BgIndSetter : public AgEnum {
  public:
    BgIndSetter(BgInd& target, int inputKind, int flags, int setCount);
    BgIndSetter(const BgIndSetter&) = delete;
    BgIndSetter& operator=(const BgIndSetter&) = delete;

    int inputKind() const { return m_inputKind; }
    const IntegerList& indices() const { return m_indices; }
    // The per-index rows, sized to the indices (zero) on first use.
    AgTableSetter& rows();

    // Takes the first 32-bit integer of every entry of a list of 4-byte items.
    void setIndices(const FixedItemArray& list);
    void setIndexArray(int count, const int* indices);
    // 0 ... n - 1 over the owning geometry's vertex table.
    void setSequentialIndices();

    void setNormals(const Point3DList& normals) { rows().setNormals(normals); }
    void setColorsIfAny(const Color3FList& colors);
    void setColorsRgbaIfAny(const Color4FList& colors);
    void setTexCoords(int set, const Point2DList& coords);
    void fillNormals(const Point3D& n);
    // The flat normal of every face; those of triangles the commit leaves
    // for the target to derive when it can (see BgInd::derivesFlatNormals).
    void computeFaceNormals();
    void setDefaultTexCoords(int set, const DBoundingBox& box);
    void boundingBox(DBoundingBox& out);
    void setTexGenMode(int set, const std::wstring& mode, const DoubleList& parameters);

    // Appends the converted indices and rows to the target; a differing
    // per-index format replaces the target's content instead. Always true.
    bool commit();

  private:
    void afterIndices();
    AgTable& sizedRows();
    // The normal of each face written into the per-index rows.
    void writeFaceNormals();
    const Point3DList& corners();
    // Appends the index and per-index row at each of the positions; the
    // positions are overwritten with their indices.
    void emitPositions(int* positions, int n);
    void convert(int targetKind);

    BgInd* m_target;
    AgTableSetter m_rows;
    IntegerList m_indices;
    int m_inputKind;
    Point3DList m_corners;
    bool m_cornersRead = false;
    // Whether the per-index rows were made for the current indices.
    bool m_rowsSized = false;
    // Set when the flat normals of input triangles were asked for but not
    // yet written: the commit derives or writes them.
    bool m_flatNormals = false;
};

} // namespace qwk
