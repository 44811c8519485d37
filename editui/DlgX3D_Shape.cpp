/*
 * Edits a Shape together with its geometry and appearance nodes, with a set of panels that follows
 * the nodes present. The working copy holds the edited document nodes, and previewShape_ is a
 * separate runtime node that showFieldInPreview refreshes from the copy one field at a time.
 * rebuildPanels matches the panels to the copy again, keeping those that still fit. buildDialog
 * has to create the preview Shape before the panels are rebuilt, and frames the view last. Button
 * clicks and the fit methods then act on the preview's viewer alone.
 */
#include "editui/DlgX3D_Shape.h"

#include "appframe/NdLayout.h"
#include "base/BoundingBox.h"
#include "base/Colors.h"
#include "base/Points.h"
#include "editui/NodeDialogRun.h"
#include "editui/PnShape.h"
#include "runtime/FullPScope.h"
#include "runtime/RUpdater.h"
#include "runtime/ZField.h"
#include "runtime/ZScope.h"
#include "view3d/Move2DModeWorker.h"
#include "view3d/Mover2DModeWorker.h"
#include "view3d/MwExamineRotator.h"
#include "view3d/MwModeHandler.h"
#include "view3d/NdMoverModeWorker.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DView.h"
#include "x3dcatalog/NodeTypes.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

#include <QTimer>

#include <array>
#include <map>

using vrml::G3dBase;
using vrml::NodeType;

namespace {

// After this the preview has drawn the nodes a panel just wrote.
constexpr int kRefitDelayMs = 100;
// The front view of the standard directions.
constexpr int kFrontView = 4;

const std::wstring kShapeTitle = L"Shape";

// The list serves twice: panelKeys derives the panel keys from it, so Disk2D gives PnDisk2D, and
// geometryIs3D tests against it. A 2D type added here is picked up by both.
const std::array<const wchar_t*, 8> k2DGeometry{L"Polypoint2D", L"Polyline2D", L"TriangleSet2D",
                                                L"Arc2D",       L"ArcClose2D", L"Circle2D",
                                                L"Disk2D",      L"Rectangle2D"};

// The table is built on the first call and kept. Several node types may share one panel key, as
// the three line and point sets do.
const std::map<std::wstring, std::wstring>& panelKeys()
{
    static const std::map<std::wstring, std::wstring> keys = [] {
        std::map<std::wstring, std::wstring> m;
        auto put = [&m](std::initializer_list<const wchar_t*> names, const wchar_t* key) {
            for (const wchar_t* name : names)
                m[name] = key;
        };
        put({L"Shape"}, L"PnShape");
        put({L"IndexedLineSet", L"LineSet", L"PointSet"}, L"PnCoordColor");
        put({L"IndexedTriangleFanSet", L"IndexedTriangleSet", L"IndexedTriangleStripSet", L"TriangleFanSet",
             L"TriangleSet", L"TriangleStripSet"},
            L"PnGenCoordTc");
        put({L"Box"}, L"PnBox");
        put({L"Cone"}, L"PnCone");
        put({L"Cylinder"}, L"PnCylinder");
        put({L"ElevationGrid"}, L"PnElevGrid");
        put({L"Extrusion"}, L"PnExtru");
        put({L"IndexedFaceSet"}, L"PnIfs");
        put({L"Sphere"}, L"PnSphere");
        for (const wchar_t* name : k2DGeometry)
            m[name] = std::wstring(L"Pn") + name;
        put({L"Text"}, L"PnText");
        put({L"Coordinate"}, L"PnCoordinate");
        put({L"CoordinateDouble"}, L"PnCoordinateDouble");
        put({L"Color"}, L"PnColor");
        put({L"ColorRGBA"}, L"PnColorRGBA");
        put({L"Normal"}, L"PnNormal");
        put({L"TextureCoordinate"}, L"PnTextureCoordinate");
        put({L"TextureCoordinateGenerator"}, L"PnTextureCoordinateGenerator");
        put({L"FontStyle"}, L"PnFontStyle");
        put({L"Appearance"}, L"PnAppearance");
        put({L"Material"}, L"PnMaterial");
        put({L"ImageTexture"}, L"PnImageTexture");
        put({L"PixelTexture"}, L"PnPixelTexture");
        // These types are known but map to an empty key, on which getInitialPanel opens the first
        // panel without a search. A type missing from the table gets PnShape instead.
        put({L"GeoElevationGrid", L"NurbsCurve", L"NurbsPatchSurface", L"NurbsSweptSurface",
             L"NurbsSwungSurface", L"NurbsTrimmedSurface", L"GeoCoordinate", L"MultiTextureCoordinate",
             L"FillProperties", L"LineProperties", L"MovieTexture", L"MultiTexture", L"TextureTransform"},
            L"");
        return m;
    }();
    return keys;
}

// A marker sphere of radius 0.1 in the colour, under the parent's children
// or as a root node of the scope.
vrml::ZNode addMarker(const vrml::ZNode& shape, const qwk::Color3F& colour)
{
    const vrml::ZNode sphere = shape.setNewChild(L"geometry", typeIdOf(NodeType::Sphere));
    sphere.field(L"radius").setDouble(static_cast<double>(0.1f));
    shape.setNewChild(L"appearance", typeIdOf(NodeType::Appearance))
        .setNewChild(L"material", typeIdOf(NodeType::Material))
        .field(L"diffuseColor")
        .setColor(colour);
    return sphere;
}

} // namespace

