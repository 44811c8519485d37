// The binary reader and writer over memory: the same bytes read the same as
// from a file, and a count can be checked against the bytes left.
#include "tests/common/ScratchFolder.h"

#include "base/BinFile.h"
#include "base/WideText.h"

#include <gtest/gtest.h>
#include <string>

using namespace qwk;

TEST(BinInFileMemory, ReadsAsTheFileReads)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string bytes("\xFF\xFF\xFE\x00\x01\x02\x03\x7F\xAB", 9);
    BinInFile file;
    BinInFile memory;
    ASSERT_TRUE(file.openNarrow(dir.write("ints", bytes)));
    ASSERT_TRUE(memory.openMemory(bytes.data(), bytes.size()));
    for (BinInFile* in : {&file, &memory}) {
        EXPECT_EQ(in->bytesLeft(), 9);
        EXPECT_EQ(in->peekByte(), 0xFF);
        EXPECT_EQ(in->readU8(), -1);
        EXPECT_EQ(in->readU16(), 65534);
        EXPECT_EQ(in->readU32(), 66051u);
        EXPECT_EQ(in->bytesLeft(), 2);
        EXPECT_FALSE(in->atEnd());
        EXPECT_EQ(in->readU16(), 0x7FAB);
        EXPECT_TRUE(in->atEnd());
        EXPECT_EQ(in->bytesLeft(), 0);
        // Past the end: zeros, nothing copied.
        EXPECT_EQ(in->peekByte(), 0);
        EXPECT_EQ(in->readU32(), 0u);
        char buf[4];
        EXPECT_EQ(in->readBytes(buf, 4), 0);
    }
}

TEST(BinInFileMemory, ShortReadAtTheEndAndReopening)
{
    const std::string bytes = "abcdef";
    BinInFile in;
    ASSERT_TRUE(in.openMemory(bytes.data(), bytes.size()));
    char buf[10];
    EXPECT_EQ(in.readBytes(buf, 2), 2);
    EXPECT_EQ(in.readBytes(buf, 10), 4);
    EXPECT_EQ(std::string(buf, 4), "cdef");
    // Opening again starts over; an empty block is an empty file.
    ASSERT_TRUE(in.openMemory(bytes.data() + 4, 2));
    EXPECT_EQ(in.readU16(), ('e' << 8) | 'f');
    ASSERT_TRUE(in.openMemory(nullptr, 0));
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.openMemory(nullptr, 5));
    EXPECT_TRUE(in.atEnd());
    // A file opened after a block is read from the file.
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    ASSERT_TRUE(in.openNarrow(dir.write("f", "xy")));
    EXPECT_EQ(in.readU16(), ('x' << 8) | 'y');
}

TEST(BinOutFileMemory, AppendsToTheString)
{
    std::string out = "kept";
    BinOutFile file;
    file.openMemory(&out);
    file.writeU8(0x41);
    file.writeU16(0x4243);
    file.writeU32(0x44454647);
    file.writeBytes("HI", 2);
    file.close();
    EXPECT_TRUE(file.ok());
    EXPECT_EQ(out, "keptABCDEFGHI");
    // Writing with nothing open is a failure the writer can see.
    file.writeU8(1);
    EXPECT_FALSE(file.ok());
}
