// The attributes of one index list in the floats OpenGL reads from client
// arrays, filled a batch of whole primitives at a time into buffers sized
// once; the renderer hands each batch to glDrawArrays. Used by the shape
// drawing of OgRenderer.
#pragma once

#include "base/Points.h"

#include <cstdint>
#include <vector>

namespace qwk {
class AgTable;
class BgInd;
} // namespace qwk

namespace vrml {

// Where one fill writes its floats: count vertices of each attribute the
// arrays have, in OpenGL's array layout; the others are null.
struct OgVertexTargets {
    float* coords = nullptr;
    float* normals = nullptr;
    float* colors = nullptr;
    float* texCoords = nullptr;
};

// An attribute array is used only when it covers every index, as the
// one-vertex-at-a-time emission uses it: from the list's per-index table
// when that has the column, else from the vertex table through the index.
class OgVertexArrays {
  public:
    // The largest batch, in vertices: whole triangles and whole quads.
    static constexpr int kBatchVertices = 12 * 16384;

    // texCoords: whether the first of the list's stride texture coordinate
    // entries per index is drawn (read in place, as the list gathers them).
    OgVertexArrays(const qwk::BgInd& list, bool normals, bool texCoords, int stride);
    OgVertexArrays(const OgVertexArrays&) = delete;
    OgVertexArrays& operator=(const OgVertexArrays&) = delete;

    int count() const { return count_; }
    bool withNormals() const { return normalTable_ || derivedNormals_; }
    bool withRgb() const { return rgbTable_ != nullptr; }
    bool withRgba() const { return rgbaTable_ != nullptr; }
    bool withTexCoords() const { return texCoords_; }
    int colorComponents() const { return rgbTable_ ? 3 : rgbaTable_ ? 4 : 0; }
    // Whether the normal of position p is exactly zero.
    bool zeroNormalAt(int p) const;
    // Whether arrays draw the faces of the list (of corners positions each,
    // both sides unless solid) as one-at-a-time emission does, which skips
    // a first normal of (0, 0, 0) and leaves the current normal then.
    bool drawsFacesAsEmitted(bool solid, int corners) const;

    // Fills the buffers with count positions from first, each group of
    // corners positions in reverse order (and normals negated) when reversed.
    // The buffers are sized at the first fill, for the largest batch.
    void fill(int first, int count, int corners, bool reversed);
    // The same floats written to the targets instead (a mapped buffer
    // object, say), which must hold count vertices of every attribute.
    void fillInto(int first, int count, int corners, bool reversed, const OgVertexTargets& to);
    // The floats of the last fill, in OpenGL's array layout; null for an
    // attribute the arrays do not have.
    const float* coordData() const { return coords_.data(); }
    const float* normalData() const { return withNormals() ? normals_.data() : nullptr; }
    const float* colorData() const { return colorComponents() ? colors_.data() : nullptr; }
    const float* texCoordData() const { return texCoords_ ? texels_.data() : nullptr; }
    // The attributes of the last vertex filled; null for one the arrays do
    // not have or before a fill.
    const float* lastNormal() const;
    const float* lastColor() const;
    const float* lastTexCoord() const;
    // Points the enabled client arrays at the buffers.
    void bind() const;
    // Sets the current colour, normal and texture coordinate to those of
    // the last vertex filled, as one-at-a-time emission leaves them.
    void setCurrentToLast() const;

  private:
    // The triangle whose derived normal was computed last, and that normal:
    // each triangle's is computed once, on its first corner, and kept for
    // the others. One per filling thread.
    struct DerivedNormal {
        int first = -1;
        qwk::Point3D normal;
    };
    // The attributes of one vertex, as OpenGL reads them.
    struct Vertex {
        float coord[3] = {};
        float normal[3] = {};
        float color[4] = {};
        float texCoord[2] = {};
    };

    void sizeBuffers();
    // The normal of position p, whose index is index.
    qwk::Point3D normalAt(int p, int index, DerivedNormal& derived) const;
    // Vertex i of a fill from position first; the colour is left as it is
    // when the arrays have none.
    void vertexAt(int first, int i, int corners, bool reversed, DerivedNormal& derived, Vertex& v) const;
    // Writes vertices [from, to) of a fill from position first.
    void fillSpan(int first, int from, int to, int corners, bool reversed, const OgVertexTargets& out) const;

    const qwk::BgInd& list_;
    const qwk::AgTable& vertexTable_;
    int count_ = 0;
    const qwk::AgTable* normalTable_ = nullptr;
    bool normalsPerIndex_ = false;
    // The list derives flat normals (see DerivedNormal).
    bool derivedNormals_ = false;
    const qwk::AgTable* rgbTable_ = nullptr;
    bool rgbPerIndex_ = false;
    const qwk::AgTable* rgbaTable_ = nullptr;
    bool rgbaPerIndex_ = false;
    bool texCoords_ = false;
    int stride_ = 0;
    int filled_ = 0;
    Vertex last_; // the last vertex filled
    std::vector<float> coords_;
    std::vector<float> normals_;
    std::vector<float> colors_;
    std::vector<float> texels_;
};

// Client arrays of vertex, normal, colour and texture coordinate enabled as
// the arrays ask for, and all disabled again at the end of the scope.
class OgClientArraysScope {
  public:
    explicit OgClientArraysScope(const OgVertexArrays& arrays);
    OgClientArraysScope(bool normals, int colorComponents, bool texCoords);
    OgClientArraysScope(const OgClientArraysScope&) = delete;
    OgClientArraysScope& operator=(const OgClientArraysScope&) = delete;
    ~OgClientArraysScope();
};

// Sets the current normal, colour (of 3 or 4 components) and texture
// coordinate to those given; a null one is left as it is.
void setCurrentAttributes(const float* normal, const float* color, int colorComponents,
                          const float* texCoord);

} // namespace vrml
