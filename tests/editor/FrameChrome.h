// For window tests of the view alone: hides the editor frame's menu bar, its
// own toolbars and its panes, so that the view fills the frame as it did
// before they existed. The panes are made at once for that (the first
// activation), instead of after the first show.
#pragma once

#include "editor/frame/CMainFrame.h"
#include "view3d/window/DockBarFields.h"
#include "view3d/window/DockBarInfo.h"
#include "view3d/window/DockBarTree.h"
#include "view3d/window/ModeToolBar3D.h"
#include "view3d/window/PosDirToolBar.h"

#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <initializer_list>

inline void hideFrameChrome(CMainFrame& frame)
{
    frame.onFirstActivation();
    for (DockBarSZ* pane :
         std::initializer_list<DockBarSZ*>{frame.treePane(), frame.fieldsPane(), frame.infoPane()})
        if (pane)
            pane->hideBar();
    frame.menuBar()->hide();
    for (QToolBar* bar :
         {frame.mainToolBar(), frame.previewToolBar(), frame.movementToolBar(), frame.optionsToolBar(),
          frame.positionToolBar()->toolBar(), frame.modeToolBar()->toolBar()})
        if (bar)
            bar->hide();
    frame.statusBar()->hide();
}
