/*
 * Tests the image decoders from three sides: valid files with known pixels, malformed files that
 * must be refused, and valid files cut short at every length. Helpers build the files in memory, a
 * scratch folder puts them on disk, and an Image loads them by path with the decoder named or
 * chosen by extension. Pixels are compared bottom row first without padding, and a refused load
 * must leave the image empty. The small fixtures are shared by the valid tables and by the
 * patching helpers, whose byte offsets depend on the exact layout of those fixtures.
 */
#include "base/Image.h"
#include "tests/common/TestPaths.h"

#include "tests/base/LargestAllocation.h"
#include "tests/common/ImageFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <zlib.h>

using namespace qwk;
using namespace imagefixtures;

namespace {

// Rows given top first, as files store them, returned bottom first, as an
// Image holds them.
Bytes bottomUp(const Bytes& topFirst, int width, int components)
{
    // Copies whole rows from the end backwards: for 3 x 2 RGB a row is 9 bytes, so bytes 9 to 17
    // come first, then 0 to 8. Width and components must not be 0, since a row of 0 bytes would
    // keep the loop from ending.
    size_t row = size_t(width) * size_t(components);
    Bytes out;
    for (size_t end = topFirst.size(); end >= row; end -= row)
        out.insert(out.end(), topFirst.begin() + std::ptrdiff_t(end - row),
                   topFirst.begin() + std::ptrdiff_t(end));
    return out;
}

// Copies the pixels as one block, with no padding between rows. An image without pixels gives an
// empty vector, so a comparison fails on size and does not read through a null pointer.
Bytes imageBytes(const Image& image)
{
    if (!image.pixels())
        return {};
    size_t n = size_t(image.width()) * size_t(image.height()) * size_t(image.components());
    return Bytes(image.pixels(), image.pixels() + n);
}

// The state every refused load must leave behind. The component count is 4 in an empty image, not
// 0.
bool isEmptyImage(const Image& image)
{
    return image.width() == 0 && image.height() == 0 && image.components() == 4 && !image.pixels();
}

// A 16 x 16 picture of four uniform 8 x 8 quadrants, top row first.
Bytes quadrants(int components, const std::vector<Bytes>& colours)
{
    Bytes out;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Picks the quadrant by halves: x = 10, y = 3 gives 0 * 2 + 1 = 1, the top right. The
            // quadrants are as large as a JPEG block, so no block of brightness values contains an
            // edge, which keeps the loss small enough for the tight tolerances.
            const Bytes& c = colours[size_t((y / 8) * 2 + x / 8)];
            out.insert(out.end(), c.begin(), c.begin() + components);
        }
    return out;
}

// ---- The fixtures, valid files of every format

Bytes pngRgb()
{
    PngPicture s;
    s.width = 3;
    s.height = 2;
    s.rows = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    return encodePng(s);
}

std::vector<png_color> fourColours()
{
    return {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {200, 100, 50}};
}

Bytes jpegColour()
{
    return encodeJpeg(16, 16, 3,
                      quadrants(3, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}).data());
}

// The four entries are what the GIF helpers further down count on: the global map takes 3 * 4
// bytes, and cutting it to two entries puts indexes 2 and 3 outside.
std::vector<GifColorType> gifPalette()
{
    // Entries 0 and 1 are both white: transparency goes by index, not colour.
    return {{255, 255, 255}, {255, 255, 255}, {255, 0, 0}, {0, 0, 255}};
}

Bytes gifIndexes()
{
    return {0, 1, 2, 3, 1, 0};
}

// The rows are written bottom first and each pixel as blue, green, red, so 0 0 255 at the start is
// a red pixel in the bottom left corner. A row has 9 bytes of pixels and is padded to 12.
Bytes bmp24()
{
    BmpLayout s;
    s.width = 3;
    s.height = 2;
    s.bitCount = 24;
    s.data = padRows({{0, 0, 255, 0, 255, 0, 255, 0, 0}, {3, 2, 1, 6, 5, 4, 9, 8, 7}});
    return encodeBmp(s);
}

Bytes bmpRle8()
{
    BmpLayout s;
    s.width = 4;
    s.height = 3;
    s.bitCount = 8;
    s.compression = 1;
    s.palette = {0x000000, 0xFF0000, 0x0000FF};
    // A pair with a count above 0 repeats its index. A count of 0 turns the second byte into a
    // command: 0 ends the row, 1 ends the picture, 2 moves by the next two bytes, and 3 or more
    // announces that many literal indexes, padded to an even number of bytes.
    s.data = {4, 1, 0, 0,                   // row 0: four of index 1, end of line
              0, 3, 2, 1, 2, 0, 1, 1, 0, 0, // row 1: absolute 2 1 2 (padded), one 1, end of line
              0, 2, 2, 0, 2, 2, 0, 1};      // row 2: move right 2, two of index 2, end of picture
    return encodeBmp(s);
}

