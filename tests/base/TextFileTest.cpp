/*
 * Tests reading text files whole and by line, reading words and numbers from a stream, and writing
 * formatted output. Bytes widen one to one without any decoding, so a UTF-8 mark at the start
 * stays in the text as three characters. A table of small files covers the line and comment rules,
 * and larger files put line ends and a number across buffer refills. The writing test makes one
 * long run of calls, since format settings carry over from call to call, and compares the whole
 * file at the end.
 */
#include "tests/common/ScratchFolder.h"

#include "base/StringList.h"
#include "base/TextFile.h"
#include "base/WideText.h"

#include <gtest/gtest.h>

using namespace qwk;

namespace {

struct FileCase {
    const char* name;
    std::string bytes;
    std::wstring text; // readTextFile, comments dropped
    std::wstring withComments;
    std::vector<std::wstring> lines; // readTextLines, comments dropped
};

// A comment must start in the first column; its line stays as an empty one in the text but
// vanishes from the list of lines. One final line feed is dropped from the text. A zero byte at
// the start of a line ends the reading, while one further in is kept. Strings with zero bytes need
// an explicit length, or they would be cut at the first.
std::vector<FileCase> fileCases()
{
    return {
        {"comment", "one\n//two\nthree", L"one\n\nthree", L"one\n//two\nthree", {L"one", L"three"}},
        {"kept", "  //x\na//b\n/\n", L"  //x\na//b\n/", L"  //x\na//b\n/", {L"  //x", L"a//b", L"/"}},
        {"crlf", "a\r\nb\r\n", L"a\nb", L"a\nb", {L"a", L"b"}},
        {"innercr", "a\rb\n", L"ab", L"ab", {L"ab"}},
        {"bom", "\xEF\xBB\xBFx", L"\xEF\xBB\xBFx", L"\xEF\xBB\xBFx", {L"\xEF\xBB\xBFx"}},
        {"empty", "", L"", L"", {}},
        {"nul", std::string("a\n\0b\nc", 6), L"a", L"a", {L"a"}},
        {"innernul",
         std::string("a\0b\nc", 5),
         std::wstring(L"a\0b\nc", 5),
         std::wstring(L"a\0b\nc", 5),
         {std::wstring(L"a\0b", 3), L"c"}},
        {"blankline", "a\n\nb\n", L"a\n\nb", L"a\n\nb", {L"a", L"", L"b"}},
        {"lonelf", "\n", L"", L"", {L""}},
        {"high", "\xC3\xA9\xFF", L"\xC3\xA9\xFF", L"\xC3\xA9\xFF", {L"\xC3\xA9\xFF"}},
    };
}

} // namespace

TEST(TextFile, ReadTextFileAndLines)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    for (const FileCase& c : fileCases()) {
        SCOPED_TRACE(c.name);
        const std::wstring path = toWide(dir.write(c.name, c.bytes));
        std::wstring out = L"old";
        EXPECT_TRUE(readTextFile(path, out, false));
        EXPECT_EQ(out, c.text);
        EXPECT_TRUE(readTextFile(path, out, true));
        EXPECT_EQ(out, c.withComments);
        StringList lines;
        EXPECT_TRUE(readTextLines(path, lines, false));
        ASSERT_EQ(lines.count(), static_cast<int>(c.lines.size()));
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(lines.get(static_cast<int>(i)), c.lines[i]);
    }
    StringList lines;
    EXPECT_TRUE(readTextLines(toWide(dir.file("comment")), lines, true));
    EXPECT_EQ(lines.get(1), L"//two");

    std::wstring out = L"old";
    // A missing file also empties the text left from an earlier read.
    EXPECT_FALSE(readTextFile(toWide(dir.file("missing")), out, false));
    EXPECT_EQ(out, L"");
    EXPECT_FALSE(readTextLines(toWide(dir.file("missing")), lines, false));
    EXPECT_FALSE(readTextFile(L"", out, false));
}

TEST(TextFile, LinesAcrossTheReadBuffer)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    // Lines of growing length with CR LF ends, long enough to straddle many
    // buffer refills at every possible position.
    std::string bytes;
    std::wstring expected;
    for (int i = 0; i < 1200; ++i) {
        std::string line(static_cast<size_t>(i % 300), static_cast<char>('a' + i % 26));
        line += std::to_string(i);
        if (i > 0)
            expected += L'\n';
        expected += toWide(line);
        bytes += line + "\r\n";
    }
    std::wstring out;
    ASSERT_TRUE(readTextFile(toWide(dir.write("big", bytes)), out, false));
    EXPECT_EQ(out, expected);
}