std::wstring panelKeyForNodeType(const std::wstring& typeName)
{
    const auto& keys = panelKeys();
    const auto found = keys.find(typeName);
    return found == keys.end() ? std::wstring(L"PnShape") : found->second;
}

DlgX3D_Shape::DlgX3D_Shape(SysApp* services, qwk::GenElem* sceneRoot)
    : DlgNd(2, services, sceneRoot, kShapeTitle, 1),
      positionRow_(kResetButton, kWireButton, L"Position:", L"Reset", L"Wire")
{
    ctrls().addAll(positionRow_);
    // The copy has to exist before the panel is made, as the panel is given it. previewShape_ is
    // still empty at this point; buildDialog creates it later and passes it on with
    // setPreviewNode.
    makeCopy(kShapeType);
    addPanel(new PnShape(this, copy(), previewShape_));
}

DlgX3D_Shape::~DlgX3D_Shape()
{
    // The point-list panels go after this; none of them may still be heard.
    if (pointMover_)
        pointMover_->clearListener();
}

PnShape* DlgX3D_Shape::findShapePanel() const
{
    return dynamic_cast<PnShape*>(findPanelByTitle(kShapeTitle));
}

void DlgX3D_Shape::layoutExtra()
{
    placePreview();
    positionRow_.label().setText(L"Position: (0, 0, 10)");
    for (ACtrl* button :
         {static_cast<ACtrl*>(&positionRow_.first()), static_cast<ACtrl*>(&positionRow_.second())})
        button->setSize(50, 15);
    const NdLayout row(320, 320, 670);
    row.placeThree(21, positionRow_.label(), positionRow_.first(), positionRow_.second());
    // The row has already been spread out across; this keeps each control's left edge and puts the
    // three at one common height.
    for (ACtrl* c : positionRow_.ctrls())
        c->moveTo(395, c->rect().left);
}

int DlgX3D_Shape::getInitialPanel()
{
    if (!findShapePanel())
        return 0;
    // A dialog opened on a Sphere node looks for the key PnSphere and starts on that panel. An
    // empty key means index 0.
    const std::wstring key = panelKeyForNodeType(firstPanelType_);
    return key.empty() ? 0 : findPanelIndexByKey(key);
}

void DlgX3D_Shape::buildDialog()
{
    if (PnShape* shapePanel = findShapePanel())
        shapePanel->showDefName(copy());

    vrml::View3D* view3d = preview().getView3D();
    App3DView* appView = preview().view();
    SysView* sysView = appView ? appView->sysView() : nullptr;

    auto* examine = new MwModeHandler(L"Examine", true, false, false, false, false);
    examine->addWorker(new MwExamineRotator(false, false));
    auto* mover3D = new MwModeHandler(L"Mover3D", true, true, true, false, false);
    translationMover_ = new NdMoverModeWorker;
    mover3D->addWorker(translationMover_);
    auto* mover2D = new MwModeHandler(L"Mover2D", true, true, true, false, false);
    pointMover_ = new Mover2DModeWorker;
    moverPan_ = new Move2DModeWorker;
    mover2D->addWorker(pointMover_);
    mover2D->addWorker(moverPan_);
    auto* move2D = new MwModeHandler(L"Move2D", true, true, true, false, false);
    pan_ = new Move2DModeWorker;
    move2D->addWorker(pan_);
    // The workers get the view before their handlers are registered and the first mode is switched
    // on. sysView is null when the preview has no application view.
    for (MwModeHandler* handler : {examine, mover3D, mover2D, move2D})
        for (ModeWorker* worker : handler->workers())
            worker->attach(view3d, sysView);
    preview().addModeHandler(L"Examine", examine);
    preview().addModeHandler(L"Mover3D", mover3D);
    preview().addModeHandler(L"Mover2D", mover2D);
    preview().addModeHandler(L"Move2D", move2D);
    setNavMode(L"Examine");

    positionListener_.attach(&positionRow_, view3d);

    if (vrml::FullPScope* scene = preview().getScene()) {
        const vrml::ZScope scope(static_cast<vrml::PScope*>(scene));
        previewShape_ = scope.createNode(kShapeType);
        // The whole Shape is copied first. Geometry and appearance are then shown again one by
        // one, because either may be a USE whose named node lies outside the copy's document.
        previewShape_.copyFromElement(copy());
        showFieldInPreview(L"geometry");
        showFieldInPreview(L"appearance");
    }
    // The panel needs the new preview node before rebuildPanels runs, since that keeps this panel
    // and adds the geometry and appearance panels through it.
    if (PnShape* shapePanel = findShapePanel())
        shapePanel->setPreviewNode(previewShape_);

    rebuildPanels();
    if (vrml::zNodeGeometry(previewShape_).typeId() == NodeType::Text)
        addTextMarkers();
    // Comes after the text markers, which belong to the same scene, and after setNavMode, which
    // would return the viewer to the bound viewpoint and lose the framing.
    resetView();
    preview().invalidate();
}

