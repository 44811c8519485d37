/*
 * Checks the functions that turn Qt key and mouse input into Windows-style numbers: virtual key
 * codes, key flags, character codes and a mask of held buttons and modifiers. The functions are
 * called directly with plain values, so no window or event is needed. Each test runs through fixed
 * inputs and compares the results exactly.
 */
#include "appframe/KeyTranslation.h"

#include "appframe/core/AppModifiers.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

TEST(KeyTranslation, QtKeysBecomeVirtualKeyCodesAndKeysWithoutOneAreDropped)
{
    struct Case {
        int qtKey;
        int expected;
    };
    // Several Qt keys may share one code: Return and Enter both give 0x0D, Tab and Backtab both
    // 0x09. Zero means the key is dropped, as for Alt, Meta, F13 and letters outside A to Z.
    const Case cases[] = {
        {Qt::Key_A, 0x41},       {Qt::Key_Z, 0x5A},        {Qt::Key_5, 0x35},       {Qt::Key_F1, 0x70},
        {Qt::Key_F5, 0x74},      {Qt::Key_F12, 0x7B},      {Qt::Key_Left, 0x25},    {Qt::Key_Up, 0x26},
        {Qt::Key_Right, 0x27},   {Qt::Key_Down, 0x28},     {Qt::Key_Home, 0x24},    {Qt::Key_End, 0x23},
        {Qt::Key_PageUp, 0x21},  {Qt::Key_PageDown, 0x22}, {Qt::Key_Escape, 0x1B},  {Qt::Key_Return, 0x0D},
        {Qt::Key_Enter, 0x0D},   {Qt::Key_Tab, 0x09},      {Qt::Key_Backtab, 0x09}, {Qt::Key_Delete, 0x2E},
        {Qt::Key_Insert, 0x2D},  {Qt::Key_Space, 0x20},    {Qt::Key_Backspace, 8},  {Qt::Key_Shift, 16},
        {Qt::Key_Control, 17},   {Qt::Key_Alt, 0},         {Qt::Key_Meta, 0},       {Qt::Key_F13, 0},
        {Qt::Key_Adiaeresis, 0}, {Qt::Key_unknown, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtualKeyOf(c.qtKey), c.expected) << std::hex << c.qtKey;
}

TEST(KeyTranslation, FlagsCharactersAndKeyState)
{
    EXPECT_EQ(keyFlagsOf(0), 0U);
    EXPECT_EQ(keyFlagsOf(0x1E), 0x1EU);
    EXPECT_EQ(keyFlagsOf(0x1234), 0x34U) << "only the low byte";

    EXPECT_EQ(charCodeOf(QString()), 0U) << "an arrow has no text";
    EXPECT_EQ(charCodeOf(QStringLiteral("\x1b")), 27U);
    EXPECT_EQ(charCodeOf(QStringLiteral("ab")), unsigned('a'));
    // The four UTF-8 bytes become two UTF-16 units, 0xD83D and 0xDE00. Joined they give 0x10000 +
    // 0x3D * 0x400 + 0x200 = 0x1F600; reading only the first unit would give 0xD83D.
    EXPECT_EQ(charCodeOf(QString::fromUtf8("\xF0\x9F\x98\x80")), 0x1F600U)
        << "a surrogate pair is one code point";

    struct Case {
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        unsigned expected;
    };
    // Alt has no bit of its own: alone it gives 0, and in the last case it adds nothing to the
    // other four.
    const Case cases[] = {
        {Qt::LeftButton, Qt::NoModifier, kKeyStateLeft},
        {Qt::RightButton, Qt::ShiftModifier, kKeyStateRight | kKeyStateShift},
        {Qt::MiddleButton, Qt::ControlModifier, kKeyStateMiddle | kKeyStateControl},
        {Qt::NoButton, Qt::AltModifier, 0},
        {Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
         kKeyStateLeft | kKeyStateRight | kKeyStateShift | kKeyStateControl},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyStateOf(c.buttons, c.modifiers), c.expected);
}

} // namespace
