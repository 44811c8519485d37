// Writes what the fuzz targets start from: into <seeds>/<target>/made/, pictures
// of every layout the decoder tests build (through the same fixture encoders)
// and a typical text for every typed-value code; the dictionaries into <dict>/.
#include "base/WideText.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElemDef.h"
#include "fuzz/FieldCodes.h"
#include "tests/common/ImageFixtures.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace imagefixtures;

namespace {

// Set once by main from its first argument, before the first writeSeed call, which builds its
// paths from it.
std::string g_root;
// Starts true and is only ever cleared. A failure is noted here while the remaining seeds are
// still made, and main turns it into the exit code.
bool g_ok = true;

// Results of both mkdir calls are ignored, since the folders may exist from an earlier run; a
// folder that is really missing shows up when fopen fails. Each mkdir makes a single level, so the
// root must exist already and the target's folder comes before its made folder.
void writeSeed(const std::string& target, const std::string& name, const Bytes& bytes)
{
    const std::string folder = g_root + "/" + target;
    const std::string made = folder + "/made";
    ::mkdir(folder.c_str(), 0755);
    ::mkdir(made.c_str(), 0755);
    FILE* f = std::fopen((made + "/" + name).c_str(), "wb");
    bool written = f && (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    // The close stands first in the condition so that it runs even after a short write, and its
    // result counts because buffered bytes may fail to reach the disk only then.
    if (f)
        written = std::fclose(f) == 0 && written;
    // An empty seed is reported as a failure even if its file was created, so an encoder that
    // returns nothing does not pass unnoticed.
    if (!written || bytes.empty()) {
        std::fprintf(stderr, "seed writer: could not make %s/%s\n", target.c_str(), name.c_str());
        g_ok = false;
    }
}

// A width x height picture of components bytes per pixel, every byte different
// enough that each decoder keeps some detail.
Bytes gradient(int width, int height, int components)
{
    // Rows follow each other without padding, the components of a pixel side by side. Sums wrap at
    // 256: x 1, y 2, c 1 gives 37 + 142 + 101 = 280, stored as 24.
    Bytes out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                out.push_back(uint8_t(x * 37 + y * 71 + c * 101));
    return out;
}

void writeJpegSeeds()
{
    const Bytes colour = gradient(16, 16, 3);
    writeSeed("jpeg", "colour.jpg", encodeJpeg(16, 16, 3, colour.data()));
    writeSeed("jpeg", "subsampled.jpg", encodeJpeg(16, 16, 3, colour.data(), 75, true));
    writeSeed("jpeg", "progressive.jpg", encodeJpeg(16, 16, 3, colour.data(), 90, true, true));
    const Bytes grey = gradient(16, 8, 1);
    writeSeed("jpeg", "grey.jpg", encodeJpeg(16, 8, 1, grey.data()));
    const Bytes cmyk = gradient(8, 8, 4);
    writeSeed("jpeg", "cmyk.jpg", encodeJpeg(8, 8, 4, cmyk.data()));
}

void writePngSeeds()
{
    // The caller must pass the channels that belong to the colour type, as the row size is worked
    // out from them.
    auto png = [](const std::string& name, int colorType, int bitDepth, int channels,
                  bool interlace = false) {
        PngPicture s;
        s.width = 5;
        s.height = 3;
        s.colorType = colorType;
        s.bitDepth = bitDepth;
        s.interlace = interlace;
        // Rounds the bits of a row up to whole bytes: five pixels of 1 bit take 1 byte, of 2 bits
        // 10 bits and so 2 bytes, of three 16-bit channels 30 bytes.
        const int rowBytes = (s.width * channels * bitDepth + 7) / 8;
        // The row's byte count is passed as a width with one component, which fills packed rows of
        // any bit depth.
        s.rows = gradient(rowBytes, s.height, 1);
        if (colorType == PNG_COLOR_TYPE_PALETTE) {
            for (int i = 0; i < (1 << bitDepth); ++i)
                s.palette.push_back({uint8_t(i * 50), uint8_t(255 - i * 30), uint8_t(i * 7)});
            // At 8 bits the mask keeps the indexes to 0 to 3. At 2 bits every bit pattern is
            // already an index into the four entries, so the bytes stay as they are.
            for (uint8_t& b : s.rows)
                b &= bitDepth == 8 ? 0x03 : 0xFF; // indexes inside the palette
            // Shorter than the palette on purpose: PNG takes the entries beyond the transparency
            // table as opaque.
            s.paletteAlpha = {0, 128};
        }
        writeSeed("png", name, encodePng(s));
    };
    png("rgb.png", PNG_COLOR_TYPE_RGB, 8, 3);
    png("rgba.png", PNG_COLOR_TYPE_RGB_ALPHA, 8, 4);
    png("palette.png", PNG_COLOR_TYPE_PALETTE, 8, 1);
    png("palette-2bit.png", PNG_COLOR_TYPE_PALETTE, 2, 1);
    png("grey.png", PNG_COLOR_TYPE_GRAY, 8, 1);
    png("grey-1bit.png", PNG_COLOR_TYPE_GRAY, 1, 1);
    png("grey-alpha.png", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2);
    png("rgb-16bit.png", PNG_COLOR_TYPE_RGB, 16, 3);
    // With only three rows, the third Adam7 pass, which starts at the fifth row, holds no pixels,
    // so this seed also covers an empty pass.
    png("interlaced.png", PNG_COLOR_TYPE_RGB, 8, 3, true);
}

void writeBmpSeeds()
{
    auto bmp = [](const std::string& name, BmpLayout s) { writeSeed("bmp", name, encodeBmp(s)); };
    auto indexed = [](int bits, int width) {
        BmpLayout s;
        s.width = width;
        s.height = 2;
        s.bitCount = bits;
        // At most 16 colours, even at 8 bits. The largest, 15 * 0x102030 = 0xF1E2D0, still fits in
        // 24 bits.
        for (uint32_t i = 0; i < (1u << bits) && i < 16; ++i)
            s.palette.push_back(i * 0x102030);
        const int used = (width * bits + 7) / 8;
        // Two rows, to match the height of 2. The second needs round brackets: braces would make a
        // list of two bytes instead of a run of 0x11.
        s.data = padRows({gradient(used, 1, 1), Bytes(size_t(used), 0x11)});
        // The palette stops at 16 entries, so 8-bit indexes are cut to 0 to 15; the 0x11 of the
        // second row becomes 1.
        if (bits == 8)
            for (uint8_t& b : s.data)
                b &= 0x0F;
        return s;
    };
    bmp("1bit.bmp", indexed(1, 10));
    bmp("4bit.bmp", indexed(4, 3));
    bmp("8bit.bmp", indexed(8, 3));
    BmpLayout core = indexed(8, 3);
    core.headerSize = 12;
    // The 12-byte header has no field for the number of colours, so an 8-bit picture must carry
    // all 256; the entries after the first 16 are black.
    core.palette.resize(256, 0);
    bmp("8bit-core-header.bmp", core);

    // A negative height marks a picture stored top row first, so the rows are counted by its
    // absolute value: -2 gives two rows.
    auto direct = [](int bits, int width, int height) {
        BmpLayout s;
        s.width = width;
        s.height = height;
        s.bitCount = bits;
        std::vector<Bytes> rows;
        for (int y = 0; y < (height < 0 ? -height : height); ++y)
            rows.push_back(gradient(width * bits / 8, 1, 1));
        s.data = padRows(rows);
        return s;
    };
    bmp("16bit.bmp", direct(16, 2, 2));
    bmp("24bit.bmp", direct(24, 3, 2));
    bmp("24bit-top-down.bmp", direct(24, 3, -2));
    bmp("32bit.bmp", direct(32, 2, 1));
    BmpLayout alpha = direct(32, 2, 2);
    // Compression 3 means that bit masks describe the pixel, in the order red, green, blue, alpha;
    // the 124-byte header has room for the fourth.
    alpha.compression = 3;
    alpha.headerSize = 124;
    alpha.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    bmp("32bit-alpha-mask.bmp", alpha);
    BmpLayout fields = direct(16, 2, 1);
    fields.compression = 3;
    fields.masks = {0xF800, 0x07E0, 0x001F};
    bmp("16bit-bit-fields.bmp", fields);

    BmpLayout rle8;
    rle8.width = 4;
    rle8.height = 3;
    rle8.bitCount = 8;
    rle8.compression = 1;
    rle8.palette = {0x000000, 0xFF0000, 0x0000FF};
    // Four pixels of 1 and an end of line; three literal pixels 2 1 2 with a padding byte, one
    // pixel of 1 and an end of line; then a jump two to the right, two pixels of 2 and the end of
    // the picture. Each full row adds up to the width of 4.
    rle8.data = {4, 1, 0, 0, 0, 3, 2, 1, 2, 0, 1, 1, 0, 0, 0, 2, 2, 0, 2, 2, 0, 1};
    bmp("rle8.bmp", rle8);
    BmpLayout rle4;
    rle4.width = 6;
    rle4.height = 1;
    rle4.bitCount = 4;
    rle4.compression = 2;
    rle4.palette = {0x000000, 0xFF0000, 0x0000FF};
    // A run of three alternates the two halves of 0x12, giving 1 2 1. Three literal pixels 2 1 2
    // follow, the last half byte unused, which fills the width of 6 before the end mark.
    rle4.data = {3, 0x12, 0, 3, 0x21, 0x20, 0, 1};
    bmp("rle4.bmp", rle4);
}

void writeGifSeeds()
{
    const std::vector<GifColorType> palette = {{255, 255, 255}, {0, 0, 0}, {255, 0, 0}, {0, 0, 255}};
    Bytes indexes;
    // Gives 0, 2, 0, 3 and so on; the remainder keeps every index inside the four-colour palette.
    for (int i = 0; i < 4 * 10; ++i)
        indexes.push_back(uint8_t((i * 7 / 3) % 4));
    writeSeed("gif", "plain.gif", encodeGif(4, 10, palette, indexes));
    writeSeed("gif", "transparent.gif", encodeGif(4, 10, palette, indexes, 1));
    // Ten rows are enough for each of the four GIF interlace passes to hold at least one row.
    writeSeed("gif", "interlaced.gif", encodeGif(4, 10, palette, indexes, -1, true));
}

void writeTgaSeeds()
{
    auto tga = [](const std::string& name, const TgaLayout& s, const Bytes& data) {
        Bytes b = tgaHeader(s);
        b.insert(b.end(), data.begin(), data.end());
        writeSeed("tga", name, b);
    };
    // One layout serves three seeds in turn, so whatever a seed sets stays for the next unless it
    // is reset, as the id is below.
    TgaLayout s;
    s.width = 2;
    s.height = 2;
    s.depth = 16;
    s.descriptor = 1;
    tga("16bit.tga", s, gradient(2, 2, 2));
    s.depth = 24;
    s.descriptor = 0x20; // top row first
    s.id = {'i', 'd'};
    tga("24bit-top-down-id.tga", s, gradient(2, 2, 3));
    s.id.clear();
    s.depth = 32;
    s.descriptor = 0x18; // eight alpha bits, right to left
    tga("32bit-right-to-left.tga", s, gradient(2, 2, 4));

    TgaLayout rle;
    rle.type = 10;
    rle.width = 4;
    rle.height = 1;
    // 0x82 repeats the next three-byte pixel three times, and 0x00 brings one literal pixel: four
    // in all, the width. The bytes run blue, green, red.
    tga("rle.tga", rle, {0x82, 0, 0, 255, 0x00, 0, 255, 0});

    TgaLayout mapped;
    mapped.type = 1;
    mapped.width = 2;
    mapped.height = 1;
    mapped.depth = 8;
    mapped.colorMapType = 1;
    mapped.colorMapFirst = 5;
    mapped.colorMapLength = 3;
    mapped.colorMapEntryBits = 24;
    // Nine bytes of colour map come first, then the pixels. The map starts at index 5, so pixel 7
    // takes its third entry (0, 0, 255) and pixel 5 its first (30, 20, 10).
    tga("colour-mapped.tga", mapped, {30, 20, 10, 0, 0, 0, 0, 0, 255, 7, 5});
    mapped.type = 9;
    tga("colour-mapped-rle.tga", mapped, {30, 20, 10, 0, 0, 0, 0, 0, 255, 0x81, 6});

    TgaLayout grey;
    grey.type = 3;
    grey.width = 2;
    grey.height = 1;
    grey.depth = 8;
    tga("grey.tga", grey, {0, 200});
    grey.type = 11;
    grey.width = 3;
    grey.depth = 16;
    grey.descriptor = 8;
    // Two pixels of grey 200 with alpha 128 from one run, then a literal pixel of grey 50 with
    // alpha 255, filling the width of 3.
    tga("grey-alpha-rle.tga", grey, {0x81, 200, 128, 0x00, 50, 255});
}

// One typical text per code, in the forms the typed-value tests read.
struct ValueSeed {
    int code;
    const char* text;
};

// Each code must also stand in fuzzing::kFieldCodes, and only once here, because the code names
// the seed's file. Codes 0, 16 and 45 of that table have no text.
const ValueSeed kValueSeeds[] = {
    {1, "true"},
    {2, "true false, true\nfalse"},
    {3, "1 0.5 0"},
    {4, "1 0 0, 0.25 0.5 1"},
    {5, "1 0 0 0.5"},
    {6, "1 0 0 0.5, 0 1 0 1"},
    {7, "0.3333333333333333"},
    {8, "6378137.123456789 1e-300 -3.5"},
    {9, "1e-3"},
    {10, "0.1 2 x"},
    {11, "2 2 3 0xFF0000 0x00FF00 0x0000FF 16777215"},
    {12, "1 1 3 0xFF0000"},
    {13, " -42 \r\n"},
    {14, "1 -2, 0x10\n4294967297"},
    {15, "Transform {}"},
    {17, "0 1 0 1.5708"},
    {18, "0 0 1 3.14159, 1 0 0 0"},
    {19, "\"quoted\" text"},
    {20, "\"a\" \"say \\\"hi\\\"\" \"c:\\\\x\" \"it&apos;s &quot;so&quot;\""},
    {21, "1234567.5"},
    {22, "1\t2 3"},
    {23, "textures/a.png"},
    {24, "\"a.png\" \"http://h/b.png\""},
    {25, "1 2"},
    {26, "1 2, 3 4, 5"},
    {27, "-1 1e20"},
    {28, "0 0 1 0 1 1"},
    {29, "6378137.123456789 -0.25 1e-7"},
    {30, "1 2 3 4 5 6 7"},
    {31, "1 0.5 -2"},
    {32, "1 2 3, 4 5 6"},
    {33, "1 2 3 4"},
    {34, "1 2 3 4 5 6 7 8"},
    {35, "1 2 3 4 5"},
    {36, "0 0 0 1, 1 1 1 1"},
    {37, "1 0 0 0 1 0 0 0 1"},
    {38, "1 0 0 0 1 0 0 0 1, 2 0 0 0 2 0 0 0 2"},
    {39, "0 0.5 1 1.5 2 2.5 3 3.5 4"},
    {40, "1 0 0 0 1 0 0 0 1"},
    {41, "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"},
    {42, "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"},
    {43, "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"},
    {44, "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15, 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31"},
    {90, "\r\nFFFFFFFF "},
    {101, "1 2.5 -3 4"},
    {102, "1 -2 3 4.9"},
    {107, "1e+5px"},
    {108, "12px, 50%,,3 , 1.5em"},
    {109, "256 -1 300"},
    {110, "1 2 3, 4 5 6"},
    {111, "rgb(1,\n2,3)"},
    {112, "red, rgb(1, 2, 3),none, aliceblue"},
    {113, "( 1, 2 : 3, 4 )"},
    {114, " plain \"text\" "},
};

void writeValueTextSeeds()
{
    for (const ValueSeed& seed : kValueSeeds) {
        // The reverse of fieldCodeOf: finds the position whose byte selects this code. Code 90
        // stands at position 46, so its seed begins with byte 46. Reordering the table changes
        // what seeds already written select.
        size_t selector = 0;
        while (selector < fuzzing::kFieldCodeCount && fuzzing::kFieldCodes[selector] != seed.code)
            ++selector;
        if (selector == fuzzing::kFieldCodeCount) {
            std::fprintf(stderr, "seed writer: code %d is not in the fuzz table\n", seed.code);
            g_ok = false;
            continue;
        }
        Bytes bytes = {uint8_t(selector)};
        for (const char* c = seed.text; *c; ++c)
            bytes.push_back(uint8_t(*c));
        writeSeed("value_text", "code-" + std::to_string(seed.code), bytes);
    }
}

// The dictionaries of the source folder, each copied whole; a target whose
// words come from the code (the catalogue's names) adds them here.
void writeDictionaries(const std::filesystem::path& from, const std::filesystem::path& to)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(to, error);
    fs::directory_iterator entries(from, error);
    if (error) {
        std::fprintf(stderr, "seed writer: could not read %s\n", from.c_str());
        g_ok = false;
        return;
    }
    for (const fs::directory_entry& entry : entries) {
        if (entry.path().extension() != ".dict")
            continue;
        std::error_code copyError;
        // Overwriting puts the plain source back on every run, so the words appended afterwards do
        // not pile up.
        fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing,
                      copyError);
        if (copyError) {
            std::fprintf(stderr, "seed writer: could not copy %s\n", entry.path().c_str());
            g_ok = false;
        }
    }
}

