/*
 * Empties a QMenu action by action and finds items by exact text; a null menu is answered with 0
 * or -1.
 */
#include "appframe/MenuHelpers.h"

#include <QAction>
#include <QMenu>

int clearMenu(QMenu* menu)
{
    if (!menu)
        return 0;
    qsizetype count = menu->actions().size();
    while (count > 0) {
        QAction* first = menu->actions().constFirst();
        menu->removeAction(first);
        // Items the menu made itself (separators, submenu entries) go with it.
        if (first->parent() == menu)
            delete first;
        // The size is read again after the deletion, and a count that did not fall ends the loop,
        // which could otherwise run forever.
        const qsizetype left = menu->actions().size();
        if (left >= count)
            break;
        count = left;
    }
    return static_cast<int>(count);
}

int findMenuItemByText(const QMenu* menu, const QString& text)
{
    if (!menu)
        return -1;
    const QList<QAction*> items = menu->actions();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i]->text() == text)
            return static_cast<int>(i);
    }
    return -1;
}
