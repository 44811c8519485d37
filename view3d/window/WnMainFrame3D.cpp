/*
 * Builds the 3D frame and refills its Viewpoints submenu. The constructor registers the commands,
 * builds the menus from their actions and then starts the update timer. The active view is looked
 * up again for each call, not kept, so a switch of view needs no bookkeeping here.
 */
#include "view3d/window/WnMainFrame3D.h"

#include "appframe/CommandRegistry.h"
#include "appframe/MenuHelpers.h"
#include "appframe/QtText.h"
#include "base/StringList.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DView.h"
#include "view3d/window/FrameCommandIds.h"

#include <QMenu>
#include <QMenuBar>

WnMainFrame3D::WnMainFrame3D(QWidget* parent) : WnMainFrame(parent), commands_(new CommandRegistry(this))
{
    addCommands();
    buildMenus();
    commands_->startUpdateTimer();
}

WnMainFrame3D::~WnMainFrame3D() = default;

App3DView* WnMainFrame3D::getActiveApp3DView() const
{
    return dynamic_cast<App3DView*>(getActiveAppView());
}

bool WnMainFrame3D::isPreviewMode() const
{
    App3DView* view = getActiveApp3DView();
    return view && view->hasWorld() && view->isPreviewMode();
}

void WnMainFrame3D::fillViewpointsMenu()
{
    clearMenu(viewpointsMenu_);
    App3DView* view = getActiveApp3DView();
    if (!view || !view->view3d())
        return;
    qwk::StringList descriptions;
    view->view3d()->getViewpointList(descriptions);
    // With 40 viewpoints only 30 entries appear, since just that many commands are registered.
    const int count = std::min(descriptions.count(), frame3d::kViewpointEntryCount);
    for (int i = 0; i < count; ++i) {
        QAction* action = commands_->action(frame3d::kViewpointEntryFirst + i);
        action->setText(toQString(descriptions.get(i)));
        viewpointsMenu_->addAction(action);
    }
}
