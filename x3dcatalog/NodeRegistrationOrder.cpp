// The per-edition node-type lists: every component table's rows of one
// edition group, ordered by component and then by type id. Menus, palettes
// and by-position answers follow this order, so it is computed, not kept by
// hand in the tables.
#include "x3dcatalog/NodeTables.h"

#include <algorithm>
#include <vector>

namespace vrml {

namespace {

// Gathers the component tables into three edition lists, each built on first request and then kept
// for the rest of the run. A request calls rowsOf(), which copies the rows whose version falls in
// the wanted group and sorts the copies, leaving the tables untouched. The groups do not overlap,
// so a row appears in exactly one list, and a caller wanting all types up to X3D 3.2 has to read
// all three.
enum class EditionGroup { Vrml97, X3d31, X3d32 };

// Maps a row's version to one group, with no version left out: 20 and 30 give Vrml97, 31 gives
// X3d31, 32 and above give X3d32.
EditionGroup editionGroup(const NodeTypeRow& row)
{
    if (row.version >= 32)
        return EditionGroup::X3d32;
    // Only an exact 31 is X3d31 here. Everything lower, X3D 3.0 rows such as LoadSensor (30)
    // included, shares the Vrml97 group.
    return row.version == 31 ? EditionGroup::X3d31 : EditionGroup::Vrml97;
}

// Filters all tables down to one group and returns the sorted result by value, so the caller
// decides how long it lives. A group without rows gives an empty vector.
std::vector<NodeTypeRow> rowsOf(EditionGroup group)
{
    using RowsFn = std::span<const NodeTypeRow> (*)();
    // A table function missing from this array has its rows in none of the three lists, and
    // nothing reports it. The order of entries here does not set the final order, which the sort
    // below decides; it matters only between rows equal in both component and type id.
    static constexpr RowsFn kComponents[] = {
        coreNodeRows,
        timeNodeRows,
        networkingNodeRows,
        groupingNodeRows,
        renderingNodeRows,
        shapeNodeRows,
        geometry3DNodeRows,
        geometry2DNodeRows,
        textNodeRows,
        soundNodeRows,
        lightingNodeRows,
        texturingNodeRows,
        interpolationNodeRows,
        pointingDeviceSensorNodeRows,
        keyDeviceSensorNodeRows,
        environmentalSensorNodeRows,
        navigationNodeRows,
        environmentalEffectsNodeRows,
        geospatialNodeRows,
        hanimNodeRows,
        nurbsNodeRows,
        disNodeRows,
        scriptingNodeRows,
        eventUtilitiesNodeRows,
        shadersNodeRows,
        cadGeometryNodeRows,
        texturing3DNodeRows,
        cubeMapTexturingNodeRows,
        layeringNodeRows,
        layoutNodeRows,
        rigidBodyNodeRows,
        pickingNodeRows,
        followerNodeRows,
        particleSystemNodeRows,
    };
    std::vector<NodeTypeRow> rows;
    // Calling through functions instead of reading global arrays means each table is built when
    // first asked for, so this works even during static initialization in another source file.
    for (RowsFn table : kComponents)
        for (const NodeTypeRow& row : table())
            if (editionGroup(row) == group)
                rows.push_back(row);
    // Component is compared first, type id only within the same component: StringSensor (component
    // 21, id 109) precedes Billboard (component 23, id 7) despite its larger id. The stable sort
    // keeps rows with equal keys in the order they were collected, so the result is the same on
    // every run.
    std::stable_sort(rows.begin(), rows.end(), [](const NodeTypeRow& a, const NodeTypeRow& b) {
        return a.component != b.component ? a.component < b.component : a.typeId < b.typeId;
    });
    return rows;
}

} // namespace

// Returns the list for versions below 31, which holds X3D 3.0 rows as well as VRML97 ones.
std::span<const NodeTypeRow> vrml97NodeRows()
{
    // The vector must be static, since the returned span points into its storage and would dangle
    // if the vector were local. It must also stay unchanged after this, because growing it would
    // move the rows under spans already handed out. Initialization happens once, even with
    // concurrent first calls.
    static const std::vector<NodeTypeRow> rows = rowsOf(EditionGroup::Vrml97);
    return rows;
}

// Returns only the rows introduced with version 31, not the earlier types that X3D 3.1 also
// includes. Positions count within this list alone.
std::span<const NodeTypeRow> x3d31NodeRows()
{
    static const std::vector<NodeTypeRow> rows = rowsOf(EditionGroup::X3d31);
    return rows;
}

// Returns rows of version 32 and above, such as Layer (171) and OrthoViewpoint (166). The
// viewpoint comes first, since its component 23 is below 35.
std::span<const NodeTypeRow> x3d32NodeRows()
{
    static const std::vector<NodeTypeRow> rows = rowsOf(EditionGroup::X3d32);
    return rows;
}

} // namespace vrml
