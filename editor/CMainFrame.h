// The editor's main window. For now the 3D view fills it; the editor's panes,
// menus and toolbars are added to it as they are built.
#pragma once

#include "view3d/window/WnMainFrame3DDock.h"

class CMainFrame : public WnMainFrame3DDock {
    Q_OBJECT
  public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Forgets the panes and stops the frame timer.
    void detachPanes() override;
    // The size and place kept at the last close; the default size without one.
    void restoreFrameGeometry();
    void saveFrameGeometry() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
};

// Application identity used by QSettings and the window titles.
void setupApplicationIdentity();
