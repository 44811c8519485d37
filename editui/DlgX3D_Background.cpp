/*
 * Runs the Background node's dialog: three panels edit the working copy, while a preview shows the
 * resulting background with a vertical colour scale laid over it. Edits flow one way, from the
 * copy to the preview node through the copy functions, and from the copy to the scales through the
 * refresh functions. buildDialog creates the workers, the preview node and the scales in that
 * order, then hands the scales' markers to the workers. Many other methods test previewBackground_
 * and do nothing until it exists. The strip factors stored by buildScales tie the drawn scales to
 * the pixel conversions used for presses.
 */
#include "editui/DlgX3D_Background.h"

#include "appframe/NdLayout.h"
#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/Points.h"
#include "docmodel/GenValue.h"
#include "editui/BkgndSkyModeWorker.h"
#include "editui/NodeDialogRun.h"
#include "editui/PnBackgroundGnd.h"
#include "editui/PnBackgroundT.h"
#include "runtime/FullPScope.h"
#include "runtime/ZField.h"
#include "runtime/ZScope.h"
#include "view3d/MwExamineRotator.h"
#include "view3d/MwModeHandler.h"
#include "view3d/View3D.h"
#include "view3d/X3dModelBuilder.h"
#include "view3d/window/App3DView.h"
#include "x3dcatalog/NodeTypes.h"

#include <algorithm>
#include <numbers>

using vrml::NodeType;

namespace {

constexpr double kPi = std::numbers::pi;

const qwk::Color3F kFrameColour(1.0f, 0.5f, 0.5f);

// Colour i's angle: 0 for colour 0, entry i - 1 of the angle list for the
// others, and pi where the list is too short (files may hold lists of
// unequal length, which are shown without being read past their ends).
double angleOfColour(const qwk::DoubleList* angles, int i)
{
    if (i <= 0)
        return 0.0;
    // With one angle 1.2 and three colours, the colours get 0, 1.2 and pi.
    return angles && i - 1 < angles->count() ? angles->get(i - 1) : kPi;
}

const qwk::DoubleList* doubleListOf(const vrml::ZNode& node, const wchar_t* name)
{
    const qwk::GenValue* value = node.field(name).value();
    return value ? value->getDoubleList() : nullptr;
}

const qwk::Color3FList* colourListOf(const vrml::ZNode& node, const wchar_t* name)
{
    const qwk::GenValue* value = node.field(name).value();
    return value ? value->getColor3FList() : nullptr;
}

// One key per colour drawn; the sky adds its last colour once more at pi.
void scaleKeysOf(const vrml::ZNode& node, const wchar_t* colourField, const wchar_t* angleField, bool sky,
                 qwk::DoubleList& keys, qwk::Color3FList& colours)
{
    const qwk::Color3FList* nodeColours = colourListOf(node, colourField);
    const qwk::DoubleList* nodeAngles = doubleListOf(node, angleField);
    // A node without a colour list yields no keys at all, and the closing sky key is left out as
    // well.
    const int n = nodeColours ? nodeColours->count() : 0;
    for (int i = 0; i < n; ++i) {
        keys.add(angleOfColour(nodeAngles, i));
        colours.add(nodeColours->get(i));
    }
    // Two sky colours with the angle 1.5 give the keys 0, 1.5 and pi, the last repeating the
    // second colour. The scale then has one tick more than the node has colours, so a tick index
    // is not always a colour index.
    if (sky && n > 0) {
        keys.add(kPi);
        colours.add(nodeColours->get(n - 1));
    }
}

} // namespace

double DlgX3D_Background::skyHeightOfAngle(double a)
{
    // Angle 0 lies at the top, height 3, and pi at the bottom, height -3; pi/2 gives 0.
    // skyAngleOfHeight must stay the exact inverse, or a dragged marker would report another angle
    // than the one it is drawn at.
    return 3.0 - a * (1 / kPi) * 6.0;
}

