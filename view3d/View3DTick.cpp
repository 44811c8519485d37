// The view's frame tick and its immediate redraws: when the world is stepped,
// when the render data is brought up to date and when a frame is drawn.
#include "view3d/View3D.h"

#include "base/ImageMan.h"
#include "base/PWorldTime.h"
#include "base/QwkErrorHandler.h"
#include "base/WideText.h"
#include "render/RenderMan.h"
#include "runtime/Locale.h"
#include "runtime/PWorld.h"
#include "runtime/RUpdater.h"
#include "view3d/G3dView.h"

#include <cstdio>
#include <thread>

namespace vrml {

namespace {

// Frames of the tick, and redraws that are not forced, are at least this far apart.
constexpr double kFrameSpacing = 0.035;

} // namespace

bool View3D::idleStep()
{
    if (shuttingDown_)
        return false;
    if (busy_ || !renderingEnabled_) {
        renderMan_->needsDraw = true;
        return false;
    }
    // Too soon after the last frame: nothing is stepped, so nothing changed
    // that the next tick will not find. Marking the picture stale here would
    // redraw an unchanged scene every few timer ticks.
    if (qwk::PWorldTime::systemSeconds() < lastFrameTime_ + kFrameSpacing)
        return false;
    if (locale_ && locale_->isHalted()) {
        // A world being reset, replaced or drawn into a bitmap is only shown again.
        renderMan_->renderOnly();
        lastFrameTime_ = qwk::PWorldTime::systemSeconds();
        return false;
    }
    busy_ = true;
    PWorld* world = locale_ ? locale_->currentWorld() : nullptr;
    if (world && (viewElem_->isPreviewMode() || (world->running && !world->paused)))
        locale_->step();
    bool changed = world && world->stepNavigation();
    // The flag is cleared below, before the frame's update reads it: a root
    // removed leaves no mark below the render scene, so the updater is told.
    if (world && world->changed) {
        changed = true;
        updater_->setWorldChanged();
    }
    if (syncViewAttributes()) {
        changed = true;
        updater_->setNeedsUpdate();
    } else if (changed) {
        updater_->setNeedsUpdate();
    }
    if (world)
        world->changed = false;
    if (renderFrame())
        changed = true;
    busy_ = false;
    lastFrameTime_ = lastRedrawTime_ = qwk::PWorldTime::systemSeconds();
    if (tickSleep_.count() > 0)
        std::this_thread::sleep_for(tickSleep_);
    return changed;
}

bool View3D::renderFrame(bool* imagesDecoded)
{
    bool updated = false;
    if (updater_->pollLayerChanges()) {
        updated = true;
        updater_->rebuildLayers();
        renderMan_->needsDraw = true;
    }
    if (renderMan_->needsDraw)
        drawPass();
    renderMan_->afterFrame();
    viewElem_->setDrawing(true);
    // Decoded after drawing, so that a frame never waits for its own
    // requests; the next frame shows the new images. A texture waiting for
    // its image keeps itself and its ancestors marked changed, so the next
    // update refreshes only those nodes, not the whole scene.
    const bool decoded = qwk::ImageMan::instance()->processRequests();
    if (decoded)
        updater_->setNeedsUpdate();
    if (imagesDecoded)
        *imagesDecoded = decoded;
    return updated;
}

// A layer's first bounds place its viewer when the scene binds no viewpoint
// (the whole scene in view): the records then take the new pose before
// anything is drawn, so that no frame shows the pose it leaves, and the pose
// is published at once, so that the next tick does not draw it again.
void View3D::drawPass()
{
    if (renderMan_->buildPass() && updater_->pollLayerChanges()) {
        syncViewAttributes();
        updater_->rebuildLayers();
        renderMan_->buildPass();
    }
    renderMan_->renderOnly();
    renderMan_->needsDraw = false;
}

bool View3D::redrawNow(bool force)
{
    if (shuttingDown_)
        return false;
    if (busy_ || !renderingEnabled_) {
        renderMan_->needsDraw = true;
        return false;
    }
    const double now = qwk::PWorldTime::systemSeconds();
    if (!force && now < lastRedrawTime_ + kFrameSpacing) {
        renderMan_->needsDraw = true;
        return false;
    }
    lastRedrawTime_ = now;
    busy_ = true;
    if (syncViewAttributes())
        updater_->setNeedsUpdate();
    if (updater_->pollLayerChanges())
        updater_->refreshLayers();
    // A full pass, not a replay of the last one: the layer records take
    // their camera and viewport in the pass, so the new pose and window
    // size show at once. Records of unchanged nodes stay by their stamps.
    if (renderMan_->needsDraw)
        drawPass();
    viewElem_->setDrawing(true);
    busy_ = false;
    return true;
}

void View3D::requestRedraw()
{
    renderMan_->needsDraw = true;
    if (!renderingEnabled_)
        renderMan_->renderOnly();
}

bool View3D::setWorldHalted(bool halted)
{
    return locale_ ? locale_->setHalted(halted) : false;
}

void View3D::resize(int width, int height)
{
    try {
        renderMan_->windowWidth = width;
        renderMan_->windowHeight = height;
        const qwk::Point2D published = viewElem_->getWinDim();
        if (published.x != width || published.y != height)
            viewElem_->setWinDim(width, height);
        if (updater_)
            updater_->setNeedsUpdate();
        redrawNow(true);
    } catch (const std::exception& failure) {
        busy_ = false;
        reportFailure("resize", failure);
    }
}

void View3D::addViewListener(qwk::GenAttrListener* listener, const std::wstring& attribute)
{
    if (listener && viewElem_)
        listener->attachToAttr(viewElem_.get(), attribute);
}

void View3D::reportFailure(const char* where, const std::exception& failure)
{
    qwk::QwkErrorHandler* errors = locale_ ? locale_->errorHandler() : nullptr;
    if (errors)
        errors->addWarning(qwk::toWide(std::string("3D view ") + where + " failed: " + failure.what()));
    else
        std::fprintf(stderr, "3D view %s failed: %s\n", where, failure.what());
}

} // namespace vrml