TEST(IFileStream, WordsCharactersAndNumbers)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::wstring path = toWide(dir.write("words", "  12 -3.5e2 x 7\n1e+x 0x10 \xE9"));
    IFileStream in;
    EXPECT_FALSE(in.open(L""));
    ASSERT_TRUE(in.open(path));
    EXPECT_TRUE(in.open(path)); // already open
    EXPECT_EQ(in.readInt(), 12);
    EXPECT_EQ(in.readDouble(), -350.0);
    // A failed read gives 0 and leaves the word in place, so it can still be read as text.
    EXPECT_EQ(in.readLong(), 0); // no number at "x"
    std::wstring word;
    in.readWord(word);
    EXPECT_EQ(word, L"x");
    EXPECT_EQ(in.readFloat(), 7.0f);
    // In "1e+x" the exponent has no digits, so the number is just 1 and the stream stands at the
    // "e" again.
    EXPECT_EQ(in.readDouble(), 1.0);
    EXPECT_EQ(in.peekChar(), 'e');
    in.readWord(word);
    EXPECT_EQ(word, L"e+x");
    EXPECT_EQ(in.readInt(), 0); // "0x10" reads its 0
    EXPECT_EQ(in.getChar(), 'x');
    in.readWord(word);
    EXPECT_EQ(word, L"10");
    // Unlike the word and number reads, getChar doesn't skip blanks.
    EXPECT_EQ(in.getChar(), ' ');
    EXPECT_FALSE(in.atEnd());
    // High bytes come back as positive values, here 233, which keeps them apart from the -1 at the
    // end.
    EXPECT_EQ(in.getChar(), 0xE9);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.getChar(), -1);
    in.readLine(word);
    EXPECT_EQ(word, L"");
    in.close();
    IFileStream missing;
    EXPECT_FALSE(missing.open(toWide(dir.file("none"))));
}

TEST(IFileStream, NumberAcrossTheReadBuffer)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    // The read buffer holds 65536 bytes; the first number straddles its end.
    const std::wstring path = toWide(dir.write("straddle", std::string(65534, ' ') + "-1.25e+2 7"));
    IFileStream in;
    ASSERT_TRUE(in.open(path));
    // The "-1" fills the last two bytes of the buffer, 65534 and 65535, and ".25e+2" follows in
    // the next fill.
    EXPECT_EQ(in.readDouble(), -125.0);
    EXPECT_EQ(in.readInt(), 7);
    EXPECT_TRUE(in.atEnd());
}

TEST(OCFileStream, WritesWithItsFormatState)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    OCFileStream out;
    ASSERT_TRUE(out.open(dir.file("out")));
    out.writeString("v=");
    out.writeInt(-42);
    out.writeChars(" |xyz", 2);
    out.setHex();
    out.writeInt(255);
    // In hex, -1 is written as its 32 bits, eight f's, which follow the two of 255.
    out.writeInt(-1);
    out.setDecimal();
    out.endLine();
    out.setWidth(5);
    out.writeLong(42);
    out.setLeft();
    out.setWidth(4);
    out.writeValue(7);
    out.writeText(8); // the width held for one output only
    out.writeString("|");
    out.setRight();
    out.writeDouble(3.14159265);
    out.writeChars(" ", 1);
    out.setPrecision(3);
    out.writeDouble(3.14159265);
    out.writeChars(" ", 1);
    out.setFixed();
    out.writeDouble(3.14159265);
    out.writeChars(" ", 1);
    // Returns the state before the change, which is still fixed with precision 3. Setting it again
    // after the reset turns 2.5 back into 2.500.
    const int32_t state = out.setScientific();
    out.writeDouble(31415.9265);
    out.writeChars(" ", 1);
    out.resetFormat();
    out.writeDouble(2.5);
    out.writeChars(" ", 1);
    out.setFormatState(state); // precision 3, fixed, right
    out.writeDouble(2.5);
    out.endLine();
    out.close();
    EXPECT_EQ(dir.read("out"), "v=-42 |ffffffffff\n   427   8|3.14159 3.14 3.142 3.142e+004 2.5 2.500\n");
}

TEST(OCFileStream, SettersReturnThePreviousState)
{
    OCFileStream out;
    // A fresh stream has no saved state, so the first setter returns 0; each later one returns
    // what the calls before it built up. None of this needs an open file.
    EXPECT_EQ(out.setPrecision(4), 0);
    const int32_t afterPrecision = out.setHex();
    EXPECT_NE(afterPrecision, 0);
    const int32_t afterHex = out.setLeft();
    EXPECT_NE(afterHex, afterPrecision);
    EXPECT_NE(out.setWidth(3), 0);
    EXPECT_EQ(out.setFixed(), 0); // setWidth cleared the saved state
    EXPECT_FALSE(out.open("/nonexistent-orvel-folder/out"));
}
