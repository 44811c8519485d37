// What the node dialog base adds to the panel dialog: the order from the
// constructor and the copy-in to the first activation, its own buttons
// before the panels', panels kept out of the tabs, a refused OK, Help, and
// where the preview sits for each layout kind.
#include "editui/NodeDialogRun.h"
#include "tests/editui/DialogDriver.h"
#include "tests/editui/NodeDialogTestSupport.h"

#include "view3d/window/ACtrlX3D.h"

#include <QTabBar>

namespace editui::test {
namespace {

using vrml::G3dBase;

// The DEF name F lets a test look the node up and then recognise it in the dialog's copy.
const char* const kFogScene = "#X3D V3.2 utf8\nPROFILE Immersive\nDEF F Fog { visibilityRange 5 }\n";

TEST(PreviewRectForLayout, EachKindPlacesThePreview)
{
    struct Case {
        int kind;
        CtrlRect rect;
    };
    // Each rectangle holds left, top, right and bottom edges, not a size: kind 2 is 670 - 320 =
    // 350 wide and 395 - 40 = 355 high. Kind 1 and the kinds outside 1 to 3, zero and negative
    // included, give an empty rectangle.
    const Case cases[] = {
        {1, {0, 0, 0, 0}}, {2, {320, 40, 670, 395}}, {3, {15, 30, 670, 200}}, {0, {}}, {4, {}}, {-1, {}},
    };
    for (const Case& c : cases) {
        const CtrlRect r = previewRectForLayout(c.kind);
        EXPECT_EQ(r.left, c.rect.left) << c.kind;
        EXPECT_EQ(r.top, c.rect.top) << c.kind;
        EXPECT_EQ(r.right, c.rect.right) << c.kind;
        EXPECT_EQ(r.bottom, c.rect.bottom) << c.kind;
    }
}

TEST(DlgNd, PlacePreviewGivesThePreviewItsRectangle)
{
    Log log;
    for (int kind : {2, 3}) {
        TestNodeDlg dialog(33, log, kind, 0);
        // The dialog is never run here, so the placement that layoutExtra would trigger is called
        // directly.
        dialog.placePreview();
        const CtrlRect want = previewRectForLayout(kind);
        const CtrlRect got = dialog.preview().rect();
        EXPECT_EQ(got.left, want.left) << kind;
        EXPECT_EQ(got.top, want.top) << kind;
        EXPECT_EQ(got.right, want.right) << kind;
        EXPECT_EQ(got.bottom, want.bottom) << kind;
    }
}

TEST(DlgNd, PreparesInTheFrameworksOrderWithTheCopyFilledFirst)
{
    auto doc = sceneFromText(kFogScene);
    qwk::GenElem* fog = G3dBase::findNodeByDef(doc->getScene(), L"F");
    ASSERT_NE(fog, nullptr);
    Log log;
    TestNodeDlg dialog(33, log);
    dialog.addRecordingPanel("A");
    RecordingNdPanel* b = dialog.addRecordingPanel("B");
    // Index 1 picks B, so the log must end with B's activation and hold none for A.
    dialog.initial = 1;
    // readValues sees the copy already filled from the node.
    std::wstring defSeen;
    b->onActivate = [&] { defSeen = dialog.copy()->getDEF(); };
    // The callback has to be set before the run, because the modal call returns only once
    // something ends the dialog.
    whenModalOpens([&](QWidget*) { dialog.endDialog(ADialogBase::kResultCancel); });
    EXPECT_FALSE(runNodeDialogOnCopy(dialog, fog));
    // Both panels are laid out, then both read their values, and only after that is the dialog
    // built and one panel activated. The constructor of the test dialog is given a type id and no
    // node, so the name F can only have come from the copy-in.
    const Log want = {"constructor",  "layoutExtra", "A layout",        "B layout",  "A readValues",
                      "B readValues", "buildDialog", "getInitialPanel", "B activate"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(defSeen, L"F");
}

// The log is declared before the dialog because the dialog keeps a reference to it and writes to
// it while being constructed. SetUp adds the panels as A = 0, B = 1 and the hidden H = 2, before
// the run asks which may show.
class DlgNdButtons : public testing::Test {
  protected:
    void SetUp() override
    {
        a = dialog.addRecordingPanel("A");
        b = dialog.addRecordingPanel("B");
        hidden = dialog.addRecordingPanel("H");
        hidden->shown = false;
    }
    // Runs the dialog, clears the log once it is open, then runs the steps.
    int run(std::function<void()> steps)
    {
        whenModalOpens([this, steps](QWidget*) {
            // Entries from opening the dialog are dropped, so the expected logs hold just what the
            // steps cause.
            log.clear();
            steps();
            // Steps that closed the dialog themselves keep their own result; otherwise it is
            // cancelled here so that doModal returns.
            if (dialog.isVisible())
                dialog.endDialog(ADialogBase::kResultCancel);
        });
        return dialog.doModal();
    }

    Log log;
    TestNodeDlg dialog{33, log};
    RecordingNdPanel* a = nullptr;
    RecordingNdPanel* b = nullptr;
    RecordingNdPanel* hidden = nullptr;
};

TEST_F(DlgNdButtons, OwnButtonFirstThenTheActivePanel)
{
    run([&] { dialog.onButtonClicked(TestNodeDlg::kViewButton); });
    EXPECT_EQ(log, (Log{"own button", "A button 9001"}));
}

TEST_F(DlgNdButtons, APanelThatMayNotShowGetsNoTabAndNoScroll)
{
    run([&] {
        auto* tabs = qobject_cast<QTabBar*>(dialog.tabCtrl().window());
        // A failed ASSERT leaves just this lambda; run still closes the dialog afterwards.
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->count(), 2);
        EXPECT_EQ(dialog.findPanelByTitle(L"H"), nullptr);
        // A scroll goes to A and B alike although A alone is active, unlike a button, which
        // reaches the active panel.
        dialog.onScroll(1, 5, nullptr);
    });
    EXPECT_EQ(log, (Log{"A scroll", "B scroll"}));
}

TEST_F(DlgNdButtons, RefusedOkKeepsTheDialogOpenOnThatPanel)
{
    bool openAfterOk = false;
    const int result = run([&] {
        // A refuses through the false result of its deactivate, which OK has to respect before
        // closing.
        a->mayLeave = false;
        dialog.onButtonClicked(ADialogBase::kIdOk);
        openAfterOk = dialog.isVisible();
        EXPECT_EQ(dialog.getActivePanel(), a);
        a->mayLeave = true;
        dialog.onButtonClicked(ADialogBase::kIdOk);
    });
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(result, ADialogBase::kResultOk);
}

TEST_F(DlgNdButtons, HelpReachesTheActivePanel)
{
    run([&] {
        // Switching panels logs entries of its own, so the log is cleared again before the Help
        // click.
        dialog.selectPanel(1);
        log.clear();
        dialog.onButtonClicked(ADialogBase::kIdHelp);
    });
    EXPECT_EQ(log, (Log{"B help"}));
}

TEST_F(DlgNdButtons, ATabChoosesTheShownPanelItNames)
{
    // The hidden panel stands between B and C: the third tab is C.
    RecordingNdPanel* c = dialog.addRecordingPanel("C");
    run([&] {
        auto* tabs = qobject_cast<QTabBar*>(dialog.tabCtrl().window());
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->tabText(2), QStringLiteral("C"));
        // The tab index is not the panel index: C is panel 3 but tab 2, because H has no tab.
        // Using 2 directly as a panel index would land on H.
        tabs->setCurrentIndex(2);
        EXPECT_EQ(dialog.getActivePanel(), c);
    });
    EXPECT_EQ(log, (Log{"A deactivate", "C activate"}));
}

} // namespace
} // namespace editui::test
