/*
 * Builds a dialog that edits a list of keys and their colours against a strip drawn live in the
 * preview. The keys panel holds the working lists: buildDialog loads them from the copy, the
 * scale, the interval band and the test animation read them from the panel, and
 * runColorInterpDialog stores them back into the copy. Two mode workers handle the pointer; they
 * get their marker nodes from the scales and their drag limits from the select methods. The
 * strip's scale and shift, set while the scene is built, are shared with the pixel conversions, so
 * drawing and picking stay in step.
 */
#include "editui/DlgX3D_ColorInterp.h"

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/PWorldTime.h"
#include "base/Points.h"
#include "editui/ColorInterpModeWorkers.h"
#include "editui/NodeDialogRun.h"
#include "editui/PnColorInterp.h"
#include "editui/PnColorInterpV.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/ZField.h"
#include "runtime/ZScope.h"
#include "view3d/MwModeHandler.h"
#include "view3d/View3D.h"
#include "view3d/X3dModelBuilder.h"
#include "view3d/window/App3DView.h"
#include "x3dcatalog/NodeTypes.h"

#include <algorithm>

using vrml::NodeType;

namespace {

// The ends have to agree with xOfValue, which puts value 0 at x -15, 0.5 at 0 and 1 at 15. With
// other ends the drag limits would no longer lie over the drawn keys.
const qwk::Point3D kScaleStart(-15, -3, 0);
const qwk::Point3D kScaleEnd(15, -3, 0);
const qwk::Point3D kScaleWidth(0, 1, 0);

} // namespace

DlgX3D_ColorInterp::DlgX3D_ColorInterp(SysApp* services, qwk::GenElem* sceneRoot)
    : DlgNd(3, services, sceneRoot, L"ColorInterpolator", 0)
{
    makeCopy(kColorInterpolatorType);
    addPanel(new PnColorInterp(this));
    addPanel(new PnColorInterpV(this));
}

PnColorInterp* DlgX3D_ColorInterp::keysPanel() const
{
    // The title is the link to the panel, so it has to match the one the panel gives itself. With
    // no match, or a panel of another class, the cast gives null, which callers check for.
    return dynamic_cast<PnColorInterp*>(findPanelByTitle(L"Color Interpolator"));
}

PnColorInterpV* DlgX3D_ColorInterp::intervalsPanel() const
{
    return dynamic_cast<PnColorInterpV*>(findPanelByTitle(L"Key Intervals"));
}

void DlgX3D_ColorInterp::buildDialog()
{
    PnColorInterp* keys = keysPanel();
    PnColorInterpV* intervals = intervalsPanel();
    if (!keys || !intervals)
        return;
    // Loaded before buildScene, which passes the panel's keys to the key scale and the interval
    // band.
    keys->loadKeys(copy());

    // No navigation in either mode: the pointer only picks and drags markers.
    auto* keysHandler = new MwModeHandler(L"ColorInterp", false, false, false, false, false);
    keysWorker_ = new ColorInterpModeWorker(this, keys);
    keysHandler->addWorker(keysWorker_);
    auto* intervalsHandler = new MwModeHandler(L"ColorInterpV", false, false, false, false, false);
    intervalsWorker_ = new ColorInterpVModeWorker(this, intervals);
    intervalsHandler->addWorker(intervalsWorker_);
    preview().addModeHandler(L"ColorInterp", keysHandler);
    preview().addModeHandler(L"ColorInterpV", intervalsHandler);
    setNavigationMode(L"ColorInterp");

    buildScene();

    // The pointer nodes come from the scales that buildScene builds, so these calls have to follow
    // it. The x values passed are the scale's two ends, -15 and 15.
    keysWorker_->setMarkers(keyScale_.lowerPointer(), keyScale_.upperPointer(), xOfValue(0), xOfValue(1));
    intervalsWorker_->setMarkers(intervalScale_.lowerPointer(), intervalScale_.upperPointer(),
                                 intervalScale_.lowerPointer2(), intervalScale_.upperPointer2(), xOfValue(0),
                                 xOfValue(1));

    if (vrml::View3D* view = preview().getView3D()) {
        view->setUserNavPosition(qwk::Point3D(0, 0, 5));
        view->setViewDirection(qwk::Point3D(0, 0, -1));
        view->rebindFirstBackground();
    }
    repaintPreview();
}

