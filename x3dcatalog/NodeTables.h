// The node-type tables of the catalogue, one per X3D component of VRML97 and
// X3D 3.0 (in registration order within each), and the X3D 3.1 and 3.2
// additions in type-id order. Each file named after its component defines one.
#pragma once

#include "x3dcatalog/NodeTypeRow.h"

#include <span>

namespace vrml {

// VRML97 and X3D 3.0, components 7 to 30.
std::span<const NodeTypeRow> coreNodeRows();
std::span<const NodeTypeRow> timeNodeRows();
std::span<const NodeTypeRow> networkingNodeRows();
std::span<const NodeTypeRow> groupingNodeRows();
std::span<const NodeTypeRow> renderingNodeRows();
std::span<const NodeTypeRow> shapeNodeRows();
std::span<const NodeTypeRow> geometry3DNodeRows();
std::span<const NodeTypeRow> geometry2DNodeRows();
std::span<const NodeTypeRow> textNodeRows();
std::span<const NodeTypeRow> soundNodeRows();
std::span<const NodeTypeRow> lightingNodeRows();
std::span<const NodeTypeRow> texturingNodeRows();
std::span<const NodeTypeRow> interpolationNodeRows();
std::span<const NodeTypeRow> pointingDeviceSensorNodeRows();
std::span<const NodeTypeRow> keyDeviceSensorNodeRows();
std::span<const NodeTypeRow> environmentalSensorNodeRows();
std::span<const NodeTypeRow> navigationNodeRows();
std::span<const NodeTypeRow> environmentalEffectsNodeRows();
std::span<const NodeTypeRow> geospatialNodeRows();
std::span<const NodeTypeRow> hanimNodeRows();
std::span<const NodeTypeRow> nurbsNodeRows();
std::span<const NodeTypeRow> disNodeRows();
std::span<const NodeTypeRow> scriptingNodeRows();
std::span<const NodeTypeRow> eventUtilitiesNodeRows();

// X3D 3.1 (ids 131 to 156) and X3D 3.2 (ids 157 to 218 without 182), in id order.
std::span<const NodeTypeRow> x3d31NodeRows();
std::span<const NodeTypeRow> x3d32NodeRows();

} // namespace vrml
