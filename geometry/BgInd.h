// One index list of a geometry bundle: a primitive kind, 32-bit vertex indices
// and a per-index table for attributes that vary per face corner.
#pragma once

#include "base/ItemLists.h"
#include "geometry/AgEnum.h"
#include "geometry/AgTable.h"

#include <cstdint>

namespace qwk {

class BgGeom;
class BgVerts;

// An index's attribute comes from the per-index table when it has the
// column, else from the vertex table through the index. Indices outside the
// vertex table are stored unchanged and read as defaults.
class BgInd : public AgEnum {
  public:
    explicit BgInd(BgGeom& owner);
    BgInd(const BgInd&) = delete;
    BgInd& operator=(const BgInd&) = delete;

    BgGeom& owner() const { return *m_owner; }
    BgVerts& verts() const;
    int kind() const { return m_kind; }
    void setKind(int kind) { m_kind = kind; }
    IntegerList& indices() { return m_indices; }
    const IntegerList& indices() const { return m_indices; }
    int indexCount() const { return m_indices.count(); }
    int indexAt(int position) const { return m_indices.get(position); }
    AgTable& table() { return m_table; }
    const AgTable& table() const { return m_table; }

    // Copies kind, indices and per-index table of another list.
    void copyFrom(const BgInd& src);
    // The same, with the indices and the per-index table read from src's
    // until either list changes them.
    void shareFrom(const BgInd& src);
    // Whether the list still reads src's very buffers as shareFrom left it:
    // the same kind, indices and per-index table, changed by neither.
    bool readsSameAs(const BgInd& src) const;
    // Appends indices; a list that would pass its size limit is emptied instead.
    void appendIndices(const int* values, int n);
    void appendIndices(const IntegerList& values);
    // The same, taking the buffer of values when this list holds none yet;
    // values is left empty either way.
    void takeIndices(IntegerList& values);

    // Kind and per-index format stay; derived normals go.
    void clear();
    Point3D normalAt(int position) const;

    // Flat normals derived, not stored: every corner's normal is its
    // triangle's, computed from the positions when read, so that a large
    // flat-shaded mesh holds no normal column. Only a TRIANGLES list whose
    // per-index table has no normal column derives them.
    bool derivesFlatNormals() const { return m_derived != Derived::None; }
    // Whether triangles appended now may derive theirs too: the list derives
    // them and its triangles stand as first wound (or it is empty).
    bool takesDerivedTriangles() const { return indexCount() == 0 || m_derived == Derived::AsWound; }
    void deriveFlatNormals();
    // Writes the derived normals into a per-index normal column, as stored
    // normals, and stops deriving them.
    void storeFlatNormals();
    Point2D texCoordAt(int position, int set) const;

    bool hasRgbColors() const;
    bool hasRgbaColors() const;
    bool hasNormals() const;
    bool hasTexCoords() const;
    int colorComponentCount() const;

    void getIndexedCoords(Point3DList& out) const;
    void getIndexedColors(Color3FList& out) const;
    void getIndexedColorsRgba(Color4FList& out) const;
    void getIndexedNormals(Point3DList& out) const;
    void getIndexedTexCoords(Point2DList& out, int& setCount) const;
    // The number of entries getIndexedTexCoords gives, read without
    // gathering them; -1 when so many would not fit in a list.
    int64_t indexedTexCoordCount() const;
    // Entry e of those getIndexedTexCoords gives, read in place:
    // 0 <= e < indexedTexCoordCount().
    Point2D indexedTexCoordEntry(int64_t e) const;

    // Every complete triangle or quad reordered to the opposite winding;
    // leftover indices go and per-index normals are negated.
    void reverseTriangles();
    void reverseQuads();
    // The segments of every complete triangle, with this list's per-index
    // colours, into out (kind LINES).
    void deriveEdges(BgInd& out) const;

    void computeFlatNormals();
    void computeVertexNormals();
    void applyCreaseAngle(double angle);
    // Groups the corners of one vertex whose normals lie within cosLimit of
    // the group's first normal and gives each group its mean normal.
    bool smoothCornerNormals(const IntegerList& corners, Point3DList& normals, double cosLimit) const;

  private:
    void appendRaw(const void* values, int n);
    // The flat normal of the triangle at position, from its corners' positions
    // (as derived normals read it while the triangles stand reversed: negated,
    // from the corners in their first order); the zero vector outside whole
    // triangles.
    Point3D flatNormalAt(int position) const;
    // Keeps the complete groups of size n, each reordered by order.
    void reorderGroups(int n, const int* order);

    BgGeom* m_owner;
    int m_kind = 0;
    IntegerList m_indices;
    AgTable m_table;
    // Reversed: the triangles stand reversed since their normals were
    // derived, and a normal is that of the corners in their first order,
    // negated, as reversing stored normals negates them.
    enum class Derived : uint8_t { None, AsWound, Reversed };
    Derived m_derived = Derived::None;
};

} // namespace qwk
