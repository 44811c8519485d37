/*
 * Drives a dialog through real Qt widgets and checks which of its handlers run. A test dialog
 * builds controls by id, appends a line to a log from each routed handler, and the tests compare
 * that log with the exact text and order they expect. Routing is first checked without a modal
 * loop, after OnInitDialog has run. The keyboard, closing and placement tests instead register a
 * callback with whenModalOpens and then call doModal, so their checks run while the dialog is
 * open, and the callback has to end the dialog for doModal to return.
 */
#include "tests/appframe/RuntimeDialogDriver.h"
#include "tests/common/RequireEnv.h"

#include "appframe/ACtrlControls.h"
#include "appframe/ADialogBase.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace appframe::test {
namespace {

// Logs every handler; 8001 ends the dialog, 8002 only when asked to.
class RoutingDialog : public ADialog {
  public:
    RoutingDialog() : ADialog(L"Routing") {}

    std::vector<std::string> log;
    bool cancelEnds = false;
    std::vector<std::unique_ptr<ACtrl>> owned;

    // Stores the control on the heap and registers it with the dialog, so the returned reference
    // stays valid when later calls make the vector grow. It must be called before the dialog is
    // initialised for the control to take part in layout.
    template <class T, class... Args> T& make(Args&&... args)
    {
        owned.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        T& ctrl = static_cast<T&>(*owned.back());
        ctrls().add(ctrl);
        return ctrl;
    }

    void layoutControls() override
    {
        // Steps the first coordinate by 2 for each control in the order of creation: 0, 2, 4 and
        // so on, so no two controls share a position.
        int y = 0;
        for (auto& c : owned) {
            c->moveTo(y, 0);
            y += 2;
        }
    }
    void showControls() override { ctrls().showAll(true); }
    bool mayClose() override { return true; }
    void onScroll(int, int position, QWidget*) override
    {
        log.push_back("scroll " + std::to_string(position));
    }
    void onButtonClicked(int id) override
    {
        // Logged before any endDialog, so a press that closes the dialog still leaves its entry.
        log.push_back("button " + std::to_string(id));
        if (id == kIdOk)
            endDialog(kResultOk);
        if (id == kIdCancel && cancelEnds)
            endDialog(kResultCancel);
    }
    void onEditKillFocus(int id) override { log.push_back("kill " + std::to_string(id)); }
    void onSelChange(int id) override { log.push_back("sel " + std::to_string(id)); }
};

// Sends the focus loss straight to the widget, so it works without an active window or real focus.
// sendEvent delivers synchronously, which lets the event live on the stack and the log be read as
// soon as this returns.
void loseFocus(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

TEST(ADialogRouting, EachIdRangeReachesItsHandler)
{
    struct Case {
        char kind; // b button, e edit, l list
        int id;
        std::string expected; // "" when nothing is routed
    };
    // The ids sit on the range ends and just outside them. Buttons 8050 and 8087 are routed while
    // 8049 and 8088 are not; lists stop at 5609 and start again at 5630, so 5610 and 5629 stay
    // silent.
    std::vector<Case> cases = {
        {'b', 8003, "button 8003"},
        {'b', 8050, "button 8050"},
        {'b', 8087, "button 8087"},
        {'b', 8049, ""},
        {'b', 8088, ""},
        {'b', 8002, "button 8002"},
        {'l', 5600, "sel 5600"},
        {'l', 5609, "sel 5609"},
        {'l', 5630, "sel 5630"},
        {'l', 5639, "sel 5639"},
        {'l', 5610, ""},
        {'l', 5629, ""},
        {'e', 9249, ""},
        {'e', 9280, ""},
    };
    // Edits are tried over the whole range, 30 ids from 9250 to 9279; 9249 and 9280 above are its
    // silent neighbours.
    for (int id = 9250; id <= 9279; ++id)
        cases.push_back({'e', id, "kill " + std::to_string(id)});

    RoutingDialog dialog;
    // Filled in the order of the cases, so made[i] belongs to cases[i]. The label, the long edit
    // and the spin are created afterwards and do not shift these indices.
    std::vector<ACtrl*> made;
    for (const Case& c : cases) {
        if (c.kind == 'b')
            made.push_back(&dialog.make<ACtrlButton>(c.id, L"B"));
        else if (c.kind == 'e')
            made.push_back(&dialog.make<ACtrlEditDouble>(c.id));
        else
            made.push_back(&dialog.make<ACtrlListBox>(c.id));
    }
    ACtrlStatic& label = dialog.make<ACtrlStatic>(L"static");
    ACtrlEditLong& buddy = dialog.make<ACtrlEditLong>(9300);
    // Shares id 5610 with a list whose selection is not routed; the spin's scroll is still logged,
    // so that gap applies to selections only.
    ACtrlSpin& spin = dialog.make<ACtrlSpin>(5610);
    // The loop below works on the controls' windows, so the test stops here if initialisation
    // fails.
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(label.id(), 9341);

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].id);
        dialog.log.clear();
        QWidget* w = made[i]->window();
        ASSERT_NE(w, nullptr);
        if (cases[i].kind == 'b') {
            qobject_cast<QPushButton*>(w)->click();
        } else if (cases[i].kind == 'e') {
            loseFocus(w);
        } else {
            auto* list = qobject_cast<QListWidget*>(w);
            // A row has to exist before it can become current, and it is the change of current row
            // that should report a selection.
            list->addItem("a");
            list->setCurrentRow(0);
        }
        // An unrouted id must leave the log empty, which differs from a log holding one empty
        // string.
        const std::vector<std::string> expected = cases[i].expected.empty()
                                                      ? std::vector<std::string>{}
                                                      : std::vector<std::string>{cases[i].expected};
        EXPECT_EQ(dialog.log, expected);
    }
    dialog.log.clear();
    spin.setRange(0, 10);
    // With the range 0 to 10, one step up from the start reports position 1.
    spin.window()->findChild<QToolButton*>("up")->click();
    EXPECT_EQ(dialog.log, std::vector<std::string>{"scroll 1"});
    EXPECT_NE(buddy.window(), nullptr);
}

