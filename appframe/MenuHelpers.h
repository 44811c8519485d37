// Emptying a menu and finding its items by their exact text, for the frames
// that refill submenus (viewpoint lists) when they open.
#pragma once

class QMenu;
class QString;

// Removes the first item while the count keeps falling; answers the final count.
int clearMenu(QMenu* menu);
// The position of the first item whose text equals text, case and "&"
// included; -1 when none.
int findMenuItemByText(const QMenu* menu, const QString& text);
