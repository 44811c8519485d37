/*
 * Checks which messages of the error handler open a box. The prompter is not passed to the
 * handler, so each test makes it first and keeps it alive while it collects the boxes.
 */
#include "base/AppErrorHandler.h"

#include "RecordingPrompter.h"

#include <gtest/gtest.h>

using qwk::Prompter;
using qwk::test::RecordingPrompter;

TEST(AppErrorHandler, ShowsTheFirstWarningAndTheFirstErrorOnly)
{
    RecordingPrompter p;
    AppErrorHandler errors;
    errors.addWarning(L"w1");
    errors.addError(L"e1");
    errors.addWarning(L"w2");
    errors.addError(L"e2");
    errors.showStatus(L"status text");
    // Five calls give two boxes: warnings and errors are counted apart, later ones of each kind
    // stay silent, and a status text opens none.
    ASSERT_EQ(p.boxes.size(), 2u);
    EXPECT_EQ(p.boxes[0].text, L"w1");
    EXPECT_EQ(p.boxes[1].text, L"e1");
    for (const auto& box : p.boxes) {
        EXPECT_EQ(box.title, L"OrvelX3D");
        EXPECT_EQ(box.buttons, Prompter::Buttons::Ok);
        EXPECT_EQ(box.icon, Prompter::Icon::Warning);
    }

    // This call opens a box even though an error has already been shown.
    errors.addErrorAndShow(L"e3");
    ASSERT_EQ(p.boxes.size(), 3u);
    EXPECT_EQ(p.boxes[2].text, L"e3");
}

TEST(AppErrorHandler, ErrorAndShowCountsAsTheFirstError)
{
    RecordingPrompter p;
    AppErrorHandler errors;
    errors.addErrorAndShow(L"shown");
    errors.addError(L"stored only");
    errors.addErrorAndShow(L"shown again");
    // The first call already counts as an error, so the plain addError after it opens nothing; the
    // third call shows its box regardless.
    ASSERT_EQ(p.boxes.size(), 2u);
    EXPECT_EQ(p.boxes[1].text, L"shown again");
}

TEST(AppErrorHandler, ClearResetsTheCounts)
{
    RecordingPrompter p;
    AppErrorHandler errors;
    errors.addWarning(L"w1");
    errors.addError(L"e1");
    errors.clear();
    errors.addWarning(L"w2");
    errors.addError(L"e2");
    // After clear() the next warning and the next error are again the first of their kind, which
    // adds boxes 2 and 3.
    ASSERT_EQ(p.boxes.size(), 4u);
    EXPECT_EQ(p.boxes[2].text, L"w2");
    EXPECT_EQ(p.boxes[3].text, L"e2");
}
