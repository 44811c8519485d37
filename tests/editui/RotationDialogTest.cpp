/*
 * Drives the modal rotation editor through its numbered controls: 5134 to 5136 are the axis, 5137
 * is the angle, button 1 accepts and button 2 cancels. The steps are registered before the editing
 * call, since that call blocks until a click closes the dialog. Refused input shows a message and
 * leaves the dialog open, so those tests go on to correct it or cancel.
 */
#include "DialogDriver.h"
#include "base/Rotation3D.h"
#include "editui/FieldValueDialogs.h"

#include <QLabel>

TEST(RotationDialog, ShowsTitledLabelsAndSixDigitFloats)
{
    qwk::Rotation3D rotation(qwk::Point3D(0.0, 1.0, 0.0), 1.0 / 3.0);
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("SFRotation - axis"));
        EXPECT_EQ(control<QLabel>(dialog, 5130)->text(), QStringLiteral("axis: Axis X"));
        EXPECT_EQ(control<QLabel>(dialog, 5131)->text(), QStringLiteral("axis: Axis Y"));
        EXPECT_EQ(control<QLabel>(dialog, 5132)->text(), QStringLiteral("axis: Axis Z"));
        EXPECT_EQ(control<QLabel>(dialog, 5133)->text(), QStringLiteral("axis: Angle"));
        EXPECT_EQ(editText(dialog, 5135), L"1");
        EXPECT_EQ(editText(dialog, 5137), L"0.333333");
        click(dialog, 2);
    });
    EXPECT_FALSE(editSFRotationValue(L"axis", rotation));
    // Cancelling keeps the full double, not the 0.333333 shown in the field.
    EXPECT_EQ(rotation.angle, 1.0 / 3.0);
}

TEST(RotationDialog, ZeroAxisIsRefusedAndTinyAxisKeptAsTyped)
{
    RecordingPrompter prompter;
    qwk::Rotation3D rotation;
    bool openAfterZero = false;
    whenModalOpens([&](QWidget* dialog) {
        typeText(dialog, 5134, "0");
        typeText(dialog, 5135, "0");
        typeText(dialog, 5136, "0");
        typeText(dialog, 5137, "0.1");
        click(dialog, 1);
        openAfterZero = dialog->isVisible();
        // A tiny axis is accepted and not scaled to unit length, so z stays at a millionth instead
        // of becoming 1.
        typeText(dialog, 5136, "0.000001");
        click(dialog, 1);
    });
    ASSERT_TRUE(editSFRotationValue(L"r", rotation));
    EXPECT_TRUE(openAfterZero);
    EXPECT_EQ(prompter.messages, std::vector<std::wstring>{L"Error! Axis cannot be the zero vector."});
    EXPECT_EQ(prompter.titles, std::vector<std::wstring>{L"OrvelX3D"});
    EXPECT_EQ(rotation.axis.x, 0.0);
    EXPECT_EQ(rotation.axis.z, static_cast<double>(0.000001f));
    // Typed numbers pass through single precision, so the expected value is 0.1f widened, which
    // differs from the double 0.1.
    EXPECT_EQ(rotation.angle, static_cast<double>(0.1f));
}

TEST(RotationDialog, NumbersBeyondSinglePrecisionAreRefused)
{
    // 1e39 would fit a double but not a float, and an empty field is refused instead of being read
    // as zero.
    for (const char* text : {"1e39", "-1e39", "1e999", "abc", ""}) {
        RecordingPrompter prompter;
        qwk::Rotation3D rotation;
        bool focused = false;
        whenModalOpens([&](QWidget* dialog) {
            typeText(dialog, 5137, text);
            click(dialog, 1);
            // Focus is read before cancelling and must be back on the refused field.
            focused = dialog->focusWidget() == control<QLineEdit>(dialog, 5137);
            click(dialog, 2);
        });
        EXPECT_FALSE(editSFRotationValue(L"r", rotation)) << text;
        EXPECT_EQ(prompter.messages, std::vector<std::wstring>{L"Please enter a number."}) << text;
        EXPECT_TRUE(focused) << text;
    }
}
