/*
 * Edits a Shape's DEF name and its geometry and appearance fields, and supplies the dialog with
 * panels for the nodes in those fields. Changes go into the edited node through undoable calls and
 * are repeated in the preview node. Picking or deleting a node follows one path: the field
 * changes, the dialog rebuilds its panels, then the title and the preview are refreshed. When
 * panels are added, those of the previous build are reused where they fit. Geometry panels come
 * from a table by node type, while appearance, material and texture panels come from shared
 * functions outside the class.
 */
#include "editui/PnShape.h"

#include "appframe/NdLayout.h"
#include "editor/field_values/FdDlgSelNodeType.h"
#include "editor/scene_dialogs/NodeNameRules.h"
#include "editui/AppearancePanelHost.h"
#include "editui/DlgX3D_Shape.h"
#include "editui/NodeTitle.h"
#include "editui/PnGeometry.h"
#include "editui/PnPolyline2D.h"
#include "runtime/ZField.h"
#include "x3dcatalog/NodeTypes.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

using vrml::G3dBase;
using vrml::NodeType;

namespace {

const std::wstring kGeometry = L"geometry";
const std::wstring kAppearanceField = L"appearance";

// Gives the panel classes one common function signature, so that the table below can hold a plain
// pointer for each. The constructors must therefore take these four parameters.
template <class Panel>
NdPanel* makePanel(DlgX3D_Shape* dialog, qwk::GenElem* element, const vrml::ZNode& preview,
                   const std::wstring& title)
{
    return new Panel(dialog, element, preview, title);
}

struct GeometryPanelRow {
    NodeType type;
    NdPanel* (*make)(DlgX3D_Shape*, qwk::GenElem*, const vrml::ZNode&, const std::wstring&);
};

// The geometry node types the Shape dialog has a panel for.
constexpr GeometryPanelRow kGeometryPanels[] = {
    {NodeType::Arc2D, makePanel<PnArc2D>},
    {NodeType::ArcClose2D, makePanel<PnArcClose2D>},
    {NodeType::Box, makePanel<PnBox>},
    {NodeType::Circle2D, makePanel<PnCircle2D>},
    {NodeType::Cone, makePanel<PnCone>},
    {NodeType::Cylinder, makePanel<PnCylinder>},
    {NodeType::Disk2D, makePanel<PnDisk2D>},
    {NodeType::Polyline2D, makePanel<PnPolyline2D>},
    {NodeType::Polypoint2D, makePanel<PnPolypoint2D>},
    {NodeType::Rectangle2D, makePanel<PnRectangle2D>},
    {NodeType::Sphere, makePanel<PnSphere>},
    {NodeType::TriangleSet2D, makePanel<PnTriangleSet2D>},
};

// Returns a pointer into the constant table, which stays valid, or null for a type without a
// panel.
const GeometryPanelRow* geometryPanelRow(int typeId)
{
    for (const GeometryPanelRow& row : kGeometryPanels)
        if (typeId == row.type)
            return &row;
    return nullptr;
}

// Takes a panel of the previous build back into the dialog.
PanelReuse reuseFrom(DlgNd& dialog, std::vector<APanel*>& oldPanels)
{
    // The lambda holds references to the dialog and the list, so it must not outlive the call it
    // is passed to.
    return [&dialog, &oldPanels](const std::wstring& key, qwk::GenElem* node, const vrml::ZNode& preview,
                                 const std::wstring& title) {
        return dialog.reusePanel(oldPanels, key, node, preview, title);
    };
}

} // namespace

bool hasShapeGeometryPanel(int typeId)
{
    return geometryPanelRow(typeId) != nullptr;
}

PnShape::PnShape(DlgX3D_Shape* dialog, qwk::GenElem* editedShape, const vrml::ZNode& previewShape)
    : NdPanel(dialog, editedShape, previewShape, L"Shape", L"PnShape"), nameGroup_(L"Node Name"),
      defRow_(kDefEdit, L"DEF (node name)"),
      geometry_(kAddGeometry, kDeleteGeometry, L"Geometry", L"Add", L"Delete"),
      appearance_(kAddAppearance, kDeleteAppearance, L"Appearance", L"Add", L"Delete")
{
    ctrls().add(nameGroup_);
    ctrls().addAll(defRow_);
    ctrls().addAll(geometry_);
    ctrls().addAll(appearance_);
}

