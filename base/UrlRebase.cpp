#include "base/UrlRebase.h"

#include "base/Url.h"

#include <algorithm>
#include <vector>

namespace qwk {

namespace {

bool isSchemeChar(wchar_t c, bool first)
{
    const bool letter = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
    if (first)
        return letter;
    return letter || (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.';
}

// "name:" at the start, leading blanks skipped (inline script code may
// begin with a line break). A drive letter ("C:/") counts too: it is absolute.
bool hasScheme(const std::wstring& url)
{
    size_t i = url.find_first_not_of(L" \t\r\n");
    if (i == std::wstring::npos || !isSchemeChar(url[i], true))
        return false;
    for (++i; i < url.size(); ++i) {
        if (url[i] == L':')
            return true;
        if (!isSchemeChar(url[i], false))
            return false;
    }
    return false;
}

bool hasControlChar(const std::wstring& url)
{
    return std::any_of(url.begin(), url.end(), [](wchar_t c) { return c < 0x20 || c == 0x7f; });
}

// One path segment: its name (escapes decoded, for comparing with folder
// names) and the text it is written as.
struct Segment {
    std::wstring name;
    std::wstring text;
};

std::vector<std::wstring> splitSlashes(const std::wstring& path)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find(L'/', start);
        const size_t end = slash == std::wstring::npos ? path.size() : slash;
        parts.push_back(path.substr(start, end - start));
        if (slash == std::wstring::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

std::wstring forwardSlashes(std::wstring s)
{
    std::replace(s.begin(), s.end(), L'\\', L'/');
    return s;
}

// The segments of an absolute local folder, without "." and empty ones and
// with ".." folded; false when the folder is not absolute or climbs above the root.
bool folderSegments(const std::wstring& folder, std::vector<Segment>& out)
{
    const std::wstring path = forwardSlashes(folder);
    if (path.empty() || path[0] != L'/')
        return false;
    out.clear();
    for (const std::wstring& part : splitSlashes(path)) {
        if (part.empty() || part == L".")
            continue;
        if (part == L"..") {
            if (out.empty())
                return false;
            out.pop_back();
            continue;
        }
        out.push_back({part, pathToUrl(part)});
    }
    return true;
}

std::wstring decodedName(const std::wstring& text)
{
    bool wasFileUrl = false;
    return fileUrlToPath(text, wasFileUrl);
}

} // namespace

bool isRelativeUrlText(const std::wstring& url)
{
    if (url.empty() || url[0] == L'#' || url[0] == L'/' || url[0] == L'\\')
        return false;
    return !hasControlChar(url) && !hasScheme(url);
}

std::wstring rebaseRelativeUrl(const std::wstring& url, const std::wstring& fromFolder,
                               const std::wstring& toFolder)
{
    if (!isRelativeUrlText(url))
        return url;
    std::vector<Segment> from;
    std::vector<Segment> to;
    if (!folderSegments(fromFolder, from) || !folderSegments(toFolder, to))
        return url;
    const auto sameFolder = [](const std::vector<Segment>& a, const std::vector<Segment>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const Segment& x, const Segment& y) { return x.name == y.name; });
    };
    if (sameFolder(from, to))
        return url;

    // The fragment starts at the last "#", as the URL reader splits it.
    const size_t hash = url.rfind(L'#');
    const std::wstring path = forwardSlashes(url.substr(0, hash));
    const std::wstring fragment = hash == std::wstring::npos ? std::wstring() : url.substr(hash);

    // The file's place from the root: the old folder, then the URL's own
    // segments, written as they were.
    std::vector<Segment> target = from;
    const std::vector<std::wstring> parts = splitSlashes(path);
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::wstring& part = parts[i];
        const bool last = i + 1 == parts.size();
        if (part == L"..") {
            if (target.empty())
                return url;
            target.pop_back();
        } else if (part == L"." || (part.empty() && !last)) {
            continue;
        } else {
            target.push_back({decodedName(part), part});
        }
    }
    // A URL that ends in "/" or "/." names a folder: its last segment is empty.
    if (!parts.empty() && (parts.back() == L"." || parts.back() == L".."))
        target.push_back({std::wstring(), std::wstring()});
    if (target.empty())
        return url;

    // The folders the file and the new folder share, then up from the new
    // folder and down to the file.
    const size_t folders = target.size() - 1;
    size_t common = 0;
    while (common < folders && common < to.size() && target[common].name == to[common].name)
        ++common;
    std::wstring rebased;
    for (size_t i = common; i < to.size(); ++i)
        rebased += L"../";
    for (size_t i = common; i < target.size(); ++i) {
        rebased += target[i].text;
        if (i + 1 < target.size())
            rebased += L"/";
    }
    return rebased + fragment;
}

} // namespace qwk
