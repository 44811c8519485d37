// Checks a command-line tool makes on an input path before reading it, so
// that its message names the reason rather than a reader's failure.
#pragma once

#include <string>

namespace qwk {

// Why the path cannot be read as a regular file (the system's text for a
// missing or forbidden one), or "" when it is a regular file that opens.
std::string whyFileUnreadable(const std::string& path);

} // namespace qwk