Bytes tgaRle()
{
    TgaLayout s;
    s.type = 10;
    s.width = 4;
    s.height = 1;
    s.depth = 24;
    Bytes b = tgaHeader(s);
    // The high bit of a packet's first byte marks a run and the low seven bits hold the count less
    // one: 0x82 is a run of 3, 0x00 a raw packet of 1.
    Bytes data = {0x82, 0, 0, 255, 0x00, 0, 255, 0}; // three red, then one green
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// One valid file and the picture it must decode to. The type is handed to loadFile, so the decoder
// is named and not derived from the file name. The tolerance is the largest difference allowed in
// a single byte; it stays 0 except for JPEG, which is lossy.
struct DecodeCase {
    std::string name;
    int type;
    Bytes file;
    int width;
    int height;
    int components;
    Bytes expected; // bottom row first
    int tolerance = 0;
};

// Builds the table of valid files. For JPEG, PNG and GIF the expected pixels are written top row
// first and turned round by bottomUp; for BMP and TGA they are written bottom row first directly,
// as those files usually store them.
std::vector<DecodeCase> decodeCases()
{
    std::vector<DecodeCase> cases;
    const Bytes rgbTop = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};

    // JPEG
    {
        Bytes colour = quadrants(3, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}});
        cases.push_back({"jpeg colour", ImageTypeJpeg, jpegColour(), 16, 16, 3, bottomUp(colour, 16, 3), 3});
        cases.push_back({"jpeg progressive", ImageTypeJpeg,
                         encodeJpeg(16, 16, 3, colour.data(), 100, false, true), 16, 16, 3,
                         bottomUp(colour, 16, 3), 3});
        Bytes grey = quadrants(1, {{0}, {85}, {170}, {255}});
        // A grey JPEG comes out with three equal components, not with one.
        Bytes greyRgb = quadrants(3, {{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}});
        cases.push_back({"jpeg grey", ImageTypeJpeg, encodeJpeg(16, 16, 1, grey.data()), 16, 16, 3,
                         bottomUp(greyRgb, 16, 3), 1});
        // Adobe CMYK stores inverted inks: 255 is no ink.
        Bytes cmyk =
            quadrants(4, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}});
        // Each colour is scaled by the black value: the last quadrant, 255 255 255 with 128, gives
        // 255 * 128 / 255 = 128 in all three components.
        Bytes cmykRgb = quadrants(3, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {128, 128, 128}});
        cases.push_back({"jpeg cmyk", ImageTypeJpeg, encodeJpeg(16, 16, 4, cmyk.data()), 16, 16, 3,
                         bottomUp(cmykRgb, 16, 3), 2});
    }

    // PNG
    {
        cases.push_back({"png rgb", ImageTypePng, pngRgb(), 3, 2, 3, bottomUp(rgbTop, 3, 3)});

        PngPicture rgba;
        rgba.width = 3;
        rgba.height = 2;
        rgba.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
        rgba.rows = {255, 0,  0,  0, 0,  255, 0,  128, 0,  0,  255, 255,
                     10,  20, 30, 1, 40, 50,  60, 2,   70, 80, 90,  3};
        cases.push_back({"png rgba", ImageTypePng, encodePng(rgba), 3, 2, 4, bottomUp(rgba.rows, 3, 4)});

        PngPicture palette;
        palette.width = 3;
        palette.height = 2;
        palette.colorType = PNG_COLOR_TYPE_PALETTE;
        palette.palette = fourColours();
        palette.rows = {0, 1, 2, 3, 3, 0};
        // A palette picture is expanded to RGB through its colours; without tRNS there is no
        // fourth component.
        Bytes paletteRgb = {1, 2, 3, 4, 5, 6, 7, 8, 9, 200, 100, 50, 200, 100, 50, 1, 2, 3};
        cases.push_back(
            {"png palette", ImageTypePng, encodePng(palette), 3, 2, 3, bottomUp(paletteRgb, 3, 3)});

        PngPicture keyed = palette;
        keyed.paletteAlpha = {0, 128}; // entries past the tRNS list are opaque
        Bytes keyedRgba = {1,   2,   3,  0,   4,   5,   6,  128, 7, 8, 9, 255,
                           200, 100, 50, 255, 200, 100, 50, 255, 1, 2, 3, 0};
        cases.push_back(
            {"png palette with tRNS", ImageTypePng, encodePng(keyed), 3, 2, 4, bottomUp(keyedRgba, 3, 4)});

        PngPicture twoBit;
        twoBit.width = 5;
        twoBit.height = 2;
        twoBit.colorType = PNG_COLOR_TYPE_PALETTE;
        twoBit.bitDepth = 2;
        twoBit.palette = fourColours();
        // Pixels fill a byte from its high bits: 0x1B is 00 01 10 11, that is 0 1 2 3. The fifth
        // pixel starts a second byte, whose other six bits are unused.
        twoBit.rows = {0x1B, 0x00, 0xE4, 0x40}; // 0 1 2 3 0 / 3 2 1 0 1
        Bytes twoBitRgb = {1,   2,   3,  4, 5, 6, 7, 8, 9, 200, 100, 50, 1, 2, 3,
                           200, 100, 50, 7, 8, 9, 4, 5, 6, 1,   2,   3,  4, 5, 6};
        cases.push_back(
            {"png 2-bit palette", ImageTypePng, encodePng(twoBit), 5, 2, 3, bottomUp(twoBitRgb, 5, 3)});

        PngPicture grey;
        grey.width = 3;
        grey.height = 2;
        grey.colorType = PNG_COLOR_TYPE_GRAY;
        grey.rows = {0, 100, 255, 7, 8, 9};
        Bytes greyRgb = {0, 0, 0, 100, 100, 100, 255, 255, 255, 7, 7, 7, 8, 8, 8, 9, 9, 9};
        cases.push_back({"png grey", ImageTypePng, encodePng(grey), 3, 2, 3, bottomUp(greyRgb, 3, 3)});

        PngPicture oneBit;
        oneBit.width = 10;
        oneBit.height = 2;
        oneBit.colorType = PNG_COLOR_TYPE_GRAY;
        oneBit.bitDepth = 1;
        oneBit.rows = {0xAA, 0x80, 0x07, 0xC0}; // 1010101010 / 0000011111
        // Unlike the 8-bit grey picture above, a 1-bit one keeps a single component, with 0 and 1
        // spread to 0 and 255. Ten pixels take two bytes, so the last six bits of each row must be
        // ignored.
        Bytes oneBitTop = {255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255};
        cases.push_back(
            {"png grey 1-bit", ImageTypePng, encodePng(oneBit), 10, 2, 1, bottomUp(oneBitTop, 10, 1)});

        PngPicture greyAlpha;
        greyAlpha.width = 2;
        greyAlpha.height = 2;
        greyAlpha.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
        greyAlpha.rows = {10, 255, 20, 0, 30, 128, 40, 1};
        Bytes greyAlphaRgba = {10, 10, 10, 255, 20, 20, 20, 0, 30, 30, 30, 128, 40, 40, 40, 1};
        cases.push_back({"png grey with alpha", ImageTypePng, encodePng(greyAlpha), 2, 2, 4,
                         bottomUp(greyAlphaRgba, 2, 4)});

        PngPicture deep;
        deep.width = 2;
        deep.height = 2;
        deep.bitDepth = 16;
        deep.rows = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x01,
                     0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xFE, 0xFF, 0x7F, 0x80, 0x00, 0xFF};
        // Samples are two bytes, high byte first, and the high byte alone is kept. The last one,
        // 0x00FF, shows this: it gives 0x00, where rounding to the nearest 8-bit value would give
        // 1.
        Bytes deepRgb = {0x12, 0x56, 0x9A, 0xFF, 0x00, 0x80, 0x01, 0x03, 0x05, 0xFE, 0x7F, 0x00};
        cases.push_back({"png 16-bit", ImageTypePng, encodePng(deep), 2, 2, 3, bottomUp(deepRgb, 2, 3)});

        PngPicture interlaced;
        // One pixel more than the 8 x 8 interlace pattern in both directions, so the passes must
        // handle an incomplete tile. The largest values, 160, 200 and 16, still fit a byte, so no
        // two columns or rows look alike.
        interlaced.width = 9;
        interlaced.height = 9;
        interlaced.interlace = true;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                interlaced.rows.insert(interlaced.rows.end(),
                                       {uint8_t(x * 20), uint8_t(y * 25), uint8_t(x + y)});
        cases.push_back({"png interlaced", ImageTypePng, encodePng(interlaced), 9, 9, 3,
                         bottomUp(interlaced.rows, 9, 3)});
    }

    // BMP: rows are stored bottom first unless the height is negative.
    {
        BmpLayout one;
        one.width = 10;
        one.height = 2;
        one.bitCount = 1;
        // The single component is 255 where the palette colour's red is not 0:
        // index 0 (green) gives 0, index 1 (red) 255.
        one.palette = {0x00FF00, 0xFF0000};
        one.data = padRows({{0xC0, 0x40}, {0x3F, 0x80}}); // 1100000001 / 0011111110
        Bytes oneBottom = {255, 255, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 255, 0};
        cases.push_back({"bmp 1-bit", ImageTypeBmp, encodeBmp(one), 10, 2, 1, oneBottom});

        BmpLayout four;
        four.width = 3;
        four.height = 2;
        four.bitCount = 4;
        // Entry i packs red i * 16, green 255 - i * 16 and blue i, so every index has its own
        // colour: index 2 is 32, 223, 2. An error in picking the high or low half of a byte shows
        // at once.
        for (uint32_t i = 0; i < 16; ++i)
            four.palette.push_back((i * 16) << 16 | (255 - i * 16) << 8 | i);
        four.data = padRows({{0x12, 0xF0}, {0x07, 0x80}}); // 1 2 15 / 0 7 8
        Bytes fourBottom = {16, 239, 1, 32, 223, 2, 240, 15, 15, 0, 255, 0, 112, 143, 7, 128, 127, 8};
        cases.push_back({"bmp 4-bit", ImageTypeBmp, encodeBmp(four), 3, 2, 3, fourBottom});

        BmpLayout eight;
        eight.width = 3;
        eight.height = 2;
        eight.bitCount = 8;
        eight.colorsUsed = 4;
        eight.palette = {0x010203, 0x040506, 0x070809, 0xFFFFFF};
        eight.data = padRows({{0, 1, 2}, {3, 3, 1}});
        Bytes eightBottom = {1, 2, 3, 4, 5, 6, 7, 8, 9, 255, 255, 255, 255, 255, 255, 4, 5, 6};
        cases.push_back({"bmp 8-bit", ImageTypeBmp, encodeBmp(eight), 3, 2, 3, eightBottom});

        BmpLayout core = eight;
        core.headerSize = 12;
        core.colorsUsed = 0;
        // The 12-byte header has no field for the number of colours, so the palette must have all
        // the 256 entries that 8 bits can address.
        core.palette.resize(256, 0);
        cases.push_back({"bmp 8-bit core header", ImageTypeBmp, encodeBmp(core), 3, 2, 3, eightBottom});

        BmpLayout sixteen;
        sixteen.width = 2;
        sixteen.height = 2;
        sixteen.bitCount = 16;
        sixteen.data = {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0x10, 0x42}; // 5-5-5
        // The words are stored low byte first: 0x7C00, 0x03E0 and 0x001F are full red, green and
        // blue. The last, 0x4210, has 16 in each field, and 16 * 255 / 31 rounds to 132.
        Bytes sixteenBottom = {255, 0, 0, 0, 255, 0, 0, 0, 255, 132, 132, 132};
        cases.push_back({"bmp 16-bit", ImageTypeBmp, encodeBmp(sixteen), 2, 2, 3, sixteenBottom});

        Bytes rgbBottom = {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        cases.push_back({"bmp 24-bit", ImageTypeBmp, bmp24(), 3, 2, 3, rgbBottom});

        BmpLayout topDown;
        topDown.width = 3;
        topDown.height = -2;
        // The rows are those of bmp24 in the opposite order, so with the negative height the
        // result must be the same picture.
        topDown.data = padRows({{3, 2, 1, 6, 5, 4, 9, 8, 7}, {0, 0, 255, 0, 255, 0, 255, 0, 0}});
        cases.push_back({"bmp top-down", ImageTypeBmp, encodeBmp(topDown), 3, 2, 3, rgbBottom});

        // 32 bits without bit fields: the fourth byte is unused.
        BmpLayout plain32;
        plain32.width = 2;
        plain32.height = 1;
        plain32.bitCount = 32;
        plain32.data = {30, 20, 10, 77, 60, 50, 40, 0};
        cases.push_back({"bmp 32-bit", ImageTypeBmp, encodeBmp(plain32), 2, 1, 3, {10, 20, 30, 40, 50, 60}});

        BmpLayout alpha32;
        alpha32.width = 2;
        alpha32.height = 2;
        alpha32.bitCount = 32;
        alpha32.compression = 3;
        alpha32.headerSize = 124;
        alpha32.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
        alpha32.data = {30, 20, 10, 255, 60, 50, 40, 0, 3, 2, 1, 128, 6, 5, 4, 1};
        Bytes alphaBottom = {10, 20, 30, 255, 40, 50, 60, 0, 1, 2, 3, 128, 4, 5, 6, 1};
        cases.push_back(
            {"bmp 32-bit with alpha mask", ImageTypeBmp, encodeBmp(alpha32), 2, 2, 4, alphaBottom});

        BmpLayout unusedAlpha = alpha32;
        // When every alpha byte is 0 the channel counts as unused and three components come out;
        // taken at its word it would make the whole picture invisible. In the case above, a single
        // nonzero alpha would already be enough to show that the channel is in use, so the pixel
        // with alpha 0 keeps it.
        unusedAlpha.data = {30, 20, 10, 0, 60, 50, 40, 0, 3, 2, 1, 0, 6, 5, 4, 0};
        cases.push_back({"bmp 32-bit alpha all 0",
                         ImageTypeBmp,
                         encodeBmp(unusedAlpha),
                         2,
                         2,
                         3,
                         {10, 20, 30, 40, 50, 60, 1, 2, 3, 4, 5, 6}});

        BmpLayout fields565;
        fields565.width = 2;
        fields565.height = 1;
        fields565.bitCount = 16;
        fields565.compression = 3;
        fields565.masks = {0xF800, 0x07E0, 0x001F};
        // Green has six bits here, so the word 0x0020 is 1 of 63, and 255 / 63 gives 4.
        fields565.data = {0xFF, 0xFF, 0x20, 0x00}; // white; green 1 of 63
        cases.push_back(
            {"bmp 16-bit bit fields", ImageTypeBmp, encodeBmp(fields565), 2, 1, 3, {255, 255, 255, 0, 4, 0}});

        // The last row starts with the two pixels the move skipped. Nothing is written to them, so
        // they show palette entry 0, black.
        Bytes rleBottom = {255, 0, 0,   255, 0, 0, 255, 0, 0,   255, 0, 0, //
                           0,   0, 255, 255, 0, 0, 0,   0, 255, 255, 0, 0, //
                           0,   0, 0,   0,   0, 0, 0,   0, 255, 0,   0, 255};
        cases.push_back({"bmp rle8", ImageTypeBmp, bmpRle8(), 4, 3, 3, rleBottom});

        BmpLayout rle4;
        rle4.width = 6;
        rle4.height = 1;
        rle4.bitCount = 4;
        rle4.compression = 2;
        rle4.palette = {0x000000, 0xFF0000, 0x0000FF};
        // A 4-bit run alternates between the two halves of its byte, so 3 times 0x12 is 1 2 1. The
        // absolute run of three indexes fills two bytes, already an even number, so no padding
        // byte follows.
        rle4.data = {3, 0x12, 0, 3, 0x21, 0x20, 0, 1}; // run 1 2 1, absolute 2 1 2, end
        cases.push_back({"bmp rle4",
                         ImageTypeBmp,
                         encodeBmp(rle4),
                         6,
                         1,
                         3,
                         {255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255}});
    }

    // GIF
    {
        // Index 1 becomes alpha 0 but keeps its white, while index 0, the same white, stays
        // opaque.
        Bytes keyedTop = {255, 255, 255, 255, 255, 255, 255, 0, 255, 0,   0,   255,
                          0,   0,   255, 255, 255, 255, 255, 0, 255, 255, 255, 255};
        cases.push_back({"gif transparent index", ImageTypeGif,
                         encodeGif(3, 2, gifPalette(), gifIndexes(), 1), 3, 2, 4, bottomUp(keyedTop, 3, 4)});
        Bytes plainTop = {255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255};
        cases.push_back({"gif without transparency", ImageTypeGif,
                         encodeGif(3, 2, gifPalette(), gifIndexes()), 3, 2, 3, bottomUp(plainTop, 3, 3)});
        Bytes stripes;
        Bytes stripesTop;
        const std::vector<GifColorType> palette = gifPalette();
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 2; ++x) {
                // The file stores the ten rows in the order 0 8 4 2 6 1 3 5 7 9. A decoder that
                // ignored the interlacing would show the white row 4 where the red row 2 belongs.
                stripes.push_back(uint8_t(y % 4));
                const GifColorType& c = palette[size_t(y % 4)];
                stripesTop.insert(stripesTop.end(), {c.Red, c.Green, c.Blue});
            }
        cases.push_back({"gif interlaced", ImageTypeGif, encodeGif(2, 10, gifPalette(), stripes, -1, true), 2,
                         10, 3, bottomUp(stripesTop, 2, 3)});
    }

    // TGA: always 4 components, colours premultiplied by alpha.
    {
        TgaLayout s16;
        s16.width = 2;
        s16.height = 1;
        s16.depth = 16;
        s16.descriptor = 1; // one alpha bit: 5-5-5
        Bytes t16 = tgaHeader(s16);
        // Low byte first these are 0x7C00, full red, and 0x0421, one step in each colour, which
        // come out as 254 and 8. The top bit of both is 0, yet the expected alpha is 255.
        t16.insert(t16.end(), {0x00, 0x7C, 0x21, 0x04});
        cases.push_back({"tga 16-bit", ImageTypeTga, t16, 2, 1, 4, {254, 0, 0, 255, 8, 8, 8, 255}});

        TgaLayout s24;
        s24.width = 2;
        s24.height = 2;
        Bytes t24 = tgaHeader(s24);
        // Pixels are blue, green, red, and TGA rows have no padding: the second row follows right
        // after the first 6 bytes.
        t24.insert(t24.end(), {3, 2, 1, 6, 5, 4, 9, 8, 7, 255, 255, 255});
        cases.push_back({"tga 24-bit",
                         ImageTypeTga,
                         t24,
                         2,
                         2,
                         4,
                         {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 255, 255, 255, 255}});

        TgaLayout s32;
        s32.width = 2;
        s32.height = 1;
        s32.depth = 32;
        s32.descriptor = 8;
        Bytes t32 = tgaHeader(s32);
        // Red 255 under alpha 128 is stored as 255 * 128 / 255 = 128; the second pixel has alpha
        // 255 and keeps its colour.
        t32.insert(t32.end(), {0, 0, 255, 128, 10, 20, 30, 255});
        cases.push_back({"tga 32-bit", ImageTypeTga, t32, 2, 1, 4, {128, 0, 0, 128, 30, 20, 10, 255}});

        cases.push_back({"tga rle",
                         ImageTypeTga,
                         tgaRle(),
                         4,
                         1,
                         4,
                         {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255}});

        TgaLayout mapped;
        mapped.type = 1;
        mapped.width = 2;
        mapped.height = 1;
        mapped.depth = 8;
        mapped.colorMapType = 1;
        mapped.colorMapFirst = 5;
        mapped.colorMapLength = 3;
        mapped.colorMapEntryBits = 24;
        Bytes tm = tgaHeader(mapped);
        tm.insert(tm.end(), {30, 20, 10, 0, 0, 0, 0, 0, 255}); // entries 5, 6, 7
        // The map starts at index 5, so index 7 takes the third entry, red, and index 5 the first.
        tm.insert(tm.end(), {7, 5});
        cases.push_back({"tga colour-mapped", ImageTypeTga, tm, 2, 1, 4, {255, 0, 0, 255, 10, 20, 30, 255}});

        TgaLayout grey;
        grey.type = 3;
        grey.width = 2;
        grey.height = 1;
        grey.depth = 8;
        Bytes tg = tgaHeader(grey);
        tg.insert(tg.end(), {0, 200});
        cases.push_back({"tga grey-scale", ImageTypeTga, tg, 2, 1, 4, {0, 0, 0, 255, 200, 200, 200, 255}});

        TgaLayout greyAlpha;
        greyAlpha.type = 11;
        greyAlpha.width = 3;
        greyAlpha.height = 1;
        greyAlpha.depth = 16;
        greyAlpha.descriptor = 8;
        Bytes tga = tgaHeader(greyAlpha);
        // The second byte of each pixel is its alpha, and the grey is multiplied by it: 200 * 128
        // / 255 gives 100.
        tga.insert(tga.end(), {0x81, 200, 128, 0x00, 50, 255}); // two of (200, 128), one (50, 255)
        cases.push_back({"tga grey-scale 16-bit rle",
                         ImageTypeTga,
                         tga,
                         3,
                         1,
                         4,
                         {100, 100, 100, 128, 100, 100, 100, 128, 50, 50, 50, 255}});
    }
    return cases;
}

