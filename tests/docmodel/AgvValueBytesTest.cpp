#include "docmodel/AgvValueBytes.h"

#include "base/WideText.h"
#include "docmodel/GenValue.h"

#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

using namespace qwk;

// Every number-list type read from bytes gives the value its text form gives, on
// texts with odd separators, partial items, words that are not numbers and high bytes.
const std::string kOddTexts[] = {
    "",
    "  , \n",
    "1 2 3 4 5 6 7 8 9 10 11 12 13",
    "1,2,,3\r\n4 , 5\t6 -7e2 .5 +3. 1e-3x 9",
    "0.1 abc 2e400 -0 1.5e-320 \xE9 3 \xC3\xA9 4",
    "-2147483649 2147483648 12 0x1F -5",
    "1 2 3,",
    "7",
    "\t5 6 1e+ 2 1.5\t2 3 -.e1 +-3 \v8\t 0x 5e 4",
    // Runs of blanks longer and shorter than eight, ending on every kind of byte.
    "1                2 ,        \n         3.5         \t4        -5e1          x 6       ",
};

TEST(AgvValueBytes, SameValueAsTheTextForm)
{
    const int types[] = {kTypeMFDouble, kTypeMFFloat,     kTypeMFTime,    kTypeMFInt32,
                         kTypeMFVec2d,  kTypeMFVec2f,     kTypeMFVec3d,   kTypeMFVec3f,
                         kTypeMFColor,  kTypeMFColorRGBA, kTypeMFRotation};
    const auto& texts = kOddTexts;
    for (int type : types) {
        EXPECT_TRUE(readsFromBytes(type)) << type;
        for (const std::string& text : texts) {
            GenValue expected(type);
            expected.fromString(toWide(text));
            GenValue read(type);
            ASSERT_TRUE(setValueFromBytes(read, text.data(), text.size())) << type;
            EXPECT_TRUE(read.equals(expected)) << type << " [" << text << "]";
            // A second read replaces the first.
            ASSERT_TRUE(setValueFromBytes(read, text.data(), text.size()));
            EXPECT_TRUE(read.equals(expected)) << type << " [" << text << "] again";
        }
    }
}

// The single values the same way: one number read after the line breaks and the ends
// are dealt with, or the first numbers of a tuple, the kind's default when fewer are
// given; a value holding something else is replaced.
TEST(AgvValueBytes, SameItemAsTheTextForm)
{
    const int types[] = {kTypeSFDouble, kTypeSFFloat, kTypeSFTime,      kTypeSFVec2d,    kTypeSFVec2f,
                         kTypeSFVec3d,  kTypeSFVec3f, kTypeSFColorRGBA, kTypeSFRotation, kTypeSFColor};
    std::vector<std::string> texts(std::begin(kOddTexts), std::end(kOddTexts));
    for (const char* single : {" \t-2.5e1\t ", "\r\n 3\r5 7", "4\n2", "1e", ".", "+", "x1", "1,5", "\t"})
        texts.emplace_back(single);
    for (int type : types) {
        EXPECT_TRUE(readsItemFromBytes(type)) << type;
        EXPECT_FALSE(readsFromBytes(type)) << type;
        for (const std::string& text : texts) {
            GenValue expected(type);
            expected.fromString(toWide(text));
            GenValue read(type);
            read.fromString(L"9 8 7 6");
            ASSERT_TRUE(setItemFromBytes(read, text.data(), text.size())) << type;
            EXPECT_TRUE(read.equals(expected)) << type << " [" << text << "]";
        }
    }
    for (int type : {kTypeSFInt32, kTypeMFVec3f, kTypeSFString, kTypeSFMatrix3f}) {
        EXPECT_FALSE(readsItemFromBytes(type)) << type;
        GenValue value(type);
        EXPECT_FALSE(setItemFromBytes(value, "1 2 3", 5)) << type;
    }
}

