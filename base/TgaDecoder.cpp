// TGA decoding: colour-mapped, true-colour and grey-scale pictures, plain or
// run-length encoded, stored premultiplied by alpha.
#include "base/ImageDecoders.h"

#include <algorithm>
#include <vector>

namespace qwk {

namespace {

constexpr size_t kHeaderBytes = 18;
// A run-length packet codes at most 128 pixels.
constexpr int64_t kMaxPacketPixels = 128;

struct TgaHeader {
    int idLength;
    int colorMapType;
    int imageType;
    int colorMapFirst;
    int colorMapLength;
    int colorMapEntryBits;
    int width;
    int height;
    int pixelDepth;
    int descriptor;
};

int u16At(const uint8_t* p)
{
    return int(p[0]) | int(p[1]) << 8;
}

// A little-endian value of byteCount (1 to 4) bytes.
uint32_t valueAt(const uint8_t* p, int byteCount)
{
    uint32_t v = 0;
    for (int i = byteCount - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

struct Rgba {
    uint8_t r, g, b, a;
};

// The factors of the format's 5- and 6-bit expansion, truncated, so that 31
// gives 254 and 63 gives 254.
constexpr float kFiveBitScale = 8.2258f;
constexpr float kSixBitScale = 4.0476f;

Rgba colorOf(uint32_t value, int depth, int alphaBits, bool grey)
{
    if (grey) {
        uint8_t level = uint8_t(value & 0xFF);
        uint8_t alpha = depth == 16 && alphaBits > 0 ? uint8_t(value >> 8) : 255;
        return {level, level, level, alpha};
    }
    auto five = [](uint32_t bits) { return uint8_t(float(bits & 0x1F) * kFiveBitScale); };
    if (depth == 15 || (depth == 16 && alphaBits == 1))
        return {five(value >> 10), five(value >> 5), five(value), 255};
    if (depth == 16)
        return {five(value >> 11), uint8_t(float((value >> 5) & 0x3F) * kSixBitScale), five(value), 255};
    uint8_t b = uint8_t(value);
    uint8_t g = uint8_t(value >> 8);
    uint8_t r = uint8_t(value >> 16);
    uint8_t a = uint8_t(value >> 24);
    if (depth == 24)
        a = 255;
    else if (depth == 32 && alphaBits == 0)
        a = 255;
    return {r, g, b, a};
}

// c x (1/255) x (alpha x (1/255)) x 255 in single precision, truncated.
uint8_t premultiply(uint8_t c, uint8_t alpha)
{
    const float k = 1.0f / 255.0f;
    return uint8_t(float(c) * k * (float(alpha) * k) * 255.0f);
}

bool readHeader(const uint8_t* d, size_t n, TgaHeader& h)
{
    if (n < kHeaderBytes)
        return false;
    h.idLength = d[0];
    h.colorMapType = d[1];
    h.imageType = d[2];
    h.colorMapFirst = u16At(d + 3);
    h.colorMapLength = u16At(d + 5);
    h.colorMapEntryBits = d[7];
    h.width = u16At(d + 12);
    h.height = u16At(d + 14);
    h.pixelDepth = d[16];
    h.descriptor = d[17];
    return true;
}

} // namespace

bool decodeTga(const uint8_t* d, size_t n, int components, DecodedImage& out)
{
    out = DecodedImage();
    TgaHeader h;
    if ((components != 3 && components != 4) || !readHeader(d, n, h))
        return false;
    if (!imageSizeAllowed(h.width, h.height))
        return false;
    size_t pos = kHeaderBytes + size_t(h.idLength);
    int type = h.imageType;
    bool rle = type >= 9;
    int baseType = rle ? type - 8 : type;
    if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11)
        return false;
    bool grey = baseType == 3;
    bool mapped = baseType == 1;

    // The colour map, read whenever the file has one; only colour-mapped
    // pictures look their pixels up in it.
    std::vector<uint32_t> map;
    int entryBytes = 0;
    if (h.colorMapType != 0) {
        if (grey)
            return false;
        int bits = h.colorMapEntryBits;
        if (bits != 15 && bits != 16 && bits != 24 && bits != 32)
            return false;
        entryBytes = (bits + 7) / 8;
        size_t mapBytes = size_t(h.colorMapLength) * size_t(entryBytes);
        if (pos > n || mapBytes > n - pos)
            return false;
        map.resize(size_t(h.colorMapLength));
        for (size_t i = 0; i < map.size(); ++i)
            map[i] = valueAt(d + pos + i * size_t(entryBytes), entryBytes);
        pos += mapBytes;
    }
    if (pos > n)
        return false;
    // Values wider than 32 bits have no colour rule.
    if (h.pixelDepth > 32)
        return false;
    int valueBytes = h.pixelDepth == 0 ? 1 : (h.pixelDepth + 7) / 8;
    // Grey-scale values are 8 bits of level, or 16 bits of level and alpha.
    if (grey && h.pixelDepth != 8 && h.pixelDepth != 16)
        return false;
    int depth = mapped && h.colorMapType != 0 ? h.colorMapEntryBits : h.pixelDepth;
    int alphaBits = h.descriptor & 0x0F;
    bool rightToLeft = (h.descriptor & 0x10) != 0;
    bool topToBottom = (h.descriptor & 0x20) != 0;

    int64_t width = h.width;
    int64_t height = h.height;
    int64_t total = width * height;
    size_t left = n - pos;
    // The least data that can hold every pixel, checked before allocating.
    int64_t leastBytes =
        rle ? (total + kMaxPacketPixels - 1) / kMaxPacketPixels * (1 + valueBytes) : total * valueBytes;
    if (int64_t(left) < leastBytes)
        return false;
    out.pixels = allocatePixels(h.width, h.height, components);
    if (!out.pixels)
        return false;

    const uint8_t* p = d + pos;
    const uint8_t* end = d + n;
    int64_t pixel = 0;
    int64_t column = 0; // of the next pixel in file order
    int64_t fileRow = 0;
    uint8_t* rowStart = nullptr;
    auto startRow = [&]() {
        int64_t row = topToBottom ? height - 1 - fileRow : fileRow;
        rowStart = out.pixels.get() + size_t(row * width) * size_t(components);
    };
    startRow();
    // The stored bytes of a value: converted and premultiplied; false when a
    // colour-map index lies outside the map.
    auto convert = [&](uint32_t value, uint8_t* px) {
        if (mapped) {
            // Indexes count from the map's first entry index.
            int64_t entry = int64_t(value) - h.colorMapFirst;
            if (entry < 0 || entry >= int64_t(map.size()))
                return false;
            value = map[size_t(entry)];
        }
        Rgba c = colorOf(value, depth, alphaBits, grey);
        px[0] = premultiply(c.r, c.a);
        px[1] = premultiply(c.g, c.a);
        px[2] = premultiply(c.b, c.a);
        px[3] = c.a;
        return true;
    };
    auto place = [&](const uint8_t* px) {
        int64_t x = rightToLeft ? width - 1 - column : column;
        uint8_t* dst = rowStart + size_t(x) * size_t(components);
        for (int i = 0; i < components; ++i)
            dst[i] = px[i];
        ++pixel;
        if (++column == width && pixel < total) {
            column = 0;
            ++fileRow;
            startRow();
        }
    };

    bool ok = true;
    uint8_t px[4];
    if (!rle) {
        for (; ok && pixel < total; p += valueBytes) {
            ok = convert(valueAt(p, valueBytes), px);
            if (ok)
                place(px);
        }
    } else {
        while (ok && pixel < total) {
            if (end - p < 1) {
                ok = false;
                break;
            }
            int header = *p++;
            int64_t count = (header & 0x7F) + 1;
            // A packet that runs past the last pixel is cut there.
            count = std::min(count, total - pixel);
            bool repeat = (header & 0x80) != 0;
            int64_t needed = repeat ? valueBytes : count * valueBytes;
            if (end - p < needed) {
                ok = false;
                break;
            }
            if (repeat) {
                ok = convert(valueAt(p, valueBytes), px);
                p += valueBytes;
                for (int64_t i = 0; ok && i < count; ++i)
                    place(px);
            } else {
                for (int64_t i = 0; ok && i < count; ++i, p += valueBytes) {
                    ok = convert(valueAt(p, valueBytes), px);
                    if (ok)
                        place(px);
                }
            }
        }
    }
    if (!ok) {
        out = DecodedImage();
        return false;
    }
    out.width = h.width;
    out.height = h.height;
    out.components = components;
    return true;
}

} // namespace qwk
