/*
 * Fills toolbars from command ids or from widgets the caller has made, and docks, shows and checks
 * bars in a main window. createToolBar resolves every command before it touches the bar. The
 * label, edit and combo functions first set up their own control and then share one placing step,
 * which checks the toolbar and the width. Positions count a bar's actions, separators included.
 */
#include "appframe/ToolBarHelpers.h"

#include "appframe/CommandRegistry.h"
#include "appframe/WToolBarCombo.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolBar>
#include <vector>

namespace {

// Fixes the control's width, names it by its id and appends it.
bool placeOnToolBar(QToolBar* toolbar, QWidget* control, int left, int right, int id)
{
    // Only the difference of the two edges counts: 100 and 180 give a width of 80, while 100 and
    // 100 are refused. On false the toolbar has not taken over the control.
    if (!toolbar || !control || right - left < 1)
        return false;
    control->setObjectName(QString::number(id));
    control->setFixedWidth(right - left);
    // The toolbar's layout owns the control from here on.
    toolbar->addWidget(control);
    return true;
}

} // namespace

bool createToolBar(QMainWindow* frame, QToolBar* toolbar, const ToolBarResource& resource,
                   const CommandRegistry& commands)
{
    if (!frame || !toolbar)
        return false;
    // All lookups come first, so an unknown id returns before the bar is named, filled or docked.
    // A null entry stands for a separator.
    std::vector<QAction*> actions;
    for (const int id : resource.buttons) {
        QAction* action = id == 0 ? nullptr : commands.action(id);
        if (id != 0 && !action)
            return false;
        actions.push_back(action);
    }
    toolbar->setObjectName(QStringLiteral("ToolBar-%1").arg(resource.id));
    toolbar->setAllowedAreas(Qt::AllToolBarAreas);
    toolbar->setMovable(true);
    for (QAction* action : actions) {
        if (action)
            toolbar->addAction(action);
        else
            toolbar->addSeparator();
    }
    frame->addToolBar(Qt::TopToolBarArea, toolbar);
    return true;
}

void setToolBarSeparator(QToolBar* toolbar, int index, int id)
{
    const QList<QAction*> actions = toolbar->actions();
    if (index < 0 || index >= actions.size())
        return;
    QAction* button = actions[index];
    // The separator goes in before the button comes out, so it takes the button's place and later
    // indexes hold: A, B, C with index 1 becomes A, separator, C.
    QAction* separator = toolbar->insertSeparator(button);
    separator->setData(id);
    // This takes the action off this bar only; the action itself is not deleted and can still
    // serve elsewhere.
    toolbar->removeAction(button);
    if (QWidget* widget = toolbar->widgetForAction(separator)) {
        // The fixed size applies along the bar: its width when horizontal, its height when
        // vertical.
        if (toolbar->orientation() == Qt::Horizontal)
            widget->setFixedWidth(kToolBarSeparatorWidth);
        else
            widget->setFixedHeight(kToolBarSeparatorWidth);
    }
}

bool createToolBarStatic(QToolBar* toolbar, QLabel* label, const QString& text, int left, int right, int id)
{
    if (!label)
        return false;
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(false);
    return placeOnToolBar(toolbar, label, left, right, id);
}

bool createToolBarEdit(QToolBar* toolbar, QLineEdit* edit, int left, int right, int id)
{
    if (!edit)
        return false;
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFocusPolicy(Qt::StrongFocus);
    return placeOnToolBar(toolbar, edit, left, right, id);
}

bool createToolBarCombo(QToolBar* toolbar, WToolBarCombo* combo, int left, int right, int id,
                        QMainWindow* frame)
{
    if (!combo)
        return false;
    // A drop-down list: the user picks an item and cannot type.
    combo->setEditable(false);
    combo->setFrame(frame);
    return placeOnToolBar(toolbar, combo, left, right, id);
}

void dockBarLeftOf(QMainWindow* frame, QToolBar* other, QToolBar* bar)
{
    if (!frame || !bar)
        return;
    // Without another bar in the top area there is no row to join, so bar is simply added there.
    if (!other || other == bar || frame->toolBarArea(other) != Qt::TopToolBarArea) {
        frame->addToolBar(Qt::TopToolBarArea, bar);
        return;
    }
    // Qt inserts only before a toolbar: put bar before other, then other
    // before bar, which leaves bar right after other in other's row.
    frame->insertToolBar(other, bar);
    // With X, other, Y in the row, the first call gives X, bar, other, Y and this one gives X,
    // other, bar, Y.
    frame->insertToolBar(bar, other);
}

void toggleControlBar(QMainWindow* frame, QWidget* bar)
{
    if (!bar)
        return;
    // updateControlBarCheck uses the same isVisible() test, so the check mark and the toggle agree
    // on the bar's state.
    bar->setVisible(!bar->isVisible());
    if (frame)
        frame->update();
}

// A null bar counts as hidden and clears the check mark.
void updateControlBarCheck(const QWidget* bar, CommandUpdate& update)
{
    update.setChecked(bar && bar->isVisible());
}
