/*
 * Keeps the parts of one drawable bundle in step: the vertices, the line, triangle and quad lists,
 * and a texture-generation mode with parameters per texture set. Changes to positions first store
 * whatever is derived from them and would otherwise come out different, then update the vertex
 * table and its cached box. The two copy methods share tables with the source, and showsSurfaceOf
 * later tells whether that sharing still holds. Mode and parameter lists are parallel, so they are
 * cleared and extended together.
 */
#include "geometry/BgGeom.h"

#include "base/Matrix4D.h"
#include "geometry/BgKind.h"

#include <algorithm>

namespace qwk {

namespace {

// Line lists carry no other per-index column than colour, so reset masks their flags with this.
constexpr int kColorFlags = AgTable::RGB | AgTable::RGBA;

} // namespace

// The lists receive the address of a bundle still under construction; BgInd merely stores it and
// reads through it later.
BgGeom::BgGeom() : m_verts(*this), m_lines(*this), m_triangles(*this), m_quads(*this) {}

BgGeom::~BgGeom() = default;

void BgGeom::reset(int vertexFlags, int indexFlags, int setCount)
{
    // Clearing comes first because it also removes the texture-generation entries, which the next
    // step adds anew, one per set. A negative count adds none.
    clear();
    appendTexGenEntries(std::max(setCount, 0));
    m_verts.table().setFormat(vertexFlags, setCount);
    m_lines.setKind(BgKind::LINES);
    m_lines.table().setFormat(indexFlags & kColorFlags, 0);
    m_triangles.setKind(BgKind::TRIANGLES);
    m_triangles.table().setFormat(indexFlags, setCount);
    m_quads.setKind(BgKind::QUADS);
    m_quads.table().setFormat(indexFlags, setCount);
}

void BgGeom::clear()
{
    // Afterwards no texture-generation entries remain, so setTexGenMode ignores every set until
    // entries are appended again. The list kinds stay as they were.
    m_verts.table().setSize(0);
    m_verts.dropDerivedTexCoords();
    m_verts.resetBoundingBox();
    clearIndices();
    clearTexGen();
}

void BgGeom::clearIndices()
{
    m_lines.clear();
    m_triangles.clear();
    m_quads.clear();
}

void BgGeom::markAsPoints()
{
    // Only the kind changes, so indices already in the list are now read as points. A later reset
    // makes it a line list again.
    m_lines.setKind(BgKind::POINTS);
}

int BgGeom::texCoordSetCount() const
{
    // Vertex coordinates take precedence; the per-index tables are asked in order, and the first
    // with the column decides.
    if (m_verts.hasTexCoords())
        return m_verts.texCoordSetCount();
    for (const AgTable* t : {&m_triangles.table(), &m_quads.table()})
        if (t->has(AgTable::TEXCOORD))
            return t->setCount();
    return 0;
}

bool BgGeom::hasRgbaColors() const
{
    for (const AgTable* t : {&m_verts.table(), &m_lines.table(), &m_triangles.table(), &m_quads.table()})
        if (t->has(AgTable::RGBA))
            return true;
    return false;
}

void BgGeom::addColorAlpha(double alpha)
{
    for (AgTable* t : {&m_verts.table(), &m_lines.table(), &m_triangles.table(), &m_quads.table()})
        t->addColorAlpha(alpha);
}

void BgGeom::dropColorAlpha()
{
    for (AgTable* t : {&m_verts.table(), &m_lines.table(), &m_triangles.table(), &m_quads.table()})
        t->dropColorAlpha();
}

void BgGeom::transform(const Matrix4D& m)
{
    // Derived normals and texture coordinates are stored first, from the
    // positions as they stand, so that they turn (or stay) as stored ones do.
    m_triangles.storeFlatNormals();
    // This has to precede the change of positions, or the coordinates would be derived from the
    // moved points.
    m_verts.storeDerivedTexCoords();
    m_verts.table().transform(m);
    m_verts.resetBoundingBox();
    // Per-index tables hold no positions: only their normals turn.
    for (AgTable* t : {&m_triangles.table(), &m_quads.table()})
        if (t->has(AgTable::NORMAL))
            t->transform(m);
}

void BgGeom::translate(const Point3D& d)
{
    // Moving every point by the same amount leaves flat normals as they are, so unlike in
    // transform they can stay derived. The cached box is shifted along instead of being reset.
    m_verts.storeDerivedTexCoords();
    m_verts.table().translate(d);
    m_verts.cachedBox().translate(d);
}

void BgGeom::scale(const Point3D& s)
{
    // Derived normals follow a uniform scaling unchanged in direction; any
    // other leaves normals alone, so derived ones are stored first.
    if (s.x != s.y || s.y != s.z)
        m_triangles.storeFlatNormals();
    m_verts.storeDerivedTexCoords();
    m_verts.table().scale(s);
    m_verts.cachedBox().scale(s.x, s.y, s.z);
}

void BgGeom::scaleUniform(double f)
{
    scale(Point3D(f, f, f));
}

void BgGeom::reverseWinding()
{
    // The kind decides, not the member, since setKind can change it; a list of any other kind is
    // left untouched.
    for (BgInd* list : {&m_triangles, &m_quads}) {
        if (list->kind() == BgKind::TRIANGLES)
            list->reverseTriangles();
        else if (list->kind() == BgKind::QUADS)
            list->reverseQuads();
    }
}

void BgGeom::copyLinesFrom(const BgGeom& other)
{
    // Copying from itself would lose the modes, because copyTexGenFrom clears the entries before
    // reading other's.
    if (this == &other)
        return;
    m_verts.table().shareFrom(other.m_verts.table());
    m_verts.copyDerivedTexCoordsFrom(other.m_verts);
    m_verts.cachedBox() = other.m_verts.cachedBox();
    m_lines.shareFrom(other.m_lines);
    // This comes last because the number of entries follows from the tables just taken over. The
    // triangles and quads of this bundle are not replaced.
    copyTexGenFrom(other);
}

void BgGeom::copySurfaceFrom(const BgGeom& other)
{
    if (this == &other)
        return;
    m_verts.table().shareFrom(other.m_verts.table());
    m_verts.copyDerivedTexCoordsFrom(other.m_verts);
    m_verts.cachedBox() = other.m_verts.cachedBox();
    m_triangles.shareFrom(other.m_triangles);
    m_quads.shareFrom(other.m_quads);
    copyTexGenFrom(other);
}

bool BgGeom::showsSurfaceOf(const BgGeom& other) const
{
    // Index lists are compared by buffer address, not by content, so equal indices in separate
    // buffers do not match. This keeps the test cheap for large meshes.
    if (m_lines.indexCount() != 0 || !m_verts.table().readsSameAs(other.m_verts.table()) ||
        !m_verts.derivesTexCoordsAs(other.m_verts) || !m_triangles.readsSameAs(other.m_triangles) ||
        !m_quads.readsSameAs(other.m_quads))
        return false;
    if (m_texGenParameters.size() != other.m_texGenParameters.size() ||
        !m_texGenModes.equals(other.m_texGenModes))
        return false;
    for (size_t i = 0; i < m_texGenParameters.size(); ++i)
        if (!m_texGenParameters[i]->equals(*other.m_texGenParameters[i]))
            return false;
    return true;
}

void BgGeom::copyTexGenFrom(const BgGeom& other)
{
    clearTexGen();
    // The size follows this bundle's own sets: with three here and two in other, two entries are
    // copied and one with mode 0 is added; with one here, only the first is copied. The parameters
    // get list objects of their own.
    const int n = texCoordSetCount();
    const int m = std::min(n, other.m_texGenModes.count());
    for (int i = 0; i < m; ++i) {
        m_texGenModes.add(other.m_texGenModes.get(i));
        m_texGenParameters.push_back(std::make_unique<DoubleList>(*other.m_texGenParameters[size_t(i)]));
    }
    appendTexGenEntries(n - m);
}

void BgGeom::clearTexGen()
{
    m_texGenModes.clear();
    m_texGenParameters.clear();
}

void BgGeom::appendTexGenEntries(int n)
{
    for (int i = 0; i < n; ++i) {
        // Mode 0 is also what texGenModeCode returns for a string it does not know: no generation.
        m_texGenModes.add(0);
        m_texGenParameters.push_back(std::make_unique<DoubleList>());
    }
}

} // namespace qwk
