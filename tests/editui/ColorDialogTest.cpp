/*
 * Checks the modal colour dialogs behind editSFColorValue and editSFColorRGBAValue by working
 * their controls through numeric ids. A test first hands its steps to whenModalOpens and then
 * makes the edit call, which runs the dialog; the steps click, type and read texts, and have to
 * close the dialog for the call to return. The answer and the colour passed by reference are
 * checked after that. The chart button opens a second modal dialog, so its steps are registered
 * from inside the first dialog's steps, just before the click.
 */
#include "DialogDriver.h"
#include "base/Colors.h"
#include "editui/FieldValueDialogs.h"
#include "tests/common/ScratchFolder.h"

#include <QColorDialog>
#include <QLabel>
#include <QSettings>

namespace {

// The colour chooser keeps its custom colours in Qt's own settings file and
// writes them when the program ends: point it at a folder that lives as long
// as the chooser's data, so no test writes into the user's settings.
class ColorDialog : public testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        // Function statics are destroyed in reverse order of construction, so the folder has to
        // exist before the chooser's data is first used; the suite's set-up runs ahead of its
        // tests.
        static ScratchFolder settings;
        // The path counts only for QSettings objects made after this call, so it has to be set
        // before a chooser reads its settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(settings.path()));
    }
};

std::wstring labelText(QWidget* dialog, int id)
{
    return fromQString(control<QLabel>(dialog, id)->text());
}

std::vector<std::wstring> colourTexts(QWidget* dialog)
{
    // Red, green, blue in that order. The alpha edit 5077 is left out, as the dialog without alpha
    // hides it.
    return {editText(dialog, 5074), editText(dialog, 5075), editText(dialog, 5076)};
}

// Picks the colour in the chooser that the steps' dialog opens with "Color chart".
void pickInChooser(QWidget* dialog, const QColor& colour, bool confirm)
{
    // Registered before the click below, because that click opens the chooser modally and comes
    // back only once the chooser has closed.
    whenModalOpens([colour, confirm](QWidget* chooserWidget) {
        auto* chooser = qobject_cast<QColorDialog*>(chooserWidget);
        ASSERT_NE(chooser, nullptr);
        // Set for a cancelled chooser too, so that there is a different colour for the dialog to
        // ignore.
        chooser->setCurrentColor(colour);
        if (confirm)
            chooser->accept();
        else
            chooser->reject();
    });
    click(dialog, 5079);
}

} // namespace

TEST_F(ColorDialog, RangeButtonSwitchesTextsAndLabels)
{
    // The half is the telling value: 0.5 * 255 is 127.5, shown as 128, and going back gives 128 /
    // 255 = 0.501961 instead of 0.5. The values 1 and 0 survive both switches unchanged.
    qwk::Color3F colour(1.0f, 0.5f, 0.0f);
    std::vector<std::vector<std::wstring>> shown;
    std::wstring redLabel255, buttonText;
    whenModalOpens([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Color"));
        // isVisibleTo asks whether the control would show along with the dialog, so the answer
        // does not depend on the dialog's own state on the screen.
        EXPECT_FALSE(control<QLineEdit>(dialog, 5077)->isVisibleTo(dialog));
        EXPECT_FALSE(control<QLabel>(dialog, 5073)->isVisibleTo(dialog));
        EXPECT_EQ(labelText(dialog, 5070), L"Red (0-1)");
        shown.push_back(colourTexts(dialog));
        click(dialog, 5078);
        shown.push_back(colourTexts(dialog));
        redLabel255 = labelText(dialog, 5070);
        buttonText = fromQString(control<QPushButton>(dialog, 5078)->text());
        click(dialog, 5078);
        shown.push_back(colourTexts(dialog));
        click(dialog, 2);
    });
    // Button 2 cancels, so the call answers false and the colour keeps its exact 0.5, although the
    // texts had moved on to 0.501961.
    EXPECT_FALSE(editSFColorValue(L"diffuseColor", colour));
    EXPECT_EQ(colour, qwk::Color3F(1.0f, 0.5f, 0.0f));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], (std::vector<std::wstring>{L"1", L"0.5", L"0"}));
    EXPECT_EQ(shown[1], (std::vector<std::wstring>{L"255", L"128", L"0"}));
    EXPECT_EQ(shown[2], (std::vector<std::wstring>{L"1", L"0.501961", L"0"}));
    EXPECT_EQ(redLabel255, L"Red (0-255)");
    EXPECT_EQ(buttonText, L"Range (0-1)");
}

