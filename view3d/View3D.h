// The 3D view of one window: its render manager and view element, joined to
// the Locale's worlds. The frame tick and navigation come with the window side.
#pragma once

#include "view3d/View3DBase.h"

#include <memory>
#include <string>

namespace qwk {
struct Color3F;
struct Point3D;
} // namespace qwk

namespace vrml {

class DrawingSurface;
class Locale;
class PNodeLocator;
class RUpdater;

class View3D : public View3DBase {
  public:
    static View3D* create(DrawingSurface* surface, Locale* locale, bool defaultFont, bool offScreen);
    View3D(DrawingSurface* surface, Locale* locale, bool defaultFont, bool offScreen);
    ~View3D() override;

    void handleAttrEvent(const qwk::GenAttrEvent& event) override;
    std::wstring listenerName() const override { return L"View3D"; }

    // The render manager's collision test for the layer. Allowed without a
    // test (true, both flags false) while the view is not active or the
    // collision switch is off; a failure inside gives false.
    bool collide(const qwk::Point3D& position, qwk::Point3D& motion, bool collision, bool terrain,
                 bool& blocked, bool& stopped, PLayer* layer) override;
    // The render manager's answers: without a record the box stays
    // untouched and the size is (1, 1).
    void getLayerBounds(qwk::DBoundingBox& box, PLayer* layer) override;
    void getLayerViewportSize(qwk::Point2D& size, PLayer* layer) override;
    void releaseRenderData() override;
    G3dView* getViewElem() override { return viewElem_.get(); }
    RenderMan* getRenderMan() override { return renderMan_.get(); }
    // A full rebuild of the render data at the next update.
    void requestUpdate() override;
    RUpdater* getRUpdater() const { return updater_.get(); }
    // The clear colour of the render manager. Without a profile store the
    // renderer's default stands until a colour is set.
    qwk::Color3F getBackgroundColor() const;
    void setBackgroundColor(const qwk::Color3F& color);
    // The render manager's window size in pixels.
    int getWindowWidth() const;
    int getWindowHeight() const;
    void onWorldReset();
    Locale* getLocale() const { return locale_; }
    // The ray from the eye through a window pixel (y from the top), in the
    // active layer's world coordinates; untouched without an active layer record.
    void screenToRay(int x, int y, qwk::Point3D& nearPoint, qwk::Point3D& farPoint) const;
    // A new locator bound to this view; the caller deletes it.
    PNodeLocator* createNodeLocator();

  private:
    Locale* locale_;
    bool shuttingDown_ = false;
    std::unique_ptr<RenderMan> renderMan_;
    std::unique_ptr<G3dView> viewElem_;
    // Made last and deleted first: it listens to the view element and the layers.
    std::unique_ptr<RUpdater> updater_;
};

} // namespace vrml
