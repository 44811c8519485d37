// PNG through libpng: 16-bit samples reduced to 8, grey of 1 bit as 1 bit per
// pixel and deeper grey as 8, palettes expanded to red, green, blue, and a
// tRNS chunk turned into an alpha plane; interlaced files included.
#include "base/ImageDecoders.h"

#include <cstring>
#include <vector>

#include <png.h>

namespace qwk {

namespace {

// The library's state for one decode. Plain data only: the library leaves its
// calls by longjmp, which must not skip a destructor.
struct PngRead {
    png_structp png;
    png_infop info;
    const uint8_t* data;
    size_t size;
    size_t position;
    png_uint_32 width;
    png_uint_32 height;
    int bitDepth;
    int colorType;
    int channels;
    size_t rowBytes;
};

void readData(png_structp png, png_bytep out, size_t length)
{
    auto* r = static_cast<PngRead*>(png_get_io_ptr(png));
    if (length > r->size - r->position)
        png_error(png, "file ends early");
    if (length > 0)
        std::memcpy(out, r->data + r->position, length);
    r->position += length;
}

// The library's own handler prints; this one only returns to the decoder.
void onError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

bool readHeader(PngRead& r)
{
    if (setjmp(png_jmpbuf(r.png)))
        return false;
    png_set_read_fn(r.png, &r, readData);
    png_set_user_limits(r.png, png_uint_32(kMaxImageSide), png_uint_32(kMaxImageSide));
    // Only IHDR, PLTE, tRNS, IDAT and IEND shape the pixels; every other chunk
    // is skipped unread. libpng 1.6 only warns when an ancillary chunk (text,
    // profile, ...) is longer than its chunk cap and then allocates and clears
    // the whole claimed length, a gigabyte for a few bytes of file.
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(r.png, r.info);
    r.width = png_get_image_width(r.png, r.info);
    r.height = png_get_image_height(r.png, r.info);
    r.bitDepth = png_get_bit_depth(r.png, r.info);
    r.colorType = png_get_color_type(r.png, r.info);
    if (r.bitDepth == 16)
        png_set_strip_16(r.png);
    if (r.colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(r.png);
    if (r.colorType == PNG_COLOR_TYPE_GRAY && r.bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(r.png);
    if (png_get_valid(r.png, r.info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(r.png);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    r.channels = png_get_channels(r.png, r.info);
    r.rowBytes = png_get_rowbytes(r.png, r.info);
    return true;
}

bool readRows(PngRead& r, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(r.png)))
        return false;
    png_read_image(r.png, rows);
    png_read_end(r.png, nullptr);
    return true;
}

} // namespace

bool decodePng(const uint8_t* data, size_t size, KitPicture& out)
{
    out = KitPicture();
    PngRead r{};
    r.data = data;
    r.size = size;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!r.png)
        return false;
    r.info = png_create_info_struct(r.png);
    bool ok = r.info && readHeader(r) && imageSizeAllowed(r.width, r.height) && r.channels >= 1 &&
              r.channels <= 4 && r.rowBytes == size_t(r.width) * size_t(r.channels);
    if (ok) {
        bool grey = r.channels <= 2;
        out.width = int(r.width);
        out.height = int(r.height);
        out.colorChannels = grey ? 1 : 3;
        out.hasAlpha = r.channels == 2 || r.channels == 4;
        out.greyPalette = grey;
        // Grey of one bit stays a one-bit picture; all else is 8 bits per
        // sample, colour counted as 24 bits plus its alpha plane.
        bool oneBit = r.colorType == PNG_COLOR_TYPE_GRAY && r.bitDepth == 1 && !out.hasAlpha;
        out.bitsPerPixel = oneBit ? 1 : grey ? 8 : 24;
        out.pixels = allocatePixels(out.width, out.height, r.channels);
        ok = bool(out.pixels);
    }
    if (ok) {
        // Rows from the top in the file, from the bottom in the picture.
        std::vector<png_bytep> rows(r.height);
        for (png_uint_32 y = 0; y < r.height; ++y)
            rows[y] = out.pixels.get() + size_t(r.height - 1 - y) * r.rowBytes;
        ok = readRows(r, rows.data());
    }
    png_destroy_read_struct(&r.png, r.info ? &r.info : nullptr, nullptr);
    if (!ok)
        out = KitPicture();
    return ok;
}

} // namespace qwk
