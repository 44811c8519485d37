// The text form of an SFImage value: width, height, components, then one
// hexadecimal number per pixel. Read into a new image handle of the cache.
#pragma once

#include <string>

namespace qwk {

class ImageHandle;
class ImageRefList;
struct LineWrap;

// "w h c " then each pixel as "0x" and upper-case hexadecimal digits, its
// first byte most significant, pixels parted by blanks. Wrapped, a line feed
// and the indent come before a pixel once the line holds
// maxLineLength / (c + 3) pixels. No handle or no image gives "". With a
// character limit the text stops once it is that long, so that a short view
// of a large image costs only the pixels it shows.
std::wstring formatImage(const ImageHandle* image, const LineWrap* wrap,
                         size_t maxChars = std::wstring::npos);

// A new cached handle holding one reference for the caller, never null: the
// image of the text, or an empty image when the text has no whole image
// (fewer than w * h pixel words, sizes below 1, components outside 1 to 4).
// Pixel words starting "0x" are hexadecimal, others decimal.
ImageHandle* parseImage(const std::wstring& text);
// Drops the reference parseImage handed over (null allowed).
void releaseImage(ImageHandle* image);

// The text form of an MFImage value: the images' texts one after another,
// parted by a blank (wrapped: by a line feed and the indent). An image
// without pixels (or a null item) is written as "0 0 c" (c its components,
// 0 without an image), so the words that follow stay in step.
std::wstring formatImageList(const ImageRefList& images, const LineWrap* wrap);
// Appends the images of the text one by one, each its width, height and
// components, then width * height pixel words; a width or height below 1
// takes no pixel words. An image the words left cannot hold whole ends the
// list. Each image is read as parseImage reads it.
void parseImageList(const std::wstring& text, ImageRefList& out);

} // namespace qwk
