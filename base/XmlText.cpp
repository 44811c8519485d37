#include "base/XmlText.h"

#include "base/StringList.h"
#include "base/WideText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace qwk {

namespace {

struct ByteOrderMark {
    const char* bytes;
    size_t length;
};

// The first matching row wins, so the UTF-32 mark comes before the UTF-16 one it starts with.
const ByteOrderMark kMarks[] = {
    {"\xFE\xFF", 2},         // UTF-16, big-endian
    {"\xFF\xFE\0\0", 4},     // UTF-32, little-endian
    {"\xFF\xFE", 2},         // UTF-16, little-endian
    {"\xEF\xBB\xBF", 3},     // UTF-8
    {"\x0E\xFE\xFF", 3},     // SCSU
    {"\xFB\xEE\x28", 3},     // BOCU-1
    {"\0\0\xFE\xFF", 4},     // UTF-32, big-endian
    {"\x2B\x2F\x76\x38", 4}, // UTF-7: "+/v" and one of "8", "9", "+", "/"
    {"\x2B\x2F\x76\x39", 4}, // UTF-7
    {"\x2B\x2F\x76\x2B", 4}, // UTF-7
    {"\x2B\x2F\x76\x2F", 4}, // UTF-7
    {"\xDD\x73\x66\x73", 4}, // UTF-EBCDIC
};

// The code a character stands for: a byte of narrow text is its unsigned value.
template <class C> uint32_t codeOf(C c)
{
    if constexpr (std::is_same_v<C, char>)
        return static_cast<unsigned char>(c);
    else
        return static_cast<uint32_t>(c);
}

// Whether text holds the ASCII or byte sequence at pos, compared by character code.
template <class S> bool startsWith(const S& text, size_t pos, const char* chars, size_t length)
{
    if (text.size() - pos < length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (codeOf(text[pos + i]) != static_cast<unsigned char>(chars[i]))
            return false;
    return true;
}

// The same text in the string's character type; the literals are ASCII.
template <class S> S literal(const char* ascii)
{
    return S(ascii, ascii + std::char_traits<char>::length(ascii));
}

template <class S> void stripMark(S& text)
{
    if (text.size() < 2)
        return;
    for (const ByteOrderMark& mark : kMarks) {
        if (startsWith(text, 0, mark.bytes, mark.length)) {
            text.erase(0, mark.length);
            return;
        }
    }
}

template <class S> void stripComments(S& text)
{
    using C = typename S::value_type;
    const S commentClose = literal<S>("-->");
    const S cdataClose = literal<S>("]]>");
    // The kept text is moved down in place: from is the start of the run not yet
    // moved, to the end of the kept text, scan where the search for '<' goes on.
    // Only a '<' before a '!' opens either, and a scene holds few '!' where every tag
    // starts with '<': the search goes from '!' to '!'.
    size_t from = 0, to = 0, scan = 0;
    for (;;) {
        const size_t bang = text.find(C('!'), scan + 1);
        if (bang == S::npos)
            break;
        const size_t lt = bang - 1;
        if (text[lt] != C('<')) {
            scan = bang;
        } else if (startsWith(text, lt, "<!--", 4)) {
            // "<!-->" closes itself: the "--" of the opener counts for the closer.
            const size_t close = text.find(commentClose, lt + 2);
            if (close == S::npos)
                break;
            if (to != from)
                std::copy(text.begin() + static_cast<std::ptrdiff_t>(from),
                          text.begin() + static_cast<std::ptrdiff_t>(lt),
                          text.begin() + static_cast<std::ptrdiff_t>(to));
            to += lt - from;
            from = scan = close + 3;
        } else if (startsWith(text, lt, "<![CDATA[", 9)) {
            const size_t close = text.find(cdataClose, lt + 9);
            if (close == S::npos)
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

// The DOCTYPE declaration from the first "<!DOCTYPE" at or after from, with any internal
// subset, counting nested '<' and '>': its first position and one past its end. False
// when it is not closed; true with begin at npos when there is none.
template <class S> bool findDoctype(const S& text, size_t from, size_t& begin, size_t& past)
{
    using C = typename S::value_type;
    begin = text.find(literal<S>("<!DOCTYPE"), from);
    if (begin == S::npos)
        return true;
    // The next '<' and '>' are searched again only once the scan has passed them, so
    // a long run of one of them costs no more than one pass.
    size_t scan = begin + 1;
    size_t nextLt = text.find(C('<'), scan);
    size_t nextGt = text.find(C('>'), scan);
    size_t depth = 1;
    size_t end = 0;
    while (depth > 0) {
        if (nextLt != S::npos && nextLt < scan)
            nextLt = text.find(C('<'), scan);
        if (nextGt < scan)
            nextGt = text.find(C('>'), scan);
        if (nextGt == S::npos)
            return false;
        if (nextLt != S::npos && nextLt < nextGt) {
            ++depth;
            scan = nextLt + 1;
        } else {
            --depth;
            end = nextGt;
            scan = nextGt + 1;
        }
    }
    past = end + 1;
    return true;
}

template <class S> bool stripDoctypeOf(S& text)
{
    size_t begin = 0, past = 0;
    if (!findDoctype(text, 0, begin, past))
        return false;
    if (begin != S::npos)
        text.erase(begin, past - begin);
    return true;
}

template <class S> bool clean(S& text)
{
    using C = typename S::value_type;
    stripMark(text);
    stripComments(text);
    // An attribute written content="<memory>" would make the parse fail.
    const size_t memory = text.find(literal<S>("content=\"<memory>\""));
    if (memory != S::npos) {
        text[memory + 9] = C(' ');
        text[memory + 16] = C(' ');
    }
    return stripDoctypeOf(text);
}

} // namespace

void stripByteOrderMark(std::wstring& text)
{
    stripMark(text);
}

void stripXmlComments(std::wstring& text)
{
    stripComments(text);
}

bool stripDoctype(std::wstring& text)
{
    return stripDoctypeOf(text);
}

bool cleanXmlText(std::wstring& text)
{
    return clean(text);
}

bool cleanXmlText(std::string& text)
{
    return clean(text);
}

bool cleanXmlText(std::string& text, size_t& start)
{
    start = 0;
    if (text.size() >= 2) {
        for (const ByteOrderMark& mark : kMarks) {
            if (startsWith(text, 0, mark.bytes, mark.length)) {
                start = mark.length;
                break;
            }
        }
    }
    // No mark holds a '<', so the comments of the text after it are those of the whole.
    stripComments(text);
    const size_t memory = text.find("content=\"<memory>\"", start);
    if (memory != std::string::npos) {
        text[memory + 9] = ' ';
        text[memory + 16] = ' ';
    }
    size_t begin = 0, past = 0;
    if (!findDoctype(text, start, begin, past))
        return false;
    if (begin != std::string::npos) {
        // The text before the declaration moves up to meet the text after it.
        std::memmove(text.data() + start + (past - begin), text.data() + start, begin - start);
        start += past - begin;
    }
    return true;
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
