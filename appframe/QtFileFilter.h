// The core writes file-type filters as "description|patterns|...||" and
// default extensions as "*.ext"; the Qt file dialog wants name filters and a bare suffix.
#pragma once

#include <QStringList>
#include <string>

// Each "description|patterns" pair becomes "description (patterns)" with the
// patterns separated by blanks. A parenthesised list that ends the
// description is replaced by the patterns, which are what Qt filters by.
QStringList qtNameFilters(const std::wstring& filter);
// "*.x3d", ".x3d" and "x3d" all give "x3d".
QString qtDefaultSuffix(const std::wstring& defaultExtension);
