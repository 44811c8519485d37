// Line breaks of multi-line texts in the field dialogs: the edit shows CR LF
// breaks and the value keeps LF ones, whatever mix the text came with.
#pragma once

#include <string>

// Every CR LF becomes LF, every other CR is dropped, then every LF becomes CR LF.
std::wstring toEditLineBreaks(const std::wstring& text);
// Every CR LF becomes LF and every other CR is dropped.
std::wstring fromEditLineBreaks(const std::wstring& text);