// Sizes are compared first, because the loop reads both arrays up to the length of the first. The
// tolerance holds for every byte on its own, not for an average, so a single wrong pixel is enough
// to fail.
bool closeEnough(const Bytes& got, const Bytes& expected, int tolerance)
{
    if (got.size() != expected.size())
        return false;
    for (size_t i = 0; i < got.size(); ++i)
        if (std::abs(int(got[i]) - int(expected[i])) > tolerance)
            return false;
    return true;
}

std::string describe(const Bytes& b)
{
    std::string s;
    for (uint8_t v : b)
        s += std::to_string(v) + " ";
    return s;
}

} // namespace

TEST(ImageDecoders, DecodesEveryFormatBottomRowFirst)
{
    ScratchFolder dir;
    for (const DecodeCase& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        // An empty file means that the fixture could not be built; stopping here keeps that from
        // looking like a decoder error.
        ASSERT_FALSE(c.file.empty());
        std::string path = dir.write("picture", c.file);
        Image image;
        ASSERT_TRUE(image.loadFile(path.c_str(), nullptr, false, c.type));
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        // Stops the test on a mismatch, since comparing pixels of different layouts would say
        // nothing useful.
        ASSERT_EQ(image.components(), c.components);
        Bytes got = imageBytes(image);
        EXPECT_TRUE(closeEnough(got, c.expected, c.tolerance))
            << "got      " << describe(got) << "\nexpected " << describe(c.expected);
    }
}

