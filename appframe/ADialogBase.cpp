/*
 * Runs a modal dialog and turns its controls' notifications into calls of virtual handlers.
 * doModal() sets up the controls and enters the event loop; from then on widgets report to
 * onCtrlNotify(), which picks the handler from a table by id and code. Enter, Escape and the close
 * box lead to the same handlers as the buttons, and the loop runs until something such as
 * endDialog() finishes it.
 */
#include "appframe/ADialogBase.h"

#include "appframe/QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>
#include <array>

namespace {

enum class Handler { Ok, Cancel, Button, EditKillFocus, SelChange, TabSelChange };

// The control ids every run-time dialog reserves, and where their
// notifications go. Ids outside the table are not routed.
struct IdRoute {
    // Both ends belong to the range.
    int first;
    int last;
    CtrlNotify code;
    Handler handler;
};

// The code must match as well as the id: a click from 8060 reaches onButtonClicked(8060), but a
// SelChange from it goes nowhere. The first matching row wins, so new ranges must not overlap
// others of the same code.
constexpr std::array<IdRoute, 10> kRoutes{{
    {1, 1, CtrlNotify::ButtonClicked, Handler::Ok},
    {ADialogBase::kIdOk, ADialogBase::kIdOk, CtrlNotify::ButtonClicked, Handler::Ok},
    {2, 2, CtrlNotify::ButtonClicked, Handler::Cancel},
    {ADialogBase::kIdCancel, ADialogBase::kIdCancel, CtrlNotify::ButtonClicked, Handler::Cancel},
    {ADialogBase::kIdHelp, ADialogBase::kIdHelp, CtrlNotify::ButtonClicked, Handler::Button},
    {8050, 8087, CtrlNotify::ButtonClicked, Handler::Button},
    {9250, 9279, CtrlNotify::EditKillFocus, Handler::EditKillFocus},
    {5600, 5609, CtrlNotify::SelChange, Handler::SelChange},
    {5630, 5639, CtrlNotify::SelChange, Handler::SelChange},
    {ADialogBase::kIdTab, ADialogBase::kIdTab, CtrlNotify::TabSelChange, Handler::TabSelChange},
}};

} // namespace

ADialogBase::ADialogBase(const std::wstring& title) : QDialog(QApplication::activeWindow()), title_(title)
{
    setModal(true);
    setWindowTitle(QStringLiteral("X3D Dialog"));
    resize(690, 450);
}

ADialogBase::~ADialogBase() = default;

int ADialogBase::doModal()
{
    // Called here and not in the constructor because it uses virtual functions of the concrete
    // dialog.
    OnInitDialog();
    return exec();
}

bool ADialogBase::OnInitDialog()
{
    setWindowTitle(toQString(title_));
    initControls();
    // A widget that kept the grab would go on receiving the mouse events meant for the new dialog.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    return true;
}

int ADialogBase::focusedEditId() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->parentWidget() != this || !qobject_cast<QLineEdit*>(focus))
        return -1;
    bool ok = false;
    // A widget without the property yields ok == false and so -1, the same as no focused edit.
    const int id = focus->property("ctrlId").toInt(&ok);
    return ok ? id : -1;
}

void ADialogBase::OnOK()
{
    // The edit's lost-focus notification commits its value; the dialog stays.
    const int editId = focusedEditId();
    if (editId >= 0) {
        onCtrlNotify(editId, CtrlNotify::EditKillFocus);
        return;
    }
    onButtonClicked(kIdOk);
}

void ADialogBase::reject()
{
    // The base reject() is not called, as it would close the dialog without asking the handler.
    // endDialog() uses done(), so it does not come back here.
    OnCancel();
}

void ADialogBase::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Enter is kept from QDialog, which would look for a default button to press.
    event->accept();
    QWidget* focus = QApplication::focusWidget();
    if (auto* button = qobject_cast<QAbstractButton*>(focus); button && button->parentWidget() == this) {
        button->click();
        return;
    }
    OnOK();
}

void ADialogBase::centreOnParent(int width, int height)
{
    resize(width, height);
    QRect area;
    if (QWidget* parent = parentWidget())
        area = parent->window()->geometry();
    else if (QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen())
        area = screen->geometry();
    // For a parent of 1000 by 800 at (100, 50), a 690 by 450 dialog gets 100 + 155 = 255 and 50 +
    // 175 = 225. The limit of 0 matters when the dialog is larger than the parent or the parent
    // lies partly off the screen.
    const int left = std::max(0, area.left() + (area.width() - width) / 2);
    const int top = std::max(0, area.top() + (area.height() - height) / 2);
    move(left, top);
    update();
}

void ADialogBase::onCtrlNotify(int id, CtrlNotify code)
{
    for (const IdRoute& route : kRoutes) {
        if (route.code != code || id < route.first || id > route.last)
            continue;
        switch (route.handler) {
        case Handler::Ok:
            OnOK();
            break;
        case Handler::Cancel:
            OnCancel();
            break;
        case Handler::Button:
            onButtonClicked(id);
            break;
        case Handler::EditKillFocus:
            onEditKillFocus(id);
            break;
        case Handler::SelChange:
            onSelChange(id);
            break;
        case Handler::TabSelChange:
            onTabSelChange();
            break;
        }
        return;
    }
}

void ADialogBase::onCtrlScroll(int code, int position, QWidget* scrollWindow)
{
    onScroll(code, position, scrollWindow);
}

bool ADialog::initControls()
{
    // The layout comes first because each window takes its rectangle when it is created.
    layoutControls();
    // A control that fails to appear is left out; the dialog shows the others.
    ctrls().createAll(this);
    // createWindow() shows each window, so all are hidden again and showControls() decides which
    // appear. It must also fill them, since new edits start empty.
    ctrls().showAll(false);
    showControls();
    return true;
}
