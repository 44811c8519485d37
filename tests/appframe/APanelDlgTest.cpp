/*
 * Checks how a tabbed dialog drives its pages, from set-up through switching tabs to destruction.
 * Pages and dialog write to one shared log, so a single comparison proves the order of calls
 * across all of them. Most tests open the dialog with two pages, clear the log, send a
 * notification or change the tab, and compare what was recorded. Pages are created with new and
 * handed to the dialog, which ends their life through destroy().
 */
#include "appframe/APanelDlg.h"

#include <QLineEdit>
#include <QTabBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace appframe::test {
namespace {

using Log = std::vector<std::string>;

// A page that records its calls; it may refuse to be left.
class RecordingPanel : public APanel {
  public:
    // The name is widened character by character, which suits plain ASCII names such as "A". The
    // log is kept by reference and has to outlive the panel, since destroy() still writes to it.
    RecordingPanel(const std::string& name, const std::wstring& key, Log& log, int editId)
        : APanel(nullptr, std::wstring(name.begin(), name.end()), key), edit(editId), name_(name), log_(log)
    {
        ctrls().add(edit);
    }

    // The answer deactivate() gives; false keeps the page active.
    bool mayLeave = true;
    ACtrlEditDouble edit;

    void layout() override { note("layout"); }
    void destroy() override
    {
        // The entry comes first because the object is gone after the delete. A panel must
        // therefore be created with new and not be used once it has been destroyed.
        note("destroy");
        delete this;
    }
    void readValues() override { note("readValues"); }
    bool deactivate() override
    {
        // Noted even when the page refuses, so the log counts attempts to leave and not only
        // successes.
        note("deactivate");
        return mayLeave;
    }
    void activate() override { note("activate"); }
    bool canShow() override { return true; }
    void showHelp() override { note("help"); }
    void onScroll(int, int, QWidget*) override { note("scroll"); }
    void onButtonClicked(int id) override { note("button " + std::to_string(id)); }
    void onEditKillFocus(int id) override { note("kill " + std::to_string(id)); }
    void onSelChange(int id) override { note("sel " + std::to_string(id)); }

  private:
    void note(const std::string& what) { log_.push_back(name_ + " " + what); }
    std::string name_;
    Log& log_;
};

// Passes each event to the base class helper for its kind, so the tests can see which pages that
// helper reaches.
class RecordingPanelDlg : public APanelDlg {
  public:
    explicit RecordingPanelDlg(Log& log) : APanelDlg(L"Panels"), log_(log) {}
    // Read through getInitialPanel() during OnInitDialog, so it has to be set before that call.
    int initial = 0;

    void layoutExtra() override { log_.push_back("layoutExtra"); }
    void createExtra() override { log_.push_back("createExtra"); }
    int getInitialPanel() override
    {
        log_.push_back("getInitialPanel");
        return initial;
    }
    void onScroll(int code, int position, QWidget* w) override { broadcastScroll(code, position, w); }
    void onButtonClicked(int id) override { dispatchButton(id); }
    void onEditKillFocus(int id) override { forwardEditKillFocus(id); }
    void onSelChange(int id) override { forwardSelChange(id); }

  private:
    Log& log_;
};

class APanelDlgTest : public testing::Test {
  protected:
    // Declared before the dialog and so destroyed after it: the panels write their last entry
    // while the dialog is being torn down.
    Log log;
    std::unique_ptr<RecordingPanelDlg> dialog = std::make_unique<RecordingPanelDlg>(log);
    RecordingPanel* a = new RecordingPanel("A", L"first", log, 9250);
    RecordingPanel* b = new RecordingPanel("B", L"second", log, 9251);

    // Opens the dialog with A at index 0 and B at index 1, then clears the log so that a test sees
    // only what it causes itself.
    void open(int initial)
    {
        dialog->addPanel(a);
        dialog->addPanel(b);
        dialog->initial = initial;
        dialog->OnInitDialog();
        log.clear();
    }
    QTabBar* bar() { return qobject_cast<QTabBar*>(dialog->tabCtrl().window()); }
};

TEST_F(APanelDlgTest, InitialisationLaysOutCreatesFillsAndActivatesInOrder)
{
    dialog->addPanel(a);
    dialog->addPanel(b);
    dialog->initial = 1;
    dialog->OnInitDialog();
    // Each phase covers both pages before the next one starts: both are laid out, then both are
    // filled. Only the initial page, index 1, is activated, and A is not asked to deactivate.
    EXPECT_EQ(log, (Log{"layoutExtra", "A layout", "B layout", "A readValues", "B readValues", "createExtra",
                        "getInitialPanel", "B activate"}));
    EXPECT_EQ(a->dialog(), dialog.get());
    ASSERT_NE(a->edit.window(), nullptr);
    // The control of the inactive page already exists but stays hidden.
    EXPECT_TRUE(a->edit.window()->isHidden());
    ASSERT_EQ(bar()->count(), 2);
    EXPECT_EQ(bar()->tabText(1), QString("B"));
    EXPECT_EQ(bar()->currentIndex(), 1);
    EXPECT_EQ(dialog->getActivePanel(), b);

    const CtrlRect tab = dialog->tabCtrl().rect();
    EXPECT_EQ((std::vector<int>{tab.left, tab.right, tab.top, tab.bottom}),
              (std::vector<int>{5, 680, 2, 27}));
    // Left and right edges of the three buttons: each is 70 wide and starts 100 after the one
    // before, 207, 307 and 407.
    const int expected[3][2] = {{207, 277}, {307, 377}, {407, 477}};
    ACtrlButton* buttons[] = {&dialog->buttons().first(), &dialog->buttons().second(),
                              &dialog->buttons().third()};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->rect().left, expected[i][0]);
        EXPECT_EQ(buttons[i]->rect().right, expected[i][1]);
        EXPECT_EQ(buttons[i]->rect().top, 420);
        EXPECT_EQ(buttons[i]->rect().bottom, 443);
    }
    EXPECT_EQ(dialog->findPanelByTitle(L"B"), b);
    // A title that is not found gives null, whereas an unknown key falls back to index 0.
    EXPECT_EQ(dialog->findPanelByTitle(L"C"), nullptr);
}

