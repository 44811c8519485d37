/*
 * Converts by whole-text replacement, normalising to LF first so that an existing CR LF never
 * gains a second CR.
 */
#include "editui/LineBreaks.h"

#include "base/WideText.h"

std::wstring toEditLineBreaks(const std::wstring& text)
{
    return qwk::replaceAll(fromEditLineBreaks(text), L"\n", L"\r\n");
}

std::wstring fromEditLineBreaks(const std::wstring& text)
{
    return qwk::replaceAll(qwk::replaceAll(text, L"\r\n", L"\n"), L"\r", L"");
}
