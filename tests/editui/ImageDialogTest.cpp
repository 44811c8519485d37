/*
 * Checks the image field dialog at three levels: the re-layout of raw pixel bytes, the dialog run
 * by editSFImageValue on an image handle, and FdDlgSFImage run directly with a scripted pixel
 * grid. A test that opens a dialog first hands its steps to whenModalOpens, because the run call
 * is modal and comes back only after those steps have closed the dialog. Prompts are recorded by
 * RecordingPrompter, which also gives the queued replies. The source bytes count from 1, so an
 * expected list shows directly which source byte went where and which bytes are fill.
 */
#include "DialogDriver.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "editui/FdDlgSFImage.h"
#include "editui/FieldEditScript.h"
#include "editui/FieldGridDialogs.h"
#include "editui/FieldValueDialogs.h"
#include "editui/ImagePixelLayout.h"

#include <numeric>

namespace {

// Up to n = 255 the values are all different and none is zero, so a zero in a re-laid image can
// only be fill.
std::vector<uint8_t> countingBytes(size_t n)
{
    std::vector<uint8_t> bytes(n);
    std::iota(bytes.begin(), bytes.end(), uint8_t(1));
    return bytes;
}

// A 4 x 2 image with 3 components whose bytes count from 1, with a URL.
struct LoadedImage {
    // The handle starts as an empty-named 4 x 2 x 3 image and then takes over picture and URL from
    // the cached one, so the tests edit a handle of their own and not the cache's.
    LoadedImage() : handle(qwk::ImageMan::instance()->createImage(4, 2, 3))
    {
        // 4 * 2 * 3 = 24 bytes. setPixels gets a bare pointer, so this count has to match the
        // three sizes passed with it.
        const std::vector<uint8_t> bytes = countingBytes(24);
        auto picture = qwk::Image::create(4, 2, 3);
        picture->setPixels(4, 2, 3, bytes.data());
        // A loaded picture stays in the cache until the program ends.
        const qwk::ImageHandle* loaded =
            qwk::ImageMan::instance()->cache().add(L"wood.png", L"file:///tex/", std::move(picture));
        handle->copyFrom(loaded);
    }
    // The handle is a raw pointer released here, so a LoadedImage must not be copied: two
    // destructors would release the same handle.
    ~LoadedImage() { handle->release(); }
    // Takes the length from the image's current sizes, so it stays right after the dialog has
    // changed them. With a count of 0 it returns an empty vector without asking for the pixels.
    std::vector<uint8_t> bytes() const
    {
        const qwk::Image* image = handle->image();
        const int64_t n = pixelByteCount({image->width(), image->height(), image->components()});
        return n ? std::vector<uint8_t>(image->pixels(), image->pixels() + n) : std::vector<uint8_t>();
    }
    qwk::ImageHandle* handle;
};

// Fills the edits for width, height and components but presses nothing. The tests then click 1 for
// OK, 2 for Cancel or 5109 to edit the pixels, and the sizes are judged at that click.
void typeSize(QWidget* dialog, const char* width, const char* height, const char* components)
{
    typeText(dialog, 5119, width);
    typeText(dialog, 5121, height);
    typeText(dialog, 5123, components);
}

} // namespace

