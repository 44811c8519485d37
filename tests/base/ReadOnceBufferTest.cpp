#include "base/ReadOnceBuffer.h"
#include "base/WideText.h"
#include "tests/common/ScratchFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Bytes that differ from page to page, none of them zero.
std::string patterned(size_t size)
{
    std::string text(size, ' ');
    for (size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
    return text;
}

} // namespace

TEST(ReadOnceBuffer, HoldsTheWholeFileFollowedByAZero)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    for (const size_t size :
         {size_t(0), size_t(1), size_t(4095), size_t(4096), size_t(70000), size_t(3) << 20}) {
        SCOPED_TRACE(size);
        const std::string text = patterned(size);
        folder.write("scene.wrl", text);
        qwk::ReadOnceBuffer buffer;
        ASSERT_TRUE(buffer.readFile(qwk::toWide(folder.file("scene.wrl"))));
        ASSERT_EQ(buffer.size(), size);
        EXPECT_EQ(std::string(buffer.data(), buffer.size()), text);
        EXPECT_EQ(buffer.data()[size], '\0');
    }
    qwk::ReadOnceBuffer missing;
    EXPECT_FALSE(missing.readFile(qwk::toWide(folder.file("none.wrl"))));
    EXPECT_EQ(missing.size(), 0u);
}

// What was read past is given back (reads as zeros) except for the last
// stretch before the byte still needed; what follows stays as it was.
TEST(ReadOnceBuffer, ReleasesOnlyWhatLiesWellBehindTheReader)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string text = patterned(size_t(8) << 20);
    folder.write("big.wrl", text);
    qwk::ReadOnceBuffer buffer;
    ASSERT_TRUE(buffer.readFile(qwk::toWide(folder.file("big.wrl"))));

    const size_t needed = size_t(5) << 20;
    buffer.releaseBefore(buffer.data() + needed);
    EXPECT_EQ(buffer.data()[0], '\0');
    EXPECT_EQ(buffer.data()[(size_t(4) << 20) - 1], '\0');
    const size_t keptFrom = needed - (size_t(256) << 10);
    EXPECT_EQ(std::string(buffer.data() + keptFrom, text.size() - keptFrom), text.substr(keptFrom));

    buffer.releaseBefore(buffer.data() + 10); // going back gives back nothing more
    buffer.releaseBefore(nullptr);
    EXPECT_EQ(std::string(buffer.data() + keptFrom, text.size() - keptFrom), text.substr(keptFrom));
}