DlgX3D_Shape* PnShape::shapeDialog() const
{
    return dynamic_cast<DlgX3D_Shape*>(dialog());
}

// The name group is sized around its one row before it is placed; the geometry and appearance rows
// then follow below its bottom edge.
void PnShape::layout()
{
    const NdLayout row(15, 85, 310);
    const NdLayout inner(25, 125, 300);
    int y = 35;
    nameGroup_.setSize(nameGroup_.rect().width(), nameGroup_.groupFrameHeight() + defRow_.maxHeight() + 4);
    const int top = y + nameGroup_.layoutAsGroup(y, row);
    inner.placeTwo(15, defRow_.label(), defRow_.edit());
    for (ACtrl* c : defRow_.ctrls())
        c->moveTo(top, c->rect().left);
    y = nameGroup_.rect().bottom + 5;
    geometry_.setLabelSplit(90);
    y += geometry_.layout(y, row) + 5;
    appearance_.setLabelSplit(90);
    appearance_.layout(y, row);
}

void PnShape::activate()
{
    showGeometryTitle();
    showAppearanceTitle();
    ctrls().showAll(true);
    chooseModeForGeometry();
}

// Reads the geometry through the dialog, so it has to run after the field has changed. A 3D
// geometry gets the Examine mode, anything else Move2D.
void PnShape::chooseModeForGeometry()
{
    if (DlgX3D_Shape* dlg = shapeDialog())
        dlg->setNavMode(dlg->geometryIs3D() ? L"Examine" : L"Move2D");
}

void PnShape::showDefName(qwk::GenElem* element)
{
    defRow_.edit().setText(element ? G3dBase::getDef(element) : std::wstring());
}

// Puts the typed name on the edited copy, checked against the scope of the shape in the scene. An
// unchanged name skips the checks. The rules answer with a text, empty when the name is allowed;
// on a refusal the text is dropped and the copy gets the scene shape's old name back.
void PnShape::applyDefName(qwk::GenElem* sceneShape)
{
    qwk::GenElem* copy = editedNode();
    if (!copy || !sceneShape)
        return;
    const std::wstring name = defRow_.edit().getText();
    const std::wstring old = G3dBase::getDef(sceneShape);
    bool refused = false;
    if (name != old) {
        qwk::GenElem* scope = G3dBase::getScope(sceneShape);
        // The editor's own rename rules: a name another node of the scope
        // holds would give two nodes one name, and a removed name would leave
        // its USEs and ROUTEs naming nothing.
        refused = name.empty() ? !nameRemovalRefusal(scope, sceneShape).empty()
                               : !newNodeNameRefusal(scope, sceneShape, name).empty();
    }
    G3dBase::setDefUndoable(copy, refused ? old : name);
}

// Stores the name without the rename rules, which applyDefName applies. The preview takes the name
// read back from the edited node, so both carry the same one.
void PnShape::onEditKillFocus(int id)
{
    if (id != kDefEdit)
        return;
    const std::wstring name = defRow_.edit().getText();
    if (editedNode())
        G3dBase::setDefUndoable(editedNode(), name);
    previewNode().setDefName(G3dBase::getDef(editedNode()));
}

void PnShape::showGeometryTitle()
{
    geometry_.value().setText(nodeTitle(vrml::ZNode(editedNode()).field(kGeometry).node()));
}

void PnShape::showAppearanceTitle()
{
    appearance_.value().setText(nodeTitle(vrml::ZNode(editedNode()).field(kAppearanceField).node()));
}

// Returns true when the field was changed, which includes emptying it, and false when the choice
// was cancelled or there is no dialog or node. Callers rely on true to mean that shapeDialog() is
// not null.
bool PnShape::pickNodeFor(const std::wstring& fieldName)
{
    DlgX3D_Shape* dlg = shapeDialog();
    if (!dlg || !editedNode())
        return false;
    std::wstring type;
    qwk::GenElem* named = nullptr;
    if (!chooseNodeType(type, named, L"Shape", fieldName, false, dlg->sceneRoot(), true, true))
        return false;
    vrml::G3dField field = vrml::ZNode(editedNode()).field(fieldName).docField();
    // An existing node is taken over as a USE of its DEF name; otherwise the chosen type name
    // makes a new node.
    if (named) {
        field.setUseNodeUndoable(G3dBase::getDef(named));
    } else if (type == L"NULL") {
        // Returns early because clearField has already emptied the preview's field as well.
        clearField(fieldName);
        return true;
    } else {
        field.setNewNodeUndoable(type);
    }
    dlg->showFieldInPreview(fieldName);
    return true;
}