// Pixels lie row by row with their components together, so the value at column x, row y, component
// c of the 4 x 2 x 3 source is (y * 4 + x) * 3 + c + 1. At width 2 the second row therefore starts
// with (1 * 4 + 0) * 3 + 0 + 1 = 13, not with 7.
TEST(ImagePixelLayout, RelayKeepsEveryByteWhosePlaceExistsInBoth)
{
    const std::vector<uint8_t> image = countingBytes(24); // 4 x 2 pixels, 3 components
    struct Case {
        ImageLayout to;
        std::vector<uint8_t> expected;
    };
    // A wider image gets its zeros at the end of each row: width 5 adds three after 12 and three
    // after 24. Dropping to two components removes every third byte (3, 6, 9 and so on), and a
    // zero in any size gives an empty result.
    const Case cases[] = {
        {{2, 2, 3}, {1, 2, 3, 4, 5, 6, 13, 14, 15, 16, 17, 18}},
        {{5, 2, 3}, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 0, 0, 0,
                     13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 0, 0, 0}},
        {{4, 1, 3}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {{4, 2, 2}, {1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 23}},
        {{0, 2, 3}, {}},
        {{4, 2, 0}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(relayPixels(image, {4, 2, 3}, c.to), c.expected) << c.to.width << "x" << c.to.height;

    // One component to two: a zero byte after every pixel's byte.
    EXPECT_EQ(relayPixels({7, 8, 9}, {3, 1, 1}, {3, 1, 2}), (std::vector<uint8_t>{7, 0, 8, 0, 9, 0}));
    // Four to three: the fourth byte of every pixel goes.
    EXPECT_EQ(relayPixels({1, 2, 3, 4, 5, 6, 7, 8}, {2, 1, 4}, {2, 1, 3}),
              (std::vector<uint8_t>{1, 2, 3, 5, 6, 7}));
    // From an empty image: zeros.
    EXPECT_EQ(relayPixels({}, {0, 0, 4}, {1, 1, 2}), (std::vector<uint8_t>{0, 0}));
}

TEST(ImageDialog, SmallerSizeAsksAndTheHandleChangesOnlyAtOk)
{
    // The replies are used in order: the first OK click meets Cancel, the second meets Ok.
    RecordingPrompter prompter;
    prompter.addButtonReply(qwk::Prompter::Button::Cancel);
    prompter.addButtonReply(qwk::Prompter::Button::Ok);
    LoadedImage image;
    const std::vector<uint8_t> before = image.bytes();
    bool openAfterNo = false;
    std::wstring widthAfterNo;
    bool untouchedWhileOpen = false;
    whenModalOpens([&](QWidget* dialog) {
        typeSize(dialog, "2", "2", "3");
        // The prompt is answered with Cancel here, so the dialog must stay open with the typed 2
        // still in the width edit and the handle unchanged.
        click(dialog, 1);
        openAfterNo = dialog->isVisible();
        widthAfterNo = editText(dialog, 5119);
        untouchedWhileOpen = image.bytes() == before;
        click(dialog, 1);
    });
    // Kept to tell a change made inside the handle from a handle swapped for another one by the
    // call.
    qwk::ImageHandle* const same = image.handle;
    ASSERT_TRUE(editSFImageValue(L"img", image.handle));
    // Two equal messages show that the question comes again at the second OK; the earlier refusal
    // is not remembered.
    EXPECT_EQ(prompter.messages,
              std::vector<std::wstring>(
                  2, L"Some data will be lost when the image is reduced.\nDo you want to continue?"));
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(widthAfterNo, L"2");
    EXPECT_TRUE(untouchedWhileOpen);
    EXPECT_EQ(image.handle, same);
    EXPECT_EQ(image.handle->image()->width(), 2);
    EXPECT_EQ(image.bytes(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 13, 14, 15, 16, 17, 18}));
}

// Going from 3 to 4 components grows the image from 24 to 32 bytes and loses none, so no question
// is due. The first pixel becomes 1, 2, 3, 0, which puts the fill at index 3 and the second
// pixel's first byte, 4, at index 4.
TEST(ImageDialog, OkClearsTheUrlsAndALargerSizeAsksNothing)
{
    LoadedImage image;
    // Makes sure there is a URL to lose; without it the empty URL at the end would prove nothing.
    ASSERT_EQ(image.handle->url(), L"wood.png");
    RecordingPrompter prompter;
    whenModalOpens([](QWidget* dialog) {
        typeSize(dialog, "4", "2", "4");
        click(dialog, 1);
    });
    ASSERT_TRUE(editSFImageValue(L"img", image.handle));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(image.handle->image()->components(), 4);
    EXPECT_EQ(image.bytes()[3], 0);
    EXPECT_EQ(image.bytes()[4], 4);
    EXPECT_TRUE(image.handle->url().empty());
    EXPECT_TRUE(image.handle->baseUrl().empty());
}

TEST(ImageDialog, SizesBeyondTheLimitsAreRefusedAtOkAndEditPixels)
{
    struct Case {
        const char* width;
        const char* height;
        const char* components;
        int field;
        std::wstring message;
    };
    // 20000 x 20000 has both sides within 65535, but the product 400000000 is above 268435456.
    // That case is reported on the height edit.
    const Case cases[] = {
        {"-1", "2", "3", 5119, L"The width must lie between 0 and 65535."},
        {"65536", "1", "1", 5119, L"The width must lie between 0 and 65535."},
        {"1", "-3", "1", 5121, L"The height must lie between 0 and 65535."},
        {"20000", "20000", "1", 5121, L"An image may have at most 268435456 pixels (width x height)."},
        {"1", "1", "5", 5123, L"The number of components must lie between 0 and 4."},
        {"1", "1", "-1", 5123, L"The number of components must lie between 0 and 4."},
    };
    for (const Case& c : cases)
        for (int button : {1, 5109}) {
            // Prompter, image and dialog are new for each pair of case and button, so exactly one
            // message is expected per pass.
            RecordingPrompter prompter;
            LoadedImage image;
            bool focused = false;
            bool open = false;
            whenModalOpens([&](QWidget* dialog) {
                typeSize(dialog, c.width, c.height, c.components);
                // Moves the focus to Cancel first; otherwise the edit typed into last could
                // already have it, and the check would pass without the refusal moving it.
                control<QWidget>(dialog, 2)->setFocus();
                click(dialog, button);
                focused = dialog->focusWidget() == control<QWidget>(dialog, c.field);
                open = dialog->isVisible();
                // Back to the old size: nothing was re-laid, so OK keeps every byte.
                typeSize(dialog, "4", "2", "3");
                click(dialog, 1);
            });
            ASSERT_TRUE(editSFImageValue(L"img", image.handle));
            EXPECT_EQ(prompter.messages, std::vector<std::wstring>{c.message}) << c.width << " " << button;
            EXPECT_TRUE(focused) << c.width << " " << button;
            EXPECT_TRUE(open) << c.width << " " << button;
            EXPECT_EQ(image.bytes(), countingBytes(24)) << c.width << " " << button;
        }
}

TEST(ImageDialog, NullHandleOpensNothing)
{
    EXPECT_FALSE(editSFImageValue(L"img", nullptr));
}

TEST(ImageDialog, EditPixelsRelaysFirstAndKeepsTheGridsCopyOnlyAfterOk)
{
    RecordingPrompter prompter;
    FieldEditScript script;
    std::vector<uint8_t> seen;
    int seenWidth = 0;
    // The first grid is cancelled, the second one edited. No third answer is queued, because the
    // size with a zero must not open a grid.
    script.addCancel();
    script.addEdit<ImagePixelBytes>([&](ImagePixelBytes& pixels) {
        // The bytes are copied before the first one is overwritten, so seen holds what the grid
        // was given: 3 * 1 * 3 = 9 bytes.
        seen.assign(pixels.bytes, pixels.bytes + pixels.width * pixels.height * pixels.components);
        seenWidth = pixels.width;
        pixels.bytes[0] = 0xFF;
    });
    FdDlgSFImage dialog(L"img", {2, 1, 3}, {1, 2, 3, 4, 5, 6});
    std::vector<uint8_t> afterCancel, afterOk;
    size_t gridsBeforeZero = 0, gridsAfterZero = 0;
    whenModalOpens([&](QWidget* d) {
        typeSize(d, "3", "1", "3");
        click(d, 5109);
        // The re-layout to width 3 happens before the grid opens and outlasts the grid's Cancel,
        // so the third pixel's zeros are already there.
        afterCancel = dialog.pixels();
        click(d, 5109);
        afterOk = dialog.pixels();
        gridsBeforeZero = script.titles().size();
        typeSize(d, "0", "1", "3");
        // Width 0 leaves no pixels to show: the title count must stay at 2, and the dialog's own
        // pixels end up empty.
        click(d, 5109);
        gridsAfterZero = script.titles().size();
        click(d, 2);
    });
    // The image dialog itself runs without the script: only its grid is answered.
    setFieldEditScript(&script);
    EXPECT_FALSE(runFieldDialog(dialog));
    // The script is a local object, so the pointer set above must be taken back before the test
    // returns.
    setFieldEditScript(nullptr);
    EXPECT_EQ(afterCancel, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 0, 0, 0}));
    EXPECT_EQ(seen, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 0, 0, 0}));
    EXPECT_EQ(seenWidth, 3);
    EXPECT_EQ(afterOk, (std::vector<uint8_t>{0xFF, 2, 3, 4, 5, 6, 0, 0, 0}));
    EXPECT_EQ(script.titles(), std::vector<std::wstring>(2, L"SFImage - Pixels"));
    EXPECT_EQ(gridsBeforeZero, 2u);
    EXPECT_EQ(gridsAfterZero, 2u);
    EXPECT_TRUE(dialog.pixels().empty());
}
