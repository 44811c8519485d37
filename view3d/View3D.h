// The 3D view of one window: its render manager and view element, joined to
// the Locale's worlds. The frame tick and navigation come with the window side.
#pragma once

#include "view3d/View3DBase.h"

#include <memory>
#include <string>

namespace vrml {

class DrawingSurface;
class Locale;

class View3D : public View3DBase {
  public:
    static View3D* create(DrawingSurface* surface, Locale* locale, bool defaultFont, bool offScreen);
    View3D(DrawingSurface* surface, Locale* locale, bool defaultFont, bool offScreen);
    ~View3D() override;

    void handleAttrEvent(const qwk::GenAttrEvent& event) override;
    std::wstring listenerName() const override { return L"View3D"; }

    // As with collision off: allowed, both flags false.
    bool collide(const qwk::Point3D& position, const qwk::Point3D& motion, bool collision, bool terrain,
                 bool& blocked, bool& stopped, PLayer* layer) override;
    // As for a layer without a render record: the box untouched, the size (1, 1).
    void getLayerBounds(qwk::DBoundingBox& box, PLayer* layer) override;
    void getLayerViewportSize(qwk::Point2D& size, PLayer* layer) override;
    void releaseRenderData() override;
    G3dView* getViewElem() override { return viewElem_.get(); }
    RenderMan* getRenderMan() override { return renderMan_.get(); }
    void requestUpdate() override {}
    void onWorldReset();
    Locale* getLocale() const { return locale_; }

  private:
    Locale* locale_;
    bool shuttingDown_ = false;
    std::unique_ptr<RenderMan> renderMan_;
    std::unique_ptr<G3dView> viewElem_;
};

} // namespace vrml
