/*
 * Keeps the vertex data of a mesh in OpenGL buffers, one per drawing pass, so that later draws
 * need no refilling. record creates a buffer, fills it through mapping or in staged batches,
 * stores the pass and draws it at once. drawNext then replays the stored passes in recording
 * order, with next_ as the shared cursor. A pass is laid out as separate blocks of coordinates,
 * normals, colours and texture coordinates, and filling and drawing both compute the offsets from
 * Layout.
 */
#include "render/OgMeshBuffer.h"

#include "render/OgVertexArrays.h"
#include "render/OpenGl.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

namespace vrml {

// The blocks of a pass in its buffer, in bytes from the start.
struct OgMeshBuffer::Layout {
    // An absent block has length zero, so its offset equals that of the next one. Four vertices
    // with normals, three colour components and texture coordinates, at 4 bytes a float, give
    // offsets 48, 96 and 144 and an end of 176.
    explicit Layout(const OgBufferPass& pass)
    {
        const size_t n = size_t(pass.count);
        normalsAt = n * 3 * sizeof(float);
        colorsAt = normalsAt + (pass.normals ? n * 3 * sizeof(float) : 0);
        texCoordsAt = colorsAt + n * size_t(pass.colorComponents) * sizeof(float);
        end = texCoordsAt + (pass.texCoords ? n * 2 * sizeof(float) : 0);
    }
    size_t normalsAt = 0;
    size_t colorsAt = 0;
    size_t texCoordsAt = 0;
    size_t end = 0;
};

namespace {

// An offset into the bound buffer, as the array pointer calls take it.
const void* at(size_t offset)
{
    return reinterpret_cast<const void*>(offset);
}

void copyLast(float* to, const float* from, int count)
{
    if (from)
        std::copy(from, from + count, to);
}

} // namespace

bool OgMeshBuffer::record(OgVertexArrays& arrays, unsigned primitive, int corners, int total, bool reversed,
                          int texCoordSets)
{
    OgBufferPass pass;
    pass.count = total;
    pass.texCoordSets = texCoordSets;
    pass.normals = arrays.withNormals();
    pass.colorComponents = arrays.colorComponents();
    pass.texCoords = arrays.withTexCoords();
    const Layout layout(pass);
    gl_.genBuffers(1, &pass.buffer);
    if (pass.buffer == 0)
        return false;
    // Picks up errors that were already pending, so that the check after bufferData speaks for the
    // allocation.
    checkGlError();
    gl_.bindBuffer(GL_ARRAY_BUFFER, pass.buffer);
    // A null data pointer only reserves the storage; the contents follow below.
    gl_.bufferData(GL_ARRAY_BUFFER, long(layout.end), nullptr, GL_STATIC_DRAW);
    if (!checkGlError().empty()) {
        // Out of memory, most likely: the caller draws from client arrays.
        gl_.bindBuffer(GL_ARRAY_BUFFER, 0);
        gl_.deleteBuffers(1, &pass.buffer);
        // Nothing has been stored or drawn at this point, so the caller can still draw the whole
        // pass itself.
        return false;
    }
    mappingFailure_.clear();
    // Mapping is tried first if switched on and available. When it fails, fillStaged writes every
    // block again, so a half-written or lost mapping does no harm.
    if (!gl_.bufferMappingOn || !gl_.hasBufferMapping() || !fillMapped(arrays, pass, corners, reversed))
        fillStaged(arrays, pass, corners, reversed);
    gl_.bindBuffer(GL_ARRAY_BUFFER, 0);
    // The last values are copied into the pass because arrays is not at hand when drawNext replays
    // it.
    copyLast(pass.lastNormal, arrays.lastNormal(), 3);
    copyLast(pass.lastColor, arrays.lastColor(), pass.colorComponents);
    copyLast(pass.lastTexCoord, arrays.lastTexCoord(), 2);
    bytes_ += layout.end;
    passes_.push_back(pass);
    // Points the cursor at the new pass, so that drawNext draws this one and leaves the cursor
    // behind it.
    next_ = passes_.size() - 1;
    drawNext(primitive, OpenGl::kFillingFlushVertices);
    return true;
}

bool OgMeshBuffer::fillMapped(OgVertexArrays& arrays, const OgBufferPass& pass, int corners, bool reversed)
{
    auto* base = static_cast<unsigned char*>(gl_.mapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY));
    if (!base) {
        mappingFailure_ = "the buffer could not be mapped: " + checkGlError();
        return false;
    }
    const Layout layout(pass);
    auto block = [base](bool present, size_t offset) {
        return present ? reinterpret_cast<float*>(base + offset) : nullptr;
    };
    OgVertexTargets to;
    to.coords = block(true, 0);
    to.normals = block(pass.normals, layout.normalsAt);
    to.colors = block(pass.colorComponents > 0, layout.colorsAt);
    to.texCoords = block(pass.texCoords, layout.texCoordsAt);
    arrays.fillInto(0, pass.count, corners, reversed, to);
    // OpenGL can lose a mapped buffer's contents and reports it only here. The buffer also has to
    // be unmapped before it can be drawn from.
    if (gl_.unmapBuffer(GL_ARRAY_BUFFER) != GL_TRUE) {
        mappingFailure_ = "the mapped buffer lost its contents: " + checkGlError();
        return false;
    }
    return true;
}

