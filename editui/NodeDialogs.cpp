/*
 * Decides which dialog edits a given node and runs it through a table of replaceable functions.
 * The choice yields a kind, the node the dialog works on and the node it was asked for; the kind
 * then selects the table row. The query and the run make the same choice and the same test for an
 * empty row, so they agree on whether a dialog is available.
 */
#include "editui/NodeDialogs.h"

#include "editui/DlgX3D_Background.h"
#include "editui/DlgX3D_ColorInterp.h"
#include "editui/DlgX3D_Fog.h"
#include "editui/DlgX3D_Shape.h"
#include "editui/PnShape.h"

#include "x3dcatalog/NodeTypes.h"
#include "x3ddoc/G3dBase.h"

#include <algorithm>
#include <array>
#include <utility>

using vrml::G3dBase;
using vrml::NodeType;

namespace {

// The nodes that have a panel when they sit in a Shape's Appearance.
constexpr std::array kAppearanceFieldTypes{NodeType::ImageTexture, NodeType::Material,
                                           NodeType::PixelTexture};

template <size_t N> bool isOneOf(int typeId, const std::array<NodeType, N>& types)
{
    return std::find(types.begin(), types.end(), typeId) != types.end();
}

// One row per dialog kind, in the order of NodeDialogKind. Each dialog puts
// its runner into its own row.
std::array<NodeDialogRunner, 5>& runnerTable()
{
    // Built on first use and shared by the whole program. It is handed out by reference, so a
    // runner put into a row stays there for later calls. The row for None is an empty function,
    // which tests as false.
    static std::array<NodeDialogRunner, 5> rows{
        NodeDialogRunner{}, // None: never run
        NodeDialogRunner{[](SysApp* services, qwk::GenElem* node, qwk::GenElem*, qwk::GenElem* sceneRoot) {
            return runBackgroundDialog(services, node, sceneRoot);
        }}, // Background
        NodeDialogRunner{[](SysApp* services, qwk::GenElem* node, qwk::GenElem*, qwk::GenElem* sceneRoot) {
            return runColorInterpDialog(services, node, sceneRoot);
        }}, // ColorInterp
        NodeDialogRunner{[](SysApp* services, qwk::GenElem* node, qwk::GenElem*, qwk::GenElem* sceneRoot) {
            return runFogDialog(services, node, sceneRoot);
        }}, // Fog
        NodeDialogRunner{
            [](SysApp* services, qwk::GenElem* node, qwk::GenElem* firstNode, qwk::GenElem* sceneRoot) {
                // The only runner that passes firstNode on, since only the Shape dialog can be
                // opened for a node other than the one it edits.
                return runShapeDialog(services, node, firstNode, sceneRoot);
            }}, // Shape
    };
    return rows;
}

} // namespace

NodeDialogChoice chooseNodeDialog(qwk::GenElem* node)
{
    if (!node)
        return {};
    // These types are edited by a dialog of their own wherever they sit, so they are settled
    // before any owner is looked up.
    switch (vrml::nodeType(G3dBase::typeId(node))) {
    case NodeType::Background:
        return {NodeDialogKind::Background, node, node};
    case NodeType::ColorInterpolator:
        return {NodeDialogKind::ColorInterp, node, node};
    case NodeType::Fog:
        return {NodeDialogKind::Fog, node, node};
    case NodeType::Shape:
        return {NodeDialogKind::Shape, node, node};
    default:
        break;
    }
    qwk::GenElem* owner = G3dBase::getUseOwner(node);
    if (!owner)
        return {};
    const int type = G3dBase::typeId(node);
    // An Appearance or a geometry with a panel directly in a Shape opens the Shape's dialog: the
    // Shape is edited and the node itself goes along as firstNode.
    if (G3dBase::typeId(owner) == NodeType::Shape &&
        (type == NodeType::Appearance || hasShapeGeometryPanel(type)))
        return {NodeDialogKind::Shape, owner, node};
    // Looks one level further up. For a Material in an Appearance in a Shape, the Shape becomes
    // the dialog's node and the Material the first node; the same Material under any other chain
    // of owners gets no dialog.
    qwk::GenElem* shape = G3dBase::getUseOwner(owner);
    if (G3dBase::typeId(shape) == NodeType::Shape && G3dBase::typeId(owner) == NodeType::Appearance &&
        isOneOf(type, kAppearanceFieldTypes))
        return {NodeDialogKind::Shape, shape, node};
    return {};
}

NodeDialogRunner& nodeDialogRunner(NodeDialogKind kind)
{
    // The kind is used directly as an index with no range check, so the rows must keep the order
    // of NodeDialogKind and a new kind needs its row.
    return runnerTable()[static_cast<size_t>(kind)];
}

// Installs the given runner and keeps the former one in a single exchange; the destructor puts it
// back. Overlapping replacements of one kind must therefore end in reverse order.
ScopedNodeDialogRunner::ScopedNodeDialogRunner(NodeDialogKind kind, NodeDialogRunner runner)
    : kind_(kind), saved_(std::exchange(nodeDialogRunner(kind), std::move(runner)))
{
}

ScopedNodeDialogRunner::~ScopedNodeDialogRunner()
{
    nodeDialogRunner(kind_) = std::move(saved_);
}

bool nodeHasDialog(qwk::GenElem* node, qwk::GenElem* /*sceneRoot*/)
{
    const NodeDialogChoice choice = chooseNodeDialog(node);
    // An empty runner counts as no dialog, so clearing a row also makes this answer false.
    return choice.kind != NodeDialogKind::None && static_cast<bool>(nodeDialogRunner(choice.kind));
}

bool runNodeDialog(SysApp* services, qwk::GenElem* node, qwk::GenElem* sceneRoot)
{
    const NodeDialogChoice choice = chooseNodeDialog(node);
    if (choice.kind == NodeDialogKind::None)
        return false;
    const NodeDialogRunner& runner = nodeDialogRunner(choice.kind);
    if (!runner)
        return false;
    // The runner gets the chosen dialog node, which may be an enclosing Shape and not the node
    // passed in. Its false looks the same as having no dialog; nodeHasDialog tells the two apart.
    return runner(services, choice.dialogNode, choice.firstNode, sceneRoot);
}
