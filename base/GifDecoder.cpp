// GIF through giflib: the first image of the file, 8 bits per pixel through its
// local or global colour map, made transparent by palette index.
#include "base/ImageDecoders.h"

#include <algorithm>
#include <cstring>

#include <gif_lib.h>

namespace qwk {

namespace {

// Cursor over a GIF file held in memory. It borrows the bytes, and position never passes size,
// because readData advances it by no more than what is left.
struct GifSource {
    const uint8_t* data;
    size_t size;
    size_t position;
};

// giflib's read callback. A request past the end is cut to the bytes that remain, down to 0, and
// giflib takes a short count as a read failure, so a truncated file ends in an error.
int readData(GifFileType* gif, GifByteType* out, int length)
{
    auto* source = static_cast<GifSource*>(gif->UserData);
    size_t count = std::min(size_t(length < 0 ? 0 : length), source->size - source->position);
    if (count > 0)
        std::memcpy(out, source->data + source->position, count);
    source->position += count;
    return int(count);
}

// Reads the records up to the first image descriptor; transparent is the
// index of the graphic control block that precedes it, or -1.
bool findFirstImage(GifFileType* gif, int& transparent)
{
    transparent = -1;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            return false;
        if (type == IMAGE_DESC_RECORD_TYPE)
            return DGifGetImageDesc(gif) != GIF_ERROR;
        if (type != EXTENSION_RECORD_TYPE)
            return false; // the trailer, or a record giflib does not know
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
            return false;
        // block[0] is the length of the sub-block, so the check keeps block[4], the palette index,
        // inside it. Bit 0 of the flags says whether that index counts. A later control block
        // replaces an earlier one, even to set -1 again.
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
            transparent = (block[1] & 0x01) ? block[4] : -1;
        // The remaining sub-blocks must be read up to the terminator, where giflib sets block to
        // null, or the next record type would be read from the middle of this extension.
        while (block) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                return false;
        }
    }
}

bool readFirstImage(GifFileType* gif, DecodedImage& out)
{
    int transparent = -1;
    if (!findFirstImage(gif, transparent))
        return false;
    const GifImageDesc& desc = gif->Image;
    if (!imageSizeAllowed(desc.Width, desc.Height))
        return false;
    // A local map takes precedence over the global one. Both belong to gif, so the colours have to
    // be copied out before it is closed.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || map->ColorCount <= 0)
        return false;
    int width = desc.Width;
    int height = desc.Height;

    // Palette indexes, rows from the top as in the file.
    std::unique_ptr<uint8_t[]> indexes = allocatePixels(width, height, 1);
    if (!indexes)
        return false;
    static const int kPassStart[] = {0, 4, 2, 1};
    static const int kPassStep[] = {8, 8, 4, 2};
    int passes = desc.Interlace ? 4 : 1;
    // An interlaced image stores its rows in four passes. With height 10 they arrive as 0, 8, then
    // 4, then 2, 6, then 1, 3, 5, 7, 9, which fills each row once.
    for (int pass = 0; pass < passes; ++pass) {
        int start = desc.Interlace ? kPassStart[pass] : 0;
        int step = desc.Interlace ? kPassStep[pass] : 1;
        for (int y = start; y < height; y += step) {
            if (DGifGetLine(gif, indexes.get() + size_t(y) * size_t(width), width) == GIF_ERROR)
                return false;
        }
    }

    int components = transparent >= 0 ? 4 : 3;
    out.pixels = allocatePixels(width, height, components);
    if (!out.pixels)
        return false;
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = indexes.get() + size_t(y) * size_t(width);
        // Rows are flipped, since the output starts at the bottom: with height 4, file row 0 lands
        // in output row 3.
        uint8_t* dst = out.pixels.get() + size_t(height - 1 - y) * size_t(width) * size_t(components);
        for (int x = 0; x < width; ++x, dst += components) {
            int index = src[x];
            if (index >= map->ColorCount)
                return false;
            const GifColorType& c = map->Colors[index];
            dst[0] = c.Red;
            dst[1] = c.Green;
            dst[2] = c.Blue;
            if (components == 4)
                dst[3] = index == transparent ? 0 : 255;
        }
    }
    out.width = width;
    out.height = height;
    out.components = components;
    return true;
}

} // namespace

bool decodeGif(const uint8_t* data, size_t size, DecodedImage& out)
{
    out = DecodedImage();
    GifSource source{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, readData, &error);
    if (!gif)
        return false;
    // A failure may come after out.pixels has been allocated and partly filled, so out is emptied
    // again below.
    bool ok = readFirstImage(gif, out);
    DGifCloseFile(gif, &error);
    if (!ok)
        out = DecodedImage();
    return ok;
}

} // namespace qwk
