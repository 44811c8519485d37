// The 3D view of one window: its render manager and view element, joined to
// the Locale's worlds; the frame tick, the navigation commands on the active
// layer and the queries the window and the editor ask of it.
#pragma once

#include "render/RNodePath.h"
#include "view3d/View3DBase.h"

#include <chrono>
#include <exception>
#include <limits>
#include <memory>
#include <string>

namespace qwk {
class Image;
class StringList;
struct Color3F;
struct Point3D;
class StringList;
} // namespace qwk

namespace vrml {

class DrawingSurface;
class Locale;
class PNodeLocator;
class PWorld;
struct SensorPick;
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

    // The frame tick: steps the world, publishes the active layer's pose,
    // brings the render data up to date and draws when something changed,
    // at most once per 0.035 s. True when the world, a layer's navigation,
    // the published pose or the render data changed.
    bool idleStep();
    bool tick() { return idleStep(); }
    // The tick's render half: the render data brought up to date when a
    // layer or the updater asks, a draw when needed, the released objects
    // deleted, "drawing" raised, then the queued images decoded (shown by
    // the next frame). True when the render data was brought up to date;
    // imagesDecoded (when given) tells whether an image was decoded.
    bool renderFrame(bool* imagesDecoded = nullptr);
    // Draws at once without stepping the world; unless forced, at most once
    // per 0.035 s. True when it redrew; a refused redraw leaves the draw to
    // the next tick.
    bool redrawNow(bool force);
    // Marks the picture stale; with rendering disabled it is drawn again at once.
    void requestRedraw();
    void setRenderingEnabled(bool enabled) { renderingEnabled_ = enabled; }
    bool isRenderingEnabled() const { return renderingEnabled_; }
    // Halts or frees the world; returns the previous halted flag.
    bool setWorldHalted(bool halted);
    // The window size in pixels of the drawing surface, then a forced redraw.
    void resize(int width, int height);
    // Copies the active layer's navigation into the view attributes; true
    // when the active layer changed or its viewer moved or turned.
    bool syncViewAttributes();
    // Makes the listener observe one attribute of the view element.
    void addViewListener(qwk::GenAttrListener* listener, const std::wstring& attribute);
    // The colour stored in the profile settings, when a store is installed.
    void loadBackgroundColor();
    void saveBackgroundColor();
    // The pause after each completed tick (5 ms); 0 for tests and benchmarks.
    void setTickSleep(std::chrono::microseconds length) { tickSleep_ = length; }
    // Draws the current world once into image (3 components, rows from the
    // bottom) on an off-screen surface of width x height of its own. False,
    // with the image untouched, when a side is 0 or above the off-screen
    // maximum or no context can be made.
    bool renderToBitmap(qwk::Image& image, int width, int height);

    // Shortcuts over the view element's switches.
    bool isWireframe() const;
    void setWireframe(bool on);
    bool isLighting() const;
    void setLighting(bool on);
    bool isTexture() const;
    void setTexture(bool on);
    bool isReportFPS() const;
    void setReportFPS(bool on);

    // Navigation commands on the active layer of the current world; none
    // does anything without one. Those that succeed end with a throttled redraw.
    // A move refused by collision (false) draws nothing.
    bool moveForward(double amount);
    bool moveSideways(double amount);
    bool moveVertical(double amount);
    void turnHorizontal(double amount);
    void turnVertical(double amount);
    void examineHorizontal(double amount);
    void examineVertical(double amount);
    void examineRotate(double dx, double dy);
    void lookAtPoint(const qwk::Point3D& point);
    void setUserNavPosition(const qwk::Point3D& point);
    void setViewDirection(const qwk::Point3D& direction);
    // The origin without an active layer.
    qwk::Point3D getUserNavPosition() const;
    qwk::Point3D getViewDirection() const;
    // Both outputs untouched without an active layer.
    void getViewerPose(qwk::Point3D& position, qwk::Point3D& direction) const;
    // 0 without an active layer.
    double getUnitsPerPixel() const;

