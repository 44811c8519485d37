// The frame's status bar: pane 0 holds the status text, which a command's
// prompt covers while it is shown. The lock-key indicators are not shown:
// there is no portable way to read those keys.
#include "editor/frame/CMainFrame.h"

#include "appframe/QtText.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DView.h"

#include <QLabel>
#include <QStatusBar>

void CMainFrame::createStatusBar()
{
    statusText_ = new QLabel(statusBar());
    statusText_->setObjectName(QStringLiteral("StatusText"));
    // A temporary message (a prompt) hides the permanent-less widgets of the
    // bar and shows them again when it ends.
    statusBar()->addWidget(statusText_, 1);
}

void CMainFrame::updateStatusText()
{
    App3DView* view = getActiveApp3DView();
    vrml::View3D* view3d = view ? view->view3d() : nullptr;
    if (!view3d || !statusText_)
        return;
    std::wstring text = view3d->getNavDescription();
    if (text.empty())
        text = view3d->getViewpointDescription();
    statusText_->setText(toQString(text));
}
