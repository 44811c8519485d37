// The editor's application view: an App3DView with the editor's navigation
// modes and mode handlers, driven by the main frame's timer.
#pragma once

#include "editor/view/OvlEnvironScopeMan.h"
#include "view3d/window/App3DView.h"

#include <vector>

namespace vrml {
class EnvGrid;
class G3dDoc;
} // namespace vrml

class OvlEnvironScopeMan;

class OvlView : public App3DView {
  public:
    // The document is the one the view shows; it is not owned.
    OvlView(void* windowHandle, SysView* sysView, SysApp* sysApp, vrml::G3dDoc* document);
    // The world forgets the environment factory, which goes before it.
    ~OvlView() override;

    // Viewing is never undoable: the first draw and every navigation-state
    // change empty the document's history; the first draw also clears the
    // modified flags, so a fresh editor has no modifications. OvlViewHistory.cpp.
    void onFirstDraw() override;
    // Each tick runs the current handler's step and the 3D view's frame tick.
    bool onTimer() override { return idleStep(); }
    // Registers the editor's mode handlers; defined in OvlViewModeHandlers.cpp.
    void registerModeHandlers(AppModeMan* manager) override;
    // The right-button select menu over the node under the cursor; no menu in
    // preview mode or over the background. Always false: the menu asks for
    // no redraw. OvlViewSelectMenu.cpp.
    bool onContextMenu(const std::wstring& handlerName, int x, int y) override;
    void onViewStateChanged() override;
    // Gives the world the editor's environment factory: every layer gets a
    // hidden grid and shown axes.
    void installEnvironScopeManFactory(vrml::Locale* locale) override;
    void getNavigationModeNames(std::wstring& defaultMode, qwk::StringList& screenNames,
                                qwk::StringList& internalNames) override;
    void getNavigationTypeMap(std::wstring& defaultMode, qwk::StringList& typeNames,
                              qwk::StringList& internalNames) override;

    vrml::G3dDoc* document() const { return document_; }

    // The grid settings dialog over the grid's centre, line count and
    // spacing; after OK they are set in that order. False after Cancel and,
    // without a dialog, when there is no grid. Defined in OvlViewGridSettings.cpp.
    bool editGridSettings(vrml::EnvGrid* grid);

    // ---- The active layer's grid and axes; defined in OvlViewGrid.cpp.
    // Each acts only when the layer's environment is the editor's; without
    // one nothing happens and the queries answer false.
    // Fits the grid to the scene; true when its spacing changed.
    bool refreshGrid();
    // Flags the grid to be fitted to the scene when it next updates.
    void invalidateGrid();
    bool axesVisible() const;
    void showAxes(bool on);
    bool gridVisible() const;
    // Showing the grid fits it to the scene at once; hiding keeps its spacing.
    void showGrid(bool on);
    // The active layer's environment when it is the editor's; null otherwise.
    OvlEnvironScopeMan* activeEnvironment() const;
    // The active layer's editor grid; null without one.
    vrml::EnvGrid* activeGrid() const;

    // ---- The last pick as document nodes, for the frame's select commands;
    // each null when the pick has no such node or it has no document node.
    using App3DView::pickedAppearance;
    using App3DView::pickedGeometry;
    using App3DView::pickedMaterial;
    qwk::GenElem* pickedShape(vrml::G3dDoc* document) const;
    qwk::GenElem* pickedGeometry(vrml::G3dDoc* document) const;
    qwk::GenElem* pickedAppearance(vrml::G3dDoc* document) const;
    qwk::GenElem* pickedMaterial(vrml::G3dDoc* document) const;
    // The document nodes of the picked path, from the top down to the Shape.
    void pickedPath(vrml::G3dDoc* document, std::vector<qwk::GenElem*>& path) const;

  private:
    // Pops the select menu up at the window point (device pixels); nothing
    // without a host window inside the editor's frame.
    void showSelectMenu(int x, int y);

    vrml::G3dDoc* document_;
    OvlEnvironScopeManFactory environFactory_{OvlEnvironScopeMan::kGrid | OvlEnvironScopeMan::kAxes};
};
