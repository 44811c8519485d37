/*
 * Ties together one window's world, its 3D view and its mode handlers. attachWorld builds them in
 * order of dependency and detachWorld takes them down; calls made through view3d_ are guarded by a
 * null test, so the view can exist without a world. A navigation mode travels in a loop:
 * publishModeName stores the names in view3d_, the change comes back through handleAttrEvent, and
 * the handler is swapped there. Recurring work enters through idleStep, which steps the current
 * handler and then ticks the 3D view.
 */
#include "view3d/window/App3DView.h"

#include "appframe/core/AppModeHandler.h"
#include "appframe/core/AppModeMan.h"
#include "appframe/core/SysView.h"
#include "base/BoundingBox.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "docmodel/GenEvent.h"
#include "runtime/Locale.h"
#include "view3d/App3DModeHandler.h"
#include "view3d/View3D.h"

namespace {

// attachWorld registers the listener under this name and handleAttrEvent compares events with it,
// so both must use the same constant.
constexpr const wchar_t* kModeAttr = L"activeLayerCurInternalNavMode";

} // namespace

// The world is not made here because attachWorld calls functions that are pure virtual in this
// class; they can be reached only once the derived object is built.
App3DView::App3DView(void* windowHandle, SysView* sysView, SysApp* sysApp, bool defaultFont)
    : AppView(windowHandle, sysView, sysApp), defaultFont_(defaultFont)
{
}

App3DView::~App3DView()
{
    // In a destructor this call runs App3DView's own detachWorld, not a derived override. It can
    // be the second run, since closing the document detaches the world before the view is
    // released.
    detachWorld();
}

void App3DView::attachWorld(int downloads, qwk::QwkErrorHandler* errors, bool mainWanted, bool previewWanted)
{
    locale_ = std::make_unique<vrml::Locale>(downloads != 0, errors, mainWanted, previewWanted);
    locale_->recreateWorlds();
    // The 3D view must exist before registerModeHandlers runs, because addModeHandler gives each
    // 3D handler the value view3d_ has at that moment.
    view3d_ = locale_->attachView(drawingSurface(), defaultFont_);

    std::wstring editDefault;
    qwk::StringList screenNames, internalNames;
    getNavigationModeNames(editDefault, screenNames, internalNames);
    locale_->setMainWorldNavModes(editDefault, screenNames, internalNames);
    std::wstring previewDefault;
    getNavigationTypeMap(previewDefault, screenNames, internalNames);
    locale_->setPreviewWorldNavModes(previewDefault, screenNames, internalNames);
    // The edit default wins; the preview default is used only when the view names no edit mode.
    const std::wstring initialMode = editDefault.empty() ? previewDefault : editDefault;

    installEnvironScopeManFactory(locale_.get());
    // The manager is installed first, since registerModeHandlers receives it and the handler
    // lookup below goes through it.
    setModeMan(std::make_unique<AppModeMan>(this));
    registerModeHandlers(modeMan());
    refreshNavModeLists();
    setCurrentHandler(modeMan()->findHandler(initialMode));
    if (AppModeHandler* handler = currentHandler()) {
        handler->attach();
        publishModeName(handler->getName());
    }
    if (sysView())
        sysView()->setCursor(L"Inherit");
    if (view3d_) {
        // The starting pose is 10 units out on the positive z axis, looking at the origin;
        // goToFirstViewpointOrCenter returns to the same pose in preview mode.
        view3d_->setUserNavPosition(qwk::Point3D(0, 0, 10));
        view3d_->lookAtPoint(qwk::Point3D(0, 0, 0));
        view3d_->addViewListener(this, kModeAttr);
    }
    onViewStateChanged();
}

