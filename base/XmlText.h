// XML as text before parsing and after: removal of byte-order marks, comments and the
// DOCTYPE, and the lists of lines that text and CDATA content become in the text tree.
#pragma once

#include <string>

namespace qwk {

class StringList;

// Removes one leading byte-order mark (UTF-8, -16, -32, -7, SCSU, BOCU-1, UTF-EBCDIC),
// recognised by the byte values of its characters.
void stripByteOrderMark(std::wstring& text);

// Removes every complete comment in one pass. CDATA sections are copied unchanged, so
// script text holding "<!--" survives; an unclosed comment and everything after it stay.
void stripXmlComments(std::wstring& text);

// Removes the DOCTYPE declaration with any internal subset, counting nested '<' and '>'.
// False, with the text unchanged, when the declaration is not closed.
bool stripDoctype(std::wstring& text);

// The whole clean-up before parsing, in order: byte-order mark, comments, the first
// content="<memory>" (read as " memory "), DOCTYPE. False when the DOCTYPE is not closed.
bool cleanXmlText(std::wstring& text);
// The same on the bytes of a file, each byte standing for the character of its value.
bool cleanXmlText(std::string& text);
// The same giving the clean text as the bytes from start on: the mark and the DOCTYPE
// are skipped there rather than erased, so a large text is not moved.
bool cleanXmlText(std::string& text, size_t& start);

// Replaces lines by the text's lines ('\n' ends a line, '\r' is dropped) without a leading
// empty line and without a trailing line of white space only.
void splitTextLines(const std::wstring& text, StringList& lines);

// The lines with "\n" between them; "" for no lines.
std::wstring joinLines(const StringList& lines);

} // namespace qwk