void OgMeshBuffer::fillStaged(OgVertexArrays& arrays, const OgBufferPass& pass, int corners, bool reversed)
{
    const Layout layout(pass);
    for (int first = 0; first < pass.count; first += OgVertexArrays::kBatchVertices) {
        const int count = std::min(OgVertexArrays::kBatchVertices, pass.count - first);
        arrays.fill(first, count, corners, reversed);
        auto put = [&](size_t block, int components, const float* data) {
            const size_t item = size_t(components) * sizeof(float);
            // Each block is advanced by its own item size: a batch starting at vertex 1000 puts
            // its normals 12000 bytes into the normals block.
            gl_.bufferSubData(GL_ARRAY_BUFFER, long(block + size_t(first) * item), long(size_t(count) * item),
                              data);
        };
        put(0, 3, arrays.coordData());
        if (pass.normals)
            put(layout.normalsAt, 3, arrays.normalData());
        if (pass.colorComponents)
            put(layout.colorsAt, pass.colorComponents, arrays.colorData());
        if (pass.texCoords)
            put(layout.texCoordsAt, 2, arrays.texCoordData());
    }
}

// Does nothing once the passes are used up. The batch must be positive and a multiple of the
// primitive's corners: with 100 for triangles, the one using vertices 99 to 101 would be cut in
// two and those after it shifted.
void OgMeshBuffer::drawNext(unsigned primitive, int batch)
{
    if (next_ >= passes_.size())
        return;
    const OgBufferPass& pass = passes_[next_++];
    const Layout layout(pass);
    // The pointer calls below refer to the buffer bound at that moment, so the binding has to come
    // first.
    gl_.bindBuffer(GL_ARRAY_BUFFER, pass.buffer);
    {
        const OgClientArraysScope enabled(pass.normals, pass.colorComponents, pass.texCoords);
        glVertexPointer(3, GL_FLOAT, 0, at(0));
        if (pass.normals)
            glNormalPointer(GL_FLOAT, 0, at(layout.normalsAt));
        if (pass.colorComponents)
            glColorPointer(pass.colorComponents, GL_FLOAT, 0, at(layout.colorsAt));
        if (pass.texCoords)
            glTexCoordPointer(2, GL_FLOAT, 0, at(layout.texCoordsAt));
        // A large mesh is drawn in parts, so that flushes come between them.
        for (int first = 0; first < pass.count; first += batch) {
            const int count = std::min(batch, pass.count - first);
            glDrawArrays(primitive, first, count);
            gl_.countVerticesSent(count, batch);
        }
        // After an array draw OpenGL leaves the current normal, colour and texture coordinate
        // undefined for enabled arrays, so they are set to the pass's last values.
        setCurrentAttributes(pass.normals ? pass.lastNormal : nullptr,
                             pass.colorComponents ? pass.lastColor : nullptr, pass.colorComponents,
                             pass.texCoords ? pass.lastTexCoord : nullptr);
    }
    // While a buffer stays bound, later pointer calls would read client addresses as offsets into
    // it.
    gl_.bindBuffer(GL_ARRAY_BUFFER, 0);
}

// Needs a current OpenGL context that knows these buffers. The cursor and byte count are reset
// with the list, so recording can start afresh.
void OgMeshBuffer::deleteBuffers()
{
    for (const OgBufferPass& pass : passes_)
        gl_.deleteBuffers(1, &pass.buffer);
    passes_.clear();
    next_ = 0;
    bytes_ = 0;
}

} // namespace vrml
