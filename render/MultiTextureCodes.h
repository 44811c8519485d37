// The numbers of the MultiTexture keywords: mode 1 "MODULATE" to 20
// "DOTPRODUCT3", function and source codes; 0 for any other word.
#pragma once

#include <cstdint>
#include <string>

namespace vrml {

int32_t multiTextureModeCode(const std::wstring& keyword);
int32_t multiTextureFunctionCode(const std::wstring& keyword);
int32_t multiTextureSourceCode(const std::wstring& keyword);

// The colour-mode and alpha-mode codes of one mode entry: its first and
// second words between commas and spaces (two separators in a row leave an
// empty word between them); a missing or empty word gives 0.
void splitMultiTextureMode(const std::wstring& entry, int32_t& colorMode, int32_t& alphaMode);

} // namespace vrml
