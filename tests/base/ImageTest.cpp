/*
 * Pins down how Image stores and reshapes pixels, and the small functions used around picture
 * loading. Pixels are rows of bytes without padding, one byte per component, and an image may have
 * no buffer at all. The tests read that buffer directly, so they fix the byte layout as well as
 * the results. Resampling is checked on pictures whose bytes name their own position, which lets
 * the output show which source pixel was taken.
 */
#include "base/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace qwk;

namespace {

// Copies the whole buffer so tests can compare it in one step. A null buffer gives an empty
// vector, so the size is never used to read from null.
std::vector<uint8_t> pixelsOf(const Image& image)
{
    size_t n = size_t(image.width()) * size_t(image.height()) * size_t(image.components());
    if (!image.pixels())
        return {};
    return std::vector<uint8_t>(image.pixels(), image.pixels() + n);
}

// An image whose pixel (x, y) holds x in its first byte and y in its second.
std::unique_ptr<Image> coordinateImage(int width, int height)
{
    // Positions are cut to a byte, so a side may be at most 256 before two columns or rows look
    // alike.
    auto image = Image::create(width, height, 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t p[2] = {uint8_t(x), uint8_t(y)};
            image->setPixel(x, y, p);
        }
    return image;
}

} // namespace

TEST(Image, EmptyAndSizedImages)
{
    Image empty;
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(empty.height(), 0);
    // An image without pixels still reports a component count, 4 by default.
    EXPECT_EQ(empty.components(), 4);
    EXPECT_EQ(empty.pixels(), nullptr);
    EXPECT_EQ(empty.pixelAt(0, 0), nullptr);

    auto image = Image::create(3, 2, 3);
    ASSERT_NE(image->pixels(), nullptr);
    // 3 * 2 pixels of 3 bytes make 18, all cleared on creation.
    EXPECT_EQ(pixelsOf(*image), std::vector<uint8_t>(18, 0));

    // A side or a component count that is not above 0 gives no pixels.
    EXPECT_EQ(Image(0, 5, 3).pixels(), nullptr);
    // The product -1 * -1 * 3 is positive, so checking only the byte count would let this through;
    // the sides have to be checked themselves.
    EXPECT_EQ(Image(-1, -1, 3).pixels(), nullptr);
    EXPECT_EQ(Image(2, 2, 0).pixels(), nullptr);
}

