// The named cursors of the application as Qt cursor shapes; the host windows
// show them when a mode handler or the core asks for a cursor by name.
#pragma once

#include <QtCore/qnamespace.h>

#include <string>

// The shape of a named cursor; false for a name the application does not know.
bool cursorShapeOf(const std::wstring& name, Qt::CursorShape& shape);
