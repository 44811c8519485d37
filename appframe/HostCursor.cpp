/*
 * Registers the host with a WnApp before setting a cursor, then sends three names through
 * setCursor and the rest through setCursorByName; without an application nothing happens.
 */
#include "appframe/HostCursor.h"

#include "appframe/CursorShapes.h"
#include "appframe/WnApp.h"

#include <QCursor>

void showHostCursor(QWidget& host, SysApp* app, const std::wstring& name)
{
    if (!app)
        return;
    if (auto* wnApp = dynamic_cast<WnApp*>(app))
        wnApp->setCursorHost(&host);
    if (name == L"Inherit" || name == L"Stop" || name == L"Wait") {
        Qt::CursorShape shape = Qt::ArrowCursor;
        cursorShapeOf(name, shape);
        QCursor cursor(shape);
        app->setCursor(&cursor);
        return;
    }
    app->setCursorByName(name);
}
