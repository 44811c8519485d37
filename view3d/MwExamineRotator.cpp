/*
 * Rotates the scene through the view's examineRotate, from drags and from arrow keys. A press
 * fixes the centre of rotation before the drag starts, and each dragStep then rotates in
 * proportion to the pointer's offset from the press point. Key presses and characters end a
 * running drag through takeKey, even those that are not bound to anything.
 */
#include "view3d/MwExamineRotator.h"

#include "base/BoundingBox.h"
#include "base/KeyCodes.h"
#include "base/Points.h"
#include "noderuntime/PNodeLocator.h"
#include "view3d/View3D.h"

#include <memory>

namespace {

constexpr float kKeyRotation = 0.1f;
constexpr unsigned kCharForward = 97; // "a"
constexpr unsigned kCharBack = 122;   // "z"

} // namespace

bool MwExamineRotator::onLButtonDown(const AppModifiers&, int x, int y)
{
    if (!view_)
        return false;
    showCursor(L"Rotate");
    // The centre must be set before startDrag, because the steps that follow rotate about it.
    // Without look-at, every press sets it from the scene again.
    if (lookAt_)
        centreOnHit(x, y);
    else
        view_->centerRotationOnScene();
    startDrag(x, y);
    return true;
}

void MwExamineRotator::centreOnHit(int x, int y)
{
    const std::unique_ptr<vrml::PNodeLocator> locator(view_->createNodeLocator());
    if (!locator->locate(x, y) || !locator->getHitNode())
        return;
    qwk::DBoundingBox box;
    locator->getHitBox(box);
    qwk::Point3D centre;
    // A hit node without a valid box still gives a centre: the default point put through the
    // locator's transform.
    if (box.valid)
        centre = box.center();
    else
        locator->transformPoint(centre, qwk::Point3D());
    view_->setCenterOfRotation(centre);
}

bool MwExamineRotator::onKeyDown(unsigned key, unsigned keyFlags)
{
    if (!view_)
        return false;
    // Must come before viewpointKey, which clears the held key; the other way round, a viewpoint
    // key would be held again and repeat.
    takeKey(key, keyFlags);
    if (viewpointKey(key))
        return true;
    const double step = static_cast<double>(kKeyRotation);
    switch (key) {
    case qwk::key::kLeft:
        view_->examineRotate(-step, 0.0);
        return true;
    case qwk::key::kRight:
        view_->examineRotate(step, 0.0);
        return true;
    case qwk::key::kUp:
        view_->examineRotate(0.0, step);
        return true;
    case qwk::key::kDown:
        view_->examineRotate(0.0, -step);
        return true;
    default:
        return false;
    }
}

bool MwExamineRotator::onChar(unsigned character, unsigned keyFlags)
{
    if (!view_)
        return false;
    // Comes before the keys_ test, so a character ends the drag even with keys off.
    takeKey(character, keyFlags);
    if (!keys_)
        return false;
    if (character == kCharForward) {
        stepForward();
        return true;
    }
    if (character == kCharBack) {
        stepBack();
        return true;
    }
    return false;
}

bool MwExamineRotator::onMouseWheel(const AppModifiers& modifiers, int delta, int x, int y)
{
    return keys_ && MwDragWorker::onMouseWheel(modifiers, delta, x, y);
}

bool MwExamineRotator::dragStep()
{
    float dx = 0.0f;
    float dy = 0.0f;
    dragOffsets(dx, dy);
    if (dx == 0.0f && dy == 0.0f)
        return false;
    resetStopCursor();
    // The scene turns under the pointer.
    view_->examineRotate(static_cast<double>(dx), static_cast<double>(dy * -1.0f));
    return true;
}
