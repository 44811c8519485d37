/*
 * Turns the row tables of the components into one array indexed by type id, built at the first
 * lookup and constant afterwards. The geometry tests go through the same lookup, so an id without
 * a row counts as no geometry. The array holds pointers to the rows, which must therefore stay in
 * place for as long as lookups are made.
 */
#include "runtime/NodeRuntimeRow.h"

#include "x3dcatalog/G3dTypeIds.h"

#include <array>
#include <stdexcept>
#include <string>

namespace vrml {

namespace {

// One past the largest node-type id.
constexpr int kTypeIdEnd = kLastNodeType + 1;

using RowIndex = std::array<const NodeRuntimeRow*, kTypeIdEnd>;

RowIndex buildIndex()
{
    // The braces set each slot to null, which marks an id without a row and lets the loop below
    // notice a second row for the same id.
    RowIndex index{};
    for (std::span<const NodeRuntimeRow> table : nodeRuntimeRowTables()) {
        for (const NodeRuntimeRow& row : table) {
            const int id = typeIdOf(row.type);
            // The range is tested before index[id] is read, so a bad id cannot reach outside the
            // array. Id 0 is refused as well.
            if (id <= 0 || id >= kTypeIdEnd || index[id])
                throw std::logic_error("node runtime rows: type id " + std::to_string(id) +
                                       " is out of range or has two rows");
            index[id] = &row;
        }
    }
    return index;
}

} // namespace

std::span<const std::span<const NodeRuntimeRow>> nodeRuntimeRowTables()
{
    // Static because the returned span only points at this array, which must outlive the call.
    static const std::span<const NodeRuntimeRow> kTables[] = {
        coreRuntimeRows(),
        timeRuntimeRows(),
        networkingRuntimeRows(),
        groupingRuntimeRows(),
        renderingRuntimeRows(),
        shapeRuntimeRows(),
        geometry3DRuntimeRows(),
        geometry2DRuntimeRows(),
        textRuntimeRows(),
        soundRuntimeRows(),
        lightingRuntimeRows(),
        texturingRuntimeRows(),
        interpolationRuntimeRows(),
        pointingDeviceSensorRuntimeRows(),
        keyDeviceSensorRuntimeRows(),
        environmentalSensorRuntimeRows(),
        navigationRuntimeRows(),
        environmentalEffectsRuntimeRows(),
        geospatialRuntimeRows(),
        hanimRuntimeRows(),
        nurbsRuntimeRows(),
        disRuntimeRows(),
        scriptingRuntimeRows(),
        eventUtilitiesRuntimeRows(),
        cadGeometryRuntimeRows(),
        layeringRuntimeRows(),
        layoutRuntimeRows(),
    };
    return kTables;
}

const NodeRuntimeRow* nodeRuntimeRowOf(int typeId)
{
    // Initialised by the first call. If buildIndex throws, the index stays uninitialised and the
    // next call builds it again, so a bad table fails at each lookup.
    static const RowIndex kIndex = buildIndex();
    return typeId > 0 && typeId < kTypeIdEnd ? kIndex[typeId] : nullptr;
}

bool isGeometryType(int typeId)
{
    const NodeRuntimeRow* row = nodeRuntimeRowOf(typeId);
    return row && row->geometry != GeometryKind::None;
}

bool isSurfaceGeometryType(int typeId)
{
    const NodeRuntimeRow* row = nodeRuntimeRowOf(typeId);
    return row && row->geometry == GeometryKind::Surface;
}

} // namespace vrml