void App3DView::detachWorld()
{
    detachAll();
    // The handlers go with the manager; the current one must not outlive it.
    setModeMan(nullptr);
    // The world is halted while it still exists. view3d_ is a plain pointer obtained from locale_,
    // so it is cleared before the locale is destroyed, and hasWorld answers false from then on.
    if (view3d_)
        view3d_->setWorldHalted(true);
    view3d_ = nullptr;
    locale_.reset();
    clearModes();
}

void App3DView::release()
{
    // The view must have been created with new, and the caller must not use it after this call.
    delete this;
}

void App3DView::resize(int width, int height)
{
    if (view3d_)
        view3d_->resize(width, height);
}

void App3DView::redraw()
{
    if (!view3d_)
        return;
    view3d_->requestRedraw();
    setRedrawWanted(false);
}

bool App3DView::idleStep()
{
    if (!view3d_)
        return false;
    const bool stepped = currentHandler() && currentHandler()->step();
    // The handler may have detached the world in its step.
    const bool ticked = view3d_ && view3d_->tick();
    // The step and the tick were stored in variables first so that a true result from the handler
    // cannot short-circuit the tick away. A pending redraw alone also makes the answer true.
    return stepped || ticked || redrawWanted();
}

void App3DView::getDefaultSize(int& width, int& height)
{
    width = 500;
    height = 500;
}

bool App3DView::renderToBitmap(qwk::Image& image, int width, int height)
{
    if (!view3d_)
        return false;
    // The call returns the former state, which is put back after rendering: a world that was
    // already halted stays halted, and a running one resumes.
    const bool wasHalted = view3d_->setWorldHalted(true);
    const bool rendered = view3d_->renderToBitmap(image, width, height);
    view3d_->setWorldHalted(wasHalted);
    return rendered;
}

void App3DView::setCurrentNavModes(const std::wstring& internalMode, const std::wstring& screenMode)
{
    if (!view3d_)
        return;
    view3d_->setCurrentNavModes(internalMode, screenMode);
    onViewStateChanged();
}

std::wstring App3DView::getCurrentModeName()
{
    return view3d_ ? view3d_->getCurrentModeName() : std::wstring();
}

void App3DView::handleAttrEvent(const qwk::GenAttrEvent& event)
{
    // Mode commands only store names in the layer; the tick publishes the
    // internal one, and this is where the handler really changes.
    if (!view3d_ || event.kind != 1 || event.attrName != kModeAttr || !modeMan())
        return;
    // The name is read from the view, not from the event, so the mode in force now decides.
    const std::wstring name = view3d_->getCurrentInternalNavMode();
    // A handler that already has this name is not detached, though it is activated and attached
    // again below.
    if (currentHandler() && currentHandler()->getName() != name)
        currentHandler()->detach();
    setCurrentHandler(modeMan()->findHandler(name));
    AppModeHandler* handler = currentHandler();
    if (!handler)
        return;
    handler->activate();
    handler->attach();
    // An unknown name fell back to the first handler: show the mode in force.
    if (handler->getName() != name)
        view3d_->setCurrentNavModes(handler->getName(), view3d_->screenNavModeName(handler->getName()));
    onViewStateChanged();
}

void App3DView::addModeHandler(AppModeMan* manager, const std::wstring& name, AppModeHandler* handler)
{
    // Without a manager the handler is released at once.
    const bool kept = manager && handler;
    // The handler may be gone after this call, which is why kept was worked out before it and is
    // tested ahead of the cast.
    appendModeHandler(manager, name, handler);
    // Only a 3D handler has a use for the 3D view.
    if (auto* handler3D = kept ? dynamic_cast<App3DModeHandler*>(handler) : nullptr)
        handler3D->setView(view3d_);
}

void App3DView::publishModeName(const std::wstring& internalName)
{
    if (view3d_)
        setCurrentNavModes(internalName, view3d_->screenNavModeName(internalName));
}

void App3DView::refreshNavModeLists()
{
    if (!view3d_)
        return;
    qwk::StringList internalNames, screenNames;
    view3d_->getNavModeLists(internalNames, screenNames);
    view3d_->setScreenNavModeList(screenNames);
    view3d_->setInternalNavModeList(internalNames);
}

