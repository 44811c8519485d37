/*
 * Runs a drag on a picked node, from press through moves to release. A press picks and stores the
 * node, moves turn the cursor into a world point, and release, Escape, cancel or another press end
 * the drag through finishDrag. A non-empty held_ is what marks a drag as running.
 */
#include "view3d/SelectBaseModeWorker.h"

#include "noderuntime/PNodeLocator.h"
#include "view3d/View3D.h"

#include <memory>

namespace {

constexpr unsigned kEscape = 27;

} // namespace

bool SelectBaseModeWorker::finishDrag()
{
    const vrml::ZNode held = held_;
    // Cleared before endDrag runs, so isActive() already answers false while the subclass
    // finishes; the local copy keeps the handle for it.
    held_ = vrml::ZNode();
    return endDrag(held);
}

void SelectBaseModeWorker::cancel()
{
    finishDrag();
}

void SelectBaseModeWorker::attach(vrml::View3D* view, SysView* sysView)
{
    view_ = view;
    sysView_ = sysView;
}

bool SelectBaseModeWorker::onLButtonDown(const AppModifiers&, int x, int y)
{
    if (!view_)
        return false;
    // Comes before the pick, so the old drag ends even when this press hits nothing.
    finishDrag();
    vrml::ZNode picked;
    qwk::Point3D offset;
    {
        // The locator lives only in this block and is gone before the subclass is asked about the
        // node.
        const std::unique_ptr<vrml::PNodeLocator> locator(view_->createNodeLocator());
        if (!locator || !locator->locateAt(x, y))
            return false;
        locator->getHitZNode(picked);
        locator->getEyeToHit(offset);
    }
    if (!acceptPickedNode(picked))
        return false;
    held_ = picked;
    hitOffset_ = offset;
    beginDrag(held_);
    return true;
}

void SelectBaseModeWorker::onLButtonUp(const AppModifiers&, int, int)
{
    if (view_)
        finishDrag();
}

bool SelectBaseModeWorker::onMouseMove(const AppModifiers&, int x, int y, bool)
{
    if (!view_ || held_.isEmpty())
        return false;
    qwk::Point3D point(0.0, 0.0, 0.0);
    // The depth stays that of the original hit, so the point moves in a plane at constant depth
    // from the viewer.
    view_->screenToWorldAtDepth(point, x, y, hitOffset_.z);
    dragTo(point);
    return true;
}

bool SelectBaseModeWorker::onMouseWheel(const AppModifiers&, int, int, int)
{
    return false;
}

bool SelectBaseModeWorker::onRButtonDown(const AppModifiers&, int, int)
{
    return false;
}

void SelectBaseModeWorker::onRButtonUp(const AppModifiers&, int, int) {}

bool SelectBaseModeWorker::onLButtonDblClk(const AppModifiers&, int, int)
{
    return false;
}

bool SelectBaseModeWorker::onChar(unsigned character, unsigned)
{
    if (!view_ || character != kEscape)
        return false;
    finishDrag();
    return true;
}

bool SelectBaseModeWorker::onKeyDown(unsigned, unsigned)
{
    return false;
}

bool SelectBaseModeWorker::onKeyUp(unsigned, unsigned)
{
    return false;
}

bool SelectBaseModeWorker::step()
{
    return false;
}