// Empties the field in the edited node and in the preview. It does not touch panels or titles, so
// callers rebuild and refresh those afterwards.
void PnShape::clearField(const std::wstring& fieldName)
{
    vrml::G3dField field = vrml::ZNode(editedNode()).field(fieldName).docField();
    field.setNewNodeOfTypeUndoable(0);
    // A runtime field takes no node of type 0: it is emptied instead.
    previewNode().field(fieldName).clearNodes();
}

void PnShape::addGeometry()
{
    if (!pickNodeFor(kGeometry))
        return;
    DlgX3D_Shape* dlg = shapeDialog();
    // The mode, the panels and the title are derived from the new geometry, so these steps follow
    // the pick. The view is reset because the new shape can differ in size and dimension;
    // addAppearance leaves the view as it is.
    chooseModeForGeometry();
    dlg->rebuildPanels();
    showGeometryTitle();
    dlg->resetView();
    invalidatePreview();
}

void PnShape::addAppearance()
{
    if (!pickNodeFor(kAppearanceField))
        return;
    shapeDialog()->rebuildPanels();
    showAppearanceTitle();
    invalidatePreview();
}

void PnShape::onButtonClicked(int id)
{
    DlgX3D_Shape* dlg = shapeDialog();
    if (!dlg || !editedNode())
        return;
    switch (id) {
    case kAddGeometry:
        addGeometry();
        break;
    case kDeleteGeometry:
        // The same steps as in addGeometry, with the field emptied instead of filled.
        clearField(kGeometry);
        chooseModeForGeometry();
        dlg->rebuildPanels();
        showGeometryTitle();
        dlg->resetView();
        invalidatePreview();
        break;
    case kAddAppearance:
        addAppearance();
        break;
    case kDeleteAppearance:
        clearField(kAppearanceField);
        dlg->rebuildPanels();
        showAppearanceTitle();
        invalidatePreview();
        break;
    default:
        break;
    }
}

// Adds no panel when the geometry field is empty or its type is not in the table; the node itself
// is left alone.
void PnShape::addGeometryPanel(std::vector<APanel*>& oldPanels)
{
    DlgX3D_Shape* dlg = shapeDialog();
    qwk::GenElem* geometry = vrml::ZNode(editedNode()).field(kGeometry).node().docNode();
    if (!dlg || !geometry)
        return;
    const int type = G3dBase::typeId(geometry);
    const GeometryPanelRow* row = geometryPanelRow(type);
    if (!row)
        return;
    const vrml::ZNode preview = vrml::zNodeGeometry(previewNode());
    const std::wstring title = G3dBase::nodeTypeName(geometry);
    // A panel of the previous build is looked up by the key made from the type name, the same key
    // PnPolyline2D hands to its base. A new panel is created only when none is found, and goes
    // straight into the dialog.
    if (dlg->reusePanel(oldPanels, panelKeyForNodeType(title), geometry, preview, title))
        return;
    insertIntoDialog(row->make(dlg, geometry, preview, title));
}

// The leading :: picks the free function. Without it the name would find this member itself, which
// takes other arguments. The same holds for the two methods below.
void PnShape::addAppearancePanels(std::vector<APanel*>& oldPanels)
{
    if (DlgX3D_Shape* dlg = shapeDialog())
        ::addAppearancePanels(*dlg, editedNode(), previewNode(), reuseFrom(*dlg, oldPanels));
}

void PnShape::addMaterialPanel(std::vector<APanel*>& oldPanels, qwk::GenElem* material,
                               const vrml::ZNode& previewMaterial)
{
    if (DlgX3D_Shape* dlg = shapeDialog())
        ::addMaterialPanel(*dlg, material, previewMaterial, reuseFrom(*dlg, oldPanels));
}

void PnShape::addTexturePanel(std::vector<APanel*>& oldPanels, qwk::GenElem* texture,
                              const vrml::ZNode& previewTexture)
{
    if (DlgX3D_Shape* dlg = shapeDialog())
        ::addTexturePanel(*dlg, texture, previewTexture, reuseFrom(*dlg, oldPanels));
}
