/*
 * Converts images to text and back, as width, height, component count and one number per pixel.
 * Writing packs a pixel's components into one hexadecimal number, the first component highest;
 * reading splits the text into words and unpacks them in the same order. A list is a run of such
 * images with no count in front, so the reader finds each image's end from its width and height.
 * Parsed images come with a reference that the caller gives back through releaseImage.
 */
#include "docmodel/ImageText.h"

#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/ImageRefList.h"
#include "base/NumberText.h"
#include "docmodel/ValueTextRead.h"
#include "docmodel/ValueTextWrite.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace qwk {

namespace {

using Word = std::pair<const wchar_t*, const wchar_t*>;

// The words of the text between the value separators, as ranges.
std::vector<Word> wordsOf(const std::wstring& text)
{
    // The ranges point into the text itself, so the text must outlive them and stay unchanged.
    std::vector<Word> words;
    const std::wstring separators = kValueSeparators;
    const wchar_t* p = text.data();
    const wchar_t* end = p + text.size();
    while (p < end) {
        while (p < end && separators.find(*p) != std::wstring::npos)
            ++p;
        const wchar_t* start = p;
        while (p < end && separators.find(*p) == std::wstring::npos)
            ++p;
        if (p > start)
            words.emplace_back(start, p);
    }
    return words;
}

int32_t intOf(const Word& w)
{
    int32_t value;
    scanInt(w.first, w.second, value);
    return value;
}

// "0x" and hexadecimal digits when the word is longer than two characters
// and starts so (a capital X does not count), else decimal.
uint32_t pixelOf(const Word& w)
{
    const bool hex = w.second - w.first > 2 && w.first[0] == L'0' && w.first[1] == L'x';
    uint32_t value;
    scanUnsigned(w.first, w.second, hex ? 16 : 10, value);
    return value;
}

} // namespace

std::wstring formatImage(const ImageHandle* handle, const LineWrap* wrap, size_t maxChars)
{
    const Image* image = handle ? handle->image() : nullptr;
    if (!image)
        return std::wstring();
    const int c = image->components();
    std::wstring out =
        intToText(image->width()) + L' ' + intToText(image->height()) + L' ' + intToText(c) + L' ';
    const uint8_t* pixels = image->pixels();
    // Without pixel data the text is the header alone, with its trailing space.
    if (!pixels || c <= 0)
        return out;
    // Widened before multiplying, as the product of two 32-bit sizes may not fit in an int.
    const int64_t count = int64_t{image->width()} * image->height();
    // Pixels per line of the wrapped form; with none, a break before each pixel.
    const int perLine = wrap ? std::max(wrap->maxLineLength / (c + 3), 0) : 0;
    int onLine = 0;
    char buf[16];
    for (int64_t i = 0; i < count && out.size() < maxChars; ++i) {
        if (i > 0)
            out += L' ';
        // For a maximum of 80 and three components, 80 / 6 gives 13 pixels per line. The header is
        // not counted, and the separating space stays in front of the break.
        if (wrap && onLine >= perLine) {
            out += L'\n';
            out += wrap->indent;
            onLine = 0;
        }
        // The components 0x12, 0x34, 0x56 become 0x123456.
        uint32_t value = 0;
        for (int k = 0; k < c; ++k)
            value = (value << 8) | pixels[i * c + k];
        // Leading zeros are not written: the components 0, 0, 255 give 0xFF. Eight digits at most,
        // so the buffer suffices.
        const auto r = std::to_chars(buf, buf + sizeof buf, value, 16);
        out += L"0x";
        for (const char* q = buf; q < r.ptr; ++q)
            out += static_cast<wchar_t>(*q >= 'a' ? *q - 'a' + 'A' : *q);
        ++onLine;
    }
    // The loop tests the length only before a pixel, so the last one may overshoot; the cut can
    // fall inside a number.
    if (out.size() > maxChars)
        out.resize(maxChars);
    return out;
}

namespace {

// The image of the words [first, first + n): width, height and components,
// then the pixel words.
ImageHandle* imageOfWords(const Word* words, size_t n)
{
    // Created first, so that rejected input still yields a handle, with an empty image, and not
    // null.
    ImageHandle* handle = ImageMan::instance()->createEmptyImage();
    if (n < 3)
        return handle;
    const int32_t width = intOf(words[0]);
    const int32_t height = intOf(words[1]);
    const int32_t components = intOf(words[2]);
    // Sizes are checked against the pixel words present before anything is
    // allocated, so a short or hostile header cannot ask for gigabytes.
    if (width < 1 || height < 1 || components < 1 || components > 4)
        return handle;
    const int64_t count = int64_t{width} * height;
    // The order matters: once count is known to be no more than the words present, multiplying by
    // up to 4 cannot overflow 64 bits.
    if (count > static_cast<int64_t>(n) - 3 || count * components > INT_MAX)
        return handle;
    std::vector<uint8_t> bytes(static_cast<size_t>(count * components));
    for (int64_t i = 0; i < count; ++i) {
        uint32_t value = pixelOf(words[static_cast<size_t>(i) + 3]);
        // The last component takes the lowest byte.
        for (int k = components - 1; k >= 0; --k) {
            // Keeps the low byte: 0x123456 with three components stores 0x56 at index 2, then 0x34
            // and 0x12 before it.
            bytes[static_cast<size_t>(i * components + k)] = static_cast<uint8_t>(value);
            value >>= 8;
        }
    }
    handle->setPixels(width, height, components, bytes.data());
    return handle;
}

} // namespace

ImageHandle* parseImage(const std::wstring& text)
{
    // Words after the last pixel needed are ignored.
    const std::vector<Word> words = wordsOf(text);
    return imageOfWords(words.data(), words.size());
}

void releaseImage(ImageHandle* image)
{
    if (image)
        image->release();
}

std::wstring formatImageList(const ImageRefList& images, const LineWrap* wrap)
{
    std::wstring out;
    for (int i = 0; i < images.count(); ++i) {
        if (i > 0) {
            if (wrap) {
                out += L'\n';
                out += wrap->indent;
            } else {
                out += L' ';
            }
        }
        const ImageHandle* handle = images.get(i);
        const Image* image = handle ? handle->image() : nullptr;
        // An image without pixels still gets three words, so it keeps its place in the list when
        // read back.
        if (image && image->pixels() && image->width() > 0 && image->height() > 0 && image->components() > 0)
            out += formatImage(handle, wrap);
        else
            out += L"0 0 " + intToText(image ? image->components() : 0);
    }
    return out;
}

void parseImageList(const std::wstring& text, ImageRefList& out)
{
    const std::vector<Word> words = wordsOf(text);
    size_t i = 0;
    // One or two words left over cannot form a header and are dropped.
    while (i + 3 <= words.size()) {
        const int64_t width = intOf(words[i]);
        const int64_t height = intOf(words[i + 1]);
        // A size of zero or less counts as no pixels, so just the header is consumed and an empty
        // image is added.
        const int64_t pixels = width > 0 && height > 0 ? width * height : 0;
        // A header asking for more pixels than remain ends the reading; images added before it
        // stay in the list.
        if (pixels > static_cast<int64_t>(words.size() - i - 3))
            break;
        const size_t n = 3 + static_cast<size_t>(pixels);
        ImageHandle* image = imageOfWords(words.data() + i, n);
        out.add(image);
        // Gives back the parser's reference, as the list holds its own.
        releaseImage(image);
        // After "2 1 3" and two pixel words, n is 5 and the next header starts five words on.
        i += n;
    }
}

} // namespace qwk
