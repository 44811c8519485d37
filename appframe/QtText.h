// Text at the Qt edge: the core's wide strings hold UTF-8 bytes, one per
// character, and Qt's strings hold UTF-16. Every widget converts through here.
#pragma once

#include <string>

class QString;

// Narrows the bytes, then decodes them as UTF-8; an invalid byte shows as U+FFFD.
QString toQString(const std::wstring& text);
// Encodes as UTF-8 and widens each byte.
std::wstring fromQString(const QString& text);
// The first count characters of the text; a character outside the basic
// plane (two UTF-16 units) is kept or dropped whole.
QString leftCharacters(const QString& text, int count);
