// Relative URLs of a scene that moves to another folder: the text that names
// the same file from the new folder. Used when a scene is saved elsewhere.
#pragma once

#include <string>

namespace qwk {

// The relative URL text, written in a document that lives in fromFolder,
// rewritten to name the same file from toFolder. Both folders are local
// names ("/a/b/" or "/a/b"), not URLs. Stays as it is: an empty text, a
// "#name" alone, an absolute path, a URL with a scheme ("http:", "file:",
// "urn:", "data:", "ecmascript:", ...), text with a line break or other
// control character (inline script code), a URL that climbs above the root,
// and any URL when a folder is not absolute or both are the same. A
// "#fragment" stays after the new path; the URL's own segments keep their
// escapes, and the folder names it gains have "%" and "#" escaped.
std::wstring rebaseRelativeUrl(const std::wstring& url, const std::wstring& fromFolder,
                               const std::wstring& toFolder);

// True when the text is a relative reference that rebaseRelativeUrl may
// rewrite: none of the cases it leaves alone because of the text itself.
bool isRelativeUrlText(const std::wstring& url);

} // namespace qwk