double DlgX3D_Background::skyAngleOfHeight(double y)
{
    return (3.0 - y) * kPi / 6.0;
}

double DlgX3D_Background::groundHeightOfAngle(double a)
{
    // Runs the other way from the sky: angle 0 is at -3 and pi at 3, so pi/4 gives -1.5.
    // groundAngleOfHeight is the inverse.
    return a * (1 / kPi) * 6.0 - 3.0;
}

double DlgX3D_Background::groundAngleOfHeight(double y)
{
    return (y + 3.0) * kPi / 6.0;
}

DlgX3D_Background::DlgX3D_Background(SysApp* services, qwk::GenElem* sceneRoot)
    : DlgNd(2, services, sceneRoot, L"Background", 1),
      navRow_(kResetButton, kStraightenButton, kSpinButton, L"Direction:", L"Reset", L"Straighten", L"Spin")
{
    ctrls().addAll(navRow_);
    makeCopy(kBackgroundType);
    addPanel(new PnBackgroundSky(this));
    addPanel(new PnBackgroundGnd(this));
    addPanel(new PnBackgroundT(this));
}

PnBackgroundSky* DlgX3D_Background::skyPanel() const
{
    // The panels are found by title, so this text has to match the title the panel bears. A
    // mismatch gives null, and buildDialog then stops at its first test.
    return dynamic_cast<PnBackgroundSky*>(findPanelByTitle(L"Sky Colors"));
}

PnBackgroundGnd* DlgX3D_Background::groundPanel() const
{
    return dynamic_cast<PnBackgroundGnd*>(findPanelByTitle(L"Ground Colors"));
}

PnBackgroundT* DlgX3D_Background::texturePanel() const
{
    return dynamic_cast<PnBackgroundT*>(findPanelByTitle(L"Textures"));
}

void DlgX3D_Background::layoutExtra()
{
    placePreview();
    for (ACtrlButton* button : {&navRow_.first(), &navRow_.second(), &navRow_.third()})
        button->setSize(50, 15);
    navRow_.label().setText(L"Direction: (0, 0, -1)");
    // 320, 670 and the 395 below repeat numbers of previewRectForLayout for kind 2; the button row
    // and that rectangle have to change together.
    const NdLayout row(320, 320, 670);
    row.placeFour(31, navRow_.label(), navRow_.first(), navRow_.second(), navRow_.third());
    navRow_.moveBy(395);
    navPanel_.showPosition = false;
    navPanel_.showDirection = true;
}

void DlgX3D_Background::buildDialog()
{
    PnBackgroundSky* sky = skyPanel();
    PnBackgroundGnd* ground = groundPanel();
    PnBackgroundT* textures = texturePanel();
    // Leaves the preview without background, scales and workers; the methods that test
    // previewBackground_ then do nothing.
    if (!sky || !ground || !textures)
        return;
    // Must come before createPreviewBackground, which writes the texture panel's URLs into the
    // preview node.
    textures->readUrls(copy());

    // The markers are dragged with the left button; a press that grabs none
    // turns the view round the preview's centre.
    auto* skyHandler = new MwModeHandler(L"BkgndSky", true, false, false, false, false);
    skyWorker_ = new BkgndSkyModeWorker(this, sky);
    skyHandler->addWorker(skyWorker_);
    skyHandler->addWorker(new MwExamineRotator(false, false));
    auto* groundHandler = new MwModeHandler(L"BkgndGnd", true, false, false, false, false);
    groundWorker_ = new BkgndGndModeWorker(this, ground);
    groundHandler->addWorker(groundWorker_);
    groundHandler->addWorker(new MwExamineRotator(false, false));
    preview().addModeHandler(L"BkgndSky", skyHandler);
    preview().addModeHandler(L"BkgndGnd", groundHandler);
    setNavigationMode(L"BkgndSky");

    vrml::View3D* view = preview().getView3D();
    navPanel_.attach(&navRow_, view);

    if (vrml::FullPScope* world = preview().getScene()) {
        const vrml::ZScope scope(static_cast<vrml::PScope*>(world));
        createPreviewBackground(scope);
        buildScales(scope);
    }
    // The panels can be given the preview node only now; without a preview scene it is still
    // empty.
    for (NdPanel* panel :
         {static_cast<NdPanel*>(sky), static_cast<NdPanel*>(ground), static_cast<NdPanel*>(textures)})
        panel->setPreviewNode(previewBackground_);

    if (view) {
        // The view starts on the z axis looking towards -z, which agrees with the direction text
        // set in layoutExtra.
        view->setUserNavPosition(qwk::Point3D(0, 0, 10));
        view->setViewDirection(qwk::Point3D(0, 0, -1));
        view->rebindFirstBackground();
    }
    repaintPreview();

    // The marker nodes come from the scales, so this has to follow buildScales. The range is the
    // full height of the scale and overwrites any range set before; showMarker narrows it for the
    // colour it marks.
    skyWorker_->setMarkers(skyScale_.leftPointer(), skyScale_.rightPointer(), -3.0, 3.0);
    groundWorker_->setMarkers(groundScale_.leftPointer(), groundScale_.rightPointer(), -3.0, 3.0);
}

