// The viewpoint, tour and standard-view commands of the view and their
// queries; each acts on the active layer of the current world, none without it.
#include "view3d/View3D.h"

#include "base/StringList.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "view3d/UserNav.h"

namespace vrml {

// The layer is tested here but the locale does the binding. The index is passed on as given;
// previousViewpoint and nextViewpoint keep theirs between 0 and the count less one.
void View3D::bindViewpointAt(int index)
{
    if (locale_ && navigationLayer())
        locale_->bindViewpointByIndex(index);
}

// Stops at the first viewpoint instead of wrapping to the last: index 2 binds 1, while 0 and -1 do
// nothing.
void View3D::previousViewpoint()
{
    const int count = getViewpointCount();
    const int index = getCurrentViewpointIndex();
    if (count > 0 && index > 0)
        bindViewpointAt(index - 1);
}

// Stops at the end without wrapping: with three viewpoints, index 1 binds 2, and index 2 does
// nothing because 3 is not below the count. An index of -1 leads to viewpoint 0.
void View3D::nextViewpoint()
{
    const int count = getViewpointCount();
    const int index = getCurrentViewpointIndex();
    if (count > 0 && index + 1 < count)
        bindViewpointAt(index + 1);
}

void View3D::resetToBoundViewpoint()
{
    if (PLayer* layer = navigationLayer())
        layer->userNav().goToBoundViewpoint();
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

void View3D::straightenUp()
{
    if (PLayer* layer = navigationLayer())
        layer->userNav().straightenUp();
}

// Returns the layer that received the code and box, or null if there was none, so the caller need
// not look it up again and risk getting another one.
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

// Clears the mark set by markActiveLayerReframe by taking it and ignoring the result. The active
// layer is looked up anew, so this acts on the layer active now.
void View3D::clearActiveLayerReframe()
{
    if (PLayer* layer = navigationLayer())
        layer->takeReframe();
}

// Counts the same descriptions that getViewpointList copies, so an index below this count is valid
// in that list while the layer is unchanged.
int View3D::getViewpointCount() const
{
    const PLayer* layer = navigationLayer();
    return layer ? layer->viewpointDescriptions().count() : 0;
}

// The -1 for a missing layer cannot be mistaken for the first viewpoint, which is 0.
int View3D::getCurrentViewpointIndex() const
{
    const PLayer* layer = navigationLayer();
    return layer ? layer->boundViewpointIndex : -1;
}

// Without a layer the caller's list keeps its contents; it is not cleared.
void View3D::getViewpointList(qwk::StringList& list) const
{
    if (const PLayer* layer = navigationLayer())
        list = layer->viewpointDescriptions();
}

// Reads the description stored on the layer, the same string that syncViewAttributes publishes,
// whereas getViewpointDescription asks the layer's user navigation.
std::wstring View3D::getNavDescription() const
{
    const PLayer* layer = navigationLayer();
    return layer ? layer->boundViewpointDescription : std::wstring();
}

std::wstring View3D::getViewpointDescription() const
{
    PLayer* layer = navigationLayer();
    return layer ? layer->userNav().getViewpointDescription() : std::wstring();
}

} // namespace vrml