TEST(ImageDecoders, LoadFileChoosesTheDecoderByExtension)
{
    ScratchFolder dir;
    Image image;
    // The capital letters show that the extension is matched without regard to case. The type 0
    // used below picks by extension in the same way.
    EXPECT_TRUE(image.loadFile(dir.write("a.PNG", pngRgb()).c_str(), nullptr, false, ImageTypeByExtension));
    EXPECT_EQ(image.components(), 3);
    EXPECT_TRUE(image.loadFile(dir.write("b.tga", tgaRle()).c_str(), nullptr, false, 0));
    EXPECT_EQ(image.components(), 4);
    EXPECT_EQ(image.width(), 4);

    // A PNG named as a JPEG goes to the JPEG decoder and fails; an unknown
    // extension decodes nothing; so does a missing file or an empty path.
    std::string misnamed = dir.write("c.jpg", pngRgb());
    EXPECT_FALSE(image.loadFile(misnamed.c_str(), nullptr, false, 0));
    // The image still held the TGA picture from above, so this also shows that a failed load
    // clears it.
    EXPECT_TRUE(isEmptyImage(image));
    // The same file loads once its type is named, so the failure above came from the choice of
    // decoder. It also refills the image, which gives the last check of this test something to
    // find cleared.
    EXPECT_TRUE(image.loadFile(misnamed.c_str(), nullptr, false, ImageTypePng));
    EXPECT_FALSE(image.loadFile(dir.write("d.tif", pngRgb()).c_str(), nullptr, false, 0));
    EXPECT_FALSE(image.loadFile((dir.path() + "/missing.png").c_str(), nullptr, false, 0));
    EXPECT_FALSE(image.loadFile(dir.path().c_str(), nullptr, false, ImageTypePng)); // a folder
    EXPECT_FALSE(image.loadFile("", nullptr, false, ImageTypePng));
    EXPECT_FALSE(image.loadFile(nullptr, nullptr, false, ImageTypePng));
    EXPECT_TRUE(isEmptyImage(image));
}

