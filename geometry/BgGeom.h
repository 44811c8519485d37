// The drawable geometry bundle: one vertex list, the line (or point), triangle
// and quad lists, and the texture-generation mode of every texture set.
#pragma once

#include "base/ItemLists.h"
#include "geometry/AgEnum.h"
#include "geometry/BgInd.h"
#include "geometry/BgVerts.h"

#include <memory>
#include <string>
#include <vector>

namespace qwk {

// The lists point back to their bundle, so a bundle is neither copied nor
// moved; copies go through copySurfaceFrom and copyLinesFrom.
class BgGeom : public AgEnum {
  public:
    BgGeom();
    ~BgGeom() override;
    BgGeom(const BgGeom&) = delete;
    BgGeom& operator=(const BgGeom&) = delete;

    BgVerts& verts() { return m_verts; }
    const BgVerts& verts() const { return m_verts; }
    BgInd& lines() { return m_lines; }
    const BgInd& lines() const { return m_lines; }
    BgInd& triangles() { return m_triangles; }
    const BgInd& triangles() const { return m_triangles; }
    BgInd& quads() { return m_quads; }
    const BgInd& quads() const { return m_quads; }

    IntegerList& texGenModes() { return m_texGenModes; }
    const IntegerList& texGenModes() const { return m_texGenModes; }
    const std::vector<std::unique_ptr<DoubleList>>& texGenParameters() const { return m_texGenParameters; }

    // Empties everything and formats the vertex table and the three lists:
    // lines keep only the colour bits of indexFlags and no texture sets.
    void reset(int vertexFlags, int indexFlags, int setCount);
    void clear();
    void clearIndices();
    void markAsPoints();
    // The vertex table's set count, else the triangle list's, else the quad list's.
    int texCoordSetCount() const;
    bool hasRgbaColors() const;
    void addColorAlpha(double alpha);
    void dropColorAlpha();

    void transform(const Matrix4D& m);
    void translate(const Point3D& d);
    void scale(const Point3D& s);
    void scaleUniform(double f);
    void reverseWinding();

    // The copies read other's vertex and per-index tables until either
    // bundle changes them, so that a copy that is only drawn costs no memory.
    void copyLinesFrom(const BgGeom& other);
    void copySurfaceFrom(const BgGeom& other);
    // Whether the bundle is still what copySurfaceFrom(other) made of it, no
    // table changed since: no lines, and other's vertices, surface lists and
    // texture generation.
    bool showsSurfaceOf(const BgGeom& other) const;

    // Texture sets across the bundle.
    static int texGenModeCode(const std::wstring& mode);
    void setTexGenMode(int set, const std::wstring& mode, const DoubleList& parameters);
    void removeTexCoords();
    void setTexCoordSetCount(int n);

  private:
    void clearTexGen();
    void appendTexGenEntries(int n);
    // n entries: the first carry other's modes and parameters, the rest explicit.
    void copyTexGenFrom(const BgGeom& other);

    IntegerList m_texGenModes;
    std::vector<std::unique_ptr<DoubleList>> m_texGenParameters;
    BgVerts m_verts;
    BgInd m_lines;
    BgInd m_triangles;
    BgInd m_quads;
};

} // namespace qwk
