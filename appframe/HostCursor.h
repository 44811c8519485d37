// How a host window shows a cursor the application asks for by name: the
// system cursors through SysApp::setCursor, the others by SysApp::setCursorByName.
#pragma once

#include <string>

class QWidget;
class SysApp;

// "Inherit" shows the arrow, "Stop" the "no" cursor, "Wait" the wait cursor;
// other names go to the application's named cursors. Qt keeps a cursor per
// widget: the application shows it on the host.
void showHostCursor(QWidget& host, SysApp* app, const std::wstring& name);
