// The runtime environment of one 3D view: the base scope of built-in node
// types, the main and preview worlds, and the error collector.
#pragma once

#include "base/StringList.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenViewBase.h"

#include <memory>
#include <string>

namespace qwk {
class QwkErrorHandler;
}

namespace vrml {

class DrawingSurface;
class EnvironScopeManFactory;
class G3dView;
class RenderMan;
class PNode;
class View3D;
class FullPScope;
class PLayer;
class PScope;
class PWorld;
class ZScope;

// As an element it carries the nine world-event attributes (SFBool), raised
// to TRUE on each event so that their listeners hear of it.
class Locale : public qwk::GenElem, public qwk::GenViewBase {
  public:
    // Hands the download permission and the collector to the file, sound and image managers.
    Locale(bool downloadsAllowed, qwk::QwkErrorHandler* errors, bool mainWanted, bool previewWanted);
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;
    ~Locale() override;

    // One definition per built-in node type in the base scope, then the wanted
    // worlds; the main world is current, else the preview world.
    void recreateWorlds();

    qwk::QwkErrorHandler* errorHandler() const { return errors_; }
    PScope* baseScope() const { return baseScope_.get(); }
    PWorld* mainWorld() const { return mainWorld_.get(); }
    PWorld* previewWorld() const { return previewWorld_.get(); }
    PWorld* currentWorld() const { return current_; }
    void setCurrentWorld(PWorld* world) { current_ = world; }
    FullPScope* topScope() const;
    // The same scope as a field-access handle; an empty handle without a world.
    void topZScope(ZScope& out) const;
    // Empties the current world (events suppressed meanwhile) and stops it.
    void resetWorld();
    // Files every root node of the current world again and selects its default layer.
    void reregisterNodes();

    void start() { startWorld(); }
    bool pause() { return pauseWorld(); }
    void resume() { resumeWorld(); }
    void startWorld();
    // True when the world was running and not paused; it is paused afterwards either way.
    bool pauseWorld();
    // Only a running, paused world continues.
    void resumeWorld();
    // Reset, then halted; the top scope to build into. previousHalted gets the flag to restore.
    FullPScope* prepareNewWorld(bool& previousHalted);
    void finishWorldLoad(bool halted);
    bool setHalted(bool halted);
    void setSensorActivated(bool) { raise(L"sensorActivated"); }
    void setDocumentLocation(const std::wstring& worldUrl, const std::wstring& baseUrl);
    std::wstring getBaseUrl() const { return baseUrl_; }
    const std::wstring& worldUrl() const { return worldUrl_; }
    bool isEnabled() const { return enabled_; }
    bool isHalted() const { return halted_; }
    bool isRunning() const;
    bool isPaused() const;
    // The view element's preview flag; false without a view.
    bool isPreviewMode() const;
    // Makes the view once (without a surface it draws nothing).
    View3D* attachView(DrawingSurface* surface, bool defaultFont);
    View3D* view() const { return view_.get(); }
    // The view's render manager; null without a view.
    RenderMan* renderMan() const;
    // Switches between the main and the preview world; needs a view.
    void setPreviewMode(bool preview);
    void applyPreviewMode(bool preview) { setPreviewMode(preview); }
    // One frame of the current world, or the pending load request, tried once.
    void step();
    // Queues a load for the next step, replacing a request not yet carried out.
    void requestLoadUrl(const qwk::StringList& urls, const qwk::StringList& params);
    // Preview mode only: the current world rebuilt, unbridged, from the element.
    void replaceWorld(qwk::GenElem* scene);
    // Binds the viewpoint of that DEF name in the active layer.
    void bindViewpointByName(const std::wstring& name);
    // Without a current world the index becomes -1 and the description is empty.
    std::wstring bindViewpointByIndex(int& index);
    bool activeLayerHasLights() const;
    PLayer* activeLayer() const;
    bool hasPendingLoad() const { return pendingUrls_.count() > 0; }
    // The navigation modes a world's layers offer: the default internal mode
    // and the screen and internal names, as parallel lists. Layers made
    // afterwards take them.
    void setMainWorldNavModes(const std::wstring& defaultMode, const qwk::StringList& screenNames,
                              const qwk::StringList& internalNames);
    void setPreviewWorldNavModes(const std::wstring& defaultMode, const qwk::StringList& screenNames,
                                 const qwk::StringList& internalNames);

    // The element's state into the current world's view state.
    void saveViewState(G3dView* element);

    qwk::GenViewState* snapshotViewState() override;
    void restoreViewState(qwk::GenViewState* state) override;
    // Stores the factory and gives the current world's first layer its environment.
    void setEnvironScopeManFactory(EnvironScopeManFactory* factory);
    EnvironScopeManFactory* environScopeManFactory() const { return environFactory_; }

  private:
    void destroyWorlds();
    // The current world, the preview one, emptied as resetWorld does, its
    // scene root giving back the render nodes it held.
    void emptyPreviewWorld();
    // Sets the world-event attribute to TRUE, which its listeners hear each time.
    void raise(const wchar_t* name);
    void initBindings(PWorld* world, bool resetClock);
    // The first viewpoint, fog, background and navigation info of the active layer.
    void bindInitial(PWorld* world);
    // "set_bind" TRUE again to the active layer's bound nodes.
    void resumeBindings(PWorld* world);
    void dropPendingLoad();

    qwk::QwkErrorHandler* errors_;
    std::unique_ptr<PScope> baseScope_;
    std::unique_ptr<PWorld> mainWorld_;
    std::unique_ptr<PWorld> previewWorld_;
    std::unique_ptr<View3D> view_;
    PWorld* current_ = nullptr;
    EnvironScopeManFactory* environFactory_ = nullptr;
    bool mainWanted_;
    bool previewWanted_;
    bool enabled_ = false;
    bool halted_ = false;
    std::wstring baseUrl_;
    std::wstring worldUrl_;
    qwk::StringList pendingUrls_;
    qwk::StringList pendingParams_;
};

// A new Locale; its worlds come with recreateWorlds.
Locale* createLocale(bool downloadsAllowed, qwk::QwkErrorHandler* errors, bool mainWanted = true,
                     bool previewWanted = true);

// The view attached to the Locale of the node's world; null for a node
// outside a world or a Locale without a view.
View3D* viewOfNode(const PNode* node);

} // namespace vrml
