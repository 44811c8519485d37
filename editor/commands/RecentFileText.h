// The text of a recent-file menu item: "&N " and the path, the home folder
// written "~", long paths cut in the middle, "&" shown as itself.
#pragma once

#include <string>

// The item of entry index (0 to 9) of the list; home "" leaves the path whole.
std::wstring recentFileMenuText(int index, const std::wstring& path, const std::wstring& home);