TEST(ImageDecoders, TgaConversionRules)
{
    ScratchFolder dir;
    // Joins header and data into one file and loads it through loadTga directly, with no choice of
    // decoder in between. The same file name is overwritten on every call.
    auto decode = [&](const TgaLayout& layout, const Bytes& data, Image& image) {
        Bytes file = tgaHeader(layout);
        file.insert(file.end(), data.begin(), data.end());
        return image.loadTga(dir.write("t.tga", file).c_str());
    };
    Image image;

    // 16 bits: a 5-bit field of 31 gives 254, and so does a 6-bit green of 63.
    TgaLayout s16;
    s16.width = 1;
    s16.height = 1;
    s16.depth = 16;
    s16.descriptor = 1;
    ASSERT_TRUE(decode(s16, {0xFF, 0x7F}, image));
    EXPECT_EQ(imageBytes(image), (Bytes{254, 254, 254, 255}));
    // The low descriptor bits count the alpha bits and so choose the 16-bit layout: 1 leaves
    // 5-5-5, while 0 gives the spare bit to green.
    s16.descriptor = 0; // 5-6-5
    ASSERT_TRUE(decode(s16, {0xFF, 0xFF}, image));
    EXPECT_EQ(imageBytes(image), (Bytes{254, 254, 254, 255}));

    // 32 bits: the alpha byte counts only when the descriptor gives alpha bits,
    // and the colour is premultiplied by it.
    TgaLayout s32;
    s32.width = 1;
    s32.height = 1;
    s32.depth = 32;
    s32.descriptor = 8;
    ASSERT_TRUE(decode(s32, {0, 0, 255, 128}, image));
    EXPECT_EQ(imageBytes(image), (Bytes{128, 0, 0, 128}));
    s32.descriptor = 0;
    ASSERT_TRUE(decode(s32, {0, 0, 255, 128}, image));
    // The same four bytes as before: alpha 128 is now ignored and replaced by 255, so red is not
    // scaled down either.
    EXPECT_EQ(imageBytes(image), (Bytes{255, 0, 0, 255}));

    // Origin corners: pixels A B / C D in file order.
    TgaLayout corner;
    corner.width = 2;
    corner.height = 2;
    Bytes abcd = {0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4}; // red 1, 2, 3, 4
    auto reds = [&]() {
        Bytes r; // in image order: (0,0) (1,0) (0,1) (1,1)
        // Steps by 4 because a decoded TGA has four components whatever its depth; red is the
        // first of them.
        for (int i = 0; i < image.width() * image.height(); ++i)
            r.push_back(image.pixels()[i * 4]);
        return r;
    };
    corner.descriptor = 0x00;
    ASSERT_TRUE(decode(corner, abcd, image));
    EXPECT_EQ(reds(), (Bytes{1, 2, 3, 4}));
    corner.descriptor = 0x20; // top left: the first file row is the top row
    ASSERT_TRUE(decode(corner, abcd, image));
    EXPECT_EQ(reds(), (Bytes{3, 4, 1, 2}));
    corner.descriptor = 0x10; // bottom right: the first pixel lands in column width - 1 of row 0
    ASSERT_TRUE(decode(corner, abcd, image));
    EXPECT_EQ(reds(), (Bytes{2, 1, 4, 3}));
    corner.descriptor = 0x30;
    ASSERT_TRUE(decode(corner, abcd, image));
    // Both directions are reversed: the file's first pixel goes to the right end of the top row,
    // so the image order is the file order backwards.
    EXPECT_EQ(reds(), (Bytes{4, 3, 2, 1}));

    // A run-length packet running past the last pixel is cut there.
    TgaLayout rle;
    rle.type = 10;
    rle.width = 2;
    rle.height = 1;
    // 0x85 announces a run of 6 for a picture of 2 pixels. Writing must stop at the picture's end,
    // and the surplus is no reason to refuse the file.
    ASSERT_TRUE(decode(rle, {0x85, 0, 255, 0}, image));
    EXPECT_EQ(imageBytes(image), (Bytes{0, 255, 0, 255, 0, 255, 0, 255}));
    // The missing pixels do not matter here, as the picture is full after two of the three
    // present.
    ASSERT_TRUE(decode(rle, {0x04, 0, 0, 1, 0, 0, 2, 0, 0, 3}, image)); // raw packet of 5, 3 present
    EXPECT_EQ(reds(), (Bytes{1, 2}));

    // Refused: width 0, image type 0, a colour-mapped grey-scale picture.
    TgaLayout zero;
    zero.width = 0;
    zero.height = 1;
    EXPECT_FALSE(decode(zero, {1, 2, 3}, image));
    EXPECT_TRUE(isEmptyImage(image));
    TgaLayout noType;
    noType.type = 0;
    noType.width = 1;
    noType.height = 1;
    EXPECT_FALSE(decode(noType, {1, 2, 3}, image));
    TgaLayout mappedGrey;
    mappedGrey.type = 3;
    mappedGrey.width = 1;
    mappedGrey.height = 1;
    mappedGrey.depth = 8;
    mappedGrey.colorMapType = 1;
    mappedGrey.colorMapLength = 1;
    mappedGrey.colorMapEntryBits = 24;
    // The data is complete, three bytes for the one map entry and one for the pixel, so the
    // refusal comes from the combination of type and map.
    EXPECT_FALSE(decode(mappedGrey, {0, 0, 0, 0}, image));
    EXPECT_TRUE(isEmptyImage(image));
}