    // Geometric services on the active layer record of the last frame.
    // The box stays untouched without an active layer record.
    void getActiveLayerBounds(qwk::DBoundingBox& box) const;
    // The eye-coordinate point of the window pixel whose z is the depth; the
    // origin without an active layer record.
    void screenToWorldAtDepth(qwk::Point3D& out, double x, double y, double depth) const;
    qwk::Point3D screenToWorldAtDepthValue(double x, double y, double depth) const;
    // A drag of (dx, dy) pixels in scene units, scaled by the window size and
    // the active layer's radius; z is 0.
    qwk::Point3D pixelsToSceneOffset(double dx, double dy) const;
    // The step of the sideways and vertical move commands: |x| of a 50-pixel drag.
    double getSideStepSize() const;

    // Viewpoints, tours and standard views of the active layer.
    // None draws by itself: the frame tick steps what they start.
    // Binds the listed viewpoint and jumps there; -1 or an index out of
    // range unbinds and shows the front view of the scene box.
    void bindViewpointAt(int index);
    void goToViewpoint(int index) { bindViewpointAt(index); }
    // One step along the viewpoint list, never wrapping around; with none
    // bound, next binds the first one and previous does nothing.
    void previousViewpoint();
    void nextViewpoint();
    // Back to the bound viewpoint's pose at the default speed.
    void resetToBoundViewpoint();
    void startViewpointTour();
    void startCircularTour();
    void straightenUp();
    // The step size from the box, the standard view of the code and the
    // reframe flag cleared; the layer acted on, or null without one.
    PLayer* viewFromDirection(int code, const qwk::DBoundingBox& box);
    // The layer's bounds become its scene box at the next frame that
    // reports them; the layer, or null without one.
    PLayer* markActiveLayerReframe();
    void clearActiveLayerReframe();
    // 0, resp. -1, without an active layer.
    int getViewpointCount() const;
    int getCurrentViewpointIndex() const;
    // The list stays untouched without an active layer.
    void getViewpointList(qwk::StringList& list) const;
    // The description of the viewpoint last reached; "" without a layer.
    std::wstring getNavDescription() const;
    // The bound viewpoint's DEF name; "" while a transition runs.
    std::wstring getViewpointDescription() const;

    // Navigation settings, mode queries, bindable previews and keys.
    // Each acts on the active layer of the current world and does nothing
    // without one; each query then gives the neutral value named here.
    // The headlight setter asks the render updater for an update; the other
    // setters only store. False without a layer.
    void setHeadlight(bool on);
    bool isHeadlightOn() const;
    void setCollision(bool on);
    bool isCollision() const;
    void setTerrainFollowing(bool on);
    bool isTerrainFollowing() const;
    void setMovementEnabled(bool on);
    bool isDisplayViewpoint() const;
    // 0 (very fast) to 4 (very slow), clamped; the speed factor becomes
    // 2^(2 - index). 2 without a layer.
    void setSpeedIndex(int index);
    int getSpeedIndex() const;
    // The forward step size, stored in single precision; 0 without a layer.
    void setForwardStepSize(float step);
    double getForwardStepSize() const;
    void setCenterOfRotation(const qwk::Point3D& point);
    void centerRotationOnScene();
    // The origin without a layer.
    void setScreenDescriptionPoint(const qwk::Point3D& point);
    qwk::Point3D getScreenDescriptionPoint() const;
    // The names and lists are published by the next tick.
    void setCurrentNavModes(const std::wstring& internalName, const std::wstring& screenName);
    void setScreenNavModeList(const qwk::StringList& list);
    void setInternalNavModeList(const qwk::StringList& list);
    // "" without a layer.
    std::wstring getCurrentInternalNavMode() const;
    std::wstring getCurrentScreenNavMode() const;
    // The layer's current internal mode; "" without a layer.
    std::wstring getCurrentModeName() const;
    // The layer's lists for the view element's preview flag; both emptied
    // without a layer.
    void getNavModeLists(qwk::StringList& internalNames, qwk::StringList& screenNames) const;
    // The list stays untouched without a layer.
    void getScreenNavModeList(qwk::StringList& list) const;
    // The other name of a mode; a name not in the lists, or any name
    // without a layer, comes back unchanged.
    std::wstring screenNavModeName(const std::wstring& internalName) const;
    std::wstring internalNavModeName(const std::wstring& screenName) const;
    bool hasNavMode(const std::wstring& internalName) const;
    bool hasBoundBackground() const;
    // Bind the layer's first Background, resp. Fog, and ask for an update;
    // nothing without one. The rebind forms do the same for a dialog preview.
    void bindFirstBackground();
    void rebindFirstBackground();
    void bindFirstFog();
    void rebindFirstFog();
    // Keys for the current world's active key-device sensor; nothing
    // without one.
    bool hasKeySensors() const;
    void sendKeyDown(int key);
    void sendKeyUp(int key);

