#include "editor/frame/CMainFrame.h"

#include "editor/commands/EditorCommandGroups.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/MainFrameListener.h"

#include "appframe/QSettingsStore.h"
#include "appframe/ToolBarHelpers.h"
#include "view3d/window/App3DView.h"
#include "view3d/window/FrameCommandIds.h"
#include "view3d/window/ModeToolBar3D.h"
#include "view3d/window/PosDirToolBar.h"

#include <QToolBar>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSettings>

namespace {

const char* const kGeometryKey = "MainFrame/Geometry";
const char* const kStateKey = "MainFrame/State";
// Raised whenever the set of toolbars changes, so that an older saved layout is ignored.
constexpr int kToolBarLayoutVersion = 2;

} // namespace

CMainFrame::CMainFrame(QWidget* parent) : WnMainFrame3DDock(parent)
{
    setWindowTitle(QStringLiteral("OrvelX3D"));
    resize(1024, 768);
    listener_ = std::make_unique<MainFrameListener>(*this);
    createToolBars();
    createStatusBar();
    registerEditorCommands(*this);
    createEditorToolBars();
}

CMainFrame::~CMainFrame()
{
    listener_->detachAll();
    // The view closes the document through detachPanes: this frame's, while it is still whole.
    delete takeCentralWidget();
    forgetPanes();
    stopFrameTimer();
}

void CMainFrame::detachPanes()
{
    WnMainFrame3DDock::detachPanes();
}

void CMainFrame::createToolBars()
{
    // Movement on a row of its own with the position toolbar right of it;
    // options on the next row with the mode toolbar right of it.
    movementBar_ = createButtonToolBar(frame3d::kMovementToolBar);
    positionBar_ = std::make_unique<PosDirToolBar>(1, this);
    modeBar_ = std::make_unique<ModeToolBar3D>(1, this);
    if (!positionBar_->createBar(this))
        qWarning("The position toolbar could not be created");
    if (!modeBar_->createBar(this))
        qWarning("The mode toolbar could not be created");
    addToolBarBreak(Qt::TopToolBarArea);
    optionsBar_ = createButtonToolBar(frame3d::kOptionsToolBar);
    dockBarLeftOf(this, movementBar_, positionBar_->toolBar());
    dockBarLeftOf(this, optionsBar_, modeBar_->toolBar());
}

bool CMainFrame::attachToolBars()
{
    if (!attachPending_)
        return true;
    App3DView* view = getActiveApp3DView();
    if (!view || !view->view3d())
        return false;
    positionBar_->attach(view->view3d());
    attachPending_ = false;
    if (!dynamic_cast<OvDoc*>(getActiveAppDoc()))
        return true;
    modeBar_->attach(getActiveAppDoc());
    subscribeListener();
    return true;
}

void CMainFrame::changeEvent(QEvent* event)
{
    WnMainFrame3DDock::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        onFirstActivation();
}

void CMainFrame::timerEvent(QTimerEvent* event)
{
    WnMainFrame3DDock::timerEvent(event);
    // The view gets its 3D view with its GL context, which may come after
    // the window was first activated.
    if (attachPending_ && !firstActivationPending_)
        attachToolBars();
}

void CMainFrame::restoreFrameGeometry()
{
    const QSettings settings(QSettingsStore::kOrganization, QSettingsStore::kApplication);
    const QByteArray geometry = settings.value(kGeometryKey).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    // A state saved with another set of toolbars carries another version and is ignored.
    const QByteArray state = settings.value(kStateKey).toByteArray();
    if (!state.isEmpty() && !restoreState(state, kToolBarLayoutVersion))
        qWarning("The saved toolbar layout does not fit this version; the default layout is used");
}

void CMainFrame::saveFrameGeometry() const
{
    QSettings settings(QSettingsStore::kOrganization, QSettingsStore::kApplication);
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState(kToolBarLayoutVersion));
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    saveFrameGeometry();
    WnMainFrame3DDock::closeEvent(event);
}

void setupApplicationIdentity()
{
    // The same names place the settings file the profile store reads.
    QCoreApplication::setOrganizationName(QString::fromLatin1(QSettingsStore::kOrganization));
    QCoreApplication::setApplicationName(QString::fromLatin1(QSettingsStore::kApplication));
}