namespace {

// ---- Byte surgery for the hostile files

void setBe32(Bytes& b, size_t at, uint32_t v)
{
    // PNG numbers are stored high byte first. The four bytes from the given offset must exist;
    // nothing here checks it.
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
}

// Rewrites the size in a PNG's IHDR and fixes its checksum.
Bytes pngWithSize(uint32_t width, uint32_t height)
{
    Bytes b = pngRgb();
    setBe32(b, 16, width);
    setBe32(b, 20, height);
    // The checksum at byte 29 covers the chunk's type and its 13 data bytes, 17 in all from byte
    // 12. Left as it was, it would get the file refused for a wrong checksum, and the size would
    // never be put to the test.
    setBe32(b, 29, uint32_t(crc32(0, b.data() + 12, 17)));
    return b;
}

// Returns 0 when the marker is not there. That cannot be mistaken for a find, since offset 0 of a
// JPEG holds its start marker, which no caller looks for.
size_t findMarker(const Bytes& b, uint8_t marker)
{
    for (size_t i = 0; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == marker)
            return i;
    return 0;
}

Bytes jpegWithSize(uint16_t width, uint16_t height)
{
    Bytes b = jpegColour();
    // After the two marker bytes come two of length and one of precision, so the height is at 5
    // and the width at 7, both high byte first. 0xC0 is the frame header of a baseline file; a
    // progressive one uses another marker.
    size_t sof = findMarker(b, 0xC0);
    b[sof + 5] = uint8_t(height >> 8);
    b[sof + 6] = uint8_t(height);
    b[sof + 7] = uint8_t(width >> 8);
    b[sof + 8] = uint8_t(width);
    return b;
}

// The image descriptor of a GIF made by encodeGif without transparency.
constexpr size_t kGifDescriptor = 13 + 3 * 4;

Bytes gifWithImageSize(uint16_t width, uint16_t height)
{
    Bytes b = encodeGif(3, 2, gifPalette(), gifIndexes());
    // The descriptor opens with one separator byte and two 2-byte positions, which puts the width
    // at 5 and the height at 7. The screen size in the file's header stays as it was.
    putLe16(b, kGifDescriptor + 5, width);
    putLe16(b, kGifDescriptor + 7, height);
    return b;
}

// The same picture with its 4-entry global map cut to 2 entries, so that
// indexes 2 and 3 lie outside it.
Bytes gifWithShortMap()
{
    Bytes b = encodeGif(3, 2, gifPalette(), gifIndexes());
    // Byte by byte: gcc 12 misreads range inserts into a short vector at -O2.
    Bytes out;
    // Leaves out bytes 19 to 24, the last two of the four 3-byte colours that start at byte 13.
    for (size_t i = 0; i < b.size(); ++i)
        if (i < 13 + 6 || i >= 13 + 12)
            out.push_back(b[i]);
    // The low three bits n of this byte stand for 2^(n + 1) colours, so 0 means two. Without the
    // change a decoder would still read 12 bytes of map and take the image descriptor for colours.
    out[10] = uint8_t((out[10] & ~0x07) | 0x00);
    return out;
}

// Takes the file by value, so the caller's fixture stays whole and can be patched again for the
// next case. An offset outside the file throws instead of writing past the end.
Bytes withByte(Bytes b, size_t at, uint8_t value)
{
    b.at(at) = value;
    return b;
}

// The length must not exceed the file's: resize would then append zeros, and the result would be a
// longer file, not a cut one.
Bytes truncated(Bytes b, size_t length)
{
    b.resize(length);
    return b;
}

Bytes bmpPatched(Bytes b, size_t at, uint32_t value, int bytes = 4)
{
    // BMP numbers are stored low byte first. The byte count matters for 2-byte fields such as the
    // bit count, where four bytes would also overwrite the compression field behind it.
    for (int i = 0; i < bytes; ++i)
        b.at(at + size_t(i)) = uint8_t(value >> (8 * i));
    return b;
}

// A valid 4-pixel-wide picture around run-length data that need not be valid. The palette has
// three colours, so any index from 3 upwards lies outside it.
Bytes bmpRleWithData(const Bytes& data, int height = 3)
{
    BmpLayout s;
    s.width = 4;
    s.height = height;
    s.bitCount = 8;
    s.compression = 1;
    s.palette = {0x000000, 0xFF0000, 0x0000FF};
    s.data = data;
    return encodeBmp(s);
}

Bytes tgaFile(const TgaLayout& layout, const Bytes& data)
{
    Bytes b = tgaHeader(layout);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// The map covers the indexes 4 and 5, so 3 and 6 are the nearest wrong ones on either side.
TgaLayout tgaMapped()
{
    TgaLayout s;
    s.type = 1;
    s.width = 2;
    s.height = 1;
    s.depth = 8;
    s.colorMapType = 1;
    s.colorMapFirst = 4;
    s.colorMapLength = 2;
    s.colorMapEntryBits = 24;
    return s;
}

// A file that must be refused. There is no expected result to store, as all of these must end the
// same way: false and an empty image.
struct HostileCase {
    std::string name;
    int type;
    Bytes file;
};

std::vector<HostileCase> hostileCases()
{
    std::vector<HostileCase> cases;
    // The cases below patch by offset from here: 4 is the width, 8 the height, 14 the bit count
    // and 16 the compression. Byte 10 of the file, before this header, holds the offset of the
    // pixel data.
    const size_t kBmpInfo = 14; // BMP info header start

    // PNG
    cases.push_back({"png width beyond the side cap", ImageTypePng, pngWithSize(70000, 2)});
    // One row more than 2^28 pixels, while both sides are far below the 70000 of the case before,
    // so it is the area that is put to the test.
    cases.push_back({"png beyond the pixel cap", ImageTypePng, pngWithSize(16384, 16385)});
    cases.push_back({"png size beyond the data", ImageTypePng, pngWithSize(300, 200)});
    cases.push_back({"png width 0", ImageTypePng, pngWithSize(0, 2)});
    {
        Bytes b = pngRgb();
        // The signature takes 8 bytes, the IHDR chunk 4 + 4 + 13 + 4 = 25, and the length and type
        // of the next chunk 8 more. This counts on IDAT following IHDR directly.
        size_t idat = 8 + 25 + 8; // first IDAT data byte
        // The exclusive OR makes sure that the byte really changes, whatever the encoder wrote
        // there. The checksum is left alone and no longer matches.
        cases.push_back(
            {"png idat byte changed", ImageTypePng, withByte(b, idat + 3, uint8_t(b[idat + 3] ^ 0x5A))});
        cases.push_back({"png bad signature", ImageTypePng, withByte(b, 1, 'Q')});
        // A broken deflate stream under a checksum that matches it.
        Bytes fixed = withByte(b, idat, 0x78);
        // The two header bytes of a zlib stream, read as one number, must be a multiple of 31;
        // 0x78FF is 30975, which leaves a remainder of 6.
        fixed[idat + 1] = 0xFF; // header check bits wrong
        uint32_t length = uint32_t(b[33]) << 24 | uint32_t(b[34]) << 16 | uint32_t(b[35]) << 8 | b[36];
        // The length is read from the file, as it depends on the compressor. The checksum covers
        // the 4 type bytes before the data and the data itself, and is stored right behind it.
        setBe32(fixed, idat + length, uint32_t(crc32(0, fixed.data() + idat - 4, length + 4)));
        cases.push_back({"png broken deflate stream", ImageTypePng, fixed});
    }

    // JPEG
    cases.push_back({"jpeg height beyond the data", ImageTypeJpeg, jpegWithSize(16, 4000)});
    cases.push_back({"jpeg width 0", ImageTypeJpeg, jpegWithSize(0, 16)});
    cases.push_back({"jpeg beyond the side cap", ImageTypeJpeg, jpegWithSize(65535, 65535)});
    {
        Bytes b = jpegColour();
        // Changes the second byte of the marker from C0 to C8, which introduces no frame that can
        // be decoded, so the scan arrives without a picture size.
        cases.push_back(
            {"jpeg without a frame header", ImageTypeJpeg, withByte(b, findMarker(b, 0xC0) + 1, 0xC8)});
        cases.push_back({"jpeg 12-bit precision", ImageTypeJpeg, withByte(b, findMarker(b, 0xC0) + 4, 12)});
        // The noise comes from a formula, so it is the same on every run and a failure can be
        // repeated. Its first two bytes are the JPEG start marker, which gets it past a check of
        // the signature.
        Bytes noise(400);
        for (size_t i = 0; i < noise.size(); ++i)
            noise[i] = uint8_t(i * 37 + 11);
        noise[0] = 0xFF;
        noise[1] = 0xD8;
        cases.push_back({"jpeg noise after the start marker", ImageTypeJpeg, noise});
        // A progressive file whose last scan repeats past the scan cap.
        Bytes colour = quadrants(3, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}});
        Bytes progressive = encodeJpeg(16, 16, 3, colour.data(), 100, false, true);
        size_t lastScan = 0;
        // Walks to the last scan marker. Each search starts behind the two bytes of the one just
        // found, so the offset it returns is relative and needs at + 2 added; 0 means there are no
        // more.
        for (size_t at = findMarker(progressive, 0xDA); at != 0;) {
            lastScan = at;
            Bytes rest(progressive.begin() + std::ptrdiff_t(at + 2), progressive.end());
            size_t next = findMarker(rest, 0xDA);
            at = next ? at + 2 + next : 0;
        }
        // Leaves off the last two bytes, the end marker, here and in the copy below. The repeated
        // scans must come before it, so it is put back once after the loop.
        Bytes scan(progressive.begin() + std::ptrdiff_t(lastScan), progressive.end() - 2);
        Bytes manyScans(progressive.begin(), progressive.end() - 2);
        for (int i = 0; i < 1000; ++i)
            manyScans.insert(manyScans.end(), scan.begin(), scan.end());
        manyScans.insert(manyScans.end(), {0xFF, 0xD9});
        cases.push_back({"jpeg with too many scans", ImageTypeJpeg, manyScans});
    }

    // GIF
    cases.push_back({"gif beyond the pixel cap", ImageTypeGif, gifWithImageSize(65535, 65535)});
    cases.push_back({"gif size beyond the data", ImageTypeGif, gifWithImageSize(300, 200)});
    cases.push_back({"gif width 0", ImageTypeGif, gifWithImageSize(0, 2)});
    cases.push_back({"gif index outside the colour map", ImageTypeGif, gifWithShortMap()});
    {
        Bytes b = encodeGif(3, 2, gifPalette(), gifIndexes());
        cases.push_back({"gif bad signature", ImageTypeGif, withByte(b, 0, 'J')});
        // The byte behind the 10-byte descriptor gives the code size, and the first codes are one
        // bit wider: 13 bits, where GIF allows 12 at most.
        cases.push_back({"gif code size 12", ImageTypeGif, withByte(b, kGifDescriptor + 10, 12)});
        cases.push_back({"gif unknown record", ImageTypeGif, withByte(b, kGifDescriptor, 0x55)});
        Bytes noImage(b.begin(), b.begin() + std::ptrdiff_t(kGifDescriptor));
        // 0x3B is the trailer, so the file is complete and ends properly but contains no picture.
        noImage.push_back(0x3B);
        cases.push_back({"gif without an image", ImageTypeGif, noImage});
        // No colour map at all.
        Bytes noMap;
        for (size_t i = 0; i < b.size(); ++i)
            if (i < 13 || i >= kGifDescriptor)
                noMap.push_back(b[i]);
        // With the 12 map bytes dropped, the flags must be cleared too: their top bit announces a
        // global map, and the descriptor would be read as one.
        noMap[10] = 0;
        cases.push_back({"gif without a colour map", ImageTypeGif, noMap});
    }

