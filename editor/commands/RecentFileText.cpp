#include "editor/commands/RecentFileText.h"

namespace {

// Long paths keep their start and their file name.
constexpr size_t kMaxPathLength = 60;
const std::wstring kEllipsis = L"...";

} // namespace

std::wstring recentFileMenuText(int index, const std::wstring& path, const std::wstring& home)
{
    std::wstring shown = path;
    if (!home.empty() && shown.compare(0, home.size(), home) == 0 &&
        (shown.size() == home.size() || shown[home.size()] == L'/'))
        shown = L"~" + shown.substr(home.size());
    // A wide string holds whole characters, so no cut splits one.
    if (shown.size() > kMaxPathLength) {
        const size_t kept = kMaxPathLength - kEllipsis.size();
        const size_t head = kept / 2;
        shown = shown.substr(0, head) + kEllipsis + shown.substr(shown.size() - (kept - head));
    }
    std::wstring escaped;
    for (const wchar_t c : shown) {
        escaped += c;
        if (c == L'&')
            escaped += L'&';
    }
    const std::wstring number = index == 9 ? std::wstring(L"1&0") : L"&" + std::to_wstring(index + 1);
    return number + L" " + escaped;
}
