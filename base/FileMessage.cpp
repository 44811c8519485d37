/*
 * Joins the two parts unconditionally, so an empty file name still leaves the colon and blank.
 */
#include "base/FileMessage.h"

namespace qwk {

std::wstring messageOnFile(const std::wstring& file, const std::wstring& text)
{
    return file + L": " + text;
}

std::string messageOnFile(const std::string& file, const std::string& text)
{
    return file + ": " + text;
}

} // namespace qwk