void App3DView::resetModeHandler()
{
    if (!view3d_ || !modeMan())
        return;
    // Unlike handleAttrEvent, this detaches the current handler even if the lookup below returns
    // the same one, so the attach that follows starts from a detached handler.
    if (currentHandler())
        currentHandler()->detach();
    refreshNavModeLists();
    setCurrentHandler(modeMan()->findHandler(L""));
    if (AppModeHandler* handler = currentHandler()) {
        handler->attach();
        publishModeName(handler->getName());
    }
}

void App3DView::onSceneLoaded(qwk::DBoundingBox& box)
{
    if (!view3d_)
        return;
    view3d_->getActiveLayerBounds(box);
    resetModeHandler();
    // locale_ needs no test of its own: view3d_ is set only after it in attachWorld and cleared
    // before it in detachWorld. The headlight is only ever switched on here, so a scene with
    // lights keeps the present setting.
    if (!locale_->activeLayerHasLights())
        view3d_->setHeadlight(true);
    if (view3d_->getViewpointCount() == 0)
        view3d_->markActiveLayerReframe();
    else
        view3d_->goToViewpoint(0);
}

void App3DView::previousViewpoint()
{
    if (view3d_)
        view3d_->previousViewpoint();
}

void App3DView::nextViewpoint()
{
    if (view3d_)
        view3d_->nextViewpoint();
}

void App3DView::startViewpointTour()
{
    if (view3d_)
        view3d_->startViewpointTour();
}

void App3DView::startCircularTour()
{
    if (view3d_)
        view3d_->startCircularTour();
}

void App3DView::goToViewpoint(int index)
{
    // With three viewpoints, indices 0 to 2 pass and anything else is ignored.
    if (view3d_ && index >= 0 && index < view3d_->getViewpointCount())
        view3d_->goToViewpoint(index);
}

void App3DView::goToFirstViewpointOrCenter()
{
    if (!view3d_)
        return;
    if (view3d_->getViewpointCount() > 0) {
        view3d_->goToViewpoint(0);
    } else if (isPreviewMode()) {
        view3d_->straightenUp();
        view3d_->setUserNavPosition(qwk::Point3D(0, 0, 10));
        view3d_->lookAtPoint(qwk::Point3D(0, 0, 0));
    } else {
        viewFromDirection(4);
    }
}

void App3DView::goToInitialPosition()
{
    if (!view3d_)
        return;
    // The call goes directly to view3d_ because this class's own goToViewpoint would drop the
    // index -1.
    view3d_->goToViewpoint(-1);
    view3d_->resetToBoundViewpoint();
    activateCurrentMode();
}

void App3DView::straightenUp()
{
    if (view3d_)
        view3d_->straightenUp();
}

bool App3DView::viewFromDirection(int code)
{
    // The box is local, so bounds filled into it are lost; a caller that wants them uses the other
    // overload.
    qwk::DBoundingBox box;
    return viewFromDirection(code, box);
}

bool App3DView::viewFromDirection(int code, qwk::DBoundingBox& box)
{
    if (!view3d_)
        return false;
    // A valid, non-empty box from the caller is framed as given; otherwise it is overwritten, and
    // the caller gets the layer's bounds back.
    if (!box.valid || box.empty)
        view3d_->getActiveLayerBounds(box);
    return view3d_->viewFromDirection(code, box) != nullptr;
}

bool App3DView::setUserNavPosition(const qwk::Point3D& point)
{
    if (view3d_)
        view3d_->setUserNavPosition(point);
    // The result is true even without a 3D view, so it does not tell whether the viewer moved.
    return true;
}

bool App3DView::lookAtPoint(const qwk::Point3D& point)
{
    if (view3d_)
        view3d_->lookAtPoint(point);
    return true;
}