// Lists far longer than the numbers gathered at a time, with odd words among them and a
// partial item at the end: read whole, in order, to the same value as the text form.
TEST(AgvValueBytes, LongListsSameValueAsTheTextForm)
{
    std::string text;
    for (int i = 0; i < 70001; ++i)
        text += i % 1000 == 999 ? "x1.5e2," : std::to_string(i % 977 - 400) + (i % 2 ? ".25 " : "\n");
    for (int type : {kTypeMFFloat, kTypeMFInt32, kTypeMFVec3f, kTypeMFColorRGBA}) {
        GenValue expected(type);
        expected.fromString(toWide(text));
        GenValue read(type);
        ASSERT_TRUE(setValueFromBytes(read, text.data(), text.size())) << type;
        EXPECT_TRUE(read.equals(expected)) << type;
    }
}

TEST(AgvValueBytes, OtherTypesAreLeftToTheTextForm)
{
    for (int type : {kTypeSFVec3f, kTypeMFString, kTypeSFString, kTypeMFNode, kTypeMFBool, kTypeSFImage}) {
        EXPECT_FALSE(readsFromBytes(type)) << type;
        GenValue value(type);
        EXPECT_FALSE(setValueFromBytes(value, "1 2 3", 5)) << type;
    }
}

// The attribute text of every number-list type and of the single values of the same
// shapes is its saved wrapped text form, line breaks written as references; empty lists
// and other types are left to the text form.
TEST(AgvValueBytes, WrappedAttrTextIsTheSavedWrappedTextForm)
{
    const int lists[] = {kTypeMFDouble, kTypeMFFloat,     kTypeMFTime,    kTypeMFInt32,
                         kTypeMFVec2d,  kTypeMFVec2f,     kTypeMFVec3d,   kTypeMFVec3f,
                         kTypeMFColor,  kTypeMFColorRGBA, kTypeMFRotation};
    const int singles[] = {kTypeSFDouble, kTypeSFFloat,     kTypeSFTime,    kTypeSFInt32,
                           kTypeSFVec2d,  kTypeSFVec2f,     kTypeSFVec3d,   kTypeSFVec3f,
                           kTypeSFColor,  kTypeSFColorRGBA, kTypeSFRotation};
    std::wstring text;
    for (int i = 0; i < 200; ++i)
        text += L"0.1234567891 -7 1e-9 123456789, ";
    const auto expectTextForm = [](const GenValue& value, size_t indentWidth = 4) {
        std::string expected = "x";
        for (char c : toNarrow(value.toSavedWrappedString(std::wstring(indentWidth, L' '), 100)))
            expected += c == '\n' ? std::string("&#10;") : std::string(1, c);
        std::string out = "x";
        ASSERT_TRUE(appendWrappedAttrText(out, value, std::string(indentWidth, ' '), 100)) << value.type();
        EXPECT_EQ(out, expected) << value.type();
    };
    for (int type : lists) {
        EXPECT_TRUE(writesAttrBytes(type)) << type;
        for (const std::wstring& t : {text, std::wstring(L"1 2 3 4")}) {
            GenValue value(type);
            value.fromString(t);
            expectTextForm(value);
        }
        // An indent longer than the writer's buffer of text.
        GenValue deep(type);
        deep.fromString(text);
        expectTextForm(deep, 600);
        GenValue empty(type);
        std::string out = "x";
        EXPECT_FALSE(appendWrappedAttrText(out, empty, "", 100)) << type;
        EXPECT_EQ(out, "x");
    }
    for (int type : singles) {
        EXPECT_TRUE(writesAttrBytes(type)) << type;
        expectTextForm(GenValue(type));
        for (const wchar_t* t : {L"0.1234567891 -7 1e-9 123456789", L"-0 1e300 -2.5e-7 0.1", L"2147483647"}) {
            GenValue value(type);
            value.fromString(t);
            expectTextForm(value);
        }
    }
    for (int type : {kTypeSFBool, kTypeMFBool, kTypeSFString, kTypeSFImage, kTypeSFMatrix3f, kTypeSFVec4f,
                     kTypeHexInt}) {
        EXPECT_FALSE(writesAttrBytes(type)) << type;
        std::string out = "x";
        EXPECT_FALSE(appendWrappedAttrText(out, GenValue(type), "", 100)) << type;
        EXPECT_EQ(out, "x");
    }
}
