// String lists as text: the quoted items of MFString and MFUrl values and the
// "\&quot;" form the classic-encoding writer uses. Readers never fail.
#pragma once

#include <memory>
#include <string>

namespace qwk {

class StringList;

// Text without a double quote is one item (none when empty). Otherwise the
// items are the texts between the first and second, third and fourth ...
// double quote; text between a closing and the next opening quote is ignored,
// and an opening quote without its closing one gives nothing. Inside an item
// \" and \\ stand for " and \; a backslash before any other character stays.
std::unique_ptr<StringList> splitQuotedStrings(const std::wstring& text);
// splitQuotedStrings, with "&apos;" and "&quot;" in the items decoded; in a
// quoted item a backslash before them keeps the letters ("\&apos;").
std::unique_ptr<StringList> parseStringList(const std::wstring& text);
// splitQuotedStrings, then "\&quot;" in the items read as a double quote.
std::unique_ptr<StringList> parseQuotedStrings(const std::wstring& text);

// The MFString and MFUrl text: one plain item as it stands, unless it is empty
// or holds a double quote or "&apos;" or "&quot;"; else every item quoted with
// " and \ escaped, and a backslash before those two entity texts.
// Quoted items follow each other directly, or on separate lines when the first
// two are 25 characters or longer together.
std::wstring formatStringList(const StringList& list);
// The same, also on separate lines when all items together are longer than
// maxLineLength.
std::wstring formatWrappedStringList(const StringList& list, int maxLineLength);

// The string-list text of an XML attribute: every item quoted as above (the
// reader then never takes a lone item for quoted text), one blank between two
// items, no line breaks; no items give the empty text.
std::wstring formatSavedStringList(const StringList& list);

// Double quotes in the items written as "\&quot;"; one item unquoted, more
// items quoted (their backslashes doubled) with the separator between them.
std::wstring formatQuotedStrings(const StringList& list, const wchar_t* separator);
// formatQuotedStrings with a line feed as separator.
std::wstring formatQuotedLines(const StringList& list);

} // namespace qwk
