// Writing a picture as an 8-bit PNG file: RGB or RGBA, the top row first,
// encoded in memory and saved whole through safeSaveFile.
#pragma once

#include <string>

namespace qwk {

class Image;

// The PNG bytes of an image of 3 or 4 components (rows from the bottom, as
// Image keeps them). False, with bytes empty, for any other image or when
// the encoder fails.
bool encodePng(const Image& image, std::string& bytes);

// Encodes, then writes through safeSaveFile: on failure an existing file at
// path stays as it was and no new file is left behind.
bool savePng(const Image& image, const std::string& path);

} // namespace qwk
