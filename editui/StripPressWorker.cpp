/*
 * Lets a press that the base worker leaves unhandled drag a marker or select a tick on the preview
 * strip. The press stores the held marker and its starting point, mouse moves pass strip points to
 * dragTo, and release, a character, cancel or the next press all end the drag through
 * finishStripDrag.
 */
#include "editui/StripPressWorker.h"

void StripPressWorker::cancel()
{
    SelectBaseModeWorker::cancel();
    finishStripDrag();
}

bool StripPressWorker::finishStripDrag()
{
    if (!stripDrag_)
        return false;
    // The flag and the held marker are cleared before endDrag runs, so a nested call returns false
    // at the test above.
    stripDrag_ = false;
    const vrml::ZNode held = stripHeld_;
    stripHeld_ = vrml::ZNode();
    return endDrag(held);
}

bool StripPressWorker::onLButtonDown(const AppModifiers& modifiers, int x, int y)
{
    // Ends a drag still open from an earlier press before anything new is picked.
    finishStripDrag();
    if (SelectBaseModeWorker::onLButtonDown(modifiers, x, y))
        return true;
    if (!view_ || !strip_)
        return false;
    const qwk::Point3D point = strip_->stripPointOfPixel(x, y);
    const vrml::ZNode marker = markerAt(point);
    if (!marker.isEmpty() && acceptPickedNode(marker)) {
        stripHeld_ = marker;
        stripDrag_ = true;
        beginDrag(marker);
        pressPoint_ = point;
        pressPointKnown_ = true;
        return true;
    }
    // The pixel reach becomes strip units: at 0.5 units per pixel, 3 pixels give 1.5.
    return selectTickNear(point, kTickReachPixels * strip_->stripUnitsPerPixel());
}

void StripPressWorker::onLButtonUp(const AppModifiers& modifiers, int x, int y)
{
    SelectBaseModeWorker::onLButtonUp(modifiers, x, y);
    finishStripDrag();
}

bool StripPressWorker::onMouseMove(const AppModifiers& modifiers, int x, int y, bool buttonDown)
{
    if (!stripDrag_ || !strip_)
        return SelectBaseModeWorker::onMouseMove(modifiers, x, y, buttonDown);
    dragTo(strip_->stripPointOfPixel(x, y));
    return true;
}

bool StripPressWorker::onChar(unsigned character, unsigned keyFlags)
{
    const bool handled = SelectBaseModeWorker::onChar(character, keyFlags);
    // finishStripDrag stands first so that the drag ends even when the base handled the character.
    return finishStripDrag() || handled;
}

qwk::Point3D StripPressWorker::dragOffset(const qwk::Point3D& point)
{
    if (!pressPointKnown_) {
        pressPoint_ = point;
        pressPointKnown_ = true;
    }
    return point - pressPoint_;
}
