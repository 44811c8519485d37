#include "base/Url.h"

#include <algorithm>

namespace qwk {

namespace {

bool startsWith(const std::wstring& s, const wchar_t* prefix)
{
    return s.compare(0, std::char_traits<wchar_t>::length(prefix), prefix) == 0;
}

// Network URLs. The prefixes are case-sensitive: "HTTP://…" is a local name.
bool isHttpUrl(const std::wstring& s)
{
    return s.size() > 7 && startsWith(s, L"http:");
}
bool isHttpsUrl(const std::wstring& s)
{
    return s.size() > 8 && startsWith(s, L"https:");
}
bool isUrn(const std::wstring& s)
{
    return s.size() > 5 && startsWith(s, L"urn:");
}

void slashesForward(std::wstring& s)
{
    std::replace(s.begin(), s.end(), L'\\', L'/');
}

int hexValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// One left-to-right pass: a "%" and two hexadecimal digits become that byte,
// once. Anything else stays as written, and so does "%00", which would cut
// the path short when it is handed to the system.
std::wstring decodePercent(const std::wstring& s)
{
    std::wstring out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == L'%' && i + 2 < s.size()) {
            const int hi = hexValue(s[i + 1]);
            const int lo = hexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0 && (hi != 0 || lo != 0)) {
                out.push_back(static_cast<wchar_t>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

} // namespace

Url::Url(const std::wstring& url)
{
    parse(url, std::wstring());
}

Url::Url(const std::wstring& url, const std::wstring& base)
{
    parse(url, base);
}

std::wstring Url::getFileName() const
{
    return m_baseName + L"." + m_extension;
}

std::wstring Url::getFullUrlAsUrl() const
{
    return pathToUrl(m_fullUrl);
}

std::wstring Url::getDirectoryAsUrl() const
{
    return pathToUrl(m_directory);
}

void Url::clear()
{
    m_text.clear();
    m_fullUrl.clear();
    m_scheme.clear();
    m_directory.clear();
    m_baseName.clear();
    m_extension.clear();
    m_fragment.clear();
}

void Url::parse(std::wstring u, std::wstring b)
{
    clear();
    if (u.empty())
        return;
    // Relative URLs resolve against the base as given, so that its escapes
    // are decoded once only, like those of the URL itself.
    const std::wstring givenBase = b;
    m_text = u;
    splitFragment(u);
    if (u.empty())
        return;

    slashesForward(u);
    slashesForward(b);
    bool uWasFile = false;
    bool bWasFile = false;
    u = fileUrlToPath(u, uWasFile);
    b = fileUrlToPath(b, bWasFile);
    if (uWasFile || bWasFile)
        m_scheme = L"file";

    if (u.size() >= 3 && u[1] == L':' && u[2] == L'/') {
        m_scheme = L"file";
        m_fullUrl = u;
        split(u);
    } else if (isHttpUrl(u) || isHttpsUrl(u)) {
        m_scheme = isHttpsUrl(u) ? L"https" : L"http";
        m_fullUrl = u;
        split(u);
    } else if (isHttpUrl(b) || isHttpsUrl(b)) {
        m_scheme = isHttpsUrl(b) ? L"https" : L"http";
        const int steps = foldDotSegments(u);
        resolveRelative(u, givenBase, steps);
        split(u);
        buildFullUrl();
    } else if (isUrn(u) || isUrn(b)) {
        clear();
    } else if (u.size() > 1 && u[0] == L'/') {
        m_scheme = L"file";
        m_fullUrl = u;
        split(u);
    } else {
        m_scheme = L"file";
        const int steps = foldDotSegments(u);
        // Without a base the parent steps have nothing to climb and are dropped.
        if (!b.empty())
            resolveRelative(u, givenBase, steps);
        split(u);
        buildFullUrl();
    }
}

void Url::splitFragment(std::wstring& u)
{
    const size_t hash = u.rfind(L'#');
    if (hash == std::wstring::npos)
        return;
    m_fragment = u.substr(hash + 1);
    u.erase(hash);
}

void Url::splitDirectory(const std::wstring& u, std::wstring& name)
{
    const size_t slash = u.rfind(L'/');
    if (slash == std::wstring::npos) {
        m_directory.clear();
        name = u;
    } else {
        m_directory = u.substr(0, slash + 1);
        name = u.substr(slash + 1);
    }
}

void Url::splitBaseName(const std::wstring& name)
{
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos) {
        m_baseName = name.substr(0, dot);
        return;
    }
    const size_t colon = name.find(L':');
    m_baseName = colon == std::wstring::npos ? std::wstring() : name.substr(colon + 1);
}

void Url::splitExtension(const std::wstring& name)
{
    const size_t dot = name.rfind(L'.');
    m_extension = dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
}

void Url::split(const std::wstring& u)
{
    std::wstring name;
    splitDirectory(u, name);
    splitBaseName(name);
    splitExtension(name);
}

// A name without an extension leaves the full URL ending in its directory.
void Url::buildFullUrl()
{
    m_fullUrl = m_directory;
    if (!m_baseName.empty() && !m_extension.empty())
        m_fullUrl += getFileName();
}

// Only leading "./" and "../" segments are folded; returns the parent steps.
int Url::foldDotSegments(std::wstring& u)
{
    int steps = 0;
    for (;;) {
        if (startsWith(u, L"./")) {
            u.erase(0, 2);
        } else if (startsWith(u, L"../")) {
            u.erase(0, 3);
            ++steps;
        } else {
            return steps;
        }
    }
}

void Url::resolveRelative(std::wstring& u, const std::wstring& base, int parentSteps)
{
    std::wstring d = Url(base).getDirectory();
    // A base without a directory, or whose only "/" is the first character,
    // resolves nothing.
    if (d.size() < 2 || d.find(L'/', 1) == std::wstring::npos)
        return;
    d.erase(d.rfind(L'/'));
    for (int i = 0; i < parentSteps; ++i) {
        const size_t slash = d.rfind(L'/');
        if (slash == std::wstring::npos || slash == 0)
            break;
        d.erase(slash);
    }
    if (!d.empty())
        u = d + L"/" + u;
}

std::wstring fileUrlToPath(const std::wstring& url, bool& wasFileUrl)
{
    wasFileUrl = false;
    if (url.empty())
        return std::wstring();
    std::wstring s = url;
    slashesForward(s);
    if (s.size() >= 7 && startsWith(s, L"file:")) {
        wasFileUrl = true;
        s.erase(0, 5);
        size_t slashes = 0;
        while (slashes + 1 < s.size() && s[slashes] == L'/')
            ++slashes;
        s.erase(0, slashes);
        if (!(s.size() >= 3 && s[1] == L':'))
            s.insert(0, 1, L'/');
    }
    return decodePercent(s);
}

std::wstring pathToUrl(const std::wstring& path)
{
    std::wstring url;
    url.reserve(path.size());
    for (const wchar_t c : path) {
        if (c == L'%')
            url += L"%25";
        else if (c == L'#')
            url += L"%23";
        else
            url.push_back(c);
    }
    return url;
}

std::wstring pathOrUrlToUrl(const std::wstring& pathOrUrl)
{
    if (startsWith(pathOrUrl, L"file:") || isHttpUrl(pathOrUrl) || isHttpsUrl(pathOrUrl))
        return pathOrUrl;
    return pathToUrl(pathOrUrl);
}

bool isLocalUrl(const std::wstring& url, const std::wstring& base)
{
    return isLocalUrl(Url(url, base));
}

bool isLocalUrl(const Url& parsed)
{
    const std::wstring& scheme = parsed.getScheme();
    return scheme != L"http" && scheme != L"https";
}

namespace {

// The last "." of the file name, after the last "/": a "." in a folder name
// is no extension, so a file without one is never renamed into its parent folder.
size_t extensionDot(const std::wstring& path)
{
    const size_t slash = path.rfind(L'/');
    const size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
        return std::wstring::npos;
    return dot;
}

} // namespace

std::wstring urlExtension(const std::wstring& path)
{
    const size_t dot = extensionDot(path);
    if (dot == std::wstring::npos || dot + 1 == path.size())
        return std::wstring();
    return path.substr(dot + 1);
}

std::wstring replaceExtension(const std::wstring& path, const std::wstring& extension)
{
    const size_t dot = extensionDot(path);
    if (dot == std::wstring::npos)
        return path + L"." + extension;
    return path.substr(0, dot + 1) + extension;
}

} // namespace qwk
