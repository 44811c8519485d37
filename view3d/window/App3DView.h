// The application view of every window that shows a 3D scene: it owns the
// window's world and mode handlers and keeps the current handler in step with
// the active layer's navigation mode. Concrete views give the modes and handlers.
#pragma once

#include "appframe/core/AppView.h"

class App3DModeHandler;
struct AppModifiers;

#include <memory>
#include <string>
#include <vector>

namespace qwk {
class QwkErrorHandler;
class StringList;
struct DBoundingBox;
struct Point3D;
} // namespace qwk

namespace vrml {
class Locale;
class PNode;
class View3D;
} // namespace vrml

class App3DView : public AppView {
  public:
    App3DView(void* windowHandle, SysView* sysView, SysApp* sysApp, bool defaultFont);
    ~App3DView() override;

    void handleAttrEvent(const qwk::GenAttrEvent& event) override;
    std::wstring listenerName() const override { return L"App3DView"; }

    // Makes the world (downloads value, collector, main and preview wanted),
    // its 3D view and the mode handlers; called once, right after construction.
    void attachWorld(int downloads, qwk::QwkErrorHandler* errors, bool mainWanted, bool previewWanted);
    void detachWorld() override;
    void release() override;
    void resize(int width, int height) override;
    void redraw() override;
    bool idleStep() override;
    void getDefaultSize(int& width, int& height) override;
    bool renderToBitmap(qwk::Image& image, int width, int height) override;
    bool hasWorld() override { return view3d_ != nullptr; }
    void setCurrentNavModes(const std::wstring& internalMode, const std::wstring& screenMode) override;
    std::wstring getCurrentModeName() override;

    // Gives the world the view's environment factory.
    virtual void installEnvironScopeManFactory(vrml::Locale* locale) = 0;
    // The edit-mode navigation modes: default, screen names, internal names.
    virtual void getNavigationModeNames(std::wstring& defaultMode, qwk::StringList& screenNames,
                                        qwk::StringList& internalNames) = 0;
    // The preview-mode navigation modes: default, NavigationInfo type names, internal names.
    virtual void getNavigationTypeMap(std::wstring& defaultMode, qwk::StringList& typeNames,
                                      qwk::StringList& internalNames) = 0;

    void addModeHandler(AppModeMan* manager, const std::wstring& name, AppModeHandler* handler);
    // Stores the handler's name and its screen name as the layer's current modes.
    void publishModeName(const std::wstring& internalName);
    // Hands the layer's mode lists for the present mode back for the next tick to publish.
    void refreshNavModeLists();
    // Detaches the current handler and takes the one of the layer's current mode.
    void resetModeHandler();
    // After a scene was loaded or rebuilt; box receives the layer's bounds.
    void onSceneLoaded(qwk::DBoundingBox& box);

    void previousViewpoint();
    void nextViewpoint();
    void startViewpointTour();
    void startCircularTour();
    // Only an index of an existing viewpoint.
    void goToViewpoint(int index);
    void goToFirstViewpointOrCenter();
    void goToInitialPosition();
    void straightenUp();
    // An empty box is filled with the layer's bounds first.
    bool viewFromDirection(int code);
    bool viewFromDirection(int code, qwk::DBoundingBox& box);
    bool setUserNavPosition(const qwk::Point3D& point);
    bool lookAtPoint(const qwk::Point3D& point);
    // Turns the viewer to look along the direction.
    bool turnObserverTo(const qwk::Point3D& direction);

    // Switches and queries; without a 3D view the queries answer false (speed 2).
    void setLighting(bool on);
    bool isLighting();
    void setTexture(bool on);
    bool isTexture();
    void setWireframe(bool on);
    bool isWireframe();
    void setReportFPS(bool on);
    bool isReportFPS();
    void setHeadlight(bool on);
    bool isHeadlight();
    void setCollision(bool on);
    bool isCollision();
    void setTerrainFollowing(bool on);
    bool isTerrainFollowing();
    void setSpeedIndex(int index);
    int getSpeedIndex();
    bool isPreviewMode();
    bool isWorldRunning();
    bool isWorldPaused();
    bool isNavigationActive();
    bool hasViewpoints();
    bool hasPreviousViewpoint();
    bool hasNextViewpoint();
    bool hasSeveralViewpoints();

    vrml::View3D* view3d() const { return view3d_; }
    vrml::Locale* locale() const { return locale_.get(); }

  private:
    vrml::View3D* view3d_ = nullptr;
    std::unique_ptr<vrml::Locale> locale_;
    bool defaultFont_;

  public:
    // The current handler's can-examine switch; false without a 3D view or a 3D handler.
    bool canExamine();
    // The current handler's step commands; each false without a 3D view, a
    // 3D handler, or while the handler's switch forbids the step. Forward
    // moves one forward step along the view direction, back one against it.
    bool moveForward();
    bool moveBack();
    // The distance the frame passes is the 3D view's side step size.
    bool moveUp(double distance);
    bool moveDown(double distance);
    bool moveLeft(double distance);
    bool moveRight(double distance);
    bool turnLeft();
    bool turnRight();
    bool turnUp();
    bool turnDown();
    bool examineLeft();
    bool examineRight();
    bool examineUp();
    bool examineDown();
    // Picks the node under the window point for the editor's selection: the
    // outermost Inline or prototype instance on the hit path, else the hit
    // node, with a Shape's geometry, appearance and material. With restrict,
    // only nodes of the world's top scope. False when nothing is chosen;
    // a miss leaves the picked nodes and the hit path as they were.
    bool selectNodeAt(const AppModifiers& modifiers, int x, int y, bool restrict);
    vrml::PNode* pickedNode() const { return pickedNode_; }
    vrml::PNode* pickedGeometry() const { return pickedGeometry_; }
    vrml::PNode* pickedAppearance() const { return pickedAppearance_; }
    vrml::PNode* pickedMaterial() const { return pickedMaterial_; }
    const std::vector<vrml::PNode*>& hitPath() const { return hitPath_; }

  private:
    // The current handler as a 3D handler; null without one.
    App3DModeHandler* current3DHandler();

    vrml::PNode* pickedNode_ = nullptr;
    vrml::PNode* pickedGeometry_ = nullptr;
    vrml::PNode* pickedAppearance_ = nullptr;
    vrml::PNode* pickedMaterial_ = nullptr;
    std::vector<vrml::PNode*> hitPath_;
};