TEST(Image, PixelAccessStaysInside)
{
    Image image(2, 2, 3);
    const uint8_t red[3] = {255, 0, 0};
    image.setPixel(1, 0, red);
    // Column 2 of row 0 would fall on byte 6, which belongs to pixel (0, 1). A check of the offset
    // alone would accept it, so the bounds are tested per axis.
    image.setPixel(2, 0, red);  // outside: ignored
    image.setPixel(0, -1, red); // outside: ignored
    EXPECT_EQ(pixelsOf(image), (std::vector<uint8_t>{0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(image.pixelAt(1, 0), image.pixels() + 3);
    // One row is 2 * 3 = 6 bytes, so the second row starts at offset 6.
    EXPECT_EQ(image.pixelAt(0, 1), image.pixels() + 6);
    EXPECT_EQ(image.pixelAt(2, 1), nullptr);
    EXPECT_EQ(image.pixelAt(1, 2), nullptr);
}

TEST(Image, SetPixelsTakesSizeAndCopy)
{
    Image image(4, 4, 4);
    const uint8_t bytes[] = {1, 2, 3, 4, 5, 6};
    // Replaces size, component count and contents together: 3 * 1 * 2 = 6 bytes are read from the
    // source, which must hold at least that many.
    image.setPixels(3, 1, 2, bytes);
    EXPECT_EQ(image.width(), 3);
    EXPECT_EQ(image.height(), 1);
    EXPECT_EQ(image.components(), 2);
    EXPECT_EQ(pixelsOf(image), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    // A zero side drops the former buffer too; the old pixels do not stay behind.
    image.setPixels(0, 1, 2, bytes);
    EXPECT_EQ(image.pixels(), nullptr);
}

TEST(Image, AddAlphaChannelAndSetAlpha)
{
    Image rgb(2, 1, 3);
    const uint8_t bytes[] = {10, 20, 30, 40, 50, 60};
    rgb.setPixels(2, 1, 3, bytes);
    // Each pixel grows by one byte, and the new alpha is 1, not 255: 10, 20, 30 becomes 10, 20,
    // 30, 1. A caller that wants another value sets it with setAlpha afterwards.
    rgb.addAlphaChannel();
    EXPECT_EQ(rgb.components(), 4);
    EXPECT_EQ(pixelsOf(rgb), (std::vector<uint8_t>{10, 20, 30, 1, 40, 50, 60, 1}));
    rgb.addAlphaChannel(); // 4 components: nothing changes
    EXPECT_EQ(rgb.components(), 4);
    EXPECT_EQ(pixelsOf(rgb), (std::vector<uint8_t>{10, 20, 30, 1, 40, 50, 60, 1}));
    rgb.setAlpha(200);
    EXPECT_EQ(pixelsOf(rgb), (std::vector<uint8_t>{10, 20, 30, 200, 40, 50, 60, 200}));

    Image grey(1, 2, 1);
    // One component becomes two, so the two black pixels read 0, 1, 0, 1.
    grey.addAlphaChannel();
    EXPECT_EQ(grey.components(), 2);
    EXPECT_EQ(pixelsOf(grey), (std::vector<uint8_t>{0, 1, 0, 1}));

    Image three(3, 1, 3);
    three.setAlpha(7); // no alpha channel: left alone
    EXPECT_EQ(pixelsOf(three), std::vector<uint8_t>(9, 0));
}

// The type is chosen by the text after the last dot, ignoring case. In "d.png/readme" that text is
// "png/readme", which matches nothing, and a null path gives 0 like an unknown extension.
TEST(ImageSmallFunctions, ImageTypeFromExtension)
{
    struct Case {
        const char* path;
        int type;
    } cases[] = {
        {"photo.JPEG", 1}, {"a.jpg", 1},        {"dir/a.Png", 2},    {"a.bmp", 3}, {"a.gif", 4},
        {"a.TGA", 5},      {"a.jpe", 0},        {"a.tiff", 0},       {"noext", 0}, {"a.", 0},
        {"a.pngs", 0},     {"d.png/readme", 0}, {"x.tar.gz.gif", 4}, {nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imageTypeFromExtension(c.path), c.type) << (c.path ? c.path : "(null)");
}

// Rounds up, keeps exact powers, gives 0 for input below 1 and stops at 1024, so the result can be
// smaller than the input: 5000 gives 1024.
TEST(ImageSmallFunctions, NextPowerOfTwo)
{
    struct Case {
        int n;
        int result;
    } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 4}, {512, 512}, {513, 1024}, {5000, 1024}};
    for (const Case& c : cases)
        EXPECT_EQ(nextPowerOfTwo(c.n), c.result) << c.n;
}

// At 4 and 8 bits the table gives a fourth component only when grey and alpha are both set, while
// at 16 and 24 bits alpha is enough. A depth that is not supported gives 0.
TEST(ImageSmallFunctions, ComponentsForBitDepth)
{
    struct Case {
        int bits;
        bool grey;
        bool alpha;
        int components;
    } cases[] = {
        {1, false, false, 1},  {1, true, true, 1},   {4, false, true, 3},   {4, true, true, 4},
        {4, true, false, 3},   {8, false, true, 3},  {8, true, true, 4},    {8, true, false, 3},
        {16, false, false, 3}, {16, false, true, 4}, {24, true, false, 3},  {24, false, true, 4},
        {32, false, false, 4}, {2, false, false, 0}, {15, false, false, 0}, {0, false, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(componentsForBitDepth(c.bits, c.grey, c.alpha), c.components)
            << c.bits << " grey " << c.grey << " alpha " << c.alpha;
}

// The result says whether the size changed. A 1 by 1 picture grows to 2 by 2 although 1 is a power
// of two, and 600 by 2000 grows in one direction and shrinks in the other because of the 1024 cap.
TEST(ImageSmallFunctions, ResizeToPowerOfTwo)
{
    struct Case {
        int width;
        int height;
        bool resized;
        int newWidth;
        int newHeight;
    } cases[] = {
        {1, 1, true, 2, 2},
        {3, 5, true, 4, 8},
        {600, 2000, true, 1024, 1024},
        {64, 128, false, 64, 128},
        {1024, 1024, false, 1024, 1024},
        {513, 2, true, 1024, 2},
    };
    for (const Case& c : cases) {
        Image image(c.width, c.height, 3);
        EXPECT_EQ(image.resizeToPowerOfTwo(), c.resized) << c.width << "x" << c.height;
        EXPECT_EQ(image.width(), c.newWidth);
        EXPECT_EQ(image.height(), c.newHeight);
        EXPECT_NE(image.pixels(), nullptr);
    }
    // Without pixels there is nothing to scale, so the answer is false.
    Image noPixels;
    EXPECT_FALSE(noPixels.resizeToPowerOfTwo());
    Image flat(5, 0, 3);
    EXPECT_FALSE(flat.resizeToPowerOfTwo());
}

// The expected columns follow a step of width / (newWidth - 1), cut to whole numbers and held at
// the last column. From 5 to 4 the step is 5/3: positions 0, 1.67, 3.33 and 5 give columns 0, 1, 3
// and 4. A single target column takes column 0.
TEST(ImageSmallFunctions, ResampleTakesNearestColumnsAndRows)
{
    struct Case {
        int width;
        int newWidth;
        std::vector<uint8_t> columns;
    } cases[] = {
        {3, 4, {0, 1, 2, 2}},
        {5, 4, {0, 1, 3, 4}},
        {4, 1, {0}},
        {2, 2, {0, 1}}, // step 2: column 1 lies past the end and is held at the edge
    };
    for (const Case& c : cases) {
        auto image = coordinateImage(c.width, 1);
        ASSERT_TRUE(image->resample(c.newWidth, 1));
        ASSERT_EQ(image->width(), c.newWidth);
        std::vector<uint8_t> columns;
        // The first byte of a pixel is its source column, so this reads back which columns were
        // picked.
        for (int x = 0; x < c.newWidth; ++x)
            columns.push_back(image->pixelAt(x, 0)[0]);
        EXPECT_EQ(columns, c.columns) << c.width << " -> " << c.newWidth;
    }

    // Rows follow the same rule, and every byte of the pixel is copied.
    auto rows = coordinateImage(1, 5);
    ASSERT_TRUE(rows->resample(2, 4));
    std::vector<uint8_t> expected = {0, 0, 0, 0, 0, 1, 0, 1, 0, 3, 0, 3, 0, 4, 0, 4};
    EXPECT_EQ(pixelsOf(*rows), expected);

    auto unchanged = coordinateImage(3, 3);
    // A target side of 0 is refused before anything changes, so the image keeps its size.
    EXPECT_FALSE(unchanged->resample(0, 4));
    EXPECT_FALSE(unchanged->resample(4, 0));
    EXPECT_EQ(unchanged->width(), 3);
    EXPECT_EQ(unchanged->height(), 3);
    Image empty;
    EXPECT_FALSE(empty.resample(2, 2));
}