TEST(ADialogRouting, EnterCommitsAnEditPressesAFocusedButtonOrRunsOk)
{
    RoutingDialog dialog;
    ACtrlEditDouble& edit = dialog.make<ACtrlEditDouble>(9250);
    ACtrlButton& other = dialog.make<ACtrlButton>(8050, L"Other");
    dialog.make<ACtrlButton>(8001, L"OK");
    // Registered before doModal because that call blocks until the dialog ends.
    whenModalOpens([&](QDialog* d) {
        edit.setFocus();
        QTest::keyClick(edit.window(), Qt::Key_Return);
        EXPECT_EQ(dialog.log, std::vector<std::string>{"kill 9250"});
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), edit.window());
        // OK with the focus in the edit commits it and stays open.
        dialog.OnOK();
        EXPECT_TRUE(d->isVisible());
        // Drops the entry that OnOK's commit may have left, so the next comparison sees only the
        // focus change and the key press.
        dialog.log.clear();
        other.setFocus();
        QTest::keyClick(other.window(), Qt::Key_Return);
        // Leaving the edit commits it as well.
        EXPECT_EQ(dialog.log, (std::vector<std::string>{"kill 9250", "button 8050"}));
        dialog.log.clear();
        // Takes the focus off the button. Enter then has neither an edit to commit nor a button to
        // press and falls through to OK, which ends the dialog.
        d->setFocus();
        QTest::keyClick(d, Qt::Key_Enter);
    });
    EXPECT_EQ(dialog.doModal(), ADialogBase::kResultOk);
    EXPECT_EQ(dialog.log, std::vector<std::string>{"button 8001"});
}

// No control with id 8002 is created, yet Escape and the close box both arrive as button 8002. All
// three attempts are logged, but only the last one ends the dialog, because cancelEnds is set just
// before it.
TEST(ADialogRouting, EscapeAndCloseBoxReachCancelAndEndOnlyWhenItEnds)
{
    RoutingDialog dialog;
    dialog.make<ACtrlButton>(8001, L"OK");
    whenModalOpens([&](QDialog* d) {
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        d->close();
        EXPECT_TRUE(d->isVisible());
        dialog.cancelEnds = true;
        d->close();
    });
    EXPECT_EQ(dialog.doModal(), ADialogBase::kResultCancel);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"button 8002", "button 8002", "button 8002"}));
}

TEST(ADialogBase, OpeningShowsTheTitleReleasesAGrabAndCentresOnTheMainWindow)
{
    struct Case {
        QRect main;
        QPoint corner;
    };
    // For the first window the corner is 100 + 230 = 330 and 120 + 150 = 270. The second is
    // smaller than the dialog, so plain centring would give -70 and -100; the expected corner is
    // held at 0, 0.
    const Case cases[] = {
        {QRect(100, 120, 800, 600), QPoint(100 + (800 - 340) / 2, 120 + (600 - 300) / 2)},
        {QRect(0, 0, 200, 100), QPoint(0, 0)},
    };
    for (const Case& c : cases) {
        QWidget main;
        main.setGeometry(c.main);
        main.show();
        // The dialog is never told its parent, yet main is expected to be it, so main has to be
        // active before the dialog is constructed.
        main.activateWindow();
        if (!QTest::qWaitForWindowActive(&main))
            ORVEL_ENV_MISSING() << "the platform activates no window";
        QWidget grabber(&main);
        grabber.show();
        // Held when the dialog opens, so the null grabber seen inside the callback shows that
        // opening released it.
        grabber.grabMouse();
        RoutingDialog dialog;
        // Until it opens the dialog carries a default title; the one given to the constructor is
        // checked in the callback.
        EXPECT_EQ(dialog.windowTitle(), QString("X3D Dialog"));
        EXPECT_EQ(dialog.parentWidget(), &main);
        dialog.make<ACtrlButton>(8001, L"OK");
        whenModalOpens([&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), QString("Routing"));
            EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
            // Sets the size as well as the position, as the two checks below show.
            dialog.centreOnParent(340, 300);
            EXPECT_EQ(d->size(), QSize(340, 300));
            EXPECT_EQ(d->pos(), c.corner);
            dialog.endDialog(ADialogBase::kResultOk);
        });
        dialog.doModal();
    }
}

} // namespace
} // namespace appframe::test
