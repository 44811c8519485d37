/*
 * Drives a WProgressDlg and compares the lines that arrive in a RecordingPrompter's progress log.
 * The prompter is not passed to the dialog; each test declares it first, so it exists before the
 * dialog and outlives it.
 */
#include "base/WProgressDlg.h"

#include "RecordingPrompter.h"

#include <gtest/gtest.h>

using qwk::test::RecordingPrompter;
using Log = std::vector<std::wstring>;

TEST(WProgressDlg, ProgressWritesOnlyAtWholeIntervals)
{
    struct Case {
        int total;
        std::vector<int> steps;
        Log written;
    };
    // The step decides whether a line is written, not a change of percentage: 7 of 300 would be 2%
    // but writes nothing. The percentage is cut, not rounded, so 5 of 300 shows 1%. A total of
    // zero or less writes nothing.
    const Case cases[] = {
        {300, {0, 5, 7, 10}, {L"status: 0% complete", L"status: 1% complete", L"status: 3% complete"}},
        {10000, {150, 200}, {L"status: 2% complete"}},
        {100, {99, 100}, {L"status: 100% complete"}},
        {0, {0, 5}, {}},
        {-5, {0, 5}, {}},
    };
    for (const Case& c : cases) {
        RecordingPrompter p;
        WProgressDlg dlg;
        for (int step : c.steps)
            dlg.setProgress(step, c.total);
        EXPECT_EQ(p.progress, c.written) << "total " << c.total;
    }
}

TEST(WProgressDlg, SubProgressWritesMultiplesOfFivePercentAboveTheBase)
{
    RecordingPrompter p;
    WProgressDlg dlg;
    dlg.setSubProgress(1, 3, 50); // 16 %
    EXPECT_TRUE(p.progress.empty());
    dlg.setSubProgress(3, 3, 50);
    EXPECT_EQ(p.progress, Log{L"status: 50% complete"});

    p.progress.clear();
    EXPECT_EQ(dlg.addBase(50), 50);
    dlg.setSubProgress(10, 0, 50); // total 0 counts as 100: 50 + 5
    EXPECT_EQ(p.progress, Log{L"status: 55% complete"});
}

TEST(WProgressDlg, AddBaseHoldsAtOneHundredAndReturnsTheSum)
{
    RecordingPrompter p;
    WProgressDlg dlg;
    EXPECT_EQ(dlg.addBase(60), 60);
    // The return value is the plain sum, 60 + 60, while the base that is kept stops at 100.
    EXPECT_EQ(dlg.addBase(60), 120);
    dlg.setSubProgress(0, 10, 10); // base now 100
    EXPECT_EQ(p.progress, Log{L"status: 100% complete"});
}

TEST(WProgressDlg, ShowHideAndTextLinesReachTheDisplay)
{
    RecordingPrompter p;
    WProgressDlg dlg;
    dlg.show();
    dlg.setMessage(L"Opening file: a.wrl");
    dlg.setStatusText(L"Creating scene ...");
    dlg.hide();
    EXPECT_EQ(p.progress,
              (Log{L"show", L"message: Opening file: a.wrl", L"status: Creating scene ...", L"hide"}));
}

TEST(WProgressDlg, WithoutADisplayEverythingIsHarmless)
{
    RecordingPrompter p;
    // Set before the dialog is built, so none of its calls finds a display.
    p.giveDisplay = false;
    WProgressDlg dlg;
    dlg.show();
    dlg.setMessage(L"x");
    dlg.setProgress(5, 10);
    dlg.setSubProgress(3, 3, 50);
    dlg.hide();
    EXPECT_TRUE(p.progress.empty());
}