TEST_F(ColorDialog, FieldsAreReadLenientlyAndClampedWithoutMessage)
{
    struct Case {
        bool range255;
        const char* red;
        const char* green;
        const char* blue;
        const char* alpha;
        qwk::Color4F expected;
    };
    // In the 0-255 range "300" stops at 255 and gives 1, "-5" and "x" give 0, and "255abc" counts
    // as 255. Alpha stays in the unit range whichever range is chosen: "2" becomes 1 and "-1"
    // becomes 0. The expected values multiply by 1/255, which can round differently from a
    // division by 255.
    const Case cases[] = {
        {true, "300", "-5", "x", "2", {1.0f, 0.0f, 0.0f, 1.0f}},
        {true, "128", " 51", "255abc", "-1", {128.0f * (1.0f / 255.0f), 51.0f * (1.0f / 255.0f), 1.0f, 0.0f}},
        {false, "0.25", "1.5", "", "0.5", {0.25f, 1.0f, 0.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        // A new prompter for each case, so a message from one case cannot be counted in the next.
        RecordingPrompter prompter;
        qwk::Color4F colour(0.1f, 0.2f, 0.3f, 0.4f);
        whenModalOpens([&](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Color RGBA"));
            EXPECT_TRUE(control<QLineEdit>(dialog, 5077)->isVisibleTo(dialog));
            // The range is switched before typing, because the switch rewrites the colour texts.
            if (c.range255)
                click(dialog, 5078);
            typeText(dialog, 5074, c.red);
            typeText(dialog, 5075, c.green);
            typeText(dialog, 5076, c.blue);
            typeText(dialog, 5077, c.alpha);
            click(dialog, 1);
        });
        EXPECT_TRUE(editSFColorRGBAValue(L"", colour)) << c.red;
        EXPECT_EQ(colour, c.expected) << c.red;
        EXPECT_TRUE(prompter.messages.empty());
    }
}

TEST_F(ColorDialog, EveryOpeningStartsInTheUnitRange)
{
    qwk::Color3F colour(0.0f, 1.0f, 0.0f);
    // The first pass closes with OK while the 0-255 range is on; the second pass would find the
    // label "Green (0-255)" if the range were remembered. The values 0 and 1 convert without loss,
    // so the colour is the same for both passes.
    for (int opening = 0; opening < 2; ++opening) {
        whenModalOpens([](QWidget* dialog) {
            EXPECT_EQ(labelText(dialog, 5071), L"Green (0-1)");
            EXPECT_EQ(editText(dialog, 5075), L"1");
            click(dialog, 5078);
            click(dialog, 1);
        });
        EXPECT_TRUE(editSFColorValue(L"c", colour));
    }
    EXPECT_EQ(colour, qwk::Color3F(0.0f, 1.0f, 0.0f));
}

TEST_F(ColorDialog, EscapeAndCloseBoxLeaveTheColour)
{
    // The typed 1 would replace the red of 0.2 if either way of closing were taken as OK.
    for (bool escape : {true, false}) {
        qwk::Color3F colour(0.2f, 0.4f, 0.6f);
        whenModalOpens([escape](QWidget* dialog) {
            typeText(dialog, 5074, "1");
            if (escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->close();
        });
        EXPECT_FALSE(editSFColorValue(L"c", colour));
        EXPECT_EQ(colour, qwk::Color3F(0.2f, 0.4f, 0.6f));
    }
}

// The first test of the run that opens the colour chooser: its custom
// colours start white then, whatever Qt's own settings held.
TEST_F(ColorDialog, ChartPickClosesAsOkInEitherRange)
{
    // A slot that is not white gives the loop at the end something to detect: without the reset on
    // opening, index 0 would still hold 10, 20, 30.
    QColorDialog::setCustomColor(0, QColor(10, 20, 30));
    struct Case {
        bool range255;
        float expectedRed;
    };
    // The picked red of 128 reaches the colour through the shown text. The unit range shows 0.502
    // and yields 0.502, not 128 / 255 = 0.50196; the 0-255 range shows 128 and yields 128 / 255.
    for (const Case c : {Case{false, 0.502f}, Case{true, 128.0f / 255.0f}}) {
        qwk::Color3F colour(1.0f, 1.0f, 1.0f);
        QColor initial;
        std::wstring shownRed;
        whenModalOpens([&](QWidget* dialog) {
            if (c.range255)
                click(dialog, 5078);
            // The chooser starts from the held colour, not from the typed text.
            typeText(dialog, 5074, "0");
            whenModalOpens([&](QWidget* chooser) {
                initial = qobject_cast<QColorDialog*>(chooser)->currentColor();
                qobject_cast<QColorDialog*>(chooser)->setCurrentColor(QColor(128, 0, 255));
                qobject_cast<QColorDialog*>(chooser)->accept();
            });
            click(dialog, 5079);
            // No click on button 1 follows: the accepted chooser has already closed the dialog as
            // OK, and its edits can still be read here.
            shownRed = editText(dialog, 5074);
        });
        EXPECT_TRUE(editSFColorValue(L"c", colour));
        EXPECT_EQ(initial, QColor(255, 255, 255));
        EXPECT_EQ(shownRed, c.range255 ? L"128" : L"0.502");
        EXPECT_EQ(colour, qwk::Color3F(c.expectedRed, 0.0f, 1.0f));
    }
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        EXPECT_EQ(QColorDialog::customColor(i), QColor(255, 255, 255)) << i;
}

TEST_F(ColorDialog, CancelledChartChangesNothingAndCustomColoursAreKept)
{
    qwk::Color3F colour(0.0f, 0.0f, 1.0f);
    bool stillOpen = false;
    std::wstring blueText;
    whenModalOpens([&](QWidget* dialog) {
        // A cancelled chooser must leave the dialog open, so unlike after a pick, the steps still
        // have to press OK themselves.
        pickInChooser(dialog, QColor(255, 0, 0), false);
        stillOpen = dialog->isVisible();
        blueText = editText(dialog, 5076);
        click(dialog, 1);
    });
    // True reports that OK was pressed, not that the colour differs.
    EXPECT_TRUE(editSFColorValue(L"c", colour));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(blueText, L"1");
    EXPECT_EQ(colour, qwk::Color3F(0.0f, 0.0f, 1.0f));

    // What the user sets is kept for the rest of the run.
    QColorDialog::setCustomColor(1, QColor(1, 2, 3));
    // Opening the chooser once more is the point here: the white start applies to the first
    // opening only and must not wipe slot 1.
    whenModalOpens([](QWidget* dialog) {
        pickInChooser(dialog, QColor(0, 0, 0), false);
        click(dialog, 2);
    });
    EXPECT_FALSE(editSFColorValue(L"c", colour));
    EXPECT_EQ(QColorDialog::customColor(1), QColor(1, 2, 3));
}
