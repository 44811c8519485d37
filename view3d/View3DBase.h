// What the runtime asks of a 3D view: collision, layer bounds and viewport
// size, render data release, the view element and the render manager.
#pragma once

#include "docmodel/GenAttrListener.h"

namespace qwk {
struct DBoundingBox;
struct Point2D;
struct Point3D;
} // namespace qwk

namespace vrml {

class G3dView;
class PLayer;
class RenderMan;

class View3DBase : public qwk::GenAttrListener {
  public:
    // The collision test of one navigation step; it may shorten the motion
    // or change its height.
    virtual bool collide(const qwk::Point3D& position, qwk::Point3D& motion, bool collision, bool terrain,
                         bool& blocked, bool& stopped, PLayer* layer) = 0;
    virtual void getLayerBounds(qwk::DBoundingBox& box, PLayer* layer) = 0;
    virtual void getLayerViewportSize(qwk::Point2D& size, PLayer* layer) = 0;
    virtual void releaseRenderData() = 0;
    virtual G3dView* getViewElem() = 0;
    virtual RenderMan* getRenderMan() = 0;
    // Asks for a full rebuild of the render data.
    virtual void requestUpdate() = 0;
};

} // namespace vrml
