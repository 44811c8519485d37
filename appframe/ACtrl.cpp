/*
 * Ties a control's record to a Qt child window and carries that window's events to the dialog that
 * is its direct parent. Moving and sizing change only the stored rectangle, which createWindow
 * copies to the window once, so layout has to come before creation. The Qt parent may delete the
 * window before its control goes; the guarded pointer then turns null, and the methods that use it
 * do nothing.
 */
#include "appframe/ACtrl.h"

#include <QFont>

#include <algorithm>

void routeCtrlNotify(QWidget* window, int id, CtrlNotify code)
{
    if (!window || window->signalsBlocked())
        return;
    if (auto* sink = dynamic_cast<ACtrlNotifySink*>(window->parentWidget()))
        sink->onCtrlNotify(id, code);
}

void routeCtrlScroll(QWidget* window, int code, int position)
{
    if (!window || window->signalsBlocked())
        return;
    if (auto* sink = dynamic_cast<ACtrlNotifySink*>(window->parentWidget()))
        sink->onCtrlScroll(code, position, window);
}

QFont runtimeDialogFont()
{
    // The dialogs' pixel sizes fit a font of Arial's widths at 8 points; the
    // usual desktop sans font is wider and would cut the longest texts.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

ACtrl::~ACtrl()
{
    if (window_) {
        // A window that goes with its control tells its dialog nothing more.
        window_->blockSignals(true);
        delete window_.data();
    }
}

void ACtrl::enable(bool on)
{
    if (window_)
        window_->setEnabled(on);
}

void ACtrl::invalidate()
{
    if (window_)
        window_->update();
}

void ACtrl::show(bool on)
{
    if (window_)
        window_->setVisible(on);
}

void ACtrl::setFocus()
{
    if (window_)
        window_->setFocus(Qt::OtherFocusReason);
}

// The vertical position comes first: moveTo(30, 10) turns {0, 4, 120, 19} into {10, 30, 130, 45}.
void ACtrl::moveTo(int y, int x)
{
    const int width = rect_.width();
    const int height = rect_.height();
    rect_ = {x, y, x + width, y + height};
}

void ACtrl::setSize(int width, int height)
{
    rect_.right = rect_.left + width;
    rect_.bottom = rect_.top + height;
}

bool ACtrl::createWindow(QWidget* parent, const std::function<QWidget*(QWidget*)>& make, bool withFont)
{
    if (window_)
        return true;
    if (!parent)
        return false;
    QWidget* window = make(parent);
    if (!window)
        return false;
    window->setGeometry(rect_.left, rect_.top, rect_.width(), rect_.height());
    window->setProperty("ctrlId", id_);
    if (withFont)
        window->setFont(runtimeDialogFont());
    window->show();
    // Stored only after show(), so events raised while the window is being set up still find
    // window() null.
    window_ = window;
    return true;
}

void ACtrlSet::addAll(const ACtrlSet& other)
{
    ctrls_.insert(ctrls_.end(), other.ctrls_.begin(), other.ctrls_.end());
}

bool ACtrlSet::createAll(QWidget* dialog)
{
    bool all = true;
    // The create call stands left of &&, since the other order would skip the remaining controls
    // after one failure. Creation follows the order of adding, which decides the buddy a spin
    // finds.
    for (ACtrl* ctrl : ctrls_)
        all = ctrl->create(dialog) && all;
    return all;
}

void ACtrlSet::showAll(bool on)
{
    for (ACtrl* ctrl : ctrls_)
        ctrl->show(on);
}

void ACtrlSet::enableAll(bool on)
{
    for (ACtrl* ctrl : ctrls_)
        ctrl->enable(on);
}

void ACtrlSet::invalidateAll()
{
    for (ACtrl* ctrl : ctrls_)
        ctrl->invalidate();
}

void ACtrlSet::moveBy(int dy)
{
    for (ACtrl* ctrl : ctrls_) {
        ctrl->rect().top += dy;
        ctrl->rect().bottom += dy;
    }
}

int ACtrlSet::maxHeight() const
{
    int height = 0;
    for (const ACtrl* ctrl : ctrls_)
        height = std::max(height, ctrl->getHeight());
    return height;
}
