/*
 * Shows the edited fog on a small test scene, so that its colour, type and range can be judged by
 * distance. buildDialog first builds the scene with its own Fog node, then gives that node to the
 * panel and lets the panel read the working copy. The preview setters change only the preview's
 * nodes; the edited values reach the copy through the callback in runFogDialog.
 */
#include "editui/DlgX3D_Fog.h"

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "editui/NodeDialogRun.h"
#include "editui/PnFog.h"
#include "runtime/FullPScope.h"
#include "runtime/ZField.h"
#include "runtime/ZScope.h"
#include "view3d/NavModeHandlers.h"
#include "view3d/View3D.h"
#include "view3d/X3dModelBuilder.h"
#include "view3d/window/App3DView.h"
#include "x3dcatalog/NodeTypes.h"

using vrml::NodeType;

namespace {

} // namespace

DlgX3D_Fog::DlgX3D_Fog(SysApp* services, qwk::GenElem* sceneRoot) : DlgNd(2, services, sceneRoot, L"Fog", 0)
{
    makeCopy(kFogType);
    addPanel(new PnFog(this));
}

PnFog* DlgX3D_Fog::fogPanel() const
{
    // Null when no panel carries this title or it is of another class; callers test for that.
    return dynamic_cast<PnFog*>(findPanelByTitle(L"Fog"));
}

void DlgX3D_Fog::buildDialog()
{
    // The handler has to be registered under its name before the view can be switched to it.
    preview().addModeHandler(L"None", new Null3DModeHandler());
    if (App3DView* view = preview().view())
        view->setCurrentNavModes(L"None", L"None");
    // The scene comes before the panel's values, since previewFog_ is an empty node until
    // buildScene has created it.
    buildScene();
    if (PnFog* panel = fogPanel()) {
        panel->setPreviewNode(previewFog_);
        panel->readFromNode(copy());
    }
    // Fog and Background are bindable nodes that take effect only while bound, so both are bound
    // once the scene is complete. The viewer looks level along -z, the direction in which the
    // blocks and labels recede.
    if (vrml::View3D* view = preview().getView3D()) {
        view->setUserNavPosition(qwk::Point3D(0, 5, 0));
        view->setViewDirection(qwk::Point3D(0, 0, -1));
        view->clearActiveLayerReframe();
        view->rebindFirstFog();
        view->rebindFirstBackground();
    }
    preview().invalidate();
}

void DlgX3D_Fog::buildScene()
{
    vrml::FullPScope* world = preview().getScene();
    if (!world)
        return;
    const vrml::ZScope scope(static_cast<vrml::PScope*>(world));
    previewBackground_ = x3d::addBackground(scope, qwk::Color3F(1, 1, 1));
    x3d::addGroundQuad(scope, 300, qwk::Color3F(0.5f, 1.0f, 0.5f));
    // The headlight runs along the ground and leaves it dark; a light from
    // above shows it green, so that the fog's effect on it can be seen.
    scope.createNode(typeIdOf(NodeType::DirectionalLight))
        .field(L"direction")
        .setVec3(qwk::Point3D(0, -1, 0));
    const vrml::ZNode blocks = scope.createNode(typeIdOf(NodeType::Transform));
    const qwk::Color3F blue(0, 0, 1);
    // Two rows of 20 blocks at x -2.5 and 2.5 leave a lane in front of the viewer. They run from z
    // 0 to -190, so the label for 200 stands just behind the last pair.
    for (int i = 0; i < 20; ++i) {
        x3d::addColoredBox(blocks, -2.5f, 0.0f, -10.0f * static_cast<float>(i), blue);
        x3d::addColoredBox(blocks, 2.5f, 0.0f, -10.0f * static_cast<float>(i), blue);
    }
    for (int d : {10, 20, 30, 40, 50, 100, 200})
        addDistanceLabel(scope, d, std::to_wstring(d));
    previewFog_ = scope.createNode(kFogType);
}

void DlgX3D_Fog::addDistanceLabel(const vrml::ZScope& scope, double distance, const std::wstring& text)
{
    const vrml::ZNode place = scope.createNode(typeIdOf(NodeType::Transform));
    // Distances count along -z from the origin, where the viewer stands: 50 puts the label at (4,
    // 0, -50), to the right of the row at x 2.5.
    place.field(L"translation").setVec3(qwk::Point3D(4.0, 0.0, -distance));
    const vrml::ZNode inner = place.addNewChild(L"children", typeIdOf(NodeType::Transform));
    const vrml::ZNode shape = inner.addNewChild(L"children", typeIdOf(NodeType::Shape));
    const vrml::ZNode textNode = shape.setNewChild(L"geometry", typeIdOf(NodeType::Text));
    qwk::StringList strings;
    strings.add(text);
    textNode.field(L"string").setStringList(strings);
    textNode.setNewChild(L"fontStyle", typeIdOf(NodeType::FontStyle)).field(L"size").setDouble(2.0);
    const vrml::ZNode appearance = shape.setNewChild(L"appearance", typeIdOf(NodeType::Appearance));
    appearance.setNewChild(L"material", typeIdOf(NodeType::Material))
        .field(L"diffuseColor")
        .setColor(qwk::Color3F(1, 0, 0));
}

void DlgX3D_Fog::setPreviewColor(const qwk::Color3F& colour)
{
    previewFog_.field(L"color").setColor(colour);
    // Fog does not tint a Background. The sky therefore takes the fog's colour itself, or distant
    // blocks would fade to one colour in front of a sky of another.
    qwk::Color3FList sky;
    sky.add(colour);
    previewBackground_.field(L"skyColor").setColorList(sky);
}

void DlgX3D_Fog::setPreviewFogType(bool linear)
{
    // These are the two fog types X3D defines, spelled as the field expects them.
    previewFog_.field(L"fogType").setString(linear ? L"LINEAR" : L"EXPONENTIAL");
}

bool runFogDialog(SysApp* services, qwk::GenElem* node, qwk::GenElem* sceneRoot)
{
    DlgX3D_Fog dialog(services, sceneRoot);
    // The panel's values go into the copy only here, not while they are being edited.
    return runNodeDialogOnCopy(dialog, node, [&dialog] {
        if (PnFog* panel = dialog.fogPanel())
            panel->writeToNode(dialog.copy());
    });
}
