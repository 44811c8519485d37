// How a message of a reader or writer names the file it concerns: the file,
// a colon and a blank, then the message, as in
// "scene.x3d: Error: line 3, column 7: mismatched end tag.". The command-line
// tools print every message so, and the editor shows a refused file's so.
#pragma once

#include <string>

namespace qwk {

std::wstring messageOnFile(const std::wstring& file, const std::wstring& text);
// The same for a file named as the command line gives it, in its own bytes.
std::string messageOnFile(const std::string& file, const std::string& text);

} // namespace qwk
