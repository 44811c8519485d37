// For window tests of the view alone: hides the editor frame's menu bar and
// its own toolbars, so that the view fills the frame as it did before they existed.
#pragma once

#include "editor/CMainFrame.h"
#include "view3d/window/ModeToolBar3D.h"
#include "view3d/window/PosDirToolBar.h"

#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

inline void hideFrameChrome(CMainFrame& frame)
{
    frame.menuBar()->hide();
    for (QToolBar* bar :
         {frame.mainToolBar(), frame.previewToolBar(), frame.movementToolBar(), frame.optionsToolBar(),
          frame.positionToolBar()->toolBar(), frame.modeToolBar()->toolBar()})
        if (bar)
            bar->hide();
    frame.statusBar()->hide();
}