void DlgX3D_Background::createPreviewBackground(const vrml::ZScope& scope)
{
    // The node has to exist before the copy calls, since copyFieldToPreview returns at once while
    // it is empty.
    previewBackground_ = scope.createNode(kBackgroundType);
    copySkyAngleToPreview();
    copySkyColorToPreview();
    copyGroundAngleToPreview();
    copyGroundColorToPreview();
    if (PnBackgroundT* textures = texturePanel())
        textures->writeUrls(previewBackground_);
}

void DlgX3D_Background::buildScales(const vrml::ZScope& scope)
{
    const vrml::ZNode layerSet = scope.createNode(typeIdOf(NodeType::LayerSet));
    qwk::LongList order;
    // X3D numbers the layers of a LayerSet from 1 and lists only layer 0 by default, so the layout
    // layer has to be named here to be drawn.
    order.add(1);
    layerSet.field(L"order").setIntList(order);
    const vrml::ZNode layoutLayer = x3d::buildFractionLayoutLayer(layerSet, L"LEFT", L"TOP", 1.0, 1.0);
    const vrml::ZNode holder = x3d::addTransform(layoutLayer, L"children");
    // The layout layer counts one unit per width across and one per height
    // up, its origin in the middle. The scales take equal units back, their
    // 6 units of height filling three quarters of the preview, and are moved
    // right a little so that the left markers stay inside it.
    const CtrlRect rect = previewRectForLayout(layoutKind());
    stripUp_ = 0.125;
    // Scaling by height over width makes units equal both ways. In a preview 400 wide and 300 high
    // this is 0.09375, and one strip unit covers 37.5 pixels across (0.09375 * 400) and up (0.125
    // * 300). std::max keeps an empty rectangle from dividing by zero. stripPointOfPixel undoes
    // these factors, so the holder's transform and the stored values must agree.
    stripAcross_ = stripUp_ * rect.height() / std::max(1, rect.width());
    stripShift_ = 0.05;
    holder.field(L"scale").setVec3(qwk::Point3D(stripAcross_, stripUp_, 1));
    holder.field(L"translation").setVec3(qwk::Point3D(stripShift_, 0, 0));

    skySwitch_ = holder.addNewChild(L"children", typeIdOf(NodeType::Switch));
    groundSwitch_ = holder.addNewChild(L"children", typeIdOf(NodeType::Switch));

    const vrml::ZNode skyHolder = x3d::addTransform(skySwitch_, L"children");
    // The frame's z differs by 0.02 from the scale's, so that the two do not lie in one plane.
    skyFrame_.build(skyHolder, L"children", qwk::Point3D(-3.5, -3.0, -10.07), qwk::Point3D(-3.0, 3.0, -10.07),
                    kFrameColour);
    // Runs from height 3 at angle 0 down to -3 at pi, as skyHeightOfAngle computes it; other end
    // points would put the ticks out of step with the drag limits.
    skyScale_.build(skyHolder, L"children", qwk::Point3D(-3.5, 3.0, -10.05), qwk::Point3D(-3.5, -3.0, -10.05),
                    qwk::Point3D(0.5, 0, 0), 0, kPi);

    const vrml::ZNode groundHolder = x3d::addTransform(groundSwitch_, L"children");
    groundFrame_.build(groundHolder, L"children", qwk::Point3D(-3.5, -3.0, -10.07),
                       qwk::Point3D(-3.0, 3.0, -10.07), kFrameColour);
    // Starts at the bottom, as groundHeightOfAngle does, and reaches left from x -3.0, so it fills
    // the same column as the sky scale.
    groundScale_.build(groundHolder, L"children", qwk::Point3D(-3.0, -3.0, -10.05),
                       qwk::Point3D(-3.0, 3.0, -10.05), qwk::Point3D(-0.5, 0, 0), 0, kPi);

    // Both refreshes need the built scales and the preview node, and fill in the keys from the
    // working copy.
    refreshSkyScale();
    refreshGroundScale();
    // A Switch with choice -1 shows none of its children. Both scales start hidden, and as they
    // occupy the same column, at most one should be switched on at a time.
    skySwitch_.field(L"whichChoice").setInt(-1);
    groundSwitch_.field(L"whichChoice").setInt(-1);
}

