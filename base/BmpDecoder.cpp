// BMP decoding: 1-bit pictures stay 1 bit per pixel, 4- and 8-bit ones are
// expanded through their palette, 16-, 24- and 32-bit ones become 24-bit
// colour, with an alpha plane only for a 32-bit file whose alpha mask gives
// some pixel an alpha other than 0. RLE4, RLE8, bit fields and top-down rows.
#include "base/ImageDecoders.h"

#include <bit>
#include <cstring>

namespace qwk {

namespace {

enum Compression : uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kAlphaBitFields = 6,
};

uint32_t u16At(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

uint32_t u32At(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int32_t i32At(const uint8_t* p)
{
    return int32_t(u32At(p));
}

struct Rgb {
    uint8_t r, g, b;
};

// One colour channel of a bit-field pixel, scaled to 0..255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    explicit Channel(uint32_t m) : mask(m)
    {
        if (m != 0) {
            shift = std::countr_zero(m);
            max = m >> shift;
        }
    }
    uint8_t operator()(uint32_t pixel) const
    {
        if (max == 0)
            return 0;
        uint64_t v = (pixel & mask) >> shift;
        return uint8_t((v * 255 + max / 2) / max);
    }
};

struct BmpInfo {
    int64_t width = 0;
    int64_t height = 0;
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = kRgb;
    uint32_t masks[4] = {0, 0, 0, 0}; // red, green, blue, alpha
    Rgb palette[256] = {};
    int paletteSize = 0;
};

// Reads the headers and the palette, checking every size and offset against
// the file; pixelOffset is where the pixel data starts.
bool readHeaders(const uint8_t* d, size_t n, BmpInfo& info, size_t& pixelOffset)
{
    if (n < 14 + 12 || d[0] != 'B' || d[1] != 'M')
        return false;
    uint32_t offBits = u32At(d + 10);
    uint32_t headerSize = u32At(d + 14);
    if (headerSize < 12 || headerSize > n - 14)
        return false;
    const uint8_t* h = d + 14;
    size_t paletteStart = 14 + size_t(headerSize);
    int entryBytes = 4;
    uint32_t colorsUsed = 0;
    if (headerSize == 12) {
        info.width = u16At(h + 4);
        info.height = u16At(h + 6);
        info.bitCount = int(u16At(h + 10));
        entryBytes = 3;
    } else if (headerSize >= 40) {
        info.width = i32At(h + 4);
        info.height = i32At(h + 8);
        info.bitCount = int(u16At(h + 14));
        info.compression = u32At(h + 16);
        colorsUsed = u32At(h + 32);
        // The OS/2 header of 64 bytes gives 3 and 4 other meanings (Huffman,
        // RLE24), neither of which is read here.
        if (headerSize == 64 && info.compression > kRle4)
            return false;
        if (info.compression == kBitFields || info.compression == kAlphaBitFields) {
            int maskCount = info.compression == kAlphaBitFields ? 4 : 3;
            const uint8_t* masks = h + 40;
            if (headerSize < 52) {
                // The masks follow a 40-byte header.
                if (paletteStart + 4 * size_t(maskCount) > n)
                    return false;
                masks = d + paletteStart;
                paletteStart += 4 * size_t(maskCount);
            } else {
                maskCount = headerSize >= 56 ? 4 : 3;
            }
            for (int i = 0; i < maskCount; ++i)
                info.masks[i] = u32At(masks + 4 * i);
        }
    } else {
        return false;
    }
    if (info.height < 0) {
        info.topDown = true;
        info.height = -info.height;
    }
    if (!imageSizeAllowed(info.width, info.height))
        return false;
    int bits = info.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    switch (info.compression) {
    case kRgb:
        break;
    case kRle8:
    case kRle4:
        if (bits != (info.compression == kRle8 ? 8 : 4) || info.topDown)
            return false;
        break;
    case kBitFields:
    case kAlphaBitFields:
        if (bits != 16 && bits != 32)
            return false;
        break;
    default:
        return false;
    }
    if (info.compression == kRgb && bits == 16) {
        info.masks[0] = 0x7C00;
        info.masks[1] = 0x03E0;
        info.masks[2] = 0x001F;
    } else if (info.compression == kRgb && bits == 32) {
        info.masks[0] = 0x00FF0000;
        info.masks[1] = 0x0000FF00;
        info.masks[2] = 0x000000FF;
    }
    if (bits <= 8) {
        uint32_t full = 1u << bits;
        // Entries past what the depth can index are never used.
        info.paletteSize = int(colorsUsed == 0 || colorsUsed > full ? full : colorsUsed);
        if (paletteStart + size_t(info.paletteSize) * size_t(entryBytes) > n)
            return false;
        for (int i = 0; i < info.paletteSize; ++i) {
            const uint8_t* e = d + paletteStart + size_t(i) * size_t(entryBytes);
            info.palette[i] = Rgb{e[2], e[1], e[0]};
        }
    }
    if (offBits < 14 + headerSize || offBits > n)
        return false;
    pixelOffset = offBits;
    return true;
}

// Fills the picture with the colours of a buffer of palette indexes.
bool applyPalette(const BmpInfo& info, const uint8_t* indexes, KitPicture& out)
{
    size_t count = size_t(out.width) * size_t(out.height);
    uint8_t* dst = out.pixels.get();
    for (size_t i = 0; i < count; ++i, dst += 3) {
        if (indexes[i] >= info.paletteSize)
            return false;
        const Rgb& c = info.palette[indexes[i]];
        dst[0] = c.r;
        dst[1] = c.g;
        dst[2] = c.b;
    }
    return true;
}

// Run-length data of 4 or 8 bits per index, rows from the bottom. Pixels that
// a delta or an early end of line skips keep index 0; a run past the end of
// its row or past the last row refuses the file.
bool decodeRle(const BmpInfo& info, const uint8_t* d, size_t n, uint8_t* indexes)
{
    bool four = info.compression == kRle4;
    int64_t width = info.width;
    int64_t height = info.height;
    int64_t x = 0;
    int64_t y = 0;
    size_t pos = 0;
    auto at = [&](int64_t column) { return indexes + size_t(y * width + column); };
    while (pos + 2 <= n) {
        uint32_t count = d[pos];
        uint32_t value = d[pos + 1];
        pos += 2;
        if (count > 0) {
            if (y >= height || x + count > width)
                return false;
            for (uint32_t i = 0; i < count; ++i)
                *at(x + i) = uint8_t(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
            x += count;
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (pos + 2 > n)
                return false;
            x += d[pos];
            y += d[pos + 1];
            pos += 2;
            if (x > width || y > height)
                return false;
        } else {
            size_t bytes = four ? (value + 1) / 2 : value;
            bytes += bytes & 1; // absolute runs end on a 16-bit boundary
            if (pos + bytes > n || y >= height || x + value > width)
                return false;
            for (uint32_t i = 0; i < value; ++i) {
                uint8_t b = d[pos + (four ? i / 2 : i)];
                *at(x + i) = four ? ((i & 1) ? b & 0x0F : b >> 4) : b;
            }
            x += value;
            pos += bytes;
        }
    }
    // Data that stops without the end-of-picture mark is whole only when every
    // row was ended.
    return y >= height;
}

bool decodeUncompressed(const BmpInfo& info, const uint8_t* d, size_t n, KitPicture& out)
{
    int bits = info.bitCount;
    int64_t width = info.width;
    int64_t height = info.height;
    int64_t stride = (width * bits + 31) / 32 * 4;
    int64_t used = (width * bits + 7) / 8;
    // The last row may lack its padding.
    if (int64_t(n) < stride * (height - 1) + used)
        return false;
    Channel red(info.masks[0]), green(info.masks[1]), blue(info.masks[2]), alpha(info.masks[3]);
    bool withAlpha = out.hasAlpha;
    int channels = out.channels();
    bool anyAlpha = false;
    for (int64_t fileRow = 0; fileRow < height; ++fileRow) {
        const uint8_t* src = d + size_t(fileRow * stride);
        int64_t row = info.topDown ? height - 1 - fileRow : fileRow;
        uint8_t* dst = out.pixels.get() + size_t(row * width) * size_t(channels);
        for (int64_t x = 0; x < width; ++x, dst += channels) {
            if (bits <= 8) {
                int perByte = 8 / bits;
                uint8_t byte = src[x / perByte];
                int shift = 8 - bits * int(x % perByte + 1);
                uint32_t index = (byte >> shift) & ((1u << bits) - 1);
                if (int(index) >= info.paletteSize)
                    return false;
                const Rgb& c = info.palette[index];
                dst[0] = c.r;
                dst[1] = c.g;
                dst[2] = c.b;
            } else if (bits == 24) {
                const uint8_t* p = src + x * 3;
                dst[0] = p[2];
                dst[1] = p[1];
                dst[2] = p[0];
            } else {
                uint32_t pixel = bits == 16 ? u16At(src + x * 2) : u32At(src + x * 4);
                dst[0] = red(pixel);
                dst[1] = green(pixel);
                dst[2] = blue(pixel);
                if (withAlpha) {
                    dst[3] = alpha(pixel);
                    anyAlpha = anyAlpha || dst[3] != 0;
                }
            }
        }
    }
    if (withAlpha && !anyAlpha) {
        // An alpha of 0 everywhere means the writer left the channel unused.
        size_t count = size_t(width) * size_t(height);
        uint8_t* p = out.pixels.get();
        for (size_t i = 1; i < count; ++i)
            std::memmove(p + i * 3, p + i * 4, 3);
        out.hasAlpha = false;
    }
    return true;
}

} // namespace

bool decodeBmp(const uint8_t* data, size_t size, KitPicture& out)
{
    out = KitPicture();
    BmpInfo info;
    size_t offset = 0;
    if (!readHeaders(data, size, info, offset))
        return false;
    out.width = int(info.width);
    out.height = int(info.height);
    out.colorChannels = 3;
    out.bitsPerPixel = info.bitCount == 1 ? 1 : info.bitCount <= 8 ? 8 : 24;
    out.hasAlpha = info.bitCount == 32 && info.masks[3] != 0 &&
                   (info.compression == kBitFields || info.compression == kAlphaBitFields);
    out.pixels = allocatePixels(out.width, out.height, out.channels());
    bool ok = bool(out.pixels);
    if (ok && (info.compression == kRle8 || info.compression == kRle4)) {
        auto indexes = std::make_unique<uint8_t[]>(size_t(out.width) * size_t(out.height));
        ok = decodeRle(info, data + offset, size - offset, indexes.get()) &&
             applyPalette(info, indexes.get(), out);
    } else if (ok) {
        ok = decodeUncompressed(info, data + offset, size - offset, out);
    }
    if (!ok)
        out = KitPicture();
    return ok;
}

} // namespace qwk