  private:
    // The render manager's draw, with the records brought up to date again
    // when the bounds it reports move a viewer before the picture is drawn.
    void drawPass();
    // The layer the navigation commands and the published attributes follow.
    PLayer* navigationLayer() const;
    // Ends every command that moves the viewer: the throttled redraw. True.
    bool afterViewerMoved();
    // Reports a failure caught inside an event or a resize to the world's collector.
    void reportFailure(const char* where, const std::exception& failure);

    Locale* locale_;
    bool shuttingDown_ = false;
    std::unique_ptr<RenderMan> renderMan_;
    std::unique_ptr<G3dView> viewElem_;
    // Made last and deleted first: it listens to the view element and the layers.
    std::unique_ptr<RUpdater> updater_;

    // True while a frame or an immediate redraw runs: guards against re-entry.
    bool busy_ = false;
    bool renderingEnabled_ = true;
    // System-clock seconds of the last immediate redraw or frame, and of the last frame.
    // Both start before any reading of the clock, whose first reading is only
    // the fraction of the second it falls in: the first frame and the first
    // redraw are never held back by the spacing.
    double lastRedrawTime_ = -std::numeric_limits<double>::infinity();
    double lastFrameTime_ = -std::numeric_limits<double>::infinity();
    // The active layer last published, compared by identity only.
    PLayer* publishedLayer_ = nullptr;
    std::chrono::microseconds tickSleep_{5000};

  public:
    // The scene's pointing-device sensors and Anchors under the pointer.
    // Each answers the current world's changed flag after the event cascade
    // it ran, false when none ran or a failure stopped it; count receives
    // the number of sensor paths under the point (0 for none).
    bool sensorMove(int x, int y, int& count);
    bool sensorPress(int x, int y, int& count);
    // Drags the pressed sensors; count stays untouched.
    bool sensorDrag(int x, int y, int& count);
    bool sensorRelease(int x, int y, int& count);
    bool hasPressedSensors() const { return pressedSensors_.count() > 0; }
    // Empties the pressed list without any event.
    void clearPressedSensors();
    // Empties the pressed list, then asks for a render-data update.
    void dropPressedSensors();
    const RNodePathList& pressedSensors() const { return pressedSensors_; }
    const RNodePathList& overSensors() const { return overSensors_; }

  private:
    // One pointer event to the sensor or Anchor at the end of the path.
    void sendSensorEvent(const RNodePath* path, double time, bool isOver, bool isActive,
                         const qwk::Point3D& hitPoint, const qwk::Point3D& rayPoint1,
                         const qwk::Point3D& rayPoint2, PWorld* world);
    void sendSensorDrag(const RNodePath* path, double time, bool isOver, const qwk::Point3D& rayNear,
                        const qwk::Point3D& rayFar, PWorld* world);
    // The sensors under the pointer at the last hover are left: isOver false, list emptied.
    void leaveOverSensors(double time, const SensorPick& pick, PWorld* world);
    // Runs the current world's event cascade; its changed flag.
    bool runSensorCascade(double time);
    // Both lists emptied without events.
    void clearSensorLists();

    // The sensors a press activated, until the release.
    RNodePathList pressedSensors_;
    // The sensors under the pointer at the last hover.
    RNodePathList overSensors_;
};

} // namespace vrml
