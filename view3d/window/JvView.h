// The alternative 3D view: a minimal App3DView without input handlers that
// shows a scene with the grid and axes its environment flags ask for.
#pragma once

#include "view3d/JvEnvironScopeMan.h"
#include "view3d/window/App3DView.h"

class JvView : public App3DView {
  public:
    // The environment flags: bit 2 the grid, bit 1 the axes.
    JvView(void* windowHandle, SysView* sysView, SysApp* sysApp, bool defaultFont, int environFlags);
    // The world forgets the environment factory, which goes before it.
    ~JvView() override;

    void onFirstDraw() override {}
    bool onTimer() override { return idleStep(); }
    // None: the mode manager stays empty, so clicks and keys do nothing.
    void registerModeHandlers(AppModeMan*) override {}
    bool onContextMenu(const std::wstring&, int, int) override { return false; }
    void onViewStateChanged() override {}
    void installEnvironScopeManFactory(vrml::Locale* locale) override;
    void getNavigationModeNames(std::wstring& defaultMode, qwk::StringList& screenNames,
                                qwk::StringList& internalNames) override;
    void getNavigationTypeMap(std::wstring& defaultMode, qwk::StringList& typeNames,
                              qwk::StringList& internalNames) override;

    int environFlags() const { return environFactory_.flags(); }

  private:
    vrml::JvEnvironScopeManFactory environFactory_;
};
