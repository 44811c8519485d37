// The core writes file-type filters as "description|patterns|...||" and
// default extensions as "*.ext"; the Qt file dialog wants name filters and a bare suffix.
#pragma once

#include <QStringList>
#include <string>

// Each "description|patterns" pair becomes "description (patterns)" with the
// patterns separated by blanks. A description that already ends with its
// parenthesised list is kept, its list separated by blanks too.
QStringList qtNameFilters(const std::wstring& filter);
// "*.x3d", ".x3d" and "x3d" all give "x3d".
QString qtDefaultSuffix(const std::wstring& defaultExtension);