void DlgX3D_ColorInterp::buildScene()
{
    vrml::FullPScope* world = preview().getScene();
    if (!world)
        return;
    const vrml::ZScope scope(static_cast<vrml::PScope*>(world));
    x3d::addBackground(scope, qwk::Color3F(0.7f, 0.7f, 0.7f));
    const vrml::ZNode layerSet = scope.createNode(typeIdOf(NodeType::LayerSet));
    // Layer 0 stands for the nodes outside the set's layers; the order names layer 1 alone, the
    // layout layer added next, which carries the strip.
    qwk::LongList order;
    order.add(1);
    layerSet.field(L"order").setIntList(order);
    const vrml::ZNode layoutLayer = x3d::buildFractionLayoutLayer(layerSet, L"LEFT", L"TOP", 1.0, 1.0);

    const vrml::ZNode strip = x3d::addTransform(layoutLayer, L"children");
    // The layout layer counts one unit per width and one per height of the
    // preview. The strip takes equal units back, 32 of them across, and is
    // centred on its content, which runs from y -3.8 (the lower markers) to
    // 2.25 (the frame's top).
    const CtrlRect rect = previewRectForLayout(layoutKind());
    // In a preview of 640 by 200 pixels a strip unit is 640 / 32 = 20 pixels across, and stripUp_
    // becomes 640 / (32 * 200) = 0.1 of the height, again 20 pixels. The content's middle lies at
    // y -0.775, so the shift is 0.775 * 0.1 = 0.0775 up. stripPointOfPixel undoes these same three
    // values.
    stripAcross_ = 1.0 / 32;
    stripUp_ = stripAcross_ * rect.width() / std::max(1, rect.height());
    stripShift_ = (3.8 - 2.25) / 2 * stripUp_;
    strip.field(L"scale").setVec3(qwk::Point3D(stripAcross_, stripUp_, 1));
    strip.field(L"translation").setVec3(qwk::Point3D(0, stripShift_, 0));
    const vrml::ZNode frameHolder = x3d::addTransform(strip, L"children");
    // The frame leaves a margin of 0.05 round the 4 by 2 area that the sample and the interval
    // band both fill. Those two hang under different Switches and lie at z -0.05, behind the
    // frame.
    frame_.build(frameHolder, L"children", qwk::Point3D(-2.05, 0.15, 0), qwk::Point3D(2.05, 2.25, 0),
                 qwk::Color3F(0, 0, 0));
    keysSwitch_ = strip.addNewChild(L"children", typeIdOf(NodeType::Switch));
    intervalsSwitch_ = strip.addNewChild(L"children", typeIdOf(NodeType::Switch));

    const vrml::ZNode keysHolder = x3d::addTransform(keysSwitch_, L"children");
    sampleRect_.build(keysHolder, L"children", qwk::Point3D(-2, 0.2, -0.05), qwk::Point3D(2, 2.2, -0.05),
                      qwk::Color3F(0.6f, 0.6f, 1.0f));
    keyScale_.build(keysHolder, L"children", kScaleStart, kScaleEnd, kScaleWidth, 0, 1);
    if (PnColorInterp* keys = keysPanel())
        keyScale_.setKeys(keys->keys(), keys->colours());

    const vrml::ZNode intervalsHolder = x3d::addTransform(intervalsSwitch_, L"children");
    intervalBand_.build(intervalsHolder, L"children", qwk::Point3D(-2, 0.2, -0.05),
                        qwk::Point3D(2, 0.2, -0.05), qwk::Point3D(0, 2, 0));
    intervalScale_.build(intervalsHolder, L"children", kScaleStart, kScaleEnd, kScaleWidth, 0, 1);

    updateIntervalBand();
    // A Switch with choice -1 draws no child, so both scales stay hidden until one Switch is given
    // a choice.
    keysSwitch_.field(L"whichChoice").setInt(-1);
    intervalsSwitch_.field(L"whichChoice").setInt(-1);

    rectTs_ = scope.createNode(typeIdOf(NodeType::TimeSensor));
    rectCi_ = scope.createNode(kColorInterpolatorType);
    scope.setNodeName(sampleRect_.materialNode(), L"RectMat");
    scope.setNodeName(rectTs_, L"RectTs");
    scope.setNodeName(rectCi_, L"RectCi");
    // The test animation runs along these two routes: the clock's fraction drives the
    // interpolator, whose colour goes straight into the sample's material.
    scope.addRoute(rectTs_, L"fraction_changed", rectCi_, L"set_fraction");
    scope.addRoute(rectCi_, L"value_changed", sampleRect_.materialNode(), L"diffuseColor");
}

