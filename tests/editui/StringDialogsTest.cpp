/*
 * Checks how text travels between a string value and its dialog. toEditLineBreaks and
 * fromEditLineBreaks are tested on their own; then the multi-line and the one-line dialog are
 * driven by a callback that runs while the modal call is open, so the value is compared only after
 * that call returns.
 */
#include "DialogDriver.h"
#include "editui/FieldValueDialogs.h"
#include "editui/LineBreaks.h"

#include <QPlainTextEdit>

TEST(LineBreaks, AnyMixBecomesCrLfForTheEditAndLfForTheValue)
{
    // A carriage return without a line feed is dropped, not turned into a break: the b and c
    // around it become "bc", while a lone line feed gains its carriage return.
    EXPECT_EQ(toEditLineBreaks(L"a\r\nb\rc\nd"), L"a\r\nbc\r\nd");
    EXPECT_EQ(fromEditLineBreaks(L"a\r\nbc\r\nd\r"), L"a\nbc\nd");
    EXPECT_EQ(toEditLineBreaks(L"\n\n"), L"\r\n\r\n");
}

TEST(StringDialogs, MixedLineBreaksShowAsLinesAndComeBackAsLf)
{
    std::wstring text = L"a\r\nb\rc\nd";
    QString shown;
    whenModalOpens([&](QWidget* dialog) {
        shown = control<QPlainTextEdit>(dialog, 5141)->toPlainText();
        click(dialog, 1);
    });
    ASSERT_TRUE(editSFStringValue(L"string", text));
    EXPECT_EQ(shown, QStringLiteral("a\nbc\nd"));
    EXPECT_EQ(text, L"a\nbc\nd");
}

TEST(StringDialogs, EnterAddsALineBreakInsteadOfClosing)
{
    std::wstring text = L"ab";
    bool open = false;
    whenModalOpens([&](QWidget* dialog) {
        auto* edit = control<QPlainTextEdit>(dialog, 5141);
        edit->setFocus();
        edit->moveCursor(QTextCursor::End);
        // Return in the multi-line edit must stay in the text; were it to close the dialog, open
        // would be false.
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, "c");
        open = dialog->isVisible();
        click(dialog, 1);
    });
    ASSERT_TRUE(editSFStringValue(L"string", text));
    EXPECT_TRUE(open);
    EXPECT_EQ(text, L"ab\nc");
}

TEST(StringDialogs, NonAsciiTextRoundTripsByteForByte)
{
    // "Café ☃" as the core holds it: one UTF-8 byte per character.
    const std::wstring utf8 = qwk::toWide("Caf\xC3\xA9 \xE2\x98\x83");
    for (bool oneLine : {false, true}) {
        std::wstring text = utf8;
        QString shown;
        whenModalOpens([&](QWidget* dialog) {
            shown = oneLine ? control<QLineEdit>(dialog, 5142)->text()
                            : control<QPlainTextEdit>(dialog, 5141)->toPlainText();
            click(dialog, 1);
        });
        ASSERT_TRUE(oneLine ? editSFStringLine(L"s", text) : editSFStringValue(L"s", text));
        EXPECT_EQ(shown, QString::fromUtf8("Caf\xC3\xA9 \xE2\x98\x83"));
        EXPECT_EQ(text, utf8);
    }
}

TEST(StringDialogs, OneLineDialogReturnsTheTextAsTyped)
{
    std::wstring text = L"old";
    whenModalOpens([](QWidget* dialog) {
        typeText(dialog, 5142, "  two  words ");
        // Here Return accepts the dialog, and the blanks at both ends must survive.
        QTest::keyClick(control<QLineEdit>(dialog, 5142), Qt::Key_Return);
    });
    ASSERT_TRUE(editSFStringLine(L"s", text));
    EXPECT_EQ(text, L"  two  words ");
}
