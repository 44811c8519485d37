#include "base/MappedFile.h"
#include "tests/common/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <unistd.h>

namespace {

const size_t kPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));

// Bytes that differ from page to page, none of them zero.
std::string patterned(size_t size)
{
    std::string text(size, ' ');
    for (size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('a' + (i * 7 + i / kPage) % 26);
    return text;
}

} // namespace

TEST(MappedFile, HoldsTheFileFollowedByAZeroWhereverItEnds)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    for (const size_t size : {size_t(1), kPage - 1, kPage, kPage + 1, size_t(70000)}) {
        SCOPED_TRACE(size);
        const std::string text = patterned(size);
        const std::string path = folder.write("scene.wrl", text);
        qwk::MappedFile file;
        ASSERT_TRUE(file.mapNarrow(path));
        ASSERT_EQ(file.size(), size);
        EXPECT_EQ(std::string(file.data(), file.size()), text);
        EXPECT_EQ(file.data()[size], '\0');
        EXPECT_FALSE(file.shrunk());
    }
}

// What cannot be mapped is left to the caller to read.
TEST(MappedFile, MapsNothingButANonEmptyRegularFile)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string empty = folder.write("empty.wrl", std::string());
    for (const std::string& path :
         {empty, folder.file("missing.wrl"), folder.path(), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        qwk::MappedFile file;
        EXPECT_FALSE(file.mapNarrow(path));
        EXPECT_FALSE(file.isMapped());
        EXPECT_EQ(file.size(), 0u);
    }
}

TEST(MappedFile, PagesGivenBackReadAsZeros)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string text = patterned(4 * kPage);
    const std::string path = folder.write("scene.x3d", text);
    qwk::MappedFile file;
    ASSERT_TRUE(file.mapNarrow(path));
    file.releasePages(1, 3 * kPage + 5); // whole pages only: the second and third
    EXPECT_EQ(file.data()[10], text[10]);
    EXPECT_EQ(file.data()[kPage], '\0');
    EXPECT_EQ(file.data()[3 * kPage - 1], '\0');
    EXPECT_EQ(file.data()[3 * kPage], text[3 * kPage]);
    EXPECT_FALSE(file.shrunk());
    EXPECT_EQ(folder.read("scene.x3d"), text);
}

// A file cut short by another program while mapped: the pages past its new
// end read as zeros instead of ending the program with SIGBUS.
TEST(MappedFile, AFileShortenedWhileMappedReadsAsZerosPastItsNewEnd)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string text = patterned(3 * kPage);
    const std::string path = folder.write("scene.ov3d", text);
    qwk::MappedFile file;
    ASSERT_TRUE(file.mapNarrow(path));
    ASSERT_EQ(truncate(path.c_str(), 100), 0);

    EXPECT_TRUE(file.shrunk());
    EXPECT_EQ(file.presentSize(), 100u);
    EXPECT_EQ(file.data()[2 * kPage + 5], '\0'); // a page wholly past the end
    EXPECT_EQ(file.data()[kPage], '\0');
    EXPECT_EQ(file.data()[100], '\0'); // the cut page's tail
    EXPECT_EQ(std::string(file.data(), 100), text.substr(0, 100));
    EXPECT_TRUE(file.endsAtOrBefore(100));
    EXPECT_FALSE(file.endsAtOrBefore(99));
}

// The bus-error handler is there only while a file is mapped; the one
// installed before comes back.
TEST(MappedFile, TheHandlerBeforeComesBackWhenNoFileIsMapped)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string path = folder.write("scene.wrl", patterned(100));
    struct sigaction mine {};
    mine.sa_handler = [](int) {};
    sigemptyset(&mine.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGBUS, &mine, &before), 0);
    {
        qwk::MappedFile first, second;
        ASSERT_TRUE(first.mapNarrow(path));
        ASSERT_TRUE(second.mapNarrow(path));
        struct sigaction during {};
        sigaction(SIGBUS, nullptr, &during);
        EXPECT_NE(during.sa_handler, mine.sa_handler);
        first.reset();
        sigaction(SIGBUS, nullptr, &during);
        EXPECT_NE(during.sa_handler, mine.sa_handler);
    }
    struct sigaction after {};
    sigaction(SIGBUS, nullptr, &after);
    EXPECT_EQ(after.sa_handler, mine.sa_handler);
    sigaction(SIGBUS, &before, nullptr);
}