// The classic and round-trip targets' dictionaries gain the catalogue's node type names and
// field names, one quoted word a line, each once.
void appendCatalogueWords(const std::filesystem::path& dictionary)
{
    // Appends, so the copy must be made first; a copy made later would wipe these words out.
    FILE* f = std::fopen(dictionary.c_str(), "a");
    if (!f) {
        std::fprintf(stderr, "seed writer: could not extend %s\n", dictionary.c_str());
        g_ok = false;
        return;
    }
    // The set drops names shared by several node types and sorts the rest, so the same catalogue
    // gives the same text.
    std::set<std::string> words;
    for (const qwk::GenElemDef* def : vrml::getElemFactory()->definitions()) {
        words.insert(qwk::toNarrow(def->name()));
        for (int i = 0; i < def->attrDefCount(); ++i)
            words.insert(qwk::toNarrow(def->attrDefAt(i)->name()));
    }
    std::fprintf(f, "# From the catalogue\n");
    for (const std::string& word : words)
        if (!word.empty() && word.find_first_of("\"\\") == std::string::npos)
            std::fprintf(f, "\"%s\"\n", word.c_str());
    if (std::fclose(f) != 0)
        g_ok = false;
}

} // namespace

int main(int argc, char** argv)
{
    // Wrong usage returns 2, to be told apart from the 1 of a failed seed or dictionary.
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SEED-FOLDER DICTIONARY-SOURCES DICTIONARY-FOLDER\n", argv[0]);
        return 2;
    }
    g_root = argv[1];
    ::mkdir(g_root.c_str(), 0755);
    writeDictionaries(argv[2], argv[3]);
    appendCatalogueWords(std::filesystem::path(argv[3]) / "classic.dict");
    appendCatalogueWords(std::filesystem::path(argv[3]) / "round_trip.dict");
    writeJpegSeeds();
    writePngSeeds();
    writeBmpSeeds();
    writeGifSeeds();
    writeTgaSeeds();
    writeValueTextSeeds();
    return g_ok ? 0 : 1;
}
