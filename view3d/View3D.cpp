/*
 * Builds and tears down the parts of a 3D view and turns attribute events into requests to the
 * render updater. The constructor subscribes to switches of the view element and to world events
 * of the locale; handleAttrEvent then marks an update, refreshes the items or asks for a full
 * rebuild, and does no drawing of its own. A world reset also empties the sensor lists. Bounds,
 * sizes and the background colour come from the render manager. The updater is given pointers to
 * the other parts, so it is made after them and released before them.
 */
#include "view3d/View3D.h"

#include "base/BoundingBox.h"
#include "base/Colors.h"
#include "base/Points.h"
#include "docmodel/GenEvent.h"
#include "render/RenderMan.h"
#include "runtime/Locale.h"
#include "runtime/RUpdater.h"
#include "view3d/G3dView.h"

namespace vrml {

View3D* View3D::create(DrawingSurface* surface, Locale* locale, bool defaultFont, bool offScreen)
{
    return new View3D(surface, locale, defaultFont, offScreen);
}

View3D::View3D(DrawingSurface* surface, Locale* locale, bool defaultFont, bool offScreen)
    : locale_(locale), renderMan_(std::make_unique<RenderMan>(surface, defaultFont, offScreen)),
      viewElem_(std::make_unique<G3dView>())
{
    viewElem_->view = this;
    if (locale)
        locale->saveViewState(viewElem_.get());
    for (const wchar_t* name : {L"wireframeOn", L"blendingOn", L"lightingOn", L"textureOn"})
        attachToAttr(viewElem_.get(), name);
    // A view may be made without a locale; it then listens only to its own view element.
    if (locale)
        for (const wchar_t* name :
             {L"afterStartWorld", L"afterResetWorld", L"worldChanged", L"worldWillBeDestroyed"})
            attachToAttr(locale, name);
    updater_ = std::make_unique<RUpdater>(viewElem_.get(), locale, renderMan_.get());
    loadBackgroundColor();
}

View3D::~View3D()
{
    shuttingDown_ = true;
    clearSensorLists();
    // The updater goes before the objects it was given pointers to, and the view stops listening
    // before its view element is destroyed.
    updater_.reset();
    detachAll();
    viewElem_.reset();
    renderMan_.reset();
}

void View3D::handleAttrEvent(const qwk::GenAttrEvent& event)
{
    try {
        if (event.kind == 3) {
            if (updater_)
                updater_->setNeedsUpdate();
            return;
        }
        if (event.kind != 1)
            return;
        const std::wstring& name = event.attrName;
        if (name == L"afterStartWorld") {
            requestUpdate();
        } else if (name == L"afterResetWorld" || name == L"worldChanged") {
            onWorldReset();
            requestUpdate();
        } else if (name == L"worldWillBeDestroyed") {
            // Unlike the other resets, this one requests no rebuild, since the world is about to
            // go.
            onWorldReset();
        } else if (name == L"wireframeOn") {
            if (updater_ && viewElem_)
                updater_->refreshItems(viewElem_->isWireframeOn());
        } else if (name == L"lightingOn" || name == L"textureOn") {
            // The layer records read both switches when their view data is
            // refreshed, which only an update does.
            if (updater_)
                updater_->setNeedsUpdate();
        }
    } catch (const std::exception& failure) {
        // Caught here so that a failing update does not throw into the code that raised the event.
        reportFailure("view event", failure);
    }
}

void View3D::onWorldReset()
{
    // The paths point into render data the reset gives up.
    clearSensorLists();
    if (viewElem_)
        viewElem_->setNewView(true);
}

void View3D::getLayerBounds(qwk::DBoundingBox& box, PLayer* layer)
{
    if (renderMan_)
        renderMan_->getLayerBounds(box, layer);
}

void View3D::getLayerViewportSize(qwk::Point2D& size, PLayer* layer)
{
    if (renderMan_)
        renderMan_->getLayerViewportSize(size, layer);
    else
        size = qwk::Point2D(1, 1);
}

void View3D::requestUpdate()
{
    if (updater_)
        updater_->setNeedsFullRebuild();
}

qwk::Color3F View3D::getBackgroundColor() const
{
    return renderMan_->getBackgroundColor();
}

void View3D::setBackgroundColor(const qwk::Color3F& color)
{
    renderMan_->setBackgroundColor(color);
    saveBackgroundColor();
}

int View3D::getWindowWidth() const
{
    return renderMan_->windowWidth;
}

int View3D::getWindowHeight() const
{
    return renderMan_->windowHeight;
}

void View3D::releaseRenderData()
{
    if (viewElem_)
        viewElem_->setWireframeOn(false);
}

} // namespace vrml
