/*
 * Checks PNG encoding and saving in two ways. Small pictures with known bytes are encoded in
 * memory and read back with libpng itself, which pins the size, format and row order without
 * relying on the project's own loader; another test saves to disk and loads through that loader.
 * The last test gives pictures and paths that must be refused, then looks at the folder, where an
 * older file has to survive untouched.
 */
#include "tests/common/ScratchFolder.h"

#include "base/Image.h"
#include "base/PngWriter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <png.h>
#include <sstream>
#include <vector>

using namespace qwk;

namespace {

// A picture whose every byte differs, so that a flipped, shifted or
// reordered row shows.
std::unique_ptr<Image> numbered(int width, int height, int components)
{
    // Steps of 7 do not repeat within 256 bytes, since 7 and 256 share no factor. The largest
    // picture here has 5 * 4 * 3 = 60 bytes, so values may wrap (byte 36 is 262, stored as 6) and
    // still all differ.
    std::unique_ptr<Image> image = Image::create(width, height, components);
    uint8_t* p = image->pixels();
    for (int i = 0; i < width * height * components; ++i)
        p[i] = uint8_t(10 + i * 7);
    return image;
}

// The file's rows as libpng's simplified reader gives them: top row first.
struct FileRows {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    png_uint_32 format = 0;
    std::vector<uint8_t> bytes;
};

bool readRows(const std::string& png, FileRows& out)
{
    png_image image{};
    // libpng refuses the struct unless the version is set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return false;
    out.width = image.width;
    out.height = image.height;
    out.format = image.format;
    // The format stays as the header gave it, so nothing is converted. The stride of 0 below means
    // packed rows, top first.
    out.bytes.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.bytes.data(), 0, nullptr) != 0;
}

TEST(PngWriter, WritesEightBitRowsFromTheTop)
{
    for (int components : {3, 4}) {
        SCOPED_TRACE(components);
        const std::unique_ptr<Image> picture = numbered(2, 3, components);
        const Image& image = *picture;
        std::string png;
        ASSERT_TRUE(encodePng(image, png));
        FileRows rows;
        ASSERT_TRUE(readRows(png, rows));
        EXPECT_EQ(rows.width, 2u);
        EXPECT_EQ(rows.height, 3u);
        EXPECT_EQ(rows.format, components == 4 ? png_uint_32(PNG_FORMAT_RGBA) : png_uint_32(PNG_FORMAT_RGB));
        const size_t rowBytes = 2 * size_t(components);
        for (int y = 0; y < 3; ++y) {
            const uint8_t* fileRow = rows.bytes.data() + size_t(y) * rowBytes;
            // Image counts its rows from the bottom: file row 0 is compared with image row 2, file
            // row 2 with image row 0.
            const uint8_t* imageRow = image.pixelAt(0, 2 - y);
            EXPECT_EQ(std::vector<uint8_t>(fileRow, fileRow + rowBytes),
                      std::vector<uint8_t>(imageRow, imageRow + rowBytes))
                << "file row " << y;
        }
    }
}

TEST(PngWriter, SavedFileLoadsBackAsTheSamePicture)
{
    ScratchFolder dir;
    const std::unique_ptr<Image> picture = numbered(5, 4, 3);
    const Image& image = *picture;
    const std::string path = dir.file("out.png");
    ASSERT_TRUE(savePng(image, path));
    Image back;
    ASSERT_TRUE(back.loadPng(path.c_str()));
    ASSERT_EQ(back.width(), 5);
    ASSERT_EQ(back.height(), 4);
    ASSERT_EQ(back.components(), 3);
    EXPECT_EQ(std::vector<uint8_t>(back.pixels(), back.pixels() + 60),
              std::vector<uint8_t>(image.pixels(), image.pixels() + 60));
}

TEST(PngWriter, RefusedPicturesAndFailedSavesLeaveNoFileBehind)
{
    ScratchFolder dir;
    const std::string existing = dir.write("old.png", std::string("old bytes"));
    for (int components : {1, 2}) {
        SCOPED_TRACE(components);
        // Old text in the string shows that a refusal also empties the output.
        std::string png = "stale";
        EXPECT_FALSE(encodePng(*numbered(2, 2, components), png));
        EXPECT_TRUE(png.empty());
        EXPECT_FALSE(savePng(*numbered(2, 2, components), existing));
    }
    EXPECT_FALSE(savePng(Image(), existing)) << "an empty picture";
    EXPECT_FALSE(savePng(*numbered(2, 2, 3), dir.file("no/such/folder/out.png")));

    std::ostringstream kept;
    kept << std::ifstream(existing, std::ios::binary).rdbuf();
    EXPECT_EQ(kept.str(), "old bytes");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    // A temporary file left by a failed save would show up as a second name.
    EXPECT_EQ(names, std::vector<std::string>{"old.png"});
}

} // namespace
