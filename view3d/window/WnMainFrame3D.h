// The main frame of the 3D view: the View, Navigation and Help commands, which
// forward to the active App3DView, with their menus and the two button toolbars.
#pragma once

#include "appframe/WnMainFrame.h"

class App3DView;
class CommandRegistry;
class QMenu;
class QToolBar;

class WnMainFrame3D : public WnMainFrame {
    Q_OBJECT
  public:
    explicit WnMainFrame3D(QWidget* parent = nullptr);
    ~WnMainFrame3D() override;

    // The active view as an App3DView; null without one.
    App3DView* getActiveApp3DView() const;
    // Whether the active view's world runs in preview mode; false without one.
    bool isPreviewMode() const;

    CommandRegistry& commands() const { return *commands_; }

    // The menus the editor's main menu takes over; "Viewpoints" lies under
    // "Navigation" > "Viewpoint" and is refilled each time it opens.
    QMenu* viewMenu() const { return viewMenu_; }
    QMenu* navigationMenu() const { return navigationMenu_; }
    QMenu* helpMenu() const { return helpMenu_; }
    QMenu* viewpointsMenu() const { return viewpointsMenu_; }

    // Up to 30 entries 5634 + i with the active layer's viewpoint descriptions;
    // an empty menu without an active view.
    void fillViewpointsMenu();

    // Makes the movement (131) or options (133) toolbar from the frame's own
    // button table, docked at the top; null for another id.
    QToolBar* createButtonToolBar(int resource);

  private:
    void addCommands();
    void addModeCommands();
    void addStepCommands();
    void buildMenus();

    CommandRegistry* commands_;
    QMenu* viewMenu_ = nullptr;
    QMenu* navigationMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QMenu* viewpointsMenu_ = nullptr;
};
