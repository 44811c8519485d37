// The attributes of one index list in the floats OpenGL reads from client
// arrays, filled a batch of whole primitives at a time into buffers sized
// once; the renderer hands each batch to glDrawArrays. Used by the shape
// drawing of OgRenderer.
#pragma once

#include <cstdint>
#include <vector>

namespace qwk {
class AgTable;
class BgInd;
class Point2DList;
} // namespace qwk

namespace vrml {

// An attribute array is used only when it covers every index, as the
// one-vertex-at-a-time emission uses it: from the list's per-index table
// when that has the column, else from the vertex table through the index.
class OgVertexArrays {
  public:
    // The largest batch, in vertices: whole triangles and whole quads.
    static constexpr int kBatchVertices = 12 * 16384;

    // texCoords: the list's gathered texture coordinates with stride
    // entries per index, of which the first is drawn; null without.
    OgVertexArrays(const qwk::BgInd& list, bool normals, const qwk::Point2DList* texCoords, int stride);
    OgVertexArrays(const OgVertexArrays&) = delete;
    OgVertexArrays& operator=(const OgVertexArrays&) = delete;

    int count() const { return count_; }
    bool withNormals() const { return normalTable_ != nullptr; }
    bool withRgb() const { return rgbTable_ != nullptr; }
    bool withRgba() const { return rgbaTable_ != nullptr; }
    bool withTexCoords() const { return texCoords_ != nullptr; }
    // Whether the normal of position p is exactly zero.
    bool zeroNormalAt(int p) const;

    // Fills the buffers with count positions from first, each group of
    // corners positions in reverse order (and normals negated) when reversed.
    void fill(int first, int count, int corners, bool reversed);
    // Points the enabled client arrays at the buffers.
    void bind() const;
    // Sets the current colour, normal and texture coordinate to those of
    // the last vertex filled, as one-at-a-time emission leaves them.
    void setCurrentToLast() const;

  private:
    const qwk::BgInd& list_;
    const qwk::AgTable& vertexTable_;
    int count_ = 0;
    const qwk::AgTable* normalTable_ = nullptr;
    bool normalsPerIndex_ = false;
    const qwk::AgTable* rgbTable_ = nullptr;
    bool rgbPerIndex_ = false;
    const qwk::AgTable* rgbaTable_ = nullptr;
    bool rgbaPerIndex_ = false;
    const qwk::Point2DList* texCoords_ = nullptr;
    int stride_ = 0;
    int filled_ = 0;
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
    OgClientArraysScope(const OgClientArraysScope&) = delete;
    OgClientArraysScope& operator=(const OgClientArraysScope&) = delete;
    ~OgClientArraysScope();
};

} // namespace vrml
