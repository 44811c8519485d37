// The vertex list of a geometry bundle: the interleaved vertex table and the
// bounding box of its positions, computed on demand and cached.
#pragma once

#include "base/BoundingBox.h"
#include "base/Points.h"
#include "geometry/AgEnum.h"
#include "geometry/AgTable.h"
#include "geometry/BoxTexMapping.h"

#include <optional>

namespace qwk {

class BgGeom;

class BgVerts : public AgEnum {
  public:
    explicit BgVerts(BgGeom& owner);
    BgVerts(const BgVerts&) = delete;
    BgVerts& operator=(const BgVerts&) = delete;

    BgGeom& owner() const { return *m_owner; }
    AgTable& table() { return m_table; }
    const AgTable& table() const { return m_table; }
    int rowCount() const { return m_table.rowCount(); }
    bool isValidIndex(int index) const { return index >= 0 && index < m_table.rowCount(); }

    // Row reads by vertex index; an index outside the table gives the defaults.
    Point3D coordAt(int vertex) const { return m_table.coordAt(vertex); }
    Point3D normalAt(int vertex) const;
    Color3F colorAt(int vertex) const;
    Color4F colorRgbaAt(int vertex) const;
    Point2D texCoordAt(int vertex, int set) const;

    // Default texture coordinates, the box mapping of the positions, can be
    // derived instead of stored: a table without texture columns then reads
    // as holding one set of them, computed from each row's position as the
    // stored ones were. Most meshes are untextured or textured this way, and
    // the two columns were two fifths of their vertex tables.
    void deriveDefaultTexCoords(const DBoundingBox& box) { m_defaultTex.emplace(box); }
    bool derivesTexCoords() const { return m_defaultTex.has_value(); }
    bool hasTexCoords() const { return m_table.has(AgTable::TEXCOORD) || derivesTexCoords(); }
    // The table's sets, or the one derived set.
    int texCoordSetCount() const;
    // Writes derived coordinates into a column of their own, before the
    // positions move or more sets are added.
    void storeDerivedTexCoords();
    // Derives what other derives (a copy that shares other's table).
    void copyDerivedTexCoordsFrom(const BgVerts& other) { m_defaultTex = other.m_defaultTex; }
    void dropDerivedTexCoords() { m_defaultTex.reset(); }
    bool derivesTexCoordsAs(const BgVerts& other) const { return m_defaultTex == other.m_defaultTex; }

    void removeTexCoords();

    // The cached box is computed from the positions (not divided by w) when it
    // is not valid; an empty table gives a valid, empty box.
    void boundingBox(DBoundingBox& out);
    DBoundingBox& cachedBox() { return m_box; }
    const DBoundingBox& cachedBox() const { return m_box; }
    void resetBoundingBox() { m_box.reset(); }

  private:
    BgGeom* m_owner;
    AgTable m_table;
    DBoundingBox m_box;
    std::optional<BoxTexMapping> m_defaultTex;
};

} // namespace qwk
