#include "appframe/WnMainFrame.h"

#include "appframe/WnApp.h"
#include "appframe/WnCDocument.h"
#include "appframe/core/AppDoc.h"
#include "appframe/core/AppView.h"

#include <QTimerEvent>

WnMainFrame::WnMainFrame(QWidget* parent) : QMainWindow(parent) {}

WnMainFrame::~WnMainFrame()
{
    // The view's destruction closes the document through this frame, which
    // must still be whole then: the view goes before the frame's own parts.
    delete takeCentralWidget();
    stopFrameTimer();
    if (getApp() && getApp()->mainFrame() == this)
        getApp()->setMainFrame(nullptr);
}

void WnMainFrame::startFrameTimer()
{
    stopFrameTimer();
    frameTimerId_ = startTimer(kFrameTimerPeriodMs, Qt::PreciseTimer);
}

void WnMainFrame::stopFrameTimer()
{
    if (frameTimerId_ != 0)
        killTimer(frameTimerId_);
    frameTimerId_ = 0;
}

void WnMainFrame::detachPanes()
{
    stopFrameTimer();
}

AppDoc* WnMainFrame::getActiveAppDoc() const
{
    return document_ ? document_->appDoc() : nullptr;
}

AppView* WnMainFrame::getActiveAppView() const
{
    AppDoc* doc = getActiveAppDoc();
    return doc ? doc->view() : nullptr;
}

void WnMainFrame::invalidateActiveView()
{
    if (document_)
        document_->invalidateFirstView();
}

void WnMainFrame::updateActiveViews()
{
    if (document_)
        document_->updateViews();
}

void WnMainFrame::timerEvent(QTimerEvent* event)
{
    // The tick's result is not used: the view's swap repaints what it drew.
    if (AppView* view = getActiveAppView())
        view->onTimer();
    QMainWindow::timerEvent(event);
}
