// The picture decoders behind Image::loadJpeg, loadPng, loadBmp, loadGif and
// loadTga, working on a file's bytes in memory; each fails cleanly on a bad file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace qwk {

// Limits checked before anything is allocated for a picture.
constexpr int64_t kMaxImageSide = 65535;
constexpr int64_t kMaxImagePixels = int64_t(1) << 28;

// True when both sides are at least 1 and within the limits.
bool imageSizeAllowed(int64_t width, int64_t height);

// A decoded picture ready to become an Image: width * height * components
// bytes, row 0 at the bottom.
struct DecodedImage {
    int width = 0;
    int height = 0;
    int components = 4;
    std::unique_ptr<uint8_t[]> pixels;
};

// What the JPEG, PNG and BMP decoders hand to the copy rules: the depth the
// picture had, whether its palette is a grey ramp, and per pixel its colour
// (one grey byte or red, green, blue) followed by its alpha when it has an
// alpha plane. Rows from the bottom up.
struct KitPicture {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    bool greyPalette = false;
    bool hasAlpha = false;
    int colorChannels = 3; // 1 or 3
    std::unique_ptr<uint8_t[]> pixels;

    int channels() const { return colorChannels + (hasAlpha ? 1 : 0); }
};

// Allocates width * height * channels bytes for a picture whose size passed
// imageSizeAllowed; the bytes are not cleared (the decoder fills them all).
std::unique_ptr<uint8_t[]> allocatePixels(int width, int height, int channels);

bool decodeJpeg(const uint8_t* data, size_t size, KitPicture& out);
bool decodePng(const uint8_t* data, size_t size, KitPicture& out);
bool decodeBmp(const uint8_t* data, size_t size, KitPicture& out);
// Applies componentsForBitDepth: 1 component gives 255 where the red part is
// not 0; 3 or 4 copy the colour, and with 4 the alpha (255 without a plane).
bool copyKitPicture(KitPicture& picture, DecodedImage& out);

// The first image of the file with its local or global colour map: 4
// components with alpha 0 exactly where the pixel's index is the transparent
// index when the file gives one, else 3 components.
bool decodeGif(const uint8_t* data, size_t size, DecodedImage& out);

// components is 3 or 4; colours are stored premultiplied by alpha.
bool decodeTga(const uint8_t* data, size_t size, int components, DecodedImage& out);

} // namespace qwk
