/*
 * Computes buffer sizes, checks typed image sizes and moves pixels between layouts. The byte count
 * is the common measure: it sizes the new buffer and tells whether the old one really holds what
 * its layout claims.
 */
#include "editui/ImagePixelLayout.h"

#include "base/ImageDecoders.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cstring>

int64_t pixelByteCount(const ImageLayout& layout)
{
    if (layout.width <= 0 || layout.height <= 0 || layout.components <= 0)
        return 0;
    // The first factor is widened so that the whole product is formed in 64 bits; 65536 x 65536 x
    // 4 is 17179869184, far beyond 32 bits.
    return int64_t(layout.width) * layout.height * layout.components;
}

namespace {

constexpr int32_t kMaxComponents = 4;

} // namespace

int imageLayoutFault(const ImageLayout& layout, std::wstring& message)
{
    using qwk::kMaxImagePixels;
    using qwk::kMaxImageSide;
    const std::wstring side = qwk::intToText(static_cast<int32_t>(kMaxImageSide));
    if (layout.width < 0 || layout.width > kMaxImageSide) {
        message = L"The width must lie between 0 and " + side + L".";
        return 0;
    }
    if (layout.height < 0 || layout.height > kMaxImageSide) {
        message = L"The height must lie between 0 and " + side + L".";
        return 1;
    }
    if (layout.components < 0 || layout.components > kMaxComponents) {
        message = L"The number of components must lie between 0 and " + qwk::intToText(kMaxComponents) + L".";
        return 2;
    }
    // Checked last, when both sides are known to be in range. Components do not count towards this
    // limit.
    if (int64_t(layout.width) * layout.height > kMaxImagePixels) {
        message = L"An image may have at most " + qwk::intToText(static_cast<int32_t>(kMaxImagePixels)) +
                  L" pixels (width x height).";
        return 1;
    }
    message.clear();
    return -1;
}

std::vector<uint8_t> relayPixels(const std::vector<uint8_t>& bytes, const ImageLayout& from,
                                 const ImageLayout& to)
{
    std::vector<uint8_t> out(static_cast<size_t>(pixelByteCount(to)), 0);
    // A source shorter than its layout claims is not read at all; the result is then all zeros,
    // which keeps the copying below inside the buffer.
    if (out.empty() || pixelByteCount(from) == 0 || bytes.size() < size_t(pixelByteCount(from)))
        return out;
    const int32_t width = std::min(from.width, to.width);
    const int32_t height = std::min(from.height, to.height);
    const int32_t components = std::min(from.components, to.components);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // Each side uses its own width and component count. Going from 2 x 1 x 3 to 3 x 1 x 4,
            // pixel 1 moves from offset 3 to offset 4, and its fourth byte stays 0.
            const uint8_t* source = bytes.data() + (int64_t(y) * from.width + x) * from.components;
            uint8_t* target = out.data() + (int64_t(y) * to.width + x) * to.components;
            std::memcpy(target, source, static_cast<size_t>(components));
        }
    return out;
}
