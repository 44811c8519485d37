// Temporary files for downloaded content that must sit on disk (textures):
// made empty with a unique "qov" name, removed by the caller after use.
#pragma once

#include <string>

namespace qwk {

// Creates a new empty file "qov…" in $TMPDIR, else /tmp, else the current
// folder, and returns its name; "" when none can be made.
std::wstring makeTempFileName();

// Deletes the file; a missing file is ignored and nothing is reported.
void removeFile(const std::wstring& path);

} // namespace qwk
