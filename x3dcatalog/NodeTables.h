// The node-type tables of the catalogue, one per X3D component, each holding
// that component's node types of every edition by type id, and the three
// per-edition lists the catalogue registers, in registration order.
#pragma once

#include "x3dcatalog/NodeTypeRow.h"

#include <span>

namespace vrml {

// One table per component (7 to 40), each defined in the file named after it.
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
std::span<const NodeTypeRow> shadersNodeRows();
std::span<const NodeTypeRow> cadGeometryNodeRows();
std::span<const NodeTypeRow> texturing3DNodeRows();
std::span<const NodeTypeRow> cubeMapTexturingNodeRows();
std::span<const NodeTypeRow> layeringNodeRows();
std::span<const NodeTypeRow> layoutNodeRows();
std::span<const NodeTypeRow> rigidBodyNodeRows();
std::span<const NodeTypeRow> pickingNodeRows();
std::span<const NodeTypeRow> followerNodeRows();
std::span<const NodeTypeRow> particleSystemNodeRows();

// The rows of one edition group, ordered by component, then by type id:
// VRML97 and X3D 3.0 (127 types), X3D 3.1 (ids 131 to 156) and X3D 3.2 (ids
// 157 to 218 without 182).
std::span<const NodeTypeRow> vrml97NodeRows();
std::span<const NodeTypeRow> x3d31NodeRows();
std::span<const NodeTypeRow> x3d32NodeRows();

} // namespace vrml