TEST_F(APanelDlgTest, UnknownKeyAndIndexBeyondThePanelsGoToTheFirst)
{
    open(1);
    EXPECT_EQ(dialog->findPanelIndexByKey(L"second"), 1);
    EXPECT_EQ(dialog->findPanelIndexByKey(L"none"), 0);
    // Only indices 0 and 1 exist, so 5 falls back to 0. B is asked to leave before A is activated,
    // and the tab bar follows.
    dialog->selectPanel(5);
    EXPECT_EQ(log, (Log{"B deactivate", "A activate"}));
    EXPECT_EQ(dialog->activeIndex(), 0);
    EXPECT_EQ(bar()->currentIndex(), 0);
}

TEST_F(APanelDlgTest, ARefusingPageKeepsOkAndSnapsTheTabBack)
{
    open(0);
    a->mayLeave = false;
    // OK asks the active page first; A refuses, so the result stays 0 and the dialog is not ended.
    dialog->onCtrlNotify(ADialogBase::kIdOk, CtrlNotify::ButtonClicked);
    EXPECT_EQ(dialog->result(), 0);
    bar()->setCurrentIndex(1); // as a user's click on the tab
    EXPECT_EQ(bar()->currentIndex(), 0);
    EXPECT_EQ(dialog->activeIndex(), 0);
    // One entry for OK and one for the tab change. Putting the tab back to 0 must not ask the page
    // a third time.
    EXPECT_EQ(log, (Log{"A deactivate", "A deactivate"}));
    a->mayLeave = true;
    bar()->setCurrentIndex(1);
    EXPECT_EQ(dialog->activeIndex(), 1);
    // B is active by now, so both help and button 8060 are logged by B alone.
    dialog->onCtrlNotify(ADialogBase::kIdHelp, CtrlNotify::ButtonClicked);
    dialog->onCtrlNotify(8060, CtrlNotify::ButtonClicked);
    EXPECT_EQ(log,
              (Log{"A deactivate", "A deactivate", "A deactivate", "B activate", "B help", "B button 8060"}));
    dialog->onCtrlNotify(ADialogBase::kIdOk, CtrlNotify::ButtonClicked);
    EXPECT_EQ(dialog->result(), ADialogBase::kResultOk);
}

TEST_F(APanelDlgTest, ScrollsReachEveryPanelAndEditsOnlyTheActiveOne)
{
    open(0);
    dialog->onCtrlScroll(4, 1, nullptr);
    // 9251 is the id of B's edit, yet A gets the event: the active page decides, not the page that
    // owns the control.
    dialog->onCtrlNotify(9251, CtrlNotify::EditKillFocus);
    dialog->onCtrlNotify(5600, CtrlNotify::SelChange);
    EXPECT_EQ(log, (Log{"A scroll", "B scroll", "A kill 9251", "A sel 5600"}));
}

TEST_F(APanelDlgTest, APanelInsertedIntoAnOpenDialogIsLaidOutCreatedHiddenAndFilled)
{
    open(0);
    auto* c = new RecordingPanel("C", L"third", log, 9252);
    dialog->insertPanel(c);
    // Layout and filling happen within insertPanel itself, and no page is activated or deactivated
    // by it.
    EXPECT_EQ(log, (Log{"C layout", "C readValues"}));
    ASSERT_NE(c->edit.window(), nullptr);
    EXPECT_TRUE(c->edit.window()->isHidden());
    EXPECT_EQ(dialog->panels().size(), 3u);
}

TEST_F(APanelDlgTest, DestroyingTheDialogDestroysEachPanelOnceInOrder)
{
    open(0);
    // The panels delete themselves here, so a and b must not be used afterwards; the log belongs
    // to the fixture and is still valid.
    dialog.reset();
    EXPECT_EQ(log, (Log{"A destroy", "B destroy"}));
}

TEST(APanelDlg, WithoutPanelsOkEndsAtOnceAndHelpDoesNothing)
{
    Log log;
    RecordingPanelDlg dialog(log);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.getActivePanel(), nullptr);
    EXPECT_TRUE(dialog.mayClose());
    dialog.onCtrlNotify(ADialogBase::kIdHelp, CtrlNotify::ButtonClicked);
    EXPECT_EQ(dialog.result(), 0);
    dialog.onCtrlNotify(ADialogBase::kIdOk, CtrlNotify::ButtonClicked);
    EXPECT_EQ(dialog.result(), ADialogBase::kResultOk);
    // With no pages getInitialPanel is not called at all, and OK ends the dialog because no page
    // can refuse.
    EXPECT_EQ(log, (Log{"layoutExtra", "createExtra"}));
}

} // namespace
} // namespace appframe::test
