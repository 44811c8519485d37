// One node type's runtime facts in one constant row: the runtime data and the
// render nodes a new node of the type gets, how its render node is brought up
// to date and how its render children are linked. Each component keeps its
// rows next to its runtime data classes; the world finds a type's row here.
#pragma once

#include "x3dcatalog/NodeTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qwk {
class GenValue;
}

namespace vrml {

class FieldEvent;
class NodePrivData;
class PNode;
class RUpdater;
class RenderMan;
class RenderNode;
class RnLOD;

// How the render updater links a grouping render node's children.
enum class RenderChildLinks : std::uint8_t {
    // The node's render children, collected after its own update.
    Collected,
    // Its own update links and updates them; it runs also when only a
    // descendant changed.
    ByOwnUpdate,
    // Its own update, when it ran, has linked and updated them.
    ByUpdateWhenRun,
    // It shows none.
    None,
};

// Whether a type is geometry, and whether it draws faces or lines and points.
enum class GeometryKind : std::uint8_t {
    None,
    Lines,
    Surface,
};

struct NodeRuntimeRow {
    NodeType type;
    // The runtime data of a new node; null: the type has none.
    NodePrivData* (*makeData)(PNode* owner) = nullptr;
    // The render node of a type that is no geometry; null: it draws nothing.
    RenderNode* (*makeRender)(PNode* owner, RenderMan* manager) = nullptr;
    // A geometry type's own render node; null: the generic mesh.
    RenderNode* (*makeGeometryRender)(PNode* owner, RenderMan* manager) = nullptr;
    // Copies the node's values into its render node; false when the node has
    // no update of its type (its render node is then up to date).
    bool (*updateRender)(PNode* owner, RenderNode* node, RUpdater& updater) = nullptr;
    RenderChildLinks children = RenderChildLinks::Collected;
    // A node whose render children are the levels its render pass chose:
    // collects them; false without the node's runtime data.
    bool (*collectLevels)(PNode* owner, RnLOD& node, std::vector<RenderNode*>& levels) = nullptr;
    // Takes an input event addressed to a node of the type, given the data
    // of the node that does the work; null: the caller assigns the value.
    bool (*handleInput)(NodePrivData* data, double time, const std::wstring& name, const qwk::GenValue& value,
                        FieldEvent* event) = nullptr;
    // Asks memory for one level of what an input to the data reads.
    void (*prefetchInput)(const NodePrivData* data, int level) = nullptr;
    // Its inputs go to no handler, not even the default one.
    bool dropsInputs = false;
    GeometryKind geometry = GeometryKind::None;
};

// The rows of each component, each defined in noderuntime/ next to the
// component's runtime data.
std::span<const NodeRuntimeRow> coreRuntimeRows();
std::span<const NodeRuntimeRow> timeRuntimeRows();
std::span<const NodeRuntimeRow> networkingRuntimeRows();
std::span<const NodeRuntimeRow> groupingRuntimeRows();
std::span<const NodeRuntimeRow> renderingRuntimeRows();
std::span<const NodeRuntimeRow> shapeRuntimeRows();
std::span<const NodeRuntimeRow> geometry3DRuntimeRows();
std::span<const NodeRuntimeRow> geometry2DRuntimeRows();
std::span<const NodeRuntimeRow> textRuntimeRows();
std::span<const NodeRuntimeRow> soundRuntimeRows();
std::span<const NodeRuntimeRow> lightingRuntimeRows();
std::span<const NodeRuntimeRow> texturingRuntimeRows();
std::span<const NodeRuntimeRow> interpolationRuntimeRows();
std::span<const NodeRuntimeRow> pointingDeviceSensorRuntimeRows();
std::span<const NodeRuntimeRow> keyDeviceSensorRuntimeRows();
std::span<const NodeRuntimeRow> environmentalSensorRuntimeRows();
std::span<const NodeRuntimeRow> navigationRuntimeRows();
std::span<const NodeRuntimeRow> environmentalEffectsRuntimeRows();
std::span<const NodeRuntimeRow> geospatialRuntimeRows();
std::span<const NodeRuntimeRow> hanimRuntimeRows();
std::span<const NodeRuntimeRow> nurbsRuntimeRows();
std::span<const NodeRuntimeRow> disRuntimeRows();
std::span<const NodeRuntimeRow> scriptingRuntimeRows();
std::span<const NodeRuntimeRow> eventUtilitiesRuntimeRows();
std::span<const NodeRuntimeRow> cadGeometryRuntimeRows();
std::span<const NodeRuntimeRow> layeringRuntimeRows();
std::span<const NodeRuntimeRow> layoutRuntimeRows();

// Whether the type id is a geometry node type, and whether it draws faces.
bool isGeometryType(int typeId);
bool isSurfaceGeometryType(int typeId);

// The behaviour-less runtime data of the ids that are no node type.
NodePrivData* makeSimplePrivData(PNode* owner);

// Every component's rows, in the order above.
std::span<const std::span<const NodeRuntimeRow>> nodeRuntimeRowTables();

// The row of a type id; null for an id without one.
const NodeRuntimeRow* nodeRuntimeRowOf(int typeId);

} // namespace vrml