    // BMP
    {
        Bytes b = bmp24();
        cases.push_back({"bmp width beyond the side cap", ImageTypeBmp, bmpPatched(b, kBmpInfo + 4, 100000)});
        // The file has two rows, so 50 rows ask for far more than it holds.
        cases.push_back({"bmp height beyond the data", ImageTypeBmp, bmpPatched(b, kBmpInfo + 8, 50)});
        cases.push_back({"bmp negative height beyond the cap", ImageTypeBmp,
                         bmpPatched(b, kBmpInfo + 8, uint32_t(-70000))});
        // The lowest 32-bit integer has no positive counterpart, so a decoder that simply negates
        // a negative height would overflow here.
        cases.push_back(
            {"bmp height of the lowest int", ImageTypeBmp, bmpPatched(b, kBmpInfo + 8, 0x80000000u)});
        cases.push_back({"bmp width 0", ImageTypeBmp, bmpPatched(b, kBmpInfo + 4, 0)});
        cases.push_back({"bmp offset beyond the file", ImageTypeBmp, bmpPatched(b, 10, 5000)});
        // The headers of this file end at 14 + 40 = 54, so 20 points into the middle of them.
        cases.push_back({"bmp offset inside the headers", ImageTypeBmp, bmpPatched(b, 10, 20)});
        // Leaves 4 bytes where two rows of 12 are needed.
        cases.push_back(
            {"bmp offset leaving too little data", ImageTypeBmp, bmpPatched(b, 10, uint32_t(b.size() - 4))});
        cases.push_back({"bmp bit count 7", ImageTypeBmp, bmpPatched(b, kBmpInfo + 14, 7, 2)});
        cases.push_back({"bmp bit count 0", ImageTypeBmp, bmpPatched(b, kBmpInfo + 14, 0, 2)});
        // Five pixels take 15 bytes, padded to 16, so two rows need 32 where the file has 24.
        cases.push_back({"bmp width beyond the data", ImageTypeBmp, bmpPatched(b, kBmpInfo + 4, 5)});
        cases.push_back({"bmp rle8 on 24 bits", ImageTypeBmp, bmpPatched(b, kBmpInfo + 16, 1)});
        cases.push_back({"bmp unknown compression", ImageTypeBmp, bmpPatched(b, kBmpInfo + 16, 4)});
        cases.push_back({"bmp header size beyond the file", ImageTypeBmp, bmpPatched(b, kBmpInfo, 1000)});
        cases.push_back({"bmp header size 20", ImageTypeBmp, bmpPatched(b, kBmpInfo, 20)});
        cases.push_back({"bmp bad signature", ImageTypeBmp, withByte(b, 1, 'A')});

        BmpLayout eight;
        eight.width = 3;
        eight.height = 2;
        eight.bitCount = 8;
        eight.colorsUsed = 2;
        eight.palette = {0x010203, 0x040506};
        eight.data = padRows({{0, 1, 3}, {1, 1, 1}});
        cases.push_back({"bmp index outside the palette", ImageTypeBmp, encodeBmp(eight)});
        // The pixels were written with one byte each; read with three, a row needs 12 bytes and
        // not 4.
        cases.push_back({"bmp bit count beyond the data", ImageTypeBmp,
                         bmpPatched(encodeBmp(eight), kBmpInfo + 14, 24, 2)});
        eight.colorsUsed = 200;
        // The header claims 200 colours, but the file is cut right after the first two, 8 bytes
        // into the palette.
        cases.push_back(
            {"bmp palette beyond the file", ImageTypeBmp, truncated(encodeBmp(eight), 14 + 40 + 8)});

        BmpLayout one;
        one.width = 2;
        one.height = 1;
        one.bitCount = 1;
        one.colorsUsed = 1;
        one.palette = {0xFFFFFF};
        // The top two bits of 0x40 are the indexes 0 and 1, and the palette has entry 0 alone.
        one.data = {0x40, 0, 0, 0};
        cases.push_back({"bmp 1-bit index outside the palette", ImageTypeBmp, encodeBmp(one)});

        cases.push_back({"bmp rle8 run past the row end", ImageTypeBmp, bmpRleWithData({5, 1, 0, 1})});
        cases.push_back({"bmp rle8 absolute run past the row end", ImageTypeBmp,
                         bmpRleWithData({0, 5, 1, 1, 1, 1, 1, 0, 0, 1})});
        // Three empty rows use up the height of 3, so the first run already falls on a row that
        // does not exist.
        cases.push_back({"bmp rle8 run past the last row", ImageTypeBmp,
                         bmpRleWithData({0, 0, 0, 0, 0, 0, 4, 1, 0, 0, 4, 1, 0, 1})});
        // Moves one pixel along and nine rows on, in a picture of three rows.
        cases.push_back(
            {"bmp rle8 delta past the picture", ImageTypeBmp, bmpRleWithData({0, 2, 1, 9, 0, 1})});
        // The data stops in the middle of the second row without the code that ends the picture.
        cases.push_back({"bmp rle8 ending early", ImageTypeBmp, bmpRleWithData({4, 1, 0, 0, 2, 1})});
        cases.push_back({"bmp rle8 absolute run cut short", ImageTypeBmp, bmpRleWithData({0, 4, 1, 1})});
        cases.push_back({"bmp rle8 index outside the palette", ImageTypeBmp, bmpRleWithData({4, 7, 0, 1})});
        // The height -3 keeps the same three rows and changes nothing but the direction, which is
        // not allowed together with run-length data.
        cases.push_back(
            {"bmp rle8 stored top-down", ImageTypeBmp, bmpPatched(bmpRle8(), kBmpInfo + 8, uint32_t(-3))});
    }

