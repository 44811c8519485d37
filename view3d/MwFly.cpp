/*
 * Binds presses and keys to the shared turn-and-forward drag. Both workers use the same drag step
 * and arrow keys and differ in the cursor, the view test on a press and the viewpoint keys.
 */
#include "view3d/MwFly.h"

#include "base/KeyCodes.h"

bool MwFly::onLButtonDown(const AppModifiers&, int x, int y)
{
    startDrag(x, y);
    return true;
}

bool MwFly::arrowKey(unsigned key)
{
    switch (key) {
    case qwk::key::kLeft:
        turnLeft();
        return true;
    case qwk::key::kRight:
        turnRight();
        return true;
    case qwk::key::kUp:
        stepForward();
        return true;
    case qwk::key::kDown:
        stepBack();
        return true;
    default:
        return false;
    }
}

bool MwFly::onKeyDown(unsigned key, unsigned keyFlags)
{
    if (!view_)
        return false;
    takeKey(key, keyFlags);
    // viewpointKey goes first and clears the held key for its own keys; arrow keys stay held, so
    // step() repeats them.
    return viewpointKey(key) || arrowKey(key);
}

bool MwTurnObserver::onLButtonDown(const AppModifiers&, int x, int y)
{
    if (!view_)
        return false;
    showCursor(L"VertTurn");
    startDrag(x, y);
    return true;
}

bool MwTurnObserver::onKeyDown(unsigned key, unsigned keyFlags)
{
    if (!view_)
        return false;
    takeKey(key, keyFlags);
    return arrowKey(key);
}
