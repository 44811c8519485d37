/*
 * Turns one index list into packed float arrays for OpenGL's client-array drawing. The constructor
 * picks a source for normals and colours once, and later fills read through those choices. A fill
 * goes through fillInto, which splits the range among threads; their spans write separate parts of
 * the targets, with vertexAt producing the floats of one vertex. The last vertex is also kept
 * apart in last_, so the current OpenGL attributes can be set from it after a draw. The usual
 * order is fill, bind within an OgClientArraysScope, draw, then setCurrentToLast.
 */
#include "render/OgVertexArrays.h"

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/SliceWorkers.h"
#include "geometry/AgTable.h"
#include "geometry/BgInd.h"
#include "geometry/BgVerts.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>

namespace vrml {

namespace {

// Fills of fewer vertices than this stay on the calling thread alone.
constexpr int kSliceVertices = 64 * 1024;

// The table the attribute of flag comes from, or null when no table gives
// one for every index. A per-index table is read only while its rows fit
// in a list of items of itemSize bytes, as the whole-column reads do.
const qwk::AgTable* sourceTable(const qwk::BgInd& list, int flag, int itemSize, bool& perIndex)
{
    // A per-index column that is too short or too large yields null; there is no fallback to the
    // vertex table in that case. With items of 24 bytes the size limit is 89478485 rows.
    const qwk::AgTable& own = list.table();
    perIndex = own.has(flag);
    if (perIndex) {
        const int64_t rows = own.rowCount();
        return rows >= list.indexCount() && rows * itemSize <= INT_MAX ? &own : nullptr;
    }
    const qwk::AgTable& vertices = list.verts().table();
    return vertices.has(flag) ? &vertices : nullptr;
}

} // namespace

OgVertexArrays::OgVertexArrays(const qwk::BgInd& list, bool normals, bool texCoords, int stride)
    : list_(list), vertexTable_(list.verts().table()), count_(list.indexCount()), texCoords_(texCoords),
      stride_(stride)
{
    // An empty list keeps its table pointers null, so it reports neither normals nor colours.
    if (count_ <= 0)
        return;
    // Derived normals are read only while so many would fit in a list, as
    // stored ones are.
    derivedNormals_ =
        normals && list.derivesFlatNormals() && int64_t(count_) * qwk::Point3DList::kItemSize <= INT_MAX;
    // Flat normals take precedence over stored ones. A list that derives them but is too large
    // gets no normals at all, since this branch is skipped too.
    if (normals && !list.derivesFlatNormals())
        normalTable_ = sourceTable(list, qwk::AgTable::NORMAL, qwk::Point3DList::kItemSize, normalsPerIndex_);
    rgbTable_ = sourceTable(list, qwk::AgTable::RGB, qwk::Color3FList::kItemSize, rgbPerIndex_);
    if (!rgbTable_)
        rgbaTable_ = sourceTable(list, qwk::AgTable::RGBA, qwk::Color4FList::kItemSize, rgbaPerIndex_);
}

void OgVertexArrays::sizeBuffers()
{
    // A batch holds at most 196608 vertices, which is 65536 triangles or 49152 quads. A fill into
    // these buffers must not ask for more, because they are not resized afterwards.
    const size_t batch = size_t(std::min(count_, kBatchVertices));
    coords_.resize(batch * 3);
    if (withNormals())
        normals_.resize(batch * 3);
    if (rgbTable_ || rgbaTable_)
        colors_.resize(batch * size_t(colorComponents()));
    if (texCoords_)
        texels_.resize(batch * 2);
}

qwk::Point3D OgVertexArrays::normalAt(int p, int index, DerivedNormal& derived) const
{
    // Callers check withNormals first: without derived normals the table pointer is used
    // unchecked.
    if (!derivedNormals_)
        return normalTable_->normalAt(normalsPerIndex_ ? p : index);
    // Rounds down to the triangle's first position, so 6, 7 and 8 all give 6 and the normal is
    // computed once for the three.
    const int first = p - p % 3;
    if (first != derived.first) {
        derived.first = first;
        derived.normal = list_.normalAt(first);
    }
    return derived.normal;
}

bool OgVertexArrays::zeroNormalAt(int p) const
{
    if (!withNormals())
        return false;
    // A fresh cache makes this a one-off lookup. The comparison is on doubles, before any rounding
    // to float.
    DerivedNormal derived;
    const qwk::Point3D n = normalAt(p, list_.indexAt(p), derived);
    return n.x == 0.0 && n.y == 0.0 && n.z == 0.0;
}

bool OgVertexArrays::drawsFacesAsEmitted(bool solid, int corners) const
{
    // Counts the positions in whole faces: 10 positions with 3 corners give 9. The back side
    // starts at the last corner of the first face, hence the test of corners - 1, which is skipped
    // when there is no whole face.
    const int total = count_ / corners * corners;
    return !zeroNormalAt(0) && (solid || total == 0 || !zeroNormalAt(corners - 1));
}

void OgVertexArrays::fill(int first, int count, int corners, bool reversed)
{
    // Empty coordinates mark buffers that have not been sized yet.
    if (coords_.empty())
        sizeBuffers();
    OgVertexTargets to;
    to.coords = coords_.data();
    to.normals = withNormals() ? normals_.data() : nullptr;
    to.colors = colorComponents() ? colors_.data() : nullptr;
    to.texCoords = texCoords_ ? texels_.data() : nullptr;
    fillInto(first, count, corners, reversed, to);
}

// Large fills are cut into slices of whole primitives filled side by side;
// the last vertex is made again afterwards, so that its attributes stay
// readable when the targets may only be written.
void OgVertexArrays::fillInto(int first, int count, int corners, bool reversed, const OgVertexTargets& to)
{
    // Recorded before the early return, so that after an empty fill the last-attribute getters
    // return null instead of values from an older fill.
    filled_ = count;
    if (count <= 0)
        return;
    // Slicing by corners keeps a face within one slice, and each call of fillSpan has its own
    // normal cache, so threads share no mutable state here.
    qwk::runSlices(count, kSliceVertices, corners, [&](int64_t from, int64_t end) {
        fillSpan(first, int(from), int(end), corners, reversed, to);
    });
    DerivedNormal derived;
    vertexAt(first, count - 1, corners, reversed, derived, last_);
}

void OgVertexArrays::vertexAt(int first, int i, int corners, bool reversed, DerivedNormal& derived,
                              Vertex& v) const
{
    // k is the corner within the face and i - k the face's start. With 3 corners, reversed
    // vertices 3, 4, 5 read positions 5, 4, 3, which flips the winding for the back side.
    const int k = i % corners;
    const int p = first + (reversed ? i - k + corners - 1 - k : i);
    const int index = list_.indexAt(p);
    const qwk::Point3D c = vertexTable_.coordAt(index);
    v.coord[0] = float(c.x);
    v.coord[1] = float(c.y);
    v.coord[2] = float(c.z);
    if (withNormals()) {
        // The back side needs the normal facing the other way, to match the flipped winding.
        qwk::Point3D n = normalAt(p, index, derived);
        if (reversed)
            n = qwk::Point3D(-n.x, -n.y, -n.z);
        v.normal[0] = float(n.x);
        v.normal[1] = float(n.y);
        v.normal[2] = float(n.z);
    }
    if (rgbTable_) {
        const qwk::Color3F rgb = rgbTable_->colorAt(rgbPerIndex_ ? p : index);
        v.color[0] = rgb.r;
        v.color[1] = rgb.g;
        v.color[2] = rgb.b;
    } else if (rgbaTable_) {
        const qwk::Color4F rgba = rgbaTable_->colorRgbaAt(rgbaPerIndex_ ? p : index);
        v.color[0] = rgba.r;
        v.color[1] = rgba.g;
        v.color[2] = rgba.b;
        v.color[3] = rgba.a;
    }
    if (texCoords_) {
        // Entries are stored by position, not by vertex index: with a stride of 2, position 5
        // reads entry 10. The product is widened to 64 bits so that it cannot overflow an int.
        const qwk::Point2D t = list_.indexedTexCoordEntry(int64_t(p) * stride_);
        v.texCoord[0] = float(t.x);
        v.texCoord[1] = float(t.y);
    }
}

void OgVertexArrays::fillSpan(int first, int from, int to, int corners, bool reversed,
                              const OgVertexTargets& out) const
{
    const int components = colorComponents();
    DerivedNormal derived;
    Vertex v;
    for (int i = from; i < to; ++i) {
        vertexAt(first, i, corners, reversed, derived, v);
        // Targets are addressed by i, counted from the start of the fill, so position first lands
        // in element 0 whatever its value.
        std::copy(v.coord, v.coord + 3, out.coords + 3 * size_t(i));
        if (withNormals())
            std::copy(v.normal, v.normal + 3, out.normals + 3 * size_t(i));
        if (components)
            std::copy(v.color, v.color + components, out.colors + size_t(components) * size_t(i));
        if (texCoords_)
            std::copy(v.texCoord, v.texCoord + 2, out.texCoords + 2 * size_t(i));
    }
}

void OgVertexArrays::bind() const
{
    // OpenGL keeps these addresses and reads them at draw time, so the buffers must hold the batch
    // until the draw call. No buffer object may be bound to GL_ARRAY_BUFFER here, or the addresses
    // would be taken as offsets.
    glVertexPointer(3, GL_FLOAT, 0, coords_.data());
    if (withNormals())
        glNormalPointer(GL_FLOAT, 0, normals_.data());
    if (rgbTable_ || rgbaTable_)
        glColorPointer(rgbTable_ ? 3 : 4, GL_FLOAT, 0, colors_.data());
    if (texCoords_)
        glTexCoordPointer(2, GL_FLOAT, 0, texels_.data());
}

const float* OgVertexArrays::lastNormal() const
{
    // Points into last_, whose contents the next non-empty fill overwrites.
    return withNormals() && filled_ > 0 ? last_.normal : nullptr;
}

const float* OgVertexArrays::lastColor() const
{
    return colorComponents() && filled_ > 0 ? last_.color : nullptr;
}

const float* OgVertexArrays::lastTexCoord() const
{
    return texCoords_ && filled_ > 0 ? last_.texCoord : nullptr;
}

void OgVertexArrays::setCurrentToLast() const
{
    // OpenGL leaves the current value of an attribute undefined after drawing from its enabled
    // array, so it has to be set explicitly.
    setCurrentAttributes(lastNormal(), lastColor(), colorComponents(), lastTexCoord());
}

void setCurrentAttributes(const float* normal, const float* color, int colorComponents, const float* texCoord)
{
    // The three-component call sets alpha to 1. Any other component count leaves the colour alone.
    if (color && colorComponents == 3)
        glColor3fv(color);
    else if (color && colorComponents == 4)
        glColor4fv(color);
    if (normal)
        glNormal3fv(normal);
    if (texCoord)
        glTexCoord2fv(texCoord);
}

OgClientArraysScope::OgClientArraysScope(const OgVertexArrays& arrays)
    : OgClientArraysScope(arrays.withNormals(), arrays.colorComponents(), arrays.withTexCoords())
{
}

OgClientArraysScope::OgClientArraysScope(bool normals, int colorComponents, bool texCoords)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    if (normals)
        glEnableClientState(GL_NORMAL_ARRAY);
    if (colorComponents > 0)
        glEnableClientState(GL_COLOR_ARRAY);
    if (texCoords)
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

OgClientArraysScope::~OgClientArraysScope()
{
    // All four are switched off whatever the constructor enabled, so a scope nested in another
    // would also end the outer one's arrays.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

} // namespace vrml
