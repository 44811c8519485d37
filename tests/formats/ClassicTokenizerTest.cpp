#include "formats/V97TokenStream.h"

#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

using vrml::V97TokenStream;
using T = vrml::V97Tokens;

namespace {

struct Scanned {
    std::vector<int> codes;
    std::vector<std::string> texts;
    std::vector<int> lines;
    std::wstring version;
};

// Every token up to the end of input, the end itself left out.
Scanned scan(const std::string& text)
{
    V97TokenStream tokens(text.data(), text.size());
    Scanned out;
    V97TokenStream::Token t;
    for (int guard = 0; guard < 1000 && tokens.nextToken(t) != T::kEof; ++guard) {
        out.codes.push_back(t.code);
        out.texts.emplace_back(t.text);
        out.lines.push_back(t.line);
    }
    out.version = tokens.versionText();
    return out;
}

const std::string kHeader = "#VRML V2.0 utf8\n";

TEST(ClassicTokenizer, CodesAndTexts)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> codes;
        std::vector<std::string> texts; // empty: not checked
    };
    const Case cases[] = {
        {"commas separate names", "a,b", {9, 9}, {"a", "b"}},
        {"commas and blanks between integers", "1, 2 ,3", {10, 10, 10}, {"1", "2", "3"}},
        {"brackets without blanks", "Transform{children[]}", {9, 7, 9, 5, 6, 8}, {}},
        {"route", "ROUTE A.b TO C.d", {24, 9, 4, 9, 25, 9, 4, 9}, {}},
        {"hex integer", "0x1Fa", {11}, {"0x1Fa"}},
        {"signed fraction with exponent", "-.5e3", {12}, {"-.5e3"}},
        {"digit exponent", "1e5", {12}, {"1e5"}},
        {"exponent with sign", "2.5E-3", {12}, {"2.5E-3"}},
        {"hex with full stop", "0x1.5", {12}, {"0x1.5"}},
        {"full stop before a letter", ".a", {4, 9}, {".", "a"}},
        {"sign and full stop", "+.x", {4, 9}, {"+.", "x"}},
        {"lone sign", "- a", {0, 9}, {"-", "a"}},
        {"hex with full stop and exponent", "0x1.5e3 a", {12, 9}, {"0x1.5e3", "a"}},
        {"hex digits take e", "0x1e5", {11}, {"0x1e5"}},
        {"x after two zeros", "00x1", {10, 9}, {"00", "x1"}},
        {"full stop before exponent", "1.e5 5.", {12, 12}, {"1.e5", "5."}},
        {"exponent sign without digits", "1e+x", {12, 9}, {"1e+", "x"}},
        // Cut off by the end of input.
        {"hex prefix at the end", "0x", {11}, {"0x"}},
        {"sign at the end", "-", {0}, {"-"}},
        {"full stop at the end", "-.", {4}, {"-."}},
        {"exponent at the end", "2E", {12}, {"2E"}},
        {"field type after eventIn", "eventIn SFTime t", {15, 48, 9}, {}},
        {"field type of the later types", "field SFVec4f v", {20, 0, 9}, {"field", "SFVec4f", "v"}},
        {"name after field keyword that is no type", "exposedField foo x", {17, 0, 9}, {}},
        {"component with colon", "Geospatial:1", {9}, {"Geospatial:1"}},
        {"signs inside a name", "a-b+c", {9}, {"a-b+c"}},
        {"string with line end, comma and hash", "\"a\n,#b\"", {13}, {"\"a\n,#b\""}},
        {"escaped quote", R"("a\"b" c)", {13, 9}, {R"("a\"b")", "c"}},
        {"escaped backslash ends", R"("C:\\" x)", {13, 9}, {R"("C:\\")", "x"}},
        // A string still open at the end is the end of input (the parser names it).
        {"open string at the end", "a \"abc", {9}, {"a"}},
        {"open string after a backslash", "\"abc\\", {}, {}},
        {"small keywords are names", "true false inputOnly", {9, 9, 9}, {}},
        {"keywords",
         "DEF USE NULL IS TRUE FALSE PROFILE COMPONENT IMPORT EXPORT META AS",
         {14, 27, 22, 21, 26, 19, 60, 61, 62, 63, 64, 65},
         {}},
        {"byte E9 in a name", "caf\xE9 x", {9, 9}, {"caf\xE9", "x"}},
        {"other characters", "' \\ ]", {0, 0, 6}, {"'", "\\", "]"}},
        {"comment", "a # b c\nd", {9, 9}, {"a", "d"}},
    };
    for (const Case& c : cases) {
        const Scanned s = scan(kHeader + c.text);
        EXPECT_EQ(s.codes, c.codes) << c.name;
        if (!c.texts.empty()) {
            EXPECT_EQ(s.texts, c.texts) << c.name;
        }
    }
}

