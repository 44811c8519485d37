/*
 * Turns Qt key and mouse input into the application's own key codes, character codes and state
 * flags. The functions share no state and can be called in any order; virtualKeyOf tries the
 * letter, digit and function-key ranges before searching the table for the remaining keys.
 */
#include "appframe/KeyTranslation.h"

#include "appframe/core/AppModifiers.h"
#include "base/KeyCodes.h"

#include <QString>

namespace {

struct KeyRow {
    int qtKey;
    int virtualKey;
};

// Keys outside the letter, digit and function-key ranges. Alt is missing on
// purpose: Alt and its combinations stay with Qt for the menu mnemonics.
constexpr KeyRow kKeyRows[] = {
    {Qt::Key_Backspace, qwk::key::kBackspace},
    {Qt::Key_Tab, qwk::key::kTab},
    {Qt::Key_Backtab, qwk::key::kTab},
    {Qt::Key_Return, qwk::key::kEnter},
    {Qt::Key_Enter, qwk::key::kEnter},
    {Qt::Key_Shift, qwk::key::kShift},
    {Qt::Key_Control, qwk::key::kControl},
    {Qt::Key_Escape, qwk::key::kEscape},
    {Qt::Key_Space, qwk::key::kSpace},
    {Qt::Key_PageUp, qwk::key::kPageUp},
    {Qt::Key_PageDown, qwk::key::kPageDown},
    {Qt::Key_End, qwk::key::kEnd},
    {Qt::Key_Home, qwk::key::kHome},
    {Qt::Key_Left, qwk::key::kLeft},
    {Qt::Key_Up, qwk::key::kUp},
    {Qt::Key_Right, qwk::key::kRight},
    {Qt::Key_Down, qwk::key::kDown},
    {Qt::Key_Insert, qwk::key::kInsert},
    {Qt::Key_Delete, qwk::key::kDelete},
};

} // namespace

int virtualKeyOf(int qtKey)
{
    // Qt's letter and digit keys carry the upper-case character code.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    // Maps by offset, so F5 becomes kF1 + 4; this needs the application's function-key codes to be
    // consecutive.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return qwk::key::kF1 + (qtKey - Qt::Key_F1);
    for (const KeyRow& row : kKeyRows) {
        if (row.qtKey == qtKey)
            return row.virtualKey;
    }
    // Zero tells the caller the key has no translation, as with Alt.
    return 0;
}

unsigned keyFlagsOf(unsigned nativeScanCode)
{
    // Keeps the low byte only: 0x148 becomes 0x48.
    return nativeScanCode & 0xFFu;
}

unsigned charCodeOf(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QChar first = text.at(0);
    // QString holds UTF-16, so a character beyond U+FFFF takes two units: D83D DE00 is joined to
    // 0x1F600. An unpaired surrogate is returned as it stands, and text after the first character
    // is ignored.
    if (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate())
        return QChar::surrogateToUcs4(first, text.at(1));
    return first.unicode();
}

unsigned keyStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // Flags add up, so a left press with Shift sets both bits; other buttons and modifiers such as
    // Alt leave no trace.
    unsigned flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= kKeyStateLeft;
    if (buttons & Qt::RightButton)
        flags |= kKeyStateRight;
    if (buttons & Qt::MiddleButton)
        flags |= kKeyStateMiddle;
    if (modifiers & Qt::ShiftModifier)
        flags |= kKeyStateShift;
    if (modifiers & Qt::ControlModifier)
        flags |= kKeyStateControl;
    return flags;
}
