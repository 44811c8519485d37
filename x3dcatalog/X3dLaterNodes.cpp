// The X3D 3.1 and 3.2 node-type tables, each the concatenation of its component
// groups in type-id order, which is the order their definitions are registered in.
#include "x3dcatalog/NodeTables.h"
#include "x3dcatalog/X3dLaterNodeGroups.h"

#include <initializer_list>
#include <vector>

namespace vrml {

namespace {

std::vector<NodeTypeRow> joinRows(std::initializer_list<std::span<const NodeTypeRow>> groups)
{
    std::vector<NodeTypeRow> rows;
    for (std::span<const NodeTypeRow> group : groups)
        rows.insert(rows.end(), group.begin(), group.end());
    return rows;
}

} // namespace

std::span<const NodeTypeRow> x3d31NodeRows()
{
    static const std::vector<NodeTypeRow> rows =
        joinRows({fogAndShaderNodeRows(), cadGeometryNodeRows(), texturing3DNodeRows()});
    return rows;
}

std::span<const NodeTypeRow> x3d32NodeRows()
{
    static const std::vector<NodeTypeRow> rows =
        joinRows({x3d32AdditionNodeRows(), layeringNodeRows(), rigidBodyNodeRows(), pickingNodeRows(),
                  followerNodeRows(), particleSystemNodeRows()});
    return rows;
}

} // namespace vrml