void DlgX3D_ColorInterp::updateIntervalBand()
{
    PnColorInterp* keys = keysPanel();
    PnColorInterpV* intervals = intervalsPanel();
    if (!keys || !intervals)
        return;
    const qwk::DoubleList& all = keys->keys();
    const qwk::Color3FList& colours = keys->colours();
    qwk::DoubleList shown;
    qwk::Color3FList shownColours;
    // The interval's indices are held inside the list: a first of -1 starts at key 0, a last
    // beyond the end stops at the final key, and a last below 0 leaves the band without keys.
    for (int i = std::max(0, intervals->first()); i <= intervals->last() && i < all.count(); ++i) {
        shown.add(all.get(i));
        shownColours.add(x3d::model2d::keyColourOrBlack(colours, i));
    }
    x3d::normalizeKeys(shown);
    intervalBand_.setKeys(shown, shownColours);
}

void DlgX3D_ColorInterp::startTestAnimation(int startKey, double durationSeconds)
{
    PnColorInterp* keys = keysPanel();
    if (!keys)
        return;
    const qwk::DoubleList& all = keys->keys();
    const qwk::Color3FList& colours = keys->colours();
    const int n = all.count();
    int a = startKey;
    // A start needs at least one key after it. With 4 keys the starts 0 to 2 are taken as given,
    // while 3 or -1 plays the whole list from key 0.
    if (a < 0 || a > n - 2)
        a = 0;
    if (n - a <= 1)
        return;
    const double d = all.get(a);
    const double e = all.get(n - 1);
    // Besides having nothing to play, equal end keys would make the division below one by zero.
    if (d >= e)
        return;
    // The sample takes the first colour at once, before the clock sends its first fraction.
    sampleRect_.setColor(x3d::model2d::keyColourOrBlack(colours, a));
    qwk::DoubleList played;
    qwk::Color3FList playedColours;
    for (int i = a; i < n; ++i) {
        // The remaining keys are stretched to 0 .. 1, the range of the clock's fraction, so the
        // given duration covers just the part played. Keys 0.25, 0.5 and 1 become 0, 0.333 and 1.
        played.add((all.get(i) - d) / (e - d));
        playedColours.add(x3d::model2d::keyColourOrBlack(colours, i));
    }
    rectCi_.field(L"key").setDoubleList(played);
    rectCi_.field(L"keyValue").setColorList(playedColours);
    rectTs_.field(L"loop").setBool(false);
    rectTs_.field(L"cycleInterval").setDouble(durationSeconds);
    if (vrml::View3D* view = preview().getView3D())
        if (vrml::Locale* locale = view->getLocale())
            locale->start();
    // Set last, when the keys, the duration and the running locale are in place, because this
    // starts the cycle. A stopTime left by an earlier stop is not later than this time, and a
    // TimeSensor ignores such a stopTime.
    rectTs_.field(L"startTime").setDouble(qwk::PWorldTime::systemSeconds());
}

