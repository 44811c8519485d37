// Nearest-neighbour resampling of images to the power-of-two sides textures need.
#include "base/Image.h"

#include <cstring>
#include <vector>

namespace qwk {

namespace {

// Power-of-two side for a texture: a side of 1 becomes 2, and anything above
// 512 becomes 1024.
int powerOfTwoSide(int n)
{
    if (n > 512)
        return 1024;
    int side = 2;
    while (side < n)
        side *= 2;
    return side;
}

// Source index of each target index. The step divides the full source size by
// count - 1, so the last target lands past the end and is held at the edge.
std::vector<int> sourceIndexes(int sourceSize, int count)
{
    double step = count < 2 ? 1.0 : double(sourceSize) / double(count - 1);
    std::vector<int> indexes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        double at = double(i) * step;
        indexes[size_t(i)] = at >= double(sourceSize) ? sourceSize - 1 : int(at);
    }
    return indexes;
}

} // namespace

int nextPowerOfTwo(int n)
{
    if (n <= 0)
        return 0;
    if (n == 1)
        return 1;
    return powerOfTwoSide(n);
}

bool Image::resample(int newWidth, int newHeight)
{
    if (newWidth <= 0 || newHeight <= 0 || !m_pixels || m_width <= 0 || m_height <= 0 || m_components <= 0)
        return false;
    std::vector<int> columns = sourceIndexes(m_width, newWidth);
    std::vector<int> rows = sourceIndexes(m_height, newHeight);
    size_t pixelSize = size_t(m_components);
    size_t sourceRow = size_t(m_width) * pixelSize;
    size_t targetRow = size_t(newWidth) * pixelSize;
    auto resampled = std::make_unique<uint8_t[]>(targetRow * size_t(newHeight));
    for (int j = 0; j < newHeight; ++j) {
        const uint8_t* from = m_pixels.get() + size_t(rows[size_t(j)]) * sourceRow;
        uint8_t* to = resampled.get() + size_t(j) * targetRow;
        for (int i = 0; i < newWidth; ++i, to += pixelSize)
            std::memcpy(to, from + size_t(columns[size_t(i)]) * pixelSize, pixelSize);
    }
    m_pixels = std::move(resampled);
    m_width = newWidth;
    m_height = newHeight;
    return true;
}

bool Image::resizeToPowerOfTwo()
{
    if (!m_pixels)
        return false;
    int newWidth = m_width > 0 ? powerOfTwoSide(m_width) : 0;
    int newHeight = m_height > 0 ? powerOfTwoSide(m_height) : 0;
    if (newWidth <= 0 || newHeight <= 0 || (newWidth == m_width && newHeight == m_height))
        return false;
    return resample(newWidth, newHeight);
}

} // namespace qwk
