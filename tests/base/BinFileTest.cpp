/*
 * Writes small files into a scratch folder and reads them back to fix the byte order, the sign of
 * the results and the behaviour at the end of a file. Numbers are stored with the high byte first,
 * and reading past the end gives zeros instead of an error. Block reads return how many bytes they
 * delivered, so callers must look at the count.
 */
#include "tests/common/ScratchFolder.h"

#include "base/BinFile.h"
#include "base/WideText.h"

#include <gtest/gtest.h>
#include <vector>

using namespace qwk;

namespace {

// The term i / 251 shifts the sequence by one every 251 bytes. With i * 7 alone it would repeat
// after 256 bytes, and a read from the wrong offset could go unnoticed; here byte 0 is 0 and byte
// 256 is 1.
std::string pattern(size_t n)
{
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
    return bytes;
}

} // namespace

TEST(BinInFile, BigEndianReaders)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    BinInFile in;
    // The length 8 is given because the data holds a zero byte, which would otherwise end the
    // string.
    ASSERT_TRUE(in.open(toWide(dir.write("ints", std::string("\xFF\xFF\xFE\x00\x01\x02\x03\x7F", 8)))));
    // Peeking gives the byte unsigned and doesn't consume it: readU8 then returns the same byte as
    // a signed -1.
    EXPECT_EQ(in.peekByte(), 0xFF);
    EXPECT_EQ(in.readU8(), -1);
    EXPECT_EQ(in.readU16(), 65534);
    // The bytes 00 01 02 03 make 65536 + 512 + 3 = 66051.
    EXPECT_EQ(in.readU32(), 66051u);
    EXPECT_FALSE(in.atEnd());
    EXPECT_EQ(in.readU8(), 127);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.peekByte(), 0);
    EXPECT_EQ(in.readU8(), 0);
    EXPECT_FALSE(in.open(toWide(dir.file("missing"))));
}

TEST(BinInFile, MissingBytesAtTheEndCountAsZero)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    BinInFile in;
    ASSERT_TRUE(in.openNarrow(dir.write("short", "\xAB\x01\x02")));
    EXPECT_EQ(in.readU16(), 0xAB01);
    // Only the byte 02 is left. It takes the highest place and the three missing bytes count as
    // zeros below it.
    EXPECT_EQ(in.readU32(), 0x02000000u);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.readU16(), 0);
}

TEST(BinInFile, ShortReadAtTheEnd)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    BinInFile in;
    ASSERT_TRUE(in.openNarrow(dir.write("six", "abcdef")));
    char buf[10];
    EXPECT_EQ(in.readBytes(buf, 2), 2);
    // Ten are asked for but four remain, so only the first four places of the buffer are filled;
    // the text is therefore built with a length.
    EXPECT_EQ(in.readBytes(buf, 10), 4);
    EXPECT_EQ(std::string(buf, 4), "cdef");
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.readBytes(buf, 10), 0);
    // A negative count is treated as nothing to read.
    EXPECT_EQ(in.readBytes(buf, -1), 0);
}

TEST(BinInFile, ReadsAcrossAndBeyondTheBuffer)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string bytes = pattern(20000);
    const std::string path = dir.write("pattern", bytes);
    struct Step {
        int count;
    };
    // 3999 + 2 crosses the 4000-byte buffer; 5000 and 9000 are larger than it.
    const Step steps[] = {{3999}, {2}, {5000}, {1}, {9000}, {3000}};
    BinInFile in;
    ASSERT_TRUE(in.openNarrow(path));
    size_t offset = 0;
    for (const Step& s : steps) {
        std::vector<char> buf(static_cast<size_t>(s.count));
        const int32_t got = in.readBytes(buf.data(), s.count);
        // The first five steps take 18002 of the 20000 bytes, so the last one asks for 3000 and
        // gets 1998.
        const auto expected = static_cast<int32_t>(std::min<size_t>(s.count, bytes.size() - offset));
        ASSERT_EQ(got, expected) << "at " << offset;
        EXPECT_EQ(std::string(buf.data(), static_cast<size_t>(got)),
                  bytes.substr(offset, static_cast<size_t>(got)))
            << "at " << offset;
        offset += static_cast<size_t>(got);
    }
    EXPECT_TRUE(in.atEnd());

    // One- and two-byte reads through the whole file, reopened.
    ASSERT_TRUE(in.openNarrow(path));
    // Three bytes per round shift the reads against the buffer: the two-byte read at 7999 lies
    // across the 8000 mark. The condition leaves out the last two bytes, which don't fill a round.
    for (size_t i = 0; i + 3 <= bytes.size(); i += 3) {
        ASSERT_EQ(in.readU8(), static_cast<int8_t>(bytes[i])) << i;
        ASSERT_EQ(in.readU16(),
                  (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]))
            << i;
    }
}

TEST(BinOutFile, WritesBigEndianAndReadsBack)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    {
        BinOutFile out;
        ASSERT_TRUE(out.open(toWide(dir.file("ints"))));
        out.writeU32(66051);
        out.writeU16(0x1FFFE); // low 16 bits only
        out.writeU8(-1);
        out.writeU32(-2);
        out.writeBytes("xy", 2);
        // Closed before the check so that everything still buffered is in the file.
        out.close();
    }
    // The length 13 is 4 + 2 + 1 + 4 + 2, one part per write above; it is needed because the first
    // byte is zero.
    EXPECT_EQ(dir.read("ints"), std::string("\x00\x01\x02\x03\xFF\xFE\xFF\xFF\xFF\xFF\xFExy", 13));
    BinInFile in;
    ASSERT_TRUE(in.openNarrow(dir.file("ints")));
    EXPECT_EQ(in.readU32(), 66051u);
    EXPECT_EQ(in.readU16(), 65534);
    EXPECT_EQ(in.readU8(), -1);
    // The four bytes come back unsigned, and the cast restores the -2 that was written.
    EXPECT_EQ(static_cast<int32_t>(in.readU32()), -2);
}

TEST(BinOutFile, WriteFile)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    BinOutFile out;
    const std::string bytes = pattern(10000);
    ASSERT_TRUE(out.writeFile(dir.file("whole"), bytes.data(), static_cast<int32_t>(bytes.size())));
    EXPECT_EQ(dir.read("whole"), bytes);
    // Writing a shorter content over the same file must replace it completely and leave no tail of
    // the 10000 bytes.
    ASSERT_TRUE(out.writeFile(dir.file("whole"), "ab", 2));
    EXPECT_EQ(dir.read("whole"), "ab");
    EXPECT_FALSE(out.writeFile(dir.file("no/such/folder"), "ab", 2));
    // A device that refuses every byte: the failure shows at the write or the close.
    EXPECT_FALSE(out.writeFile("/dev/full", bytes.data(), static_cast<int32_t>(bytes.size())));
    EXPECT_FALSE(out.writeFile("/dev/full", "ab", 2)); // only the close reports it
}