    // TGA
    {
        TgaLayout big;
        // 65535 x 65535 is just below 2^32 pixels, so a byte count for four components does not
        // fit in 32 bits.
        big.width = 65535;
        big.height = 65535;
        cases.push_back({"tga beyond the pixel cap", ImageTypeTga, tgaFile(big, {1, 2, 3})});
        TgaLayout lying;
        lying.width = 100;
        lying.height = 100;
        cases.push_back({"tga size beyond the data", ImageTypeTga, tgaFile(lying, {1, 2, 3, 4, 5, 6})});
        lying.type = 10;
        cases.push_back({"tga rle size beyond the data", ImageTypeTga, tgaFile(lying, {0xFF, 1, 2, 3})});
        // For 100 x 100 pixels at least 79 packets of 128 are needed, and 79 * 4 bytes would be
        // enough if they were runs. The file is therefore long enough for an estimate made from
        // the smallest possible size, and the shortage shows only while decoding.
        cases.push_back({"tga rle data ending in a packet", ImageTypeTga,
                         tgaFile(lying, Bytes(79 * 4, 0x7F))}); // raw packets of 128 whose pixels are missing
        // A TGA header has 18 bytes.
        cases.push_back({"tga short header", ImageTypeTga, Bytes(10, 0)});
        TgaLayout withId;
        withId.width = 1;
        withId.height = 1;
        Bytes idBeyond = tgaFile(withId, {1, 2, 3});
        // The first byte is the length of the text between header and pixels: 200 bytes are
        // claimed and 3 are there.
        idBeyond[0] = 200;
        cases.push_back({"tga id beyond the file", ImageTypeTga, idBeyond});

        TgaLayout mapped = tgaMapped();
        Bytes map = {0, 0, 255, 0, 255, 0};
        Bytes ok = map;
        // Uses both valid indexes, so in the cases built on it the fault lies in the header alone.
        ok.insert(ok.end(), {4, 5});
        Bytes above = map;
        above.insert(above.end(), {4, 6});
        Bytes below = map;
        below.insert(below.end(), {3, 4});
        cases.push_back({"tga index past the colour map", ImageTypeTga, tgaFile(mapped, above)});
        // Index 3 less the map's first index 4 is -1, so the lower bound needs its own check.
        cases.push_back({"tga index before the first map entry", ImageTypeTga, tgaFile(mapped, below)});
        TgaLayout longMap = mapped;
        longMap.colorMapLength = 1000;
        cases.push_back({"tga colour map beyond the file", ImageTypeTga, tgaFile(longMap, ok)});
        TgaLayout badEntry = mapped;
        badEntry.colorMapEntryBits = 8;
        cases.push_back({"tga colour map entry of 8 bits", ImageTypeTga, tgaFile(badEntry, ok)});
        TgaLayout noMap = mapped;
        noMap.colorMapType = 0;
        noMap.colorMapLength = 0;
        cases.push_back({"tga colour-mapped without a map", ImageTypeTga, tgaFile(noMap, {0, 1})});
        TgaLayout rleMapped = mapped;
        rleMapped.type = 9;
        Bytes rleAbove = map;
        // A run of two pixels with index 9: indexes must be checked in run-length data as well.
        rleAbove.insert(rleAbove.end(), {0x81, 9});
        cases.push_back({"tga rle index past the colour map", ImageTypeTga, tgaFile(rleMapped, rleAbove)});

        TgaLayout wide;
        wide.width = 1;
        wide.height = 1;
        wide.depth = 40;
        // The data is as long as the stated depth asks for, here 5 bytes and below 3, so these
        // files are refused for what the header says and not for being too short.
        cases.push_back({"tga pixel depth 40", ImageTypeTga, tgaFile(wide, Bytes(5, 1))});
        TgaLayout greyWide;
        greyWide.type = 3;
        greyWide.width = 1;
        greyWide.height = 1;
        greyWide.depth = 24;
        cases.push_back({"tga grey-scale of 24 bits", ImageTypeTga, tgaFile(greyWide, Bytes(3, 1))});
        TgaLayout unknownType;
        unknownType.type = 4;
        unknownType.width = 1;
        unknownType.height = 1;
        cases.push_back({"tga image type 4", ImageTypeTga, tgaFile(unknownType, Bytes(3, 1))});
    }
    return cases;
}

// Each valid fixture with the shortest length that still decodes: every
// shorter prefix is a truncated file.
struct WholeFile {
    std::string name;
    int type;
    Bytes file;
    // Less than the size of the file where its last bytes can be done without.
    size_t needed;
};

std::vector<WholeFile> wholeFiles()
{
    std::vector<WholeFile> files;
    Bytes png = pngRgb();
    // Even the closing chunk is required: a PNG that lacks its last byte must be refused.
    files.push_back({"png", ImageTypePng, png, png.size()});
    PngPicture interlaced;
    interlaced.width = 9;
    interlaced.height = 9;
    interlaced.colorType = PNG_COLOR_TYPE_PALETTE;
    interlaced.palette = fourColours();
    interlaced.paletteAlpha = {0, 64};
    interlaced.interlace = true;
    // 81 indexes for 9 x 9 pixels, one byte each.
    for (int i = 0; i < 81; ++i)
        interlaced.rows.push_back(uint8_t(i % 4));
    Bytes pngInterlaced = encodePng(interlaced);
    files.push_back({"png interlaced palette", ImageTypePng, pngInterlaced, pngInterlaced.size()});
    Bytes jpeg = jpegColour();
    files.push_back({"jpeg", ImageTypeJpeg, jpeg, jpeg.size()});
    // The trailer after the first image is not needed.
    Bytes gif = encodeGif(3, 2, gifPalette(), gifIndexes(), 1);
    files.push_back({"gif", ImageTypeGif, gif, gif.size() - 1});
    // The last row of a BMP may lack its padding.
    Bytes bmp = bmp24();
    // The last row's 9 bytes of pixels are padded with 3 more, which carry nothing.
    files.push_back({"bmp", ImageTypeBmp, bmp, bmp.size() - 3});
    Bytes rle = bmpRle8();
    // The final two bytes are the code that ends the picture, and the file does not pass without
    // them even though its pixels are complete.
    files.push_back({"bmp rle8", ImageTypeBmp, rle, rle.size()});
    Bytes tga = tgaRle();
    files.push_back({"tga rle", ImageTypeTga, tga, tga.size()});
    TgaLayout mapped = tgaMapped();
    Bytes tgaMap = tgaFile(mapped, {0, 0, 255, 0, 255, 0, 4, 5});
    files.push_back({"tga colour-mapped", ImageTypeTga, tgaMap, tgaMap.size()});
    return files;
}

} // namespace

TEST(ImageDecoders, HostileFilesFailCleanly)
{
    ScratchFolder dir;
    const uint8_t before[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (const HostileCase& c : hostileCases()) {
        SCOPED_TRACE(c.name);
        std::string path = dir.write("hostile", c.file);
        Image image;
        // Gives the image a 2 x 2 picture first, using all 12 bytes. On a fresh image the check
        // for emptiness would pass even if a failed load left the old picture standing.
        image.setPixels(2, 2, 3, before);
        EXPECT_FALSE(image.loadFile(path.c_str(), nullptr, false, c.type));
        EXPECT_TRUE(isEmptyImage(image));
    }
}

TEST(ImageDecoders, TruncatedFilesFailAtEveryLength)
{
    ScratchFolder dir;
    for (const WholeFile& f : wholeFiles()) {
        SCOPED_TRACE(f.name);
        ASSERT_FALSE(f.file.empty());
        Image image;
        std::string path = dir.write("whole", f.file);
        ASSERT_TRUE(image.loadFile(path.c_str(), nullptr, false, f.type));
        path = dir.write("cut", truncated(f.file, f.needed));
        // Both the whole file and its shortest valid form must load before the cutting starts;
        // otherwise a broken fixture would make every failure below look right.
        ASSERT_TRUE(image.loadFile(path.c_str(), nullptr, false, f.type));
        // Starts at 0, so an empty file is tried too, and ends one byte short of what is needed.
        // The first round also has to clear the picture loaded just before.
        for (size_t length = 0; length < f.needed; ++length) {
            path = dir.write("cut", truncated(f.file, length));
            EXPECT_FALSE(image.loadFile(path.c_str(), nullptr, false, f.type)) << "length " << length;
            EXPECT_TRUE(isEmptyImage(image));
        }
    }
}

// Files the fuzz targets found (tests/base/data/): each is refused and asks for
// no more memory than its small picture could need.
TEST(ImageDecoders, FuzzFindingsFailWithinTheirSize)
{
    struct Case {
        const char* file;
        int type;
    };
    const Case cases[] = {
        // A text chunk claiming a gigabyte once made libpng allocate and clear it.
        {"png-text-chunk-claims-1gb.png", ImageTypePng},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = std::string(ORVEL_TEST_DATA_DIR) + "/base/data/" + c.file;
        // Opens the file first, because loadFile returns false for a missing file as well, and the
        // test would then pass without having tried anything.
        FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        Image image;
        LargestAllocation largest;
        EXPECT_FALSE(image.loadFile(path.c_str(), nullptr, false, c.type));
        EXPECT_TRUE(isEmptyImage(image));
        // Where allocations cannot be measured, the refusal and the empty image are all that is
        // checked.
        if (LargestAllocation::available()) {
            // 16 << 20 is 16 MiB, a sixty-fourth of the gigabyte that the chunk claims.
            EXPECT_LT(largest.bytes(), size_t(16) << 20);
        }
    }
}