void DlgX3D_ColorInterp::stopTestAnimation()
{
    // A stopTime later than startTime ends the running cycle; the sample keeps the colour it last
    // received.
    rectTs_.field(L"stopTime").setDouble(qwk::PWorldTime::systemSeconds());
}

void DlgX3D_ColorInterp::setDragRangeOf(StripPressWorker* worker, const x3d::model2d::ScaleBase& scale,
                                        int index) const
{
    if (!worker)
        return;
    // Key 0 may only go down to values below 0, where the key editor holds
    // it at 0: the first key stays at 0 whichever way it is dragged.
    double lowValue = -15;
    double highValue = 0;
    if (index != 0)
        scale.neighbourRange(index, lowValue, highValue);
    // The limits go to the worker in strip x, lower one first. Neighbours at 0.2 and 0.6 give -9
    // to 3; key 0 gets -465 to -15.
    worker->setDragRange(std::min(xOfValue(lowValue), xOfValue(highValue)),
                         std::max(xOfValue(lowValue), xOfValue(highValue)));
}

void DlgX3D_ColorInterp::selectKeyMarker(int index)
{
    keyScale_.placePointers(index);
    repaintPreview();
    setDragRangeOf(keysWorker_, keyScale_, index);
}

void DlgX3D_ColorInterp::selectIntervalStart(int index)
{
    intervalScale_.placePointers(index);
    repaintPreview();
    setDragRangeOf(intervalsWorker_, intervalScale_, index);
}

// Both interval markers share one worker, so its drag range belongs to whichever end was selected
// last.
void DlgX3D_ColorInterp::selectIntervalEnd(int index)
{
    intervalScale_.placeSecondPointers(index);
    repaintPreview();
    setDragRangeOf(intervalsWorker_, intervalScale_, index);
}

qwk::Point3D DlgX3D_ColorInterp::stripPointOfPixel(int x, int y)
{
    // The layout layer spans the preview, its origin in the middle, one unit
    // per width across and one per height up.
    const vrml::View3D* view = preview().getView3D();
    const double w = view ? std::max(1, view->getWindowWidth()) : 1;
    const double h = view ? std::max(1, view->getWindowHeight()) : 1;
    // In a window 640 pixels wide, pixel 0 gives layout x -0.5 and strip x -16, one unit left of
    // the scale's start; pixel 320 gives 0. Without a view the size counts as 1 by 1, so the
    // divisions stay defined.
    const double layoutX = (x - w / 2) / w;
    const double layoutY = (h / 2 - y) / h;
    return qwk::Point3D(layoutX / stripAcross_, (layoutY - stripShift_) / stripUp_, 0);
}

double DlgX3D_ColorInterp::stripUnitsPerPixel()
{
    const vrml::View3D* view = preview().getView3D();
    const double w = view ? std::max(1, view->getWindowWidth()) : 1;
    // At 640 pixels wide this is 1 / (640 / 32) = 0.05 units. It holds for the height too as long
    // as the window keeps the proportions buildScene used.
    return 1.0 / (w * stripAcross_);
}

void DlgX3D_ColorInterp::setNavigationMode(const std::wstring& name)
{
    if (App3DView* view = preview().view())
        view->setCurrentNavModes(name, name);
}

void DlgX3D_ColorInterp::repaintPreview()
{
    preview().invalidate();
}

bool runColorInterpDialog(SysApp* services, qwk::GenElem* node, qwk::GenElem* sceneRoot)
{
    DlgX3D_ColorInterp dialog(services, sceneRoot);
    // The edits live in the panel's lists until this callback writes them into the copy.
    return runNodeDialogOnCopy(dialog, node, [&dialog] {
        if (PnColorInterp* keys = dialog.keysPanel())
            keys->storeKeys(dialog.copy());
    });
}