bool App3DView::turnObserverTo(const qwk::Point3D& direction)
{
    if (view3d_) {
        qwk::Point3D position, viewDirection;
        view3d_->getViewerPose(position, viewDirection);
        // The target is the position plus the direction: from (0, 0, 10) with direction (0, 0, -1)
        // the viewer looks at (0, 0, 9). The viewer's position is not changed here.
        view3d_->lookAtPoint(
            qwk::Point3D(position.x + direction.x, position.y + direction.y, position.z + direction.z));
    }
    return true;
}

void App3DView::setLighting(bool on)
{
    // The switches keep no copy in this class: a value set while view3d_ is null is dropped and
    // not applied to a world attached later.
    if (view3d_)
        view3d_->setLighting(on);
}

bool App3DView::isLighting()
{
    return view3d_ && view3d_->isLighting();
}

void App3DView::setTexture(bool on)
{
    if (view3d_)
        view3d_->setTexture(on);
}

bool App3DView::isTexture()
{
    return view3d_ && view3d_->isTexture();
}

void App3DView::setWireframe(bool on)
{
    if (view3d_)
        view3d_->setWireframe(on);
}

bool App3DView::isWireframe()
{
    return view3d_ && view3d_->isWireframe();
}

void App3DView::setReportFPS(bool on)
{
    if (view3d_)
        view3d_->setReportFPS(on);
}

bool App3DView::isReportFPS()
{
    return view3d_ && view3d_->isReportFPS();
}

void App3DView::setHeadlight(bool on)
{
    if (view3d_)
        view3d_->setHeadlight(on);
}

bool App3DView::isHeadlight()
{
    return view3d_ && view3d_->isHeadlightOn();
}

void App3DView::setCollision(bool on)
{
    if (view3d_)
        view3d_->setCollision(on);
}

bool App3DView::isCollision()
{
    return view3d_ && view3d_->isCollision();
}

void App3DView::setTerrainFollowing(bool on)
{
    if (view3d_)
        view3d_->setTerrainFollowing(on);
}

bool App3DView::isTerrainFollowing()
{
    return view3d_ && view3d_->isTerrainFollowing();
}

void App3DView::setSpeedIndex(int index)
{
    if (view3d_)
        view3d_->setSpeedIndex(index);
}

int App3DView::getSpeedIndex()
{
    return view3d_ ? view3d_->getSpeedIndex() : 2;
}

bool App3DView::isPreviewMode()
{
    // The world's state is asked of locale_, not of the 3D view, so this and the next two queries
    // test that pointer instead.
    return locale_ && locale_->isPreviewMode();
}

bool App3DView::isWorldRunning()
{
    return locale_ && locale_->isRunning();
}

bool App3DView::isWorldPaused()
{
    return locale_ && locale_->isPaused();
}

bool App3DView::isNavigationActive()
{
    if (!view3d_)
        return false;
    const std::wstring mode = view3d_->getCurrentInternalNavMode();
    return mode != L"None" && mode != L"PrevNone";
}

bool App3DView::hasViewpoints()
{
    return view3d_ && view3d_->getViewpointCount() != 0;
}

bool App3DView::hasPreviousViewpoint()
{
    // Index 0 has nothing before it, and a negative index also gives false.
    return hasViewpoints() && view3d_->getCurrentViewpointIndex() > 0;
}

bool App3DView::hasNextViewpoint()
{
    if (!hasViewpoints())
        return false;
    const int index = view3d_->getCurrentViewpointIndex();
    // With three viewpoints, index 1 gives true and index 2 gives false. The test for a negative
    // index is needed because -1 + 1 is 0, which differs from 3 and would pass.
    return index >= 0 && index + 1 != view3d_->getViewpointCount();
}

bool App3DView::hasSeveralViewpoints()
{
    return view3d_ && view3d_->getViewpointCount() > 1;
}
