// The X3D 3.1 and 3.2 node-type tables, one per group of components, each in
// type-id order; X3dLaterNodes.cpp joins them into the two per-version tables.
#pragma once

#include "x3dcatalog/NodeTypeRow.h"

#include <span>

namespace vrml {

// X3D 3.1
std::span<const NodeTypeRow> fogAndShaderNodeRows(); // 131 to 140
std::span<const NodeTypeRow> cadGeometryNodeRows();  // 141 to 146
std::span<const NodeTypeRow> texturing3DNodeRows();  // 147 to 156, cube maps included

// X3D 3.2
std::span<const NodeTypeRow> x3d32AdditionNodeRows();  // 157 to 170
std::span<const NodeTypeRow> layeringNodeRows();       // 171 to 178, layout included
std::span<const NodeTypeRow> rigidBodyNodeRows();      // 179 to 193 without 182
std::span<const NodeTypeRow> pickingNodeRows();        // 194 to 198
std::span<const NodeTypeRow> followerNodeRows();       // 199 to 208
std::span<const NodeTypeRow> particleSystemNodeRows(); // 209 to 218

} // namespace vrml
