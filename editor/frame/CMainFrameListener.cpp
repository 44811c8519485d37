// The frame's attribute listener: the view's navigation and drawing
// attributes, the world's events and the root's file name keep the
// Navigation menu, the status text, the Preview toolbar and the panes in
// step. A change of the running world reaches the panes at the next drawn frame.
#include "editor/frame/CMainFrame.h"

#include "appframe/CommandRegistry.h"
#include "docmodel/GenEvent.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/MainFrameListener.h"
#include "editor/view/OvlView.h"
#include "runtime/Locale.h"
#include "view3d/View3D.h"
#include "view3d/window/DockBarInfo.h"
#include "view3d/window/FrameCommandIds.h"
#include "x3ddoc/G3dBase.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <cstdio>
#include <exception>
#include <string>

namespace {

const wchar_t* const kViewAttributes[] = {L"activeLayerScreenNavModeList", L"activeLayerCurScreenNavMode",
                                          L"activeLayerVpDescription",     L"activeLayerVpList",
                                          L"activeLayerUserNavPos",        L"drawing"};
const wchar_t* const kWorldAttributes[] = {L"worldHalted", L"worldChanged", L"worldEnabled",
                                           L"afterResetWorld"};

// The Preview toolbar's commands, brought up to date after each drawn frame.
constexpr int kPreviewButtons[] = {editorcmd::kExitPreview, editorcmd::kEnterPreview, editorcmd::kReset,
                                   editorcmd::kPause, editorcmd::kStartScene};

OvDoc* activeDoc(const CMainFrame& frame)
{
    return dynamic_cast<OvDoc*>(frame.getActiveAppDoc());
}

// The submenu among the actions whose text is exactly text; null when none.
QMenu* submenuByText(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* action : actions)
        if (action->menu() && action->text() == text)
            return action->menu();
    return nullptr;
}

std::string narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

} // namespace

qwk::GenAttrListener& CMainFrame::listener() const
{
    return *listener_;
}

void CMainFrame::subscribeListener()
{
    App3DView* view = getActiveApp3DView();
    vrml::View3D* view3d = view ? view->view3d() : nullptr;
    if (!view3d)
        return;
    for (const wchar_t* name : kViewAttributes)
        view3d->addViewListener(listener_.get(), name);
    if (vrml::Locale* world = view->locale())
        for (const wchar_t* name : kWorldAttributes)
            listener_->attachToAttr(world, name);
    if (OvDoc* doc = activeDoc(*this); doc && doc->root())
        vrml::G3dBase::addAttrListener(doc->root(), listener_.get(), L"filename");
}

void CMainFrame::onGenEvent(const qwk::GenAttrEvent& event)
{
    // A failure here must not take the frame down: it is reported and the frame goes on.
    try {
        if (event.kind == 3) {
            OvDoc* doc = activeDoc(*this);
            if (doc && event.element && event.element == doc->root())
                listener_->detachAll();
            return;
        }
        if (event.kind != 1)
            return;
        const std::wstring& name = event.attrName;
        if (name == L"activeLayerScreenNavModeList") {
            rebuildMovementMenu();
        } else if (name == L"drawing") {
            if (sceneRefreshPending_) {
                refreshPanes(nullptr, nullptr);
                sceneRefreshPending_ = infoRefreshPending_ = false;
            } else if (infoRefreshPending_) {
                OvDoc* doc = activeDoc(*this);
                qwk::GenElem* scope = doc ? doc->getEditScope() : nullptr;
                if (!scope)
                    return;
                if (DockBarInfo* info = infoPane())
                    info->setElement(scope);
                infoRefreshPending_ = false;
            }
            // Qt repaints only the buttons whose state changed.
            for (const int id : kPreviewButtons)
                commands().update(id);
        } else if (name == L"activeLayerVpList") {
            rebuildViewpointsMenu();
        } else if (name == L"activeLayerVpDescription") {
            updateStatusText();
        } else if (name == L"activeLayerUserNavPos") {
            invalidateActiveView();
        } else if (name == L"worldHalted") {
            updateStatusText();
            if (isPreviewMode())
                sceneRefreshPending_ = true;
        } else if (name == L"worldChanged" || name == L"worldEnabled" || name == L"afterResetWorld") {
            updateStatusText();
            sceneRefreshPending_ = true;
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "MainFrame: the event of \"%s\" failed: %s\n", narrow(event.attrName).c_str(),
                     failure.what());
    } catch (...) {
        std::fprintf(stderr, "MainFrame: the event of \"%s\" failed\n", narrow(event.attrName).c_str());
    }
}

void CMainFrame::rebuildMovementMenu()
{
    QMenu* navigation = submenuByText(menuBar()->actions(), QStringLiteral("Navigation"));
    QMenu* movement = navigation ? submenuByText(navigation->actions(), QStringLiteral("Movement")) : nullptr;
    if (!movement || !activeDoc(*this) || !getActiveApp3DView())
        return;
    // Each mode item has one enable rule, the 3D frame's; running it now lets
    // an open menu follow at once.
    for (const int id : {frame3d::kModeWalk, frame3d::kModeExamine, frame3d::kModeFly, frame3d::kModeLookAt,
                         frame3d::kModeNone})
        commands().update(id);
}

void CMainFrame::rebuildViewpointsMenu()
{
    QMenu* navigation = submenuByText(menuBar()->actions(), QStringLiteral("Navigation"));
    QMenu* viewpoint =
        navigation ? submenuByText(navigation->actions(), QStringLiteral("Viewpoint")) : nullptr;
    if (!viewpoint || !submenuByText(viewpoint->actions(), QStringLiteral("Viewpoints")))
        return;
    fillViewpointsMenu();
}
