// Picture files made by the tests and benchmarks themselves: PNG, JPEG and GIF
// through the libraries' encoders, BMP and TGA bytes written directly.
#pragma once

#include "tests/common/ScratchFolder.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <unistd.h>

namespace imagefixtures {

using Bytes = std::vector<uint8_t>;

// Overwrites two bytes already in b, low byte first, so 0x1234 is stored as 34 12. It never grows
// the vector: b must already hold at least at + 2 bytes. Bits of v above the lower 16 are dropped.
inline void putLe16(Bytes& b, size_t at, uint32_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

// The four-byte form of putLe16, with the same need for room in b. A negative number cast to
// uint32_t keeps its two's complement bytes: -2 is stored as FE FF FF FF.
inline void putLe32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

inline void appendLe16(Bytes& b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

inline void appendLe32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// ---- PNG

struct PngPicture {
    int width = 0;
    int height = 0;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlace = false;
    // The size must be a multiple of height, as encodePng divides to find the row length. Rows
    // below 8 bits a pixel are rounded up to whole bytes: 10 pixels of 1 bit take 2. An interlaced
    // picture is given as full rows too, since png_write_image makes the passes.
    Bytes rows; // packed file rows, top row first, as the format stores them
    std::vector<png_color> palette;
    Bytes paletteAlpha; // tRNS of a palette picture
};

inline void pngWrite(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

inline void pngFlush(png_structp) {}

// Holds the setjmp apart from encodePng, so that the vectors live in the caller's frame and a
// longjmp out of libpng skips no destructor here.
inline bool pngEncodeInto(const PngPicture& s, png_structp png, png_infop info, Bytes* out, png_bytepp rows)
{
    // Must come before the first libpng call that can fail. An error in any call below returns
    // here with a non-zero value.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, pngWrite, pngFlush);
    png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(s.height), s.bitDepth, s.colorType,
                 s.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette and its alpha have to be set before png_write_info, which writes the chunks that
    // precede the pixel data.
    if (!s.palette.empty())
        png_set_PLTE(png, info, s.palette.data(), int(s.palette.size()));
    if (!s.paletteAlpha.empty())
        png_set_tRNS(png, info, s.paletteAlpha.data(), int(s.paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

inline Bytes encodePng(const PngPicture& s)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The height must be at least 1 because it is the divisor. Two rows of three RGB pixels give
    // 18 / 2 = 9 bytes a row.
    size_t rowBytes = s.rows.size() / size_t(s.height);
    std::vector<png_bytep> rows(size_t(s.height));
    for (int y = 0; y < s.height; ++y)
        rows[size_t(y)] = const_cast<uint8_t*>(s.rows.data()) + size_t(y) * rowBytes;
    // A failure can leave the first chunks in out; clearing them makes an empty result the one
    // sign of failure.
    if (!pngEncodeInto(s, png, info, &out, rows.data()))
        out.clear();
    png_destroy_write_struct(&png, &info);
    return out;
}

// ---- JPEG

struct JpegFailure {
    // Has to stay the first member: jpegFail gets a pointer to the manager and casts it back to
    // the whole JpegFailure.
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// The library requires that error_exit does not return. The default one ends the process; this one
// jumps back into jpegEncodeInto, which then returns false.
inline void jpegFail(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegFailure*>(cinfo->err)->jump, 1);
}

inline bool jpegEncodeInto(jpeg_compress_struct* cinfo, JpegFailure* failure, int width, int height,
                           int components, const uint8_t* pixels, int quality, bool subsample,
                           bool progressive, unsigned char** buffer, unsigned long* size)
{
    // jpeg_std_error fills in every handler, so error_exit is replaced after it. Both come before
    // jpeg_create_compress, which can already report an error.
    cinfo->err = jpeg_std_error(&failure->manager);
    failure->manager.error_exit = jpegFail;
    if (setjmp(failure->jump))
        return false;
    jpeg_create_compress(cinfo);
    // With a null buffer and size 0 the library allocates the output itself and enlarges it as
    // needed. The pointer and size are final only after jpeg_finish_compress.
    jpeg_mem_dest(cinfo, buffer, size);
    cinfo->image_width = JDIMENSION(width);
    cinfo->image_height = JDIMENSION(height);
    cinfo->input_components = components;
    // Set before jpeg_set_defaults, which derives the file's colour space and component count from
    // it.
    cinfo->in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    // The defaults store the colour channels of an RGB picture at half size both ways. Factors of
    // 1 for every component keep them at full size, so sharp colour edges are not blended. This
    // has to follow jpeg_set_defaults, which would set the factors again.
    if (!subsample) {
        for (int i = 0; i < cinfo->num_components; ++i) {
            cinfo->comp_info[i].h_samp_factor = 1;
            cinfo->comp_info[i].v_samp_factor = 1;
        }
    }
    if (progressive)
        jpeg_simple_progression(cinfo);
    jpeg_start_compress(cinfo, TRUE);
    size_t rowBytes = size_t(width) * size_t(components);
    // jpeg_write_scanlines advances next_scanline, which is both the loop counter and the row
    // index. At width 5 with 3 components, row 2 starts at byte 30.
    while (cinfo->next_scanline < cinfo->image_height) {
        JSAMPROW row = const_cast<uint8_t*>(pixels) + cinfo->next_scanline * rowBytes;
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

// components 1 (grey), 3 (RGB) or 4 (CMYK, written with the Adobe marker);
// pixels top row first.
inline Bytes encodeJpeg(int width, int height, int components, const uint8_t* pixels, int quality = 100,
                        bool subsample = false, bool progressive = false)
{
    jpeg_compress_struct cinfo{};
    JpegFailure failure{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    Bytes out;
    if (jpegEncodeInto(&cinfo, &failure, width, height, components, pixels, quality, subsample, progressive,
                       &buffer, &size))
        out.assign(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

// ---- GIF

inline int gifWrite(GifFileType* gif, const GifByteType* data, int length)
{
    // UserData is the first argument given to EGifOpen. The full length is returned because giflib
    // takes a different count as a write error.
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// palette size a power of two from 2 to 256; indexes top row first.
inline Bytes encodeGif(int width, int height, const std::vector<GifColorType>& palette, const Bytes& indexes,
                       int transparent = -1, bool interlace = false)
{
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, gifWrite, &error);
    if (!gif)
        return {};
    ColorMapObject* map = GifMakeMapObject(int(palette.size()), palette.data());
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) != GIF_ERROR;
    if (ok && transparent >= 0) {
        // The graphic control block applies to the image after it, so it goes before the image
        // descriptor. Bit 0 of the first byte turns transparency on, the two zeros are the delay,
        // and the last byte is the transparent index.
        GifByteType control[4] = {0x01, 0, 0, GifByteType(transparent)};
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) != GIF_ERROR;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, interlace, nullptr) != GIF_ERROR;
    // The interlace flag only marks the file; the lines must be handed over in interlaced order.
    // For height 10 the passes write rows 0 8, then 4, then 2 6, then 1 3 5 7 9.
    static const int kStart[] = {0, 4, 2, 1};
    static const int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; ok && pass < (interlace ? 4 : 1); ++pass) {
        for (int y = interlace ? kStart[pass] : 0; ok && y < height; y += interlace ? kStep[pass] : 1) {
            // EGifPutLine takes a writable line and masks the indexes in place, so it gets a copy
            // of the row.
            Bytes line(indexes.begin() + y * width, indexes.begin() + (y + 1) * width);
            ok = EGifPutLine(gif, line.data(), width) != GIF_ERROR;
        }
    }
    // Closing writes the trailer through gifWrite, so it has to happen before out is returned.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return ok ? out : Bytes();
}

// ---- TGA

struct TgaLayout {
    int type = 2;
    int width = 0;
    int height = 0;
    int depth = 24;
    int descriptor = 0;
    int colorMapType = 0;
    int colorMapFirst = 0;
    int colorMapLength = 0;
    int colorMapEntryBits = 0;
    Bytes id;
};

// The 18-byte header and the ID; the caller appends the map and pixel data.
inline Bytes tgaHeader(const TgaLayout& s)
{
    // Bytes 8 to 11, the picture's origin, are not set below and stay 0.
    Bytes b(18, 0);
    // The length field is one byte, so an ID can have at most 255 bytes.
    b[0] = uint8_t(s.id.size());
    b[1] = uint8_t(s.colorMapType);
    b[2] = uint8_t(s.type);
    putLe16(b, 3, uint32_t(s.colorMapFirst));
    putLe16(b, 5, uint32_t(s.colorMapLength));
    b[7] = uint8_t(s.colorMapEntryBits);
    putLe16(b, 12, uint32_t(s.width));
    putLe16(b, 14, uint32_t(s.height));
    b[16] = uint8_t(s.depth);
    b[17] = uint8_t(s.descriptor);
    // Byte by byte: gcc 12 misreads a range insert into this short vector at -O2.
    for (const auto c : s.id)
        b.push_back(uint8_t(c));
    return b;
}

// ---- BMP

struct BmpLayout {
    int width = 0;
    int height = 0; // negative: rows stored top first
    int bitCount = 24;
    uint32_t compression = 0;
    int headerSize = 40;
    std::vector<uint32_t> palette; // 0x00RRGGBB
    uint32_t colorsUsed = 0;       // 0 writes the palette's length
    std::vector<uint32_t> masks;   // red, green, blue and perhaps alpha
    Bytes data;                    // pixel data as stored, padding included
};

// Lays out the file header, info header, masks, palette and pixel data in that order. The two
// offsets that depend on the lengths are filled in once those parts are in place.
inline Bytes encodeBmp(const BmpLayout& s)
{
    Bytes b(14 + size_t(s.headerSize), 0);
    b[0] = 'B';
    b[1] = 'M';
    size_t h = 14;
    putLe32(b, h, uint32_t(s.headerSize));
    // The 12-byte header has 16-bit sizes and no room for compression, data size or colour count,
    // so compression, colorsUsed and masks have no effect with it.
    if (s.headerSize == 12) {
        putLe16(b, h + 4, uint32_t(s.width));
        putLe16(b, h + 6, uint32_t(s.height));
        putLe16(b, h + 8, 1);
        putLe16(b, h + 10, uint32_t(s.bitCount));
    } else {
        putLe32(b, h + 4, uint32_t(s.width));
        putLe32(b, h + 8, uint32_t(s.height));
        putLe16(b, h + 12, 1);
        putLe16(b, h + 14, uint32_t(s.bitCount));
        putLe32(b, h + 16, s.compression);
        putLe32(b, h + 20, uint32_t(s.data.size()));
        putLe32(b, h + 32, s.colorsUsed ? s.colorsUsed : uint32_t(s.palette.size()));
        // Headers of 52 bytes or more hold the masks from offset 40 on: three end at 52, and a
        // fourth needs a header of at least 56. After a shorter header they follow as separate
        // values, ahead of the palette.
        if (s.headerSize >= 52) {
            for (size_t i = 0; i < s.masks.size(); ++i)
                putLe32(b, h + 40 + 4 * i, s.masks[i]);
        } else {
            for (uint32_t m : s.masks)
                appendLe32(b, m);
        }
    }
    // Entries are stored blue first: 0x00112233 becomes 33 22 11 00, or just 33 22 11 with the
    // 12-byte header.
    for (uint32_t c : s.palette) {
        b.push_back(uint8_t(c));
        b.push_back(uint8_t(c >> 8));
        b.push_back(uint8_t(c >> 16));
        if (s.headerSize != 12)
            b.push_back(0);
    }
    // The size at this point is where the pixel data begins: a 40-byte header and two colours give
    // 14 + 40 + 8 = 62.
    putLe32(b, 10, uint32_t(b.size()));
    b.insert(b.end(), s.data.begin(), s.data.end());
    putLe32(b, 2, uint32_t(b.size()));
    return b;
}

// Rows padded to 4 bytes each, concatenated.
inline Bytes padRows(const std::vector<Bytes>& rows)
{
    Bytes out;
    for (const Bytes& r : rows) {
        out.insert(out.end(), r.begin(), r.end());
        // Rounding the total pads just this row, because the rows before it already end on a
        // multiple of 4. A first row of 5 bytes grows to 8.
        out.resize((out.size() + 3) / 4 * 4, 0);
    }
    return out;
}

} // namespace imagefixtures
