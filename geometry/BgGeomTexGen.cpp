// Texture sets of a bundle: the generation mode of each set and the
// operations that add, remove and resize sets across all of its tables.
#include "geometry/BgGeom.h"

#include <array>

namespace qwk {

namespace {

// The mode strings of the texture-coordinate generator, code = position + 1.
constexpr std::array<const wchar_t*, 11> kTexGenModes = {
    L"SPHERE",
    L"CAMERASPACENORMAL",
    L"CAMERASPACEPOSITION",
    L"CAMERASPACEREFLECTIONVECTOR",
    L"SPHERE-LOCAL",
    L"COORD",
    L"COORD-EYE",
    L"NOISE",
    L"NOISE-EYE",
    L"SPHERE-REFLECT",
    L"SPHERE-REFLECT-LOCAL",
};

} // namespace

int BgGeom::texGenModeCode(const std::wstring& mode)
{
    for (size_t i = 0; i < kTexGenModes.size(); ++i)
        if (mode == kTexGenModes[i])
            return int(i) + 1;
    return 0;
}

void BgGeom::setTexGenMode(int set, const std::wstring& mode, const DoubleList& parameters)
{
    if (set < 0 || set >= m_texGenModes.count())
        return;
    m_texGenModes.set(set, texGenModeCode(mode));
    m_texGenParameters[size_t(set)]->assign(parameters);
}

void BgGeom::removeTexCoords()
{
    m_verts.removeTexCoords();
    for (BgInd* list : {&m_lines, &m_triangles, &m_quads})
        list->table().removeTexCoordSets(list->table().setCount());
    clearTexGen();
}

void BgGeom::setTexCoordSetCount(int n)
{
    n = n < 0 ? 0 : n;
    if (n != m_verts.texCoordSetCount())
        m_verts.storeDerivedTexCoords();
    for (AgTable* t : {&m_verts.table(), &m_triangles.table(), &m_quads.table()})
        if (t->has(AgTable::TEXCOORD))
            t->setTexCoordSetCount(n);
    const int c = m_texGenModes.count();
    if (n > c) {
        appendTexGenEntries(n - c);
    } else if (n < c) {
        m_texGenParameters.resize(size_t(n));
        m_texGenModes.setSize(n * IntegerList::kItemSize);
    }
}

} // namespace qwk
