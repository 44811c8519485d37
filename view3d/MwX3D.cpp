/*
 * Forwards pointer and key input to the scene's sensors and answers whether the scene took it.
 * Pointer events reach the sensors only while the locale runs; keys depend only on the scene
 * having key sensors. pressed_ follows the button, not a sensor hit, so the worker is active even
 * during another worker's drag.
 */
#include "view3d/MwX3D.h"

#include "runtime/Locale.h"
#include "view3d/View3D.h"

void MwX3D::attach(vrml::View3D* view, SysView* sysView)
{
    view_ = view;
    sysView_ = sysView;
    pressed_ = false;
}

void MwX3D::cancel()
{
    pressed_ = false;
    releaseCapture();
}

bool MwX3D::worldRuns() const
{
    // A missing view or locale counts as a world that does not run.
    const vrml::Locale* locale = view_ ? view_->getLocale() : nullptr;
    return locale && locale->isRunning();
}

bool MwX3D::onLButtonDown(const AppModifiers&, int x, int y)
{
    if (!view_)
        return false;
    pressed_ = true;
    int hit = 0;
    if (worldRuns()) {
        view_->sensorPress(x, y, hit);
        if (hit > 0) {
            showCursor(L"Select");
            takeCapture();
            return true;
        }
    }
    // Drops sensors left from an earlier press, so that the moves of this one do not drag them.
    view_->clearPressedSensors();
    return false;
}

void MwX3D::onLButtonUp(const AppModifiers&, int x, int y)
{
    if (!view_)
        return;
    pressed_ = false;
    releaseCapture();
    int hit = 0;
    // Asked once, so that the release and the cursor choice rest on the same answer.
    const bool runs = worldRuns();
    if (runs)
        view_->sensorRelease(x, y, hit);
    if (runs && hit > 0) {
        showCursor(L"Select");
    } else {
        view_->clearPressedSensors();
        showCursor(L"Inherit");
    }
}

bool MwX3D::onMouseMove(const AppModifiers&, int x, int y, bool buttonDown)
{
    if (!view_)
        return false;
    // Taken from the event, so a release that never arrived is made good by the next move.
    pressed_ = buttonDown;
    if (buttonDown) {
        if (!worldRuns() || !view_->hasPressedSensors())
            return false;
        int unused = 0;
        view_->sensorDrag(x, y, unused);
        return true;
    }
    if (worldRuns()) {
        int count = 0;
        view_->sensorMove(x, y, count);
        // A negative count leaves the cursor as it is. A hover answers false even over a sensor.
        if (count >= 1)
            showCursor(L"Select");
        else if (count == 0)
            showCursor(L"Inherit");
    }
    return false;
}

bool MwX3D::onChar(unsigned, unsigned)
{
    return view_ && view_->hasKeySensors();
}

bool MwX3D::onKeyDown(unsigned key, unsigned)
{
    if (!view_ || !view_->hasKeySensors())
        return false;
    view_->sendKeyDown(static_cast<int>(key));
    return true;
}

bool MwX3D::onKeyUp(unsigned key, unsigned)
{
    if (!view_ || !view_->hasKeySensors())
        return false;
    view_->sendKeyUp(static_cast<int>(key));
    return true;
}
