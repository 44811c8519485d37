#include "base/XmlText.h"

#include "base/StringList.h"
#include "base/WideText.h"

#include <algorithm>

namespace qwk {

namespace {

struct ByteOrderMark {
    const wchar_t* chars;
    size_t length;
};

// The first matching row wins, so the UTF-32 mark comes before the UTF-16 one it starts with.
const ByteOrderMark kMarks[] = {
    {L"\xFE\xFF", 2},         // UTF-16, big-endian
    {L"\xFF\xFE\0\0", 4},     // UTF-32, little-endian
    {L"\xFF\xFE", 2},         // UTF-16, little-endian
    {L"\xEF\xBB\xBF", 3},     // UTF-8
    {L"\x0E\xFE\xFF", 3},     // SCSU
    {L"\xFB\xEE\x28", 3},     // BOCU-1
    {L"\0\0\xFE\xFF", 4},     // UTF-32, big-endian
    {L"\x2B\x2F\x76\x38", 4}, // UTF-7: "+/v" and one of "8", "9", "+", "/"
    {L"\x2B\x2F\x76\x39", 4}, // UTF-7
    {L"\x2B\x2F\x76\x2B", 4}, // UTF-7
    {L"\x2B\x2F\x76\x2F", 4}, // UTF-7
    {L"\xDD\x73\x66\x73", 4}, // UTF-EBCDIC
};

bool startsWith(const std::wstring& text, size_t pos, const wchar_t* chars, size_t length)
{
    return text.size() - pos >= length && std::equal(chars, chars + length, text.begin() + pos);
}

const wchar_t kCommentOpen[] = L"<!--";
const wchar_t kCDataOpen[] = L"<![CDATA[";
const wchar_t kMemoryContent[] = L"content=\"<memory>\"";

} // namespace

void stripByteOrderMark(std::wstring& text)
{
    if (text.size() < 2)
        return;
    for (const ByteOrderMark& mark : kMarks) {
        if (startsWith(text, 0, mark.chars, mark.length)) {
            text.erase(0, mark.length);
            return;
        }
    }
}

void stripXmlComments(std::wstring& text)
{
    // The kept text is moved down in place: from is the start of the run not yet
    // moved, to the end of the kept text, scan where the search for '<' goes on.
    size_t from = 0, to = 0, scan = 0;
    for (;;) {
        const size_t lt = text.find(L'<', scan);
        if (lt == std::wstring::npos)
            break;
        if (startsWith(text, lt, kCommentOpen, 4)) {
            // "<!-->" closes itself: the "--" of the opener counts for the closer.
            const size_t close = text.find(L"-->", lt + 2);
            if (close == std::wstring::npos)
                break;
            if (to != from)
                std::copy(text.begin() + static_cast<std::ptrdiff_t>(from),
                          text.begin() + static_cast<std::ptrdiff_t>(lt),
                          text.begin() + static_cast<std::ptrdiff_t>(to));
            to += lt - from;
            from = scan = close + 3;
        } else if (startsWith(text, lt, kCDataOpen, 9)) {
            const size_t close = text.find(L"]]>", lt + 9);
            if (close == std::wstring::npos)
                break;
            scan = close + 3;
        } else {
            scan = lt + 1;
        }
    }
    if (to != from)
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                  text.begin() + static_cast<std::ptrdiff_t>(to));
    text.resize(to + (text.size() - from));
}

bool stripDoctype(std::wstring& text)
{
    const size_t start = text.find(L"<!DOCTYPE");
    if (start == std::wstring::npos)
        return true;
    // The next '<' and '>' are searched again only once the scan has passed them, so
    // a long run of one of them costs no more than one pass.
    size_t scan = start + 1;
    size_t nextLt = text.find(L'<', scan);
    size_t nextGt = text.find(L'>', scan);
    size_t depth = 1;
    size_t end = 0;
    while (depth > 0) {
        if (nextLt != std::wstring::npos && nextLt < scan)
            nextLt = text.find(L'<', scan);
        if (nextGt < scan)
            nextGt = text.find(L'>', scan);
        if (nextGt == std::wstring::npos)
            return false;
        if (nextLt != std::wstring::npos && nextLt < nextGt) {
            ++depth;
            scan = nextLt + 1;
        } else {
            --depth;
            end = nextGt;
            scan = nextGt + 1;
        }
    }
    text.erase(start, end + 1 - start);
    return true;
}

bool cleanXmlText(std::wstring& text)
{
    stripByteOrderMark(text);
    stripXmlComments(text);
    // An attribute written content="<memory>" would make the parse fail.
    const size_t memory = text.find(kMemoryContent);
    if (memory != std::wstring::npos) {
        text[memory + 9] = L' ';
        text[memory + 16] = L' ';
    }
    return stripDoctype(text);
}

void splitTextLines(const std::wstring& text, StringList& lines)
{
    lines.clear();
    lines.addLines(text);
    if (lines.count() > 0 && lines.get(0).empty())
        lines.removeAt(0);
    if (lines.count() > 0 && trim(lines.get(lines.count() - 1)).empty())
        lines.removeAt(lines.count() - 1);
}

std::wstring joinLines(const StringList& lines)
{
    std::wstring text;
    for (int i = 0; i < lines.count(); ++i) {
        if (i > 0)
            text += L'\n';
        text += lines.get(i);
    }
    return text;
}

} // namespace qwk
