// The rendering side of one 3D view: the renderer, the font manager and the
// dump of released render nodes, emptied after every frame.
#pragma once

#include "render/RNodeDump.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qwk {
struct Color3F;
struct DBoundingBox;
struct Matrix4D;
struct Point2D;
struct Point3D;
} // namespace qwk

namespace vrml {

class DrawingSurface;
class ErPassOutput;
class FontMan;
class OgRenderer;
class PLayer;
class PrimitiveSurfaces;
class RnLayerData;
class RNodePath;
class RNodePathList;
class RnShape;

class RenderMan {
  public:
    // The surface may be null (no drawing yet); the last argument is unused.
    explicit RenderMan(DrawingSurface* surface = nullptr, bool defaultFont = false, bool offScreen = false,
                       int unused = 0);
    RenderMan(const RenderMan&) = delete;
    RenderMan& operator=(const RenderMan&) = delete;
    // Empties the dump, then deletes the font manager and the renderer;
    // nodes released meanwhile are deleted last.
    virtual ~RenderMan();

    RNodeDump& dump() { return dump_; }
    FontMan& fontMan() { return *fontMan_; }
    OgRenderer& renderer() { return *renderer_; }
    bool defaultFontFlag() const { return defaultFont_; }

    void setBackgroundColor(const qwk::Color3F& color);
    qwk::Color3F getBackgroundColor() const;

    // Brings the engine records up to date with the render nodes, stores
    // each layer's bounds and viewport size, renders, and clears needsDraw.
    void draw();
    // draw's first step, for a caller that acts on the bounds before
    // anything is drawn: brings the records up to date and stores the
    // bounds; true when a layer handed its bounds to its navigation, which
    // may have moved its viewer. renderOnly then draws.
    bool buildPass();
    // Renders the records of the last pass again, rebuilding nothing.
    void renderOnly();
    // How many times renderOnly drew: a pass built since the last count
    // changed has not been seen.
    uint64_t drawnPasses() const { return drawnPasses_; }
    // View shutdown: every engine record and layer record is deleted and the
    // roots they held are released.
    void releaseAll();
    // Each layer record's bounds (and viewport size) from its engine layer;
    // layers that asked for it hand their own bounds to their navigation.
    // True when one did.
    bool updateLayerBounds();
    // The active layer's bounds centre and half diagonal (0 for a box that is
    // not valid, is infinite or empty); untouched without an active layer.
    void getActiveLayerCenter(qwk::Point3D& center, double& radius) const;
    ErPassOutput& passOutput() { return *passOutput_; }
    // The primitive surfaces the frame pass shares among equal records.
    PrimitiveSurfaces& primitiveSurfaces() { return *primitiveSurfaces_; }

    // After every tick, drawn or not: the queued OpenGL objects, then the
    // released render nodes are deleted.
    void afterFrame();

    // Layer records, one per runtime layer in the runtime's order. A layer
    // that already has a record keeps it (bounds and view data included);
    // records of layers no longer given are deleted, releasing their roots.
    void setLayers(const std::vector<PLayer*>& layers);
    void clearLayers();
    RnLayerData* findLayer(const PLayer* key) const;
    // The first record whose root carries the active-layer flag, or null.
    RnLayerData* findActiveLayer() const;
    // Copy the record's bounds into the box; without a record it stays as it was.
    void getLayerBounds(qwk::DBoundingBox& box, const PLayer* key) const;
    void getActiveLayerBounds(qwk::DBoundingBox& box) const;
    // The record's viewport size, (1, 1) for a key without a record.
    void getLayerViewportSize(qwk::Point2D& size, const PLayer* key) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }
    RnLayerData* layerAt(int index) const { return layers_[static_cast<size_t>(index)].get(); }

    // One navigation step of the layer's viewer against the triangles of the
    // last frame: the motion (layer coordinates) comes back as far as the
    // avatar may go. False without a record for the key, or without
    // horizontal progress; stopped tells that an obstacle ended the step.
    bool collide(const qwk::Point3D& position, qwk::Point3D& motion, bool terrainFollowing, bool& stopped,
                 PLayer* layer);

    // The layers in drawing order, filled by the runtime after each rebuild.
    std::vector<PLayer*> drawOrder;
    int windowWidth = 10;
    int windowHeight = 10;
    bool needsDraw = true;

    // Picking on the records of the last frame pass, at window pixels with y
    // growing downwards. The nearest shape under the point, with the hit
    // point, the geometry's own normal and texture point there, the path
    // from the layer root and its matrix, the layer and the shape's box;
    // null, with the outputs untouched, when nothing is hit.
    RnShape* pick(int x, int y, qwk::Point3D& point, qwk::Point3D& normal, qwk::Point2D& texPoint,
                  RNodePath& path, qwk::Matrix4D& matrix, PLayer*& layerKey, qwk::DBoundingBox& box);
    // The innermost pointing-device sensor paths above the nearest geometry
    // under the point; the number of sensor paths found there, -1 for none.
    int pickSensors(int x, int y, qwk::Point3D& point, qwk::Point3D& normal, qwk::Point2D& texPoint,
                    RNodePathList& paths, qwk::Point3D& rayPoint1, qwk::Point3D& rayPoint2);
    // Whether the sensor path is still under the point.
    bool pickPath(int x, int y, const RNodePath& path);
    // Why the last pick's walk ended early; kept until a later one fails.
    std::string lastPickFailure;

    // Binds the renderer to the surface's context once it exists (a window's
    // context is made only when the window is first shown): probes it and
    // sets the default state, as at construction. False when it cannot be
    // made current; nothing is drawn then.
    bool bindContext(DrawingSurface* surface);
    // Deletes every GL object of the render data with the context current,
    // then forgets the context, which is about to go. The next update
    // rebuilds the records once a context is bound again.
    void unbindContext();

  private:
    bool defaultFont_;
    std::unique_ptr<FontMan> fontMan_;
    RNodeDump dump_;
    std::unique_ptr<OgRenderer> renderer_;
    std::vector<std::unique_ptr<RnLayerData>> layers_;
    std::unique_ptr<ErPassOutput> passOutput_;
    std::unique_ptr<PrimitiveSurfaces> primitiveSurfaces_;
    uint64_t drawnPasses_ = 0;
};

} // namespace vrml
