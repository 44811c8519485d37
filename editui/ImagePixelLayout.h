// The pixel buffer of the image dialog: its size in bytes, the limits a
// typed size must keep, and re-laying the bytes for a new size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ImageLayout {
    int32_t width = 0;
    int32_t height = 0;
    int32_t components = 0;
};

// width x height x components in 64 bits; 0 when any of them is 0 or less.
int64_t pixelByteCount(const ImageLayout& layout);

// Which number of a typed layout breaks a limit: 0 width, 1 height, 2
// components, -1 none. A typed image keeps the image decoders' limits (sides,
// pixel count; the count is blamed on the height) and the 1 to 4 components a
// scene file keeps; 0 stands for an empty image, a negative number is refused.
// The message names the limit.
int imageLayoutFault(const ImageLayout& layout, std::wstring& message);

// The bytes in the new layout: component k of pixel (x, y) at
// k + C x (x + y x W). Bytes whose place exists in both layouts are copied,
// the rest of the new buffer is zero.
std::vector<uint8_t> relayPixels(const std::vector<uint8_t>& bytes, const ImageLayout& from,
                                 const ImageLayout& to);
