#include "docmodel/QuotedStrings.h"

#include "base/StringList.h"
#include "base/WideText.h"

#include <string_view>

namespace qwk {

namespace {

// The two entity texts the string-list text decodes inside its items.
constexpr std::wstring_view kEntities[] = {L"&apos;", L"&quot;"};
constexpr wchar_t kEntityLetters[] = {L'\'', L'"'};

// The entity that starts at text[i], or -1.
int entityAt(const std::wstring& text, size_t i)
{
    for (int e = 0; e < 2; ++e)
        if (std::wstring_view(text).substr(i, kEntities[e].size()) == kEntities[e])
            return e;
    return -1;
}

bool holdsEntity(const std::wstring& item)
{
    for (const std::wstring_view entity : kEntities)
        if (item.find(entity) != std::wstring::npos)
            return true;
    return false;
}

// Appends the item between double quotes with " and \ escaped by a backslash;
// an ampersand that starts one of the entity texts is written "\&", so the
// item keeps those letters when read back.
void appendQuoted(std::wstring& out, const std::wstring& item)
{
    out += L'"';
    for (size_t i = 0; i < item.size(); ++i) {
        const wchar_t c = item[i];
        if (c == L'"' || c == L'\\' || (c == L'&' && entityAt(item, i) >= 0))
            out += L'\\';
        out += c;
    }
    out += L'"';
}

std::wstring joinQuoted(const StringList& list, bool lineBreaks)
{
    const int n = list.count();
    if (n == 0)
        return std::wstring();
    const std::wstring first = list.get(0);
    if (n == 1 && !first.empty() && first.find(L'"') == std::wstring::npos && !holdsEntity(first))
        return first;
    std::wstring out;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && lineBreaks)
            out += L'\n';
        appendQuoted(out, list.get(i));
    }
    return out;
}

bool firstTwoAreLong(const StringList& list)
{
    return list.count() >= 2 && list.get(0).size() + list.get(1).size() >= 25;
}

// splitQuotedStrings; with decode, the entity texts in the items are decoded
// unless, in a quoted item, a backslash stands before them ("\&apos;" is the
// six letters).
std::unique_ptr<StringList> split(const std::wstring& text, bool decode)
{
    auto items = std::make_unique<StringList>();
    const size_t n = text.size();
    size_t i = text.find(L'"');
    if (i == std::wstring::npos) {
        if (n > 0)
            items->add(decode ? replaceAll(replaceAll(text, L"&apos;", L"'"), L"&quot;", L"\"") : text);
        return items;
    }
    ++i;
    for (;;) {
        std::wstring item;
        bool closed = false;
        for (; i < n; ++i) {
            const wchar_t c = text[i];
            const bool mayStartEntity = decode && (c == L'&' || c == L'\\');
            const int entity = mayStartEntity ? entityAt(text, c == L'\\' ? i + 1 : i) : -1;
            if (c == L'\\' && i + 1 < n && (text[i + 1] == L'"' || text[i + 1] == L'\\')) {
                item += text[++i];
            } else if (c == L'\\' && entity >= 0) {
                item += kEntities[entity];
                i += kEntities[entity].size();
            } else if (c == L'&' && entity >= 0) {
                item += kEntityLetters[entity];
                i += kEntities[entity].size() - 1;
            } else if (c == L'"') {
                closed = true;
                ++i;
                break;
            } else {
                item += c;
            }
        }
        if (!closed)
            break;
        items->add(item);
        const size_t open = text.find(L'"', i);
        if (open == std::wstring::npos)
            break;
        i = open + 1;
    }
    return items;
}

} // namespace

std::unique_ptr<StringList> splitQuotedStrings(const std::wstring& text)
{
    return split(text, false);
}

std::unique_ptr<StringList> parseStringList(const std::wstring& text)
{
    return split(text, true);
}

std::unique_ptr<StringList> parseQuotedStrings(const std::wstring& text)
{
    auto items = splitQuotedStrings(text);
    items->replaceInAll(L"\\&quot;", L"\"");
    return items;
}

std::wstring formatStringList(const StringList& list)
{
    return joinQuoted(list, firstTwoAreLong(list));
}

std::wstring formatWrappedStringList(const StringList& list, int maxLineLength)
{
    size_t total = 0;
    for (int i = 0; i < list.count(); ++i)
        total += list.get(i).size();
    const bool longLine = maxLineLength < 0 || total > static_cast<size_t>(maxLineLength);
    return joinQuoted(list, firstTwoAreLong(list) || longLine);
}

std::wstring formatSavedStringList(const StringList& list)
{
    std::wstring out;
    for (int i = 0; i < list.count(); ++i) {
        if (i > 0)
            out += L' ';
        appendQuoted(out, list.get(i));
    }
    return out;
}

std::wstring formatQuotedStrings(const StringList& list, const wchar_t* separator)
{
    const int n = list.count();
    if (n == 0)
        return std::wstring();
    if (n == 1)
        return replaceAll(list.get(0), L"\"", L"\\&quot;");
    // The reader takes \\ inside a quoted item as one backslash, so the
    // backslashes are doubled before the quotes become "\&quot;".
    std::wstring out;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && separator)
            out += separator;
        out += L'"';
        out += replaceAll(replaceAll(list.get(i), L"\\", L"\\\\"), L"\"", L"\\&quot;");
        out += L'"';
    }
    return out;
}

std::wstring formatQuotedLines(const StringList& list)
{
    return formatQuotedStrings(list, L"\n");
}

} // namespace qwk