void DlgX3D_Background::onButtonClicked(int id)
{
    vrml::View3D* view = preview().getView3D();
    if (view && (id == kResetButton || id == kStraightenButton || id == kSpinButton)) {
        // Spin resets as well, so the tour starts from the bound viewpoint and not from wherever
        // the user has turned the view.
        if (id == kResetButton || id == kSpinButton)
            view->resetToBoundViewpoint();
        if (id == kStraightenButton)
            view->straightenUp();
        if (id == kSpinButton)
            view->startCircularTour();
        repaintPreview();
    }
    DlgNd::onButtonClicked(id);
}

void DlgX3D_Background::copyFieldToPreview(const wchar_t* name)
{
    // Panels may report changes before the preview is built; there is nothing to update then, and
    // createPreviewBackground copies all four fields later.
    if (previewBackground_.isEmpty())
        return;
    const vrml::ZNode working(copy());
    if (const qwk::GenValue* value = working.field(name).value()) {
        // The type of the value picks the setter, so one function serves both angles and colours.
        // A field without a value, or with another type, leaves the preview field as it was.
        if (const qwk::DoubleList* list = value->getDoubleList())
            previewBackground_.field(name).setDoubleList(*list);
        else if (const qwk::Color3FList* colours = value->getColor3FList())
            previewBackground_.field(name).setColorList(*colours);
    }
}

void DlgX3D_Background::copySkyAngleToPreview()
{
    copyFieldToPreview(L"skyAngle");
}

void DlgX3D_Background::copySkyColorToPreview()
{
    copyFieldToPreview(L"skyColor");
}

void DlgX3D_Background::copyGroundAngleToPreview()
{
    copyFieldToPreview(L"groundAngle");
}

void DlgX3D_Background::copyGroundColorToPreview()
{
    copyFieldToPreview(L"groundColor");
}

void DlgX3D_Background::refreshSkyScale()
{
    // An empty preview node means that buildDialog has not reached the scales, which then cannot
    // take keys.
    if (previewBackground_.isEmpty())
        return;
    qwk::DoubleList keys;
    qwk::Color3FList colours;
    // The keys come from the working copy, not the preview node, so the scale is right whether or
    // not the preview has been updated yet.
    scaleKeysOf(vrml::ZNode(copy()), L"skyColor", L"skyAngle", true, keys, colours);
    skyScale_.setKeys(keys, colours);
    repaintPreview();
}

