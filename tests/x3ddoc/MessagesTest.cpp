/*
 * Checks the texts that the four message functions give for a message number. They differ in the
 * arguments they take: none, one text, two texts or one integer. A number has one of these kinds,
 * which leaves three outcomes: the formatted message, one fall-back text for a known number asked
 * with the wrong kind, and another for a number without a message. The table drives the first two
 * outcomes, and a list of unused numbers drives the third.
 */
#include "x3ddoc/EMsgs.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

using vrml::messageText;
using vrml::messageText1;
using vrml::messageText2;
using vrml::messageTextInt;

namespace {

// The answer for a number that has no message, whichever function is asked.
const std::wstring kGeneral = L"General error!";
// The answer for a number that has a message, but one that takes other arguments than the function
// called.
const std::wstring kType = L"Message type error!";

// The text of every message, formatted with the arguments "[a]" and "[b]" or
// the number 12, whichever its kind takes.
struct Case {
    int32_t id;
    int32_t kind; // 0 none, 1 one text, 2 two texts, 3 one integer
    // The full text with the arguments already in place, so a row of kind 3 contains the number
    // 12.
    const wchar_t* expected;
};

// The numbers from 1103 to 1129 and from 1403 to 1429 carry the same texts, except that 1120 takes
// two arguments and 1420 only one. A change to a text in one range therefore usually concerns its
// partner 300 away. Some messages end in a colon and a space, as 1106 does, and those belong to
// the text.
const Case kCases[] = {
    {1001, 0, L"Fatal error."},
    {1002, 0, L"Fatal unrecorded error."},
    {1003, 1, L"Fatal error.[a]"},
    {1103, 1, L"Error. Could not open file [a]."},
    {1104, 0, L"Error. Core error while reading vrml file."},
    {1105, 3, L"Error: line 12"},
    {1106, 3, L"Error: line 12: "},
    {1107, 1, L"Unknown fieldtype - [a]."},
    {1108, 2, L"Mismatched bracket: Expected [a], found [b]."},
    {1110, 1, L"Unexpected token: [a]. Expected boolean."},
    {1111, 1, L"Unexpected token: [a]. Expected float."},
    {1112, 1, L"Unexpected token: [a]. Expected float."},
    {1113, 1, L"Unexpected token: [a]. Expected double."},
    {1114, 1, L"Unexpected token [a]."},
    {1115, 2, L"Unexpected token: [a]. Expected [b]."},
    {1120, 2, L"[a] does not exist in node [b]."},
    {1121, 2, L"Event [a] has already been defined for node [b]."},
    {1122, 2, L"Field [a] has already been defined for node [b]."},
    {1123, 1, L"Node [a] has not been defined."},
    {1124, 1, L"Node type [a] has not been defined."},
    {1125, 2, L"Node [a] does not have field [b]."},
    {1126, 1, L"Event [a] has already been defined."},
    {1127, 1, L"Field [a] has already been defined for this node."},
    {1128, 1, L"Field [a] has not been defined."},
    {1129, 2, L"Field types do not match: [a], [b]."},
    {1403, 1, L"Error. Could not open file [a]."},
    {1404, 0, L"Error. Core error while reading vrml file."},
    {1405, 3, L"Error: line 12"},
    {1406, 3, L"Error: line 12: "},
    {1407, 1, L"Unknown fieldtype - [a]."},
    {1408, 2, L"Mismatched bracket: Expected [a], found [b]."},
    {1410, 1, L"Unexpected token: [a]. Expected boolean."},
    {1411, 1, L"Unexpected token: [a]. Expected float."},
    {1412, 1, L"Unexpected token: [a]. Expected float."},
    {1413, 1, L"Unexpected token: [a]. Expected double."},
    {1414, 1, L"Unexpected token [a]."},
    {1415, 2, L"Unexpected token: [a]. Expected [b]."},
    {1420, 1, L"[a] does not exist in node "}, // one argument; the closing full stop is never used
    {1421, 2, L"Event [a] has already been defined for node [b]."},
    {1422, 2, L"Field [a] has already been defined for node [b]."},
    {1423, 1, L"Node [a] has not been defined."},
    {1424, 1, L"Node type [a] has not been defined."},
    {1425, 2, L"Node [a] does not have field [b]."},
    {1426, 1, L"Event [a] has already been defined."},
    {1427, 1, L"Field [a] has already been defined for this node."},
    {1428, 1, L"Field [a] has not been defined."},
    {1429, 2, L"Field types do not match: [a], [b]."},
    {1201, 2, L"Node [a] does not have field [b]."},
    {1202, 1, L"Could not load URL : [a]."},
    {1203, 2, L"Could not load inline [a], absolute path = [b]."},
    {1204, 1, L"Prototype [a] has already been defined."},
    {1205, 2, L"Route error: Cannot find FROM field '[a]' in node '[b]'"},
    {1206, 2, L"Route error: Cannot find TO field '[a]' in node '[b]'"},
    {1207, 2, L"Route error: Field types do not match for [a] and [b]."},
    {1208, 1, L"Route error: Cannot find FROM node '[a]'."},
    {1209, 1, L"Route error: Cannot find TO node '[a]'."},
    {1301, 1, L"Could not read ExternProto [a]."},
    {1302, 1, L"Could not read URL [a]."},
};

} // namespace

