// The view's navigation settings, mode queries, bindable previews and key
// input, each applied to the active layer of the current world.
#include "base/Points.h"
#include "base/StringList.h"
#include "runtime/BindMan.h"
#include "runtime/EventMan.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "runtime/PWorld.h"
#include "runtime/RUpdater.h"
#include "view3d/G3dUserNav.h"
#include "view3d/G3dView.h"
#include "view3d/UserNav.h"
#include "view3d/View3D.h"

#include <algorithm>
#include <cmath>

namespace vrml {

namespace {

// Null stands both for a missing layer and for a layer without a navigation object, so one test of
// the result covers both cases in the methods below.
G3dUserNav* navOf(PLayer* layer)
{
    return layer ? layer->g3dUserNav() : nullptr;
}

// Follows locale, current world and event manager, and gives null at the first one that is absent.
// The world is asked for on each call, so keys go to whichever world is current at that moment.
EventMan* eventManOf(const Locale* locale)
{
    PWorld* world = locale ? locale->currentWorld() : nullptr;
    return world ? world->eventMan() : nullptr;
}

} // namespace

// Unlike the collision, terrain and movement switches, this one also marks the updater, because
// the headlight alters the lighting of the picture even when the viewer stands still. Without a
// navigation object nothing is stored and no update is requested.
void View3D::setHeadlight(bool on)
{
    if (G3dUserNav* nav = navOf(navigationLayer())) {
        nav->headlight = on;
        if (updater_)
            updater_->setNeedsUpdate();
    }
}

// False means either that the light is off or that there is no navigation object to ask; the other
// mode queries below answer the same way.
bool View3D::isHeadlightOn() const
{
    const G3dUserNav* nav = navOf(navigationLayer());
    return nav && nav->headlight;
}

void View3D::setCollision(bool on)
{
    if (G3dUserNav* nav = navOf(navigationLayer()))
        nav->collision = on;
}

bool View3D::isCollision() const
{
    const G3dUserNav* nav = navOf(navigationLayer());
    return nav && nav->collision;
}

void View3D::setTerrainFollowing(bool on)
{
    if (G3dUserNav* nav = navOf(navigationLayer()))
        nav->terrainFollowing = on;
}

bool View3D::isTerrainFollowing() const
{
    const G3dUserNav* nav = navOf(navigationLayer());
    return nav && nav->terrainFollowing;
}

void View3D::setMovementEnabled(bool on)
{
    if (G3dUserNav* nav = navOf(navigationLayer()))
        nav->movementEnabled = on;
}

bool View3D::isDisplayViewpoint() const
{
    const G3dUserNav* nav = navOf(navigationLayer());
    return nav && nav->displayViewpoint;
}

// An index outside 0 to 4 is clamped rather than rejected, so 7 is stored as 4 and -3 as 0.
// Without a navigation object the call is dropped and the value is not kept for a later layer.
void View3D::setSpeedIndex(int index)
{
    G3dUserNav* nav = navOf(navigationLayer());
    if (!nav)
        return;
    // Moves, turns and examine rotations scale by the factor, so each step
    // from "Very Fast" to "Very Slow" halves the pace.
    nav->speedIndex = std::clamp(index, 0, 4);
    // Derived from the clamped index, not from the argument, so that index and factor stay in
    // step: index 0 gives 4.0, index 2 gives 1.0 and index 4 gives 0.25.
    nav->speedFactor = std::ldexp(1.0, 2 - nav->speedIndex);
}

// The fallback of 2 is the middle of the range, the index for which setSpeedIndex computes a
// factor of 1.0.
int View3D::getSpeedIndex() const
{
    const G3dUserNav* nav = navOf(navigationLayer());
    return nav ? nav->speedIndex : 2;
}

void View3D::setForwardStepSize(float step)
{
    if (G3dUserNav* nav = navOf(navigationLayer()))
        nav->setForwardStepSize(step);
}

// A result of 0.0 is also the answer when there is no navigation object, so a caller that divides
// by the step must allow for it.
double View3D::getForwardStepSize() const
{
    const G3dUserNav* nav = navOf(navigationLayer());
    return nav ? nav->forwardStepSize() : 0.0;
}

void View3D::setCenterOfRotation(const qwk::Point3D& point)
{
    if (G3dUserNav* nav = navOf(navigationLayer()))
        nav->setCenterOfRotation(point);
}

// Goes through the layer's userNav(), not through navOf, so the layer is the one thing to test
// here.
void View3D::centerRotationOnScene()
{
    if (PLayer* layer = navigationLayer())
        layer->userNav().centerRotationOnScene();
}

void View3D::setScreenDescriptionPoint(const qwk::Point3D& point)
{
    if (G3dUserNav* nav = navOf(navigationLayer()))
        nav->setScreenDescriptionPoint(point);
}

qwk::Point3D View3D::getScreenDescriptionPoint() const
{
    const G3dUserNav* nav = navOf(navigationLayer());
    return nav ? nav->getScreenDescriptionPoint() : qwk::Point3D();
}

// The mode is kept in two places: the layer holds the internal name, and the navigation object
// holds both names for the queries and the published attributes. The layer is set even if it has
// no navigation object.
void View3D::setCurrentNavModes(const std::wstring& internalName, const std::wstring& screenName)
{
    PLayer* layer = navigationLayer();
    if (!layer)
        return;
    // The layer's mode names the handler the application view makes current.
    layer->setNavMode(internalName);
    // setModeNames takes the screen name first, the reverse of this method's own parameter order.
    if (G3dUserNav* nav = navOf(layer))
        nav->setModeNames(screenName, internalName);
}

// setModeLists replaces both lists together, so the present internal list is passed back in to
// keep it. setInternalNavModeList does the same with the screen list, and changing both therefore
// takes two calls.
void View3D::setScreenNavModeList(const qwk::StringList& list)
{
    if (G3dUserNav* nav = navOf(navigationLayer()))
        nav->setModeLists(list, nav->internalModes());
}

void View3D::setInternalNavModeList(const qwk::StringList& list)
{
    if (G3dUserNav* nav = navOf(navigationLayer()))
        nav->setModeLists(nav->screenModes(), list);
}

std::wstring View3D::getCurrentInternalNavMode() const
{
    const G3dUserNav* nav = navOf(navigationLayer());
    return nav ? nav->getInternalModeName() : std::wstring();
}

std::wstring View3D::getCurrentScreenNavMode() const
{
    const G3dUserNav* nav = navOf(navigationLayer());
    return nav ? nav->getScreenModeName() : std::wstring();
}

// Reads the layer's own mode, while getCurrentInternalNavMode reads the name held by the
// navigation object. setCurrentNavModes writes both.
std::wstring View3D::getCurrentModeName() const
{
    const PLayer* layer = navigationLayer();
    return layer ? layer->navMode() : std::wstring();
}

// Without a layer both lists are emptied, so the caller never keeps names from an earlier layer.
// The layer otherwise chooses the lists with the view element's preview flag, which counts as
// false when there is no element.
void View3D::getNavModeLists(qwk::StringList& internalNames, qwk::StringList& screenNames) const
{
    PLayer* layer = navigationLayer();
    if (!layer) {
        internalNames.clear();
        screenNames.clear();
        return;
    }
    layer->navModeLists(viewElem_ && viewElem_->isPreviewMode(), internalNames, screenNames);
}

// Here the caller's list is left as it was when there is no navigation object, in contrast to
// getNavModeLists, which clears its lists.
void View3D::getScreenNavModeList(qwk::StringList& list) const
{
    if (const G3dUserNav* nav = navOf(navigationLayer()))
        list = nav->screenModes();
}

// Without a layer to translate it, the name comes back unchanged, so the caller still has
// something to show. internalNavModeName does the same in the other direction.
std::wstring View3D::screenNavModeName(const std::wstring& internalName) const
{
    const PLayer* layer = navigationLayer();
    return layer ? layer->screenNavModeName(internalName) : internalName;
}

std::wstring View3D::internalNavModeName(const std::wstring& screenName) const
{
    const PLayer* layer = navigationLayer();
    return layer ? layer->internalNavModeName(screenName) : screenName;
}

bool View3D::hasNavMode(const std::wstring& internalName) const
{
    PLayer* layer = navigationLayer();
    return layer && layer->userNav().hasNavMode(internalName);
}

bool View3D::hasBoundBackground() const
{
    const PLayer* layer = navigationLayer();
    return layer && layer->bindMan() && layer->bindMan()->boundBackground();
}

namespace {

// Binds the first node of the set (in creation order) as a preview does.
bool bindFirst(PLayer* layer, PNodeSet BindMan::*set, bool preview)
{
    // The member pointer selects which of the manager's node sets to use, so backgrounds and fogs
    // share this code. A missing layer, a missing manager and an empty set all end in false with
    // nothing bound.
    BindMan* bindings = layer ? layer->bindMan() : nullptr;
    PNode* node = bindings ? (bindings->*set).first() : nullptr;
    if (!node)
        return false;
    bindings->setBind(node, true, preview);
    return true;
}

} // namespace

// The binding is the first operand of the condition, so it takes place even when there is no
// updater. An update is requested just when a node was found and bound.
void View3D::bindFirstBackground()
{
    if (bindFirst(navigationLayer(), &BindMan::backgroundSet, locale_ && locale_->isPreviewMode()) &&
        updater_)
        updater_->setNeedsUpdate();
}

// Takes the first node of the set again, whatever is bound at the time; no earlier binding is
// remembered here.
void View3D::rebindFirstBackground()
{
    bindFirstBackground();
}

void View3D::bindFirstFog()
{
    if (bindFirst(navigationLayer(), &BindMan::fogSet, locale_ && locale_->isPreviewMode()) && updater_)
        updater_->setNeedsUpdate();
}

void View3D::rebindFirstFog()
{
    bindFirstFog();
}

bool View3D::hasKeySensors() const
{
    const EventMan* events = eventManOf(locale_);
    return events && events->hasKeySensorFocus();
}

// The key code is handed on unchanged to the event manager of the current world, without regard to
// the active layer. With no world the key is dropped, not queued.
void View3D::sendKeyDown(int key)
{
    if (EventMan* events = eventManOf(locale_))
        events->keyDown(key);
}

void View3D::sendKeyUp(int key)
{
    if (EventMan* events = eventManOf(locale_))
        events->keyUp(key);
}

} // namespace vrml
