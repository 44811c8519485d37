// A pixel picture (width x height, 1 to 4 bytes per pixel, row 0 at the bottom)
// and its loading from JPEG, PNG, BMP, GIF and TGA files; textures and SFImage values hold one.
#pragma once

#include <cstdint>
#include <memory>

namespace qwk {

class ProgressDlg;
struct DecodedImage;

// Picture file types; 0 asks loadFile to take the type from the extension.
enum ImageType : int {
    ImageTypeByExtension = 0,
    ImageTypeJpeg = 1,
    ImageTypePng = 2,
    ImageTypeBmp = 3,
    ImageTypeGif = 4,
    ImageTypeTga = 5,
};

// Pixel bytes: 1 luminance, 2 luminance and alpha, 3 red, green, blue,
// 4 red, green, blue, alpha; rows one after another from the bottom row up.
// An empty image is 0 x 0 with 4 components and no pixels.
class Image {
  public:
    Image() = default;
    // Zero-filled pixels when every argument is above 0, else no pixels.
    Image(int width, int height, int components);
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    virtual ~Image();

    static std::unique_ptr<Image> create();
    static std::unique_ptr<Image> create(int width, int height, int components);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int components() const { return m_components; }
    uint8_t* pixels() { return m_pixels.get(); }
    const uint8_t* pixels() const { return m_pixels.get(); }

    // Copies components bytes; nothing happens outside the image.
    void setPixel(int x, int y, const uint8_t* pixel);
    // The pixel's first byte, or null outside the image or without pixels.
    uint8_t* pixelAt(int x, int y);
    const uint8_t* pixelAt(int x, int y) const;
    // Takes the size and a copy of width * height * components bytes (zeros
    // when bytes is null).
    void setPixels(int width, int height, int components, const uint8_t* bytes);
    // 1 component becomes 2 and 3 become 4, each new alpha byte 1; setAlpha
    // then gives the channel its value.
    void addAlphaChannel();
    // Sets the last byte of every pixel of a 2- or 4-component image.
    void setAlpha(uint8_t alpha);

    // Nearest-neighbour resampling; false, and nothing changes, when a new
    // side is not above 0 or there are no pixels.
    bool resample(int newWidth, int newHeight);
    // Resamples each side to the power of two at or above it (2 to 1024);
    // false when nothing was done.
    bool resizeToPowerOfTwo();

    // Fetches (a network URL through a temporary file) and decodes by type;
    // true when the image has at least one row and one column.
    bool loadFile(const char* path, ProgressDlg* progress, bool downloadAllowed, int type);
    bool loadJpeg(const char* path);
    bool loadPng(const char* path);
    bool loadBmp(const char* path);
    bool loadGif(const char* path);
    // Always 4 components, colours premultiplied by alpha.
    bool loadTga(const char* path);

  private:
    void clear();
    bool adopt(DecodedImage& decoded);

    int m_width = 0;
    int m_height = 0;
    int m_components = 4;
    std::unique_ptr<uint8_t[]> m_pixels;
};

// 0 for n <= 0, 1 for 1, the power of two at or above n up to 512, and 1024
// for anything above 512.
int nextPowerOfTwo(int n);

// Bytes per image pixel for a decoded picture of that depth, given whether its
// palette is a grey ramp and whether it has an alpha plane; 0 refuses it.
int componentsForBitDepth(int bitsPerPixel, bool grey, bool alpha);

// The ImageType of the text after the last '.' of the path (3 or 4 letters,
// any case), 0 when it is none of jpg, jpeg, png, bmp, gif, tga.
int imageTypeFromExtension(const char* path);

} // namespace qwk
