// One mesh's vertex arrays held by OpenGL in buffer objects: filled once,
// written straight into a mapping of the buffer (else batch by batch from a
// staging copy), then drawn each frame without gathering again. Used by the
// shape drawing of OgRenderer for every mesh it can draw from arrays.
#pragma once

#include "render/OpenGl.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vrml {

class OgVertexArrays;

// One glDrawArrays of the mesh: its buffer holds count vertices, then as
// many normals, colours and texture coordinates as it has, each a block.
struct OgBufferPass {
    unsigned buffer = 0;
    int count = 0;
    // Texture coordinate sets the faces of the pass were drawn with.
    int texCoordSets = 0;
    bool normals = false;
    int colorComponents = 0;
    bool texCoords = false;
    // The attributes of the last vertex, which the draw leaves current.
    float lastNormal[3] = {};
    float lastColor[4] = {};
    float lastTexCoord[2] = {};
};

class OgMeshBuffer {
  public:
    explicit OgMeshBuffer(OpenGl& gl) : gl_(gl) {}
    OgMeshBuffer(const OgMeshBuffer&) = delete;
    OgMeshBuffer& operator=(const OgMeshBuffer&) = delete;

    // Deletes the buffer objects: the context must be current. Without a
    // call they go with the context.
    void deleteBuffers();

    // Fills a new buffer with total positions of the arrays (whole
    // primitives of corners positions, reversed as for the back side) and
    // draws them. False, drawing nothing, when OpenGL gives no buffer.
    bool record(OgVertexArrays& arrays, unsigned primitive, int corners, int total, bool reversed,
                int texCoordSets);
    // Starts the replay from the first pass.
    void rewind() { next_ = 0; }
    // The pass the next draw replays; null past the last one.
    const OgBufferPass* peek() const { return next_ < passes_.size() ? &passes_[next_] : nullptr; }
    // Draws the next pass as the recorded draw did, and leaves its last
    // attributes current, flushing every batch vertices. Nothing past the
    // last pass.
    void drawNext(unsigned primitive, int batch = OpenGl::kFlushVertices);
    const std::vector<OgBufferPass>& passes() const { return passes_; }
    // Bytes held in buffer objects.
    size_t bytes() const { return bytes_; }
    // Why the last fill went through a staging copy though mapping was on:
    // the mapping failed or lost its contents. Empty when it worked.
    const std::string& mappingFailure() const { return mappingFailure_; }
    // Set when a list of the mesh was drawn otherwise while recording: the
    // mesh is then compiled into a display list instead.
    bool incomplete = false;

  private:
    struct Layout;
    // Writes the arrays into a mapping of the bound buffer; false, with
    // the reason kept, when mapping fails or the contents were lost.
    bool fillMapped(OgVertexArrays& arrays, const OgBufferPass& pass, int corners, bool reversed);
    // Fills the bound buffer batch by batch from the arrays' own buffers.
    void fillStaged(OgVertexArrays& arrays, const OgBufferPass& pass, int corners, bool reversed);

    OpenGl& gl_;
    std::string mappingFailure_;
    std::vector<OgBufferPass> passes_;
    size_t next_ = 0;
    size_t bytes_ = 0;
};

} // namespace vrml
