// Where a font face lives on this machine, found by face name, weight and
// slant. Fontconfig answers by default; tests can put their own source in.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vrml {

// A font file and the index of the face inside it.
struct FontFile {
    std::string path;
    int index = 0;
};

// (face name, weight 400 or 700, italic) → the file, or none.
using FontSource = std::function<std::optional<FontFile>(const std::wstring& face, int weight, bool italic)>;

// The file for the face through the source in use.
std::optional<FontFile> findFontFile(const std::wstring& face, int weight, bool italic);
// Puts a source in place of the current one and returns the one it replaced;
// an empty function puts fontconfig back.
FontSource setFontSource(FontSource source);
// Fontconfig's best match for the face: an unknown face name still yields the
// face fontconfig substitutes for it.
std::optional<FontFile> fontconfigFontFile(const std::wstring& face, int weight, bool italic);

} // namespace vrml
