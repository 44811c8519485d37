#include "base/PngWriter.h"

#include "base/Image.h"
#include "base/SafeSave.h"

#include <vector>

#include <png.h>

namespace qwk {

namespace {

// The library's state for one encode. Plain data only: the library leaves
// its calls by longjmp, which must not skip a destructor.
struct PngWrite {
    png_structp png;
    png_infop info;
    std::string* out;
    png_uint_32 width;
    png_uint_32 height;
    int colorType;
    png_bytepp rows;
    bool outOfMemory;
};

void writeData(png_structp png, png_bytep data, size_t length)
{
    auto* w = static_cast<PngWrite*>(png_get_io_ptr(png));
    try {
        w->out->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        // Leaves the encoder through its own error path, with no C++ frame
        // between here and the setjmp.
        w->outOfMemory = true;
    }
    if (w->outOfMemory)
        png_error(png, "out of memory");
}

void flushData(png_structp) {}

// The library's own handler prints; this one only returns to the encoder.
void onError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

bool writeAll(PngWrite& w)
{
    if (setjmp(png_jmpbuf(w.png)))
        return false;
    png_set_write_fn(w.png, &w, writeData, flushData);
    png_set_IHDR(w.png, w.info, w.width, w.height, 8, w.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    png_write_image(w.png, w.rows);
    png_write_end(w.png, nullptr);
    return true;
}

} // namespace

bool encodePng(const Image& image, std::string& bytes)
{
    bytes.clear();
    const int components = image.components();
    if ((components != 3 && components != 4) || image.width() <= 0 || image.height() <= 0 || !image.pixels())
        return false;
    const size_t rowBytes = size_t(image.width()) * size_t(components);
    // The file holds the top row first; the image keeps the bottom row first.
    std::vector<png_bytep> rows(size_t(image.height()));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = const_cast<png_bytep>(image.pixels() + (rows.size() - 1 - y) * rowBytes);

    PngWrite w{};
    w.out = &bytes;
    w.width = png_uint_32(image.width());
    w.height = png_uint_32(image.height());
    w.colorType = components == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    w.rows = rows.data();
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!w.png)
        return false;
    w.info = png_create_info_struct(w.png);
    const bool ok = w.info && writeAll(w);
    png_destroy_write_struct(&w.png, w.info ? &w.info : nullptr);
    if (!ok)
        bytes.clear();
    return ok;
}

bool savePng(const Image& image, const std::string& path)
{
    std::string bytes;
    if (!encodePng(image, bytes))
        return false;
    return safeSaveFile(path, bytes.data(), bytes.size());
}

} // namespace qwk