void DlgX3D_Background::refreshGroundScale()
{
    if (previewBackground_.isEmpty())
        return;
    qwk::DoubleList keys;
    qwk::Color3FList colours;
    // No closing key at pi here: the ground colours end at their last angle, so tick and colour
    // indices agree.
    scaleKeysOf(vrml::ZNode(copy()), L"groundColor", L"groundAngle", false, keys, colours);
    groundScale_.setKeys(keys, colours);
    repaintPreview();
}

void DlgX3D_Background::showSkyMarker(int index)
{
    showMarker(skyScale_, &skyHeightOfAngle, skyWorker_, index);
}

void DlgX3D_Background::showGroundMarker(int index)
{
    showMarker(groundScale_, &groundHeightOfAngle, groundWorker_, index);
}

void DlgX3D_Background::showMarker(const x3d::model2d::ColorScaleVert& scale, double (*heightOfAngle)(double),
                                   StripPressWorker* worker, int index)
{
    if (previewBackground_.isEmpty())
        return;
    scale.placePointers(index);
    repaintPreview();
    // Colour 0 stays at angle 0; the others move between their neighbours.
    double low = 0;
    // For colour 0 both ends stay 0, which gives equal limits, 3 and 3 on the sky scale, so a drag
    // cannot move its marker.
    double high = 0;
    if (index != 0) {
        // The whole scale is preset before neighbourRange sets the bounds for this colour.
        high = kPi;
        scale.neighbourRange(index, low, high);
    }
    const double a = heightOfAngle(low);
    const double b = heightOfAngle(high);
    // Sky heights fall as angles grow: angles 0 and pi become 3 and -3. Sorting them gives the
    // worker its lower limit first on either scale.
    if (worker)
        worker->setDragRange(std::min(a, b), std::max(a, b));
}

void DlgX3D_Background::setNavigationMode(const std::wstring& name)
{
    if (App3DView* view = preview().view())
        view->setCurrentNavModes(name, name);
}

void DlgX3D_Background::repaintPreview()
{
    preview().invalidate();
}

qwk::Point3D DlgX3D_Background::stripPointOfPixel(int x, int y)
{
    const vrml::View3D* view = preview().getView3D();
    const double w = view ? std::max(1, view->getWindowWidth()) : 1;
    const double h = view ? std::max(1, view->getWindowHeight()) : 1;
    // Undoes the holder's transform: pixels become fractions of the window measured from its
    // middle, with y turned upwards, then the shift is removed and the factors divided out. In a
    // window of 400 by 300 built with the same proportions, pixel (200, 75) has the fractions 0
    // and 0.25 and gives about (-0.53, 2).
    const double layoutX = (x - w / 2) / w;
    const double layoutY = (h / 2 - y) / h;
    return qwk::Point3D((layoutX - stripShift_) / stripAcross_, layoutY / stripUp_, 0);
}

double DlgX3D_Background::stripUnitsPerPixel()
{
    const vrml::View3D* view = preview().getView3D();
    const double h = view ? std::max(1, view->getWindowHeight()) : 1;
    // The height alone is enough because strip units are equally long both ways. At a height of
    // 300 a pixel is 1 / 37.5, about 0.027 units, so a reach of 5 pixels is about 0.13.
    return 1.0 / (h * stripUp_);
}

bool runBackgroundDialog(SysApp* services, qwk::GenElem* node, qwk::GenElem* sceneRoot)
{
    DlgX3D_Background dialog(services, sceneRoot);
    return runNodeDialogOnCopy(dialog, node, [&dialog] {
        // The counterpart of readUrls in buildDialog: this brings the texture panel's URLs back
        // into the working copy.
        if (PnBackgroundT* textures = dialog.texturePanel())
            textures->writeUrls(vrml::ZNode(dialog.copy()));
    });
}