TEST(ClassicTokenizer, X3dAccessWordsInX3dFilesOnly)
{
    const std::string body =
        " initializeOnly SFVec3f a inputOnly SFTime b outputOnly SFBool c inputOutput MFString d";
    EXPECT_EQ(scan("#X3D V3.2 utf8\n" + body).codes,
              (std::vector<int>{20, 58, 9, 15, 48, 9, 16, 28, 9, 17, 47, 9}));
    EXPECT_EQ(scan("#VRML V2.0 utf8\n" + body).codes, (std::vector<int>{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
}

TEST(ClassicTokenizer, HeaderVersions)
{
    struct Case {
        std::string text;
        std::wstring version;
    };
    const Case cases[] = {
        {"#VRML V2.0 utf8\n", L"2.0"},
        {"\xEF\xBB\xBF#VRML V2.0 utf8\n", L"2.0"},
        {"#VRML V1.0 ascii\n", L""},
        {"#X3D V3.0 utf8\n", L"3.0"},
        {"#X3D V3.1 utf8\n", L"3.1"},
        {"#X3D V3.2 utf8\n", L"3.2"},
        {"#X3D V3.5 utf8\n", L"3.0"},
        {"#X3D\n", L"3.0"},
        {"#X3D V4.0 utf8\n", L""},
        // Other tools put several blanks or a tab between the header's words.
        {"#VRML    V2.0 utf8\n", L"2.0"},
        {"#VRML\tV2.0\tutf8\n", L"2.0"},
        {"#X3D \t V3.2  utf8\n", L"3.2"},
        {"#X3D   V3.1 utf8\n", L"3.1"},
        {"#VRML  V1.0 ascii\n", L""},
        {"# a comment\n", L""},
        {"Shape {}", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scan(c.text + "Shape { }").version, c.version) << c.text;
    // The mark changes nothing of the tokens.
    EXPECT_EQ(scan("\xEF\xBB\xBF#VRML V2.0 utf8\nShape { }").codes, scan("#VRML V2.0 utf8\nShape { }").codes);
}

TEST(ClassicTokenizer, LineCounting)
{
    for (const char* end : {"\n", "\r", "\r\n"}) {
        const std::string e = end;
        const Scanned s = scan("#VRML V2.0 utf8" + e + "a" + e + "\"b\"" + e + "c" + e + "d");
        // "a" ends line 2 and is complete only on line 3; the string is on line 3;
        // "c" ends line 4; "d" ends the input on line 5.
        EXPECT_EQ(s.lines, (std::vector<int>{3, 3, 5, 5})) << int(end[0]);
    }
    const Scanned s = scan("#VRML V2.0 utf8\n\nname\n");
    EXPECT_EQ(s.lines, std::vector<int>{4});
}

// Past the header the bytes are cut into tokens by pointer; before it (or in a
// file without one) they are read a character at a time. Both must give the
// same tokens and lines for any body without the bytes a byte-order mark or a
// header can begin with.
TEST(ClassicTokenizer, BodyAfterTheHeaderReadsAsWithoutIt)
{
    const std::string bodies[] = {
        "a\r\nb\rc\n\nd",
        "1\r\n2.5e3\r\n-.5\n0x1F\r-7",
        "x 1\r",
        "x 1\r\n",
        "12\n",
        "name\r\n\r\n{ } [\r\n]",
        "\"line\r\nbreak\" \"a\\\"b\"\r\n\"c\\\\\"\n",
        "DEF A Transform { children [ Shape { } ] }\r\nUSE A",
        "eventIn SFTime t field SFVec4f v exposedField foo x",
        "1e 1e- 2E-3 3.e5 . .x - a , ,, \t\t'",
        "a\r\n\"open",
        "b \"open\\",
        // Names and indentations cut near the end of input and stopped at
        // each byte of a word: the tests that take several bytes at once.
        "Transform\n            children{abc[abcd]ab\"s\"Coordinate",
        "ab\n\t      \r\n                 cd\n       ",
        "a\n  b\n   abcdefg",
        "x\n                #c\n        y",
    };
    for (const std::string& body : bodies) {
        const Scanned fast = scan(kHeader + body);
        const Scanned slow = scan(body);
        EXPECT_EQ(fast.codes, slow.codes) << body;
        EXPECT_EQ(fast.texts, slow.texts) << body;
        std::vector<int> shifted = slow.lines;
        for (int& line : shifted)
            ++line;
        EXPECT_EQ(fast.lines, shifted) << body;
    }
}

// The parser holds a current token and one of lookahead: a token's text must
// stay as it was while the next one is read, before the header line and after it.
TEST(ClassicTokenizer, TextOutlivesTheNextToken)
{
    for (const std::string& text : {std::string("Shape 12 \"s\" ]"), kHeader + "Shape 12 \"s\" ]"}) {
        V97TokenStream tokens(text.data(), text.size());
        V97TokenStream::Token current;
        V97TokenStream::Token lookahead;
        tokens.nextToken(current);
        tokens.nextToken(lookahead);
        EXPECT_EQ(current.text, "Shape") << text;
        EXPECT_EQ(lookahead.text, "12") << text;
        std::swap(current, lookahead); // as the parser advances past a held token
        tokens.nextToken(lookahead);
        EXPECT_EQ(current.text, "12") << text;
        EXPECT_EQ(lookahead.text, "\"s\"") << text;
    }
}

// A number's value found while its digits were cut is the double scanReal
// gives for its text, bit for bit; the forms that need the full conversion
// carry no value.
TEST(ClassicTokenizer, NumberValuesMatchTheirText)
{
    struct Case {
        const char* text;
        bool hasValue;
    };
    const Case cases[] = {
        {"0.714004", true},
        {"-257.344", true},
        {"1e5", true},
        {"2.5E-3", true},
        {"-.5e3", true},
        {"-0", true},
        {"+3", true},
        {"00012.5000", true},
        {"1e", true},
        {"1e-", true},
        {".5", true},
        {"9007199254740992", true},
        {"1e22", true},
        {"0.1e-21", true},
        {"9007199254740993", false},
        {"12345678901234567890", false},
        {"1e23", false},
        {"1e-23", false},
        {"1.5e100000000", false},
        {"0x1F", false},
        {"0x1.5", false},
    };
    for (const Case& c : cases) {
        // The token that ends the header line is read a character at a time:
        // the number comes after it.
        const std::string text = kHeader + "x " + c.text + " x";
        V97TokenStream tokens(text.data(), text.size());
        V97TokenStream::Token t;
        tokens.nextToken(t);
        tokens.nextToken(t);
        ASSERT_EQ(t.text, c.text);
        EXPECT_EQ(t.hasValue, c.hasValue) << c.text;
        if (!t.hasValue)
            continue;
        double expected = 0;
        qwk::scanReal(t.text.data(), t.text.data() + t.text.size(), expected);
        EXPECT_EQ(std::memcmp(&t.value, &expected, sizeof expected), 0) << c.text << " " << t.value;
    }
}

// A run of numbers taken straight from the bytes gives the values the tokens
// give, and leaves the stream, its line count and the token record as reading
// them token by token leaves them; the first number it cannot take ends it,
// and so does the room given for them.
TEST(ClassicTokenizer, NumberRunsMatchTheTokens)
{
    const std::string bodies[] = {
        "x 1 2.5 -3e2 , 4\r\n5\r6 # note\n 7 y",
        "x 1 2 12345678901234567890 3",
        "x 1 0x1F 2",
        "x 1 2.5 3",
        "x 1 2 \"s\" 3",
        "x 1 2 . 3",
        "x 1 - 2",
        "x 7 8 TRUE 9",
        "x 1 2",
        "x 1",
        "x 1 2\n          # note\n        y",
        "x 1 2\r\n        ",
    };
    struct Record {
        int code;
        std::string text;
        int32_t line;
        bool hasValue;
        double value;
    };
    auto recordOf = [](const V97TokenStream::Token& t) {
        return Record{t.code, std::string(t.text), t.line, t.hasValue, t.value};
    };
    for (const std::string& body : bodies) {
        for (const bool integers : {false, true}) {
            const std::string text = kHeader + body;
            // Every token after "x" as reading token by token gives it, and
            // the values of the numbers a run can take at its start.
            V97TokenStream byToken(text.data(), text.size());
            V97TokenStream::Token record;
            byToken.nextToken(record);
            byToken.nextToken(record);
            std::vector<Record> tokens;
            std::vector<double> expected;
            bool inRun = true;
            for (int code = byToken.nextToken(record);; code = byToken.nextToken(record)) {
                tokens.push_back(recordOf(record));
                inRun = inRun && (code == T::kInteger || code == T::kFloat) && record.hasValue &&
                        (!integers || code == T::kInteger);
                if (inRun)
                    expected.push_back(record.value);
                if (code == T::kEof)
                    break;
            }

            for (const size_t room : {size_t(64), size_t(2)}) {
                V97TokenStream byRun(text.data(), text.size());
                V97TokenStream::Token current;
                byRun.nextToken(current);
                byRun.nextToken(current);
                double reals[64];
                int32_t whole[64];
                const size_t taken = integers ? byRun.takeIntegers(whole, room, current)
                                              : byRun.takeReals(reals, room, current);
                const std::string name =
                    body + (integers ? " (integers)" : " (reals)") + " room " + std::to_string(room);
                ASSERT_EQ(taken, std::min(room, expected.size())) << name;
                for (size_t i = 0; i < taken; ++i) {
                    if (integers)
                        EXPECT_EQ(whole[i], V97TokenStream::integerOfValue(expected[i])) << name;
                    else
                        EXPECT_EQ(reals[i], expected[i]) << name;
                }
                if (taken > 0) {
                    EXPECT_TRUE(current.hasValue) << name;
                    EXPECT_EQ(current.value, expected[taken - 1]) << name;
                }
                byRun.nextToken(current);
                const Record& next = tokens[taken];
                EXPECT_EQ(current.code, next.code) << name;
                EXPECT_EQ(current.text, next.text) << name;
                EXPECT_EQ(current.line, next.line) << name;
                EXPECT_EQ(current.hasValue, next.hasValue) << name;
                EXPECT_EQ(current.value, next.value) << name;
            }
        }
    }
}

// The words up to a list's end size its list: separators and comments part
// them, and a bracket, brace, quote or zero byte ends the count.
TEST(ClassicTokenizer, WordsAheadCountTheNumbersOfAList)
{
    const struct {
        std::string body;
        size_t words;
    } cases[] = {
        {"[ 1 2.5 -3e2 , 4\r\n5\r6 ] 7", 6},
        {"[ 1,2,,3\t4 ]", 4},
        {"[ 1 2 # 3 4 ] 5\n 6 ]", 3},
        {"[ 1 2 # 3 4 ] 5", 2},
        {"[ ]", 0},
        {"[ 1 2 { 3 }", 2},
        {"[ 1 \"2 3\" ]", 1},
        {"[ 1 2", 2},
        {std::string("[ 1 2\0 3 ]", 10), 2},
    };
    const auto wordsAhead = [](const std::string& body) {
        const std::string text = kHeader + "x " + body;
        V97TokenStream tokens(text.data(), text.size());
        V97TokenStream::Token t;
        tokens.nextToken(t);
        EXPECT_EQ(tokens.nextToken(t), T::kOpenBracket) << body;
        return tokens.countWordsAhead();
    };
    for (const auto& c : cases)
        EXPECT_EQ(wordsAhead(c.body), c.words) << c.body;

    // Long lists are counted many bytes at a time: random lists of every
    // length, with words across those steps and stops anywhere in them, count
    // as a byte at a time does.
    const auto byteAtATime = [](const std::string& body) {
        size_t words = 0;
        bool inWord = false;
        for (size_t i = 1; i < body.size(); ++i) { // past the "["
            const char c = body[i];
            if (c == '#') {
                while (i + 1 < body.size() && body[i + 1] != '\n' && body[i + 1] != '\r')
                    ++i;
                inWord = false;
            } else if (c == ' ' || c == '\t' || c == ',' || c == '\n' || c == '\r') {
                inWord = false;
            } else if (c == ']' || c == '[' || c == '{' || c == '}' || c == '"' || c == '\0') {
                break;
            } else {
                words += inWord ? 0 : 1;
                inWord = true;
            }
        }
        return words;
    };
    std::string alphabet = "0123456789.-e   ,,\n\r\t#]{}\"a";
    alphabet += '\0';
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string body = "[";
        const size_t length = random() % 80;
        // Stops are rare, so that most lists run long before one.
        for (size_t i = 0; i < length; ++i)
            body += alphabet[random() % (random() % 8 == 0 ? alphabet.size() : 18)];
        EXPECT_EQ(wordsAhead(body), byteAtATime(body)) << body;
    }
}

TEST(ClassicTokenizer, StringOpenAtTheEndIsFlagged)
{
    for (const std::string& text : {kHeader + "\"abc", kHeader + "\"abc\\"}) {
        V97TokenStream tokens(text.data(), text.size());
        V97TokenStream::Token t;
        EXPECT_EQ(tokens.nextToken(t), T::kEof) << text;
        EXPECT_TRUE(tokens.stringOpenAtEnd()) << text;
    }
    const std::string closed = kHeader + "\"abc\"";
    V97TokenStream tokens(closed.data(), closed.size());
    V97TokenStream::Token t;
    while (tokens.nextToken(t) != T::kEof) {
    }
    EXPECT_FALSE(tokens.stringOpenAtEnd());
}

TEST(ClassicTokenizer, EndOfInputRepeats)
{
    const std::string text = kHeader + "a";
    V97TokenStream tokens(text.data(), text.size());
    V97TokenStream::Token t;
    EXPECT_EQ(tokens.nextToken(t), T::kIdentifier);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tokens.nextToken(t), T::kEof);
}

TEST(ClassicTokenizer, DisplayNames)
{
    EXPECT_STREQ(T::displayName(T::kEof), L"EOF");
    EXPECT_STREQ(T::displayName(T::kCloseBrace), L"}");
    EXPECT_STREQ(T::displayName(T::kIdentifier), L"an identifier");
    EXPECT_STREQ(T::displayName(T::kDef), L"\"DEF\"");
    EXPECT_STREQ(T::displayName(28), L"FIELDTYPE_SFBool");
    EXPECT_STREQ(T::displayName(59), L"FIELDTYPE_MFVec3f");
    EXPECT_STREQ(T::displayName(2), L"<2>");
}

} // namespace
