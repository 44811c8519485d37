// The view's published attributes: the active layer's navigation copied
// into the "activeLayer..." attributes, and the display switches.
#include "view3d/View3D.h"

#include "base/GStringList.h"
#include "base/Points.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "view3d/G3dUserNav.h"
#include "view3d/G3dView.h"

namespace vrml {

namespace {

// A list that was never published may be null and then counts as equal to an empty one. Without
// this rule a layer with no entries would have its empty list written again on every sync.
bool sameList(const qwk::GStringList* published, const qwk::StringList& list)
{
    return published ? published->equals(list) : list.isEmpty();
}

} // namespace

// Looked up afresh on each call instead of being cached, so a command always reaches the layer
// that is active now. Null means no locale or no active layer, and callers must test for it.
PLayer* View3D::navigationLayer() const
{
    return locale_ ? locale_->activeLayer() : nullptr;
}

// Compares each value with the published one and writes just the differences, so a view at rest
// writes nothing. The tick and the immediate redraw both call this and request an update when it
// returns true, so a value that wrongly counted as a change would cause needless drawing.
bool View3D::syncViewAttributes()
{
    G3dView* elem = viewElem_.get();
    if (!elem)
        return false;
    PLayer* layer = navigationLayer();
    bool changed = false;
    // The remembered pointer is compared, not followed. The element receives the layer's serial,
    // or 0 when there is no layer.
    if (layer != publishedLayer_) {
        publishedLayer_ = layer;
        elem->setActiveLayerPtr(layer ? layer->serial() : 0);
        changed = true;
    }
    const G3dUserNav* nav = layer ? layer->g3dUserNav() : nullptr;
    // With no navigation object the values published earlier stay in place. Past this point the
    // layer is known to be non-null too, which the uses of it below rely on.
    if (!nav)
        return changed;
    // Only a moved or turned viewer counts as a change; the rest is
    // published for the toolbars and does not affect drawing.
    if (const qwk::Point3D p = nav->getPosition(); !(p == elem->getActiveLayerUserNavPos())) {
        elem->setActiveLayerUserNavPos(p);
        changed = true;
    }
    // Tested apart from the position, since a viewer turning on the spot keeps its position while
    // its axis changes.
    if (const qwk::Point3D z = nav->zAxis(); !(z == elem->getActiveLayerCurZAxis())) {
        elem->setActiveLayerCurZAxis(z);
        changed = true;
    }
    if (!sameList(elem->getActiveLayerScreenNavModeList(), nav->screenModes()))
        elem->setActiveLayerScreenNavModeList(nav->screenModes());
    if (const std::wstring mode = nav->getInternalModeName();
        mode != elem->getActiveLayerCurInternalNavMode())
        elem->setActiveLayerCurInternalNavMode(mode);
    if (const std::wstring mode = nav->getScreenModeName(); mode != elem->getActiveLayerCurScreenNavMode())
        elem->setActiveLayerCurScreenNavMode(mode);
    // The binding manager keeps the viewpoint descriptions on the layer.
    if (layer->boundViewpointDescription != elem->getActiveLayerVpDescription())
        elem->setActiveLayerVpDescription(layer->boundViewpointDescription);
    if (!sameList(elem->getActiveLayerVpList(), layer->viewpointDescriptions()))
        elem->setActiveLayerVpList(layer->viewpointDescriptions());
    if (const qwk::Point3D p = nav->getScreenDescriptionPoint();
        !(p == elem->getActiveLayerScreenDescriptionPt()))
        elem->setActiveLayerScreenDescriptionPt(p);
    if (nav->displayViewpoint != elem->getActiveLayerDisplayViewpoint())
        elem->setActiveLayerDisplayViewpoint(nav->displayViewpoint);
    // True comes from a new layer, position or axis alone; a switch of navigation mode, for
    // example, is published but returns false.
    return changed;
}

// The view element holds this switch and the lighting, texture and frame rate ones, so without an
// element each reads as false and a set is dropped. The setters write the attribute and request no
// update themselves.
bool View3D::isWireframe() const
{
    return viewElem_ && viewElem_->isWireframeOn();
}

void View3D::setWireframe(bool on)
{
    if (viewElem_)
        viewElem_->setWireframeOn(on);
}

bool View3D::isLighting() const
{
    return viewElem_ && viewElem_->isLightingOn();
}

void View3D::setLighting(bool on)
{
    if (viewElem_)
        viewElem_->setLightingOn(on);
}

bool View3D::isTexture() const
{
    return viewElem_ && viewElem_->isTextureOn();
}

void View3D::setTexture(bool on)
{
    if (viewElem_)
        viewElem_->setTextureOn(on);
}

bool View3D::isReportFPS() const
{
    return viewElem_ && viewElem_->isReportFPS();
}

void View3D::setReportFPS(bool on)
{
    if (viewElem_)
        viewElem_->setReportFPS(on);
}

} // namespace vrml
