// Building toolbars from command lists and placing labels, edits and combos
// on them; docking, toggling and checking control bars from menu commands.
#pragma once

#include <span>

class CommandRegistry;
class CommandUpdate;
class QDockWidget;
class QLabel;
class QLineEdit;
class QMainWindow;
class QString;
class QToolBar;
class QWidget;
class WToolBarCombo;

// A toolbar's buttons: command ids in order, 0 for a separator.
struct ToolBarResource {
    int id = 0;
    std::span<const int> buttons;
};

// The width of a separator made from a button.
constexpr int kToolBarSeparatorWidth = 12;

// Adds the toolbar to the frame's top area, movable to every side, named
// "ToolBar-<id>" so the frame's saved layout finds it again, with a button
// for each command of the resource. False without frame or toolbar, or when
// a command is not in the registry (the toolbar then stays empty).
bool createToolBar(QMainWindow* frame, QToolBar* toolbar, const ToolBarResource& resource,
                   const CommandRegistry& commands);
// Turns the button at index into a separator carrying the command id.
void setToolBarSeparator(QToolBar* toolbar, int index, int id);
// Append a control to the toolbar, right - left pixels wide, with the id as
// its object name "<id>". False without toolbar or control, or for a width
// below 1.
bool createToolBarStatic(QToolBar* toolbar, QLabel* label, const QString& text, int left, int right, int id);
bool createToolBarEdit(QToolBar* toolbar, QLineEdit* edit, int left, int right, int id);
bool createToolBarCombo(QToolBar* toolbar, WToolBarCombo* combo, int left, int right, int id,
                        QMainWindow* frame);
// Puts bar in the top area directly right of other, in other's row.
void dockBarLeftOf(QMainWindow* frame, QToolBar* other, QToolBar* bar);
// Hides a visible bar and shows a hidden one.
void toggleControlBar(QMainWindow* frame, QWidget* bar);
// The command's check mark shows whether the bar is visible.
void updateControlBarCheck(const QWidget* bar, CommandUpdate& update);