// Each message formats with its own kind of arguments and answers every other
// kind with the type fall-back.
TEST(Messages, EveryMessageFormatsAsItsTableSays)
{
    for (const Case& c : kCases) {
        // The expectations are shared by every row, so a failure needs the message number to be
        // traced to its row.
        SCOPED_TRACE(c.id);
        const std::wstring expected = c.expected;
        EXPECT_EQ(messageText(c.id), c.kind == 0 ? expected : kType);
        EXPECT_EQ(messageText1(c.id, L"[a]"), c.kind == 1 ? expected : kType);
        EXPECT_EQ(messageText2(c.id, L"[a]", L"[b]"), c.kind == 2 ? expected : kType);
        EXPECT_EQ(messageTextInt(c.id, 12), c.kind == 3 ? expected : kType);
    }
}

TEST(Messages, NumbersWithoutAMessageGiveTheGeneralFallBack)
{
    // These are the gaps inside the ranges, such as 1109 and 1409, the numbers just past their
    // ends, such as 1130 and 1430, and values far outside. A lookup that first subtracts a base
    // from the number would overflow on INT_MIN.
    const int32_t unknown[] = {0,    -1,   1000, 1004, 1100, 1109, 1116, 1117, 1118, 1119, 1130,
                               1200, 1210, 1300, 1303, 1409, 1416, 1417, 1418, 1419, 1430, INT_MIN};
    for (int32_t id : unknown) {
        SCOPED_TRACE(id);
        // The missing number is noticed before the kind of argument matters, so none of the four
        // gives the type fall-back here.
        EXPECT_EQ(messageText(id), kGeneral);
        EXPECT_EQ(messageText1(id, L"[a]"), kGeneral);
        EXPECT_EQ(messageText2(id, L"[a]", L"[b]"), kGeneral);
        EXPECT_EQ(messageTextInt(id, 12), kGeneral);
    }
}

TEST(Messages, ArgumentsAreInsertedUnchanged)
{
    // An empty argument leaves the pieces side by side.
    EXPECT_EQ(messageText1(1114, L""), L"Unexpected token .");
    // The quotes belong to the message and not to the argument, so they stay when both arguments
    // are empty.
    EXPECT_EQ(messageText2(1205, L"", L""), L"Route error: Cannot find FROM field '' in node ''");
    // No quoting or trimming; UTF-8 bytes pass through one per character.
    EXPECT_EQ(messageText1(1123, L" \"x y\" "), L"Node  \"x y\"  has not been defined.");
    // The two escapes are two separate wide characters, C3 and A9, and must come back as these
    // two, not joined into one letter.
    EXPECT_EQ(messageText1(1302, L"caf\xC3\xA9.wrl"), L"Could not read URL caf\xC3\xA9.wrl.");
}

TEST(Messages, IntegersAreWrittenInPlainDecimal)
{
    // Zero is written as a digit and not left out.
    EXPECT_EQ(messageTextInt(1106, 0), L"Error: line 0: ");
    EXPECT_EQ(messageTextInt(1106, -7), L"Error: line -7: ");
    // No separators are put between groups of digits, and the number is not cut to a fixed width.
    EXPECT_EQ(messageTextInt(1105, 1234567), L"Error: line 1234567");
    EXPECT_EQ(messageTextInt(1406, INT_MAX), L"Error: line 2147483647: ");
    // The smallest value has no positive counterpart in 32 bits, so a conversion that drops the
    // sign by negating first would go wrong here.
    EXPECT_EQ(messageTextInt(1406, INT_MIN), L"Error: line -2147483648: ");
}