void DlgX3D_Shape::addTextMarkers()
{
    vrml::FullPScope* scene = preview().getScene();
    if (!scene)
        return;
    const vrml::ZScope scope(static_cast<vrml::PScope*>(scene));
    // Red marks the origin, and the blue spheres mark whole units, three to each side and one up
    // and down, so that the size and alignment of the text can be read off.
    textMarker_ = addMarker(scope.createNode(kShapeType), qwk::Color3F(1, 0, 0));
    const std::array<qwk::Point3D, 8> places{
        qwk::Point3D(1, 0, 0), qwk::Point3D(-1, 0, 0), qwk::Point3D(2, 0, 0), qwk::Point3D(-2, 0, 0),
        qwk::Point3D(3, 0, 0), qwk::Point3D(-3, 0, 0), qwk::Point3D(0, 1, 0), qwk::Point3D(0, -1, 0)};
    for (const qwk::Point3D& place : places) {
        const vrml::ZNode transform = scope.createNode(typeIdOf(NodeType::Transform));
        transform.field(L"translation").setVec3(place);
        addMarker(transform.addNewChild(L"children", kShapeType), qwk::Color3F(0, 0, 1));
    }
}

qwk::GenElem* DlgX3D_Shape::findSceneNamedNode(const std::wstring& name) const
{
    if (name.empty())
        return nullptr;
    // The copy's own document is searched first, so a name defined inside the copy wins over the
    // same name in the scene.
    if (qwk::GenElem* own = G3dBase::findNodeByDef(G3dBase::getScope(copy()), name))
        return own;
    qwk::GenElem* parent = sceneParent();
    // The search runs in the scope the Shape sits in: the parent itself if it is a scope, else the
    // scope round the parent, and the scene root if neither is found.
    qwk::GenElem* scope = G3dBase::isScope(parent) ? parent : G3dBase::getScope(parent);
    if (!scope)
        scope = sceneRoot();
    qwk::GenElem* found = scope ? G3dBase::findNodeByDef(scope, name) : nullptr;
    // A USE is refused, since the caller needs the node that holds the fields, not another
    // reference to it.
    return found && !G3dBase::isUse(found) ? found : nullptr;
}

void DlgX3D_Shape::showFieldInPreview(const std::wstring& fieldName)
{
    if (previewShape_.isEmpty())
        return;
    const vrml::ZField edited = vrml::ZNode(copy()).field(fieldName);
    qwk::GenElem* element = edited.node().docNode();
    if (element && G3dBase::isUse(element)) {
        // The copy lies in its own document: a USE of a scene node is shown
        // with a node built from that named node.
        qwk::GenElem* named = findSceneNamedNode(G3dBase::def(element));
        // For a geometry that is a USE of a Sphere named Ball, the preview gets a new Sphere
        // filled from Ball. If no such node is found, or the child can't be made, the field is
        // emptied, so that no earlier geometry stays on show.
        const vrml::ZNode shown =
            named ? previewShape_.setNewChild(fieldName, G3dBase::typeId(named)) : vrml::ZNode();
        if (shown.isEmpty())
            previewShape_.setNewChild(fieldName, 0);
        else
            shown.copyFromElement(named);
    } else {
        // An ordinary node is taken over from the document together with what lies below it.
        previewShape_.field(fieldName).assignFromDocument(edited.docField(), previewShape_.scope());
    }
    // Runs on both paths, as the nodes of the field have just been replaced.
    applyPreviewBaseUrl();
}

