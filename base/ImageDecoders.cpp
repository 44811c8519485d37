/*
 * Bounds a picture's size, allocates pixel buffers and turns a KitPicture into a DecodedImage.
 * copyKitPicture checks the size itself, gets the target layout from componentsForBitDepth, then
 * either moves the source buffer over or rewrites it pixel by pixel.
 */
#include "base/ImageDecoders.h"

#include "base/Image.h"

#include <cstring>
#include <new>

namespace qwk {

bool imageSizeAllowed(int64_t width, int64_t height)
{
    // The sides are bounded before they are multiplied, so the product cannot overflow. 16384 x
    // 16384 is exactly 1 << 28 and passes; 65535 x 65535 passes the side limits but not this one.
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

std::unique_ptr<uint8_t[]> allocatePixels(int width, int height, int channels)
{
    size_t bytes = size_t(width) * size_t(height) * size_t(channels);
    // Left uncleared: a large picture whose data then turns out short costs no
    // page writes before it is refused.
    return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[bytes]);
}

bool copyKitPicture(KitPicture& picture, DecodedImage& out)
{
    out = DecodedImage();
    if (!picture.pixels || !imageSizeAllowed(picture.width, picture.height))
        return false;
    int components = componentsForBitDepth(picture.bitsPerPixel, picture.greyPalette, picture.hasAlpha);
    if (components == 0)
        return false;
    int channels = picture.channels();
    size_t count = size_t(picture.width) * size_t(picture.height);
    out.width = picture.width;
    out.height = picture.height;
    out.components = components;
    // One component is excluded even when the counts match, because its bytes must still become 0
    // or 255.
    if (components == channels && components != 1) {
        // Red, green, blue and perhaps alpha: already the image's layout.
        out.pixels = std::move(picture.pixels);
        return true;
    }
    out.pixels = allocatePixels(picture.width, picture.height, components);
    if (!out.pixels)
        return false;
    const uint8_t* src = picture.pixels.get();
    uint8_t* dst = out.pixels.get();
    bool grey = picture.colorChannels == 1;
    for (size_t i = 0; i < count; ++i, src += channels, dst += components) {
        if (components == 1) {
            dst[0] = src[0] != 0 ? 255 : 0;
            continue;
        }
        // Grey 80 with alpha 128 becomes 80, 80, 80, 128 when components is 4.
        dst[0] = src[0];
        dst[1] = grey ? src[0] : src[1];
        dst[2] = grey ? src[0] : src[2];
        if (components == 4)
            dst[3] = picture.hasAlpha ? src[picture.colorChannels] : 255;
    }
    return true;
}

} // namespace qwk
