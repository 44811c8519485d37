// Qt's keys, buttons and modifiers in the terms the application view takes:
// virtual-key codes, key flags, character codes and key-state flags.
#pragma once

#include <QtCore/qnamespace.h>

class QString;

// The virtual-key code of a Qt key, 0 for a key without one (not passed on).
// Letters are upper case whatever Shift says.
int virtualKeyOf(int qtKey);
// The key flags: the low byte of the native scan code, 0 without one.
unsigned keyFlagsOf(unsigned nativeScanCode);
// The character a key-down produced: the first code point of its text, 0 for none.
unsigned charCodeOf(const QString& text);
// The key-state flags of a mouse event (buttons, Shift, Control).
unsigned keyStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