void DlgX3D_Shape::rebuildPanels()
{
    APanel* active = getActivePanel();
    std::vector<APanel*> old = takePanels();
    // The Shape panel goes in first: it adds the others after itself and so keeps index 0. A panel
    // that finds a use again is taken out of old.
    if (!reusePanel(old, L"PnShape", copy(), previewShape_, kShapeTitle))
        insertPanel(new PnShape(this, copy(), previewShape_));
    if (PnShape* shapePanel = findShapePanel()) {
        shapePanel->addGeometryPanel(old);
        shapePanel->addAppearancePanels(old);
    }
    // What is still set in old no longer fits the copy and is destroyed. The active pointer is
    // cleared with it, so that it is not compared below as a dangling one.
    for (APanel*& panel : old)
        if (panel) {
            if (panel == active)
                active = nullptr;
            panel->destroy();
            panel = nullptr;
        }
    int index = 0;
    // The active panel is found by pointer, not by its former index: one that moved from 3 to 2
    // because an earlier panel went stays open. If it was destroyed, the first panel opens.
    for (size_t i = 0; i < panels().size(); ++i)
        if (panels()[i] == active)
            index = static_cast<int>(i);
    setActiveIndex(index);
    buildTabs();
}

void DlgX3D_Shape::resetView()
{
    vrml::View3D* view3d = preview().getView3D();
    if (!view3d)
        return;
    qwk::DBoundingBox box;
    // The box starts out empty, so that it holds nothing but the bounds of the active layer.
    box.reset();
    view3d->getActiveLayerBounds(box);
    view3d->viewFromDirection(kFrontView, box);
}

namespace {

// The bounds a frame would draw: the records follow the nodes now, not at
// the next tick, so that a size just written is framed.
// True when there are bounds to frame: before the first frame the records
// are empty, and framing nothing would put the viewer next to the origin.
bool bringRecordsUpToDate(vrml::View3D* view3d)
{
    if (!view3d)
        return false;
    view3d->requestUpdate();
    if (vrml::RUpdater* updater = view3d->getRUpdater())
        updater->rebuildLayers();
    qwk::DBoundingBox box;
    box.reset();
    view3d->getActiveLayerBounds(box);
    return !box.empty;
}

} // namespace

// Frames the scene at once and again after the delay. The result tells only of the first attempt,
// and is false if there was nothing to frame yet.
bool DlgX3D_Shape::fitPreviewToScene()
{
    const bool framed = bringRecordsUpToDate(preview().getView3D()) && preview().fitViewToScene();
    // The layer's bounds follow a changed size only once it is drawn: the
    // check is made again after the next frames.
    QTimer::singleShot(kRefitDelayMs, this, [this] {
        if (bringRecordsUpToDate(preview().getView3D()) && preview().fitViewToScene())
            preview().invalidate();
    });
    return framed;
}

// Unlike fitPreviewToScene, this acts once, with no second attempt later.
void DlgX3D_Shape::refitPreviewToScene()
{
    if (bringRecordsUpToDate(preview().getView3D()))
        preview().refitViewToScene();
}

void DlgX3D_Shape::setNavMode(const std::wstring& name)
{
    if (App3DView* view = preview().view())
        view->setCurrentNavModes(name, name);
    // Each change of mode puts the viewer back at the bound viewpoint, so whoever wants a framed
    // view has to frame it afterwards.
    if (vrml::View3D* view3d = preview().getView3D())
        view3d->resetToBoundViewpoint();
}

// Asks the preview's geometry, not the copy's. Whatever is not in the 2D list counts as 3D, Text
// included.
bool DlgX3D_Shape::geometryIs3D() const
{
    const std::wstring type = vrml::zNodeGeometry(previewShape_).typeName();
    for (const wchar_t* name : k2DGeometry)
        if (type == name)
            return false;
    return true;
}

void DlgX3D_Shape::onButtonClicked(int id)
{
    if (id == kResetButton) {
        resetView();
        preview().invalidate();
    } else if (id == kWireButton) {
        if (vrml::View3D* view3d = preview().getView3D()) {
            const bool wire = !view3d->isWireframe();
            view3d->setWireframe(wire);
            // The caption names what the next click will bring, not the present state: while the
            // wireframe shows, it reads Solid.
            positionRow_.second().setWindowCaption(wire ? L"Solid" : L"Wire");
        }
        preview().invalidate();
    }
    DlgNd::onButtonClicked(id);
}

bool runShapeDialog(SysApp* services, qwk::GenElem* shape, qwk::GenElem* firstNode, qwk::GenElem* sceneRoot)
{
    DlgX3D_Shape dialog(services, sceneRoot);
    // Set before the dialog runs, because getInitialPanel turns this type into the panel to open.
    if (firstNode)
        dialog.setFirstPanelType(G3dBase::nodeTypeName(firstNode));
    // Without a Shape there is no node to write to; the dialog runs on its own copy and reports
    // only whether OK was pressed.
    if (!shape)
        return dialog.doModal() == ADialogBase::kResultOk;
    // The callback acts on the scene's Shape itself, not on the copy, and only to give it the name
    // from the Shape panel.
    return runNodeDialogOnCopy(dialog, shape, [&dialog, shape] {
        if (PnShape* shapePanel = dialog.findShapePanel())
            shapePanel->applyDefName(shape);
    });
}
