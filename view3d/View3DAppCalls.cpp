// The viewpoint, standard-view, settings and mode commands of the view that
// the application view calls: each applies to the active layer, none acts without it.
#include "view3d/View3D.h"

#include "base/BoundingBox.h"
#include "base/StringList.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "runtime/RUpdater.h"
#include "view3d/G3dUserNav.h"
#include "view3d/G3dView.h"
#include "view3d/UserNav.h"

namespace vrml {

namespace {

// Returns null both for a missing layer and for a layer that has no navigation object, so callers
// below need one test only.
G3dUserNav* navOf(PLayer* layer)
{
    return layer ? layer->g3dUserNav() : nullptr;
}

} // namespace

// The index goes to the locale unchecked. The previous and next commands keep it in range
// themselves; goToViewpoint passes on whatever its caller gave.
void View3D::bindViewpointAt(int index)
{
    if (locale_ && navigationLayer())
        locale_->bindViewpointByIndex(index);
}

void View3D::goToViewpoint(int index)
{
    bindViewpointAt(index);
}

void View3D::previousViewpoint()
{
    const int count = getViewpointCount();
    const int index = getCurrentViewpointIndex();
    // There is no wrap-around: at index 0 nothing happens. The test also rejects the -1 that
    // getCurrentViewpointIndex returns without a layer.
    if (count > 0 && index > 0)
        bindViewpointAt(index - 1);
}

void View3D::nextViewpoint()
{
    const int count = getViewpointCount();
    const int index = getCurrentViewpointIndex();
    // Stops at the last viewpoint: with a count of 3, index 1 binds 2, while index 2 gives 3 < 3
    // and does nothing. An index of -1 with viewpoints present would bind the first one.
    if (count > 0 && index + 1 < count)
        bindViewpointAt(index + 1);
}

void View3D::resetToBoundViewpoint()
{
    if (PLayer* layer = navigationLayer())
        layer->userNav().goToBoundViewpoint();
}

int View3D::getViewpointCount() const
{
    // The binding manager keeps the descriptions on the layer.
    const PLayer* layer = navigationLayer();
    return layer ? layer->viewpointDescriptions.count() : 0;
}

// Without a layer the result is -1, since 0 is the index of the first viewpoint.
int View3D::getCurrentViewpointIndex() const
{
    const PLayer* layer = navigationLayer();
    return layer ? layer->boundViewpointIndex : -1;
}

// The layer is handed back so that the caller can go on with it; null tells that nothing was set.
PLayer* View3D::viewFromDirection(int code, const qwk::DBoundingBox& box)
{
    PLayer* layer = navigationLayer();
    if (layer)
        layer->setSceneBox(code, box);
    return layer;
}

PLayer* View3D::markActiveLayerReframe()
{
    PLayer* layer = navigationLayer();
    if (layer)
        layer->setReframe();
    return layer;
}

void View3D::straightenUp()
{
    if (PLayer* layer = navigationLayer())
        layer->userNav().straightenUp();
}

void View3D::startViewpointTour()
{
    if (PLayer* layer = navigationLayer())
        layer->userNav().startViewpointTour();
}

void View3D::startCircularTour()
{
    if (PLayer* layer = navigationLayer())
        layer->userNav().startCircularTour();
}

void View3D::setHeadlight(bool on)
{
    if (G3dUserNav* nav = navOf(navigationLayer())) {
        nav->headlight = on;
        // The headlight is drawn from the render records: they must be rebuilt.
        if (updater_)
            updater_->setNeedsUpdate();
    }
}

bool View3D::isHeadlightOn() const
{
    // False means either switched off or no navigation object to ask; callers cannot tell the two
    // apart.
    const G3dUserNav* nav = navOf(navigationLayer());
    return nav && nav->headlight;
}

// Only the flag changes. Unlike setHeadlight, no update of the render records is requested.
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

// The index is stored as given, without a range check.
void View3D::setSpeedIndex(int index)
{
    if (G3dUserNav* nav = navOf(navigationLayer()))
        nav->speedIndex = index;
}

int View3D::getSpeedIndex() const
{
    const G3dUserNav* nav = navOf(navigationLayer());
    // Without a navigation object the answer is index 2, not an error value.
    return nav ? nav->speedIndex : 2;
}

void View3D::setCurrentNavModes(const std::wstring& internalMode, const std::wstring& screenMode)
{
    // The order of the names is reversed here: setModeNames takes the screen name first. Both are
    // wide strings, so the compiler would not notice a swap.
    if (G3dUserNav* nav = navOf(navigationLayer()))
        nav->setModeNames(screenMode, internalMode);
}

void View3D::setScreenNavModeList(const qwk::StringList& names)
{
    if (G3dUserNav* nav = navOf(navigationLayer())) {
        // setModeLists sets both lists together, so the list that stays must be passed back in. It
        // is held in a local copy, so the argument does not refer into the object being changed.
        const qwk::StringList internal = nav->internalModes();
        nav->setModeLists(names, internal);
    }
}

void View3D::setInternalNavModeList(const qwk::StringList& names)
{
    if (G3dUserNav* nav = navOf(navigationLayer())) {
        // The mirror case of setScreenNavModeList: here the screen names are kept and the internal
        // ones replaced.
        const qwk::StringList screen = nav->screenModes();
        nav->setModeLists(screen, names);
    }
}

std::wstring View3D::getCurrentInternalNavMode() const
{
    const G3dUserNav* nav = navOf(navigationLayer());
    return nav ? nav->getInternalModeName() : std::wstring();
}

std::wstring View3D::getCurrentModeName() const
{
    // The layer's current internal mode, as the mode commands last stored it.
    return getCurrentInternalNavMode();
}

void View3D::getNavModeLists(qwk::StringList& internalNames, qwk::StringList& screenNames) const
{
    PLayer* layer = navigationLayer();
    // Both outputs are emptied, so a caller that reuses its lists does not keep the names of an
    // earlier layer.
    if (!layer) {
        internalNames.clear();
        screenNames.clear();
        return;
    }
    // A view without a view element counts as not being in preview mode.
    layer->navModeLists(viewElem_ && viewElem_->isPreviewMode(), internalNames, screenNames);
}

std::wstring View3D::screenNavModeName(const std::wstring& internalName) const
{
    const PLayer* layer = navigationLayer();
    // Without a layer to translate it, the internal name itself is returned, so the caller still
    // has a text to show.
    return layer ? layer->screenNavModeName(internalName) : internalName;
}

} // namespace vrml
