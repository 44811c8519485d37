/*
 * Counts errors but not warnings, and prints both to stderr through messageOnFile, ending each
 * with a newline.
 */
#include "base/StderrErrors.h"

#include "base/FileMessage.h"
#include "base/WideText.h"

#include <cstdio>

namespace qwk {

void StderrErrors::addError(const std::wstring& text)
{
    ++errors;
    print(text);
}

void StderrErrors::print(const std::wstring& text) const
{
    std::fprintf(stderr, "%s\n", messageOnFile(prefix_, toNarrow(text)).c_str());
}

} // namespace qwk
