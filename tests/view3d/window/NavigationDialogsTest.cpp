/*
 * Checks the movement help, step size and world info dialogs at two levels. The first tests build
 * the dialogs directly and compare their texts, control rectangles, opening position and keyboard
 * focus with fixed numbers. The later ones open them through a minimal 3D view with a scene built
 * into it, and check what the user sees and what the view stores. Because a modal call blocks
 * until its dialog ends, a test registers its checks with whenModalOpens beforehand, and that
 * callback must also close the dialog.
 */
#include "tests/appframe/RuntimeDialogDriver.h"
#include "tests/appframe/core/RecordingApp.h"
#include "tests/common/RecordingErrors.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"
#include "tests/view3d/window/SceneIntoView.h"

#include "appframe/QtText.h"
#include "base/StringList.h"
#include "runtime/Locale.h"
#include "runtime/WorldBuild.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DView.h"
#include "view3d/window/NavigationDialogs.h"
#include "x3ddoc/G3dDoc.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace appframe::test {
namespace {

// The dialog is only constructed here, never opened, so the texts are read from its control
// objects.
TEST(DlgMovementHowTo, RowsFollowTheModeAndTheModeLineShowsItsName)
{
    struct Case {
        std::wstring mode;
        const wchar_t* leftMouse;
        const wchar_t* secondLine;
        const wchar_t* upDown;
    };
    // The mode is matched without regard to case, since "WALK" gives the same texts as "Fly". The
    // space matters, though: "LOOKAT" has a column of its own, while "Look At" falls to "no
    // movement" just like "None" and the empty name.
    const Case cases[] = {
        {L"Fly", L"Up/Down ==> move forward and back", L"Left/Right ==> turn left and right",
         L"move forward and back"},
        {L"WALK", L"Up/Down ==> move forward and back", L"Left/Right ==> turn left and right",
         L"move forward and back"},
        {L"Examine", L"rotate scene about its center", L"", L"rotate up and down"},
        {L"LOOKAT", L"rotate selected object about its center", L"", L"rotate up and down"},
        {L"Look At", L"no movement", L"", L"no movement"},
        {L"None", L"no movement", L"", L"no movement"},
        {L"", L"no movement", L"", L"no movement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.mode));
        DlgMovementHowTo dialog(c.mode);
        // The name appears as it was passed in, so "WALK" stays in capitals even though the match
        // ignores case.
        EXPECT_EQ(dialog.modeLine().getText(), L"Current Navigation Mode: " + c.mode);
        EXPECT_EQ(dialog.row(0).label().getText(), L"Left Mouse Button");
        EXPECT_EQ(dialog.row(0).value().getText(), c.leftMouse);
        // The left mouse button takes two rows, and row 1 holds its second line. Modes that need
        // one line leave that row's value empty.
        EXPECT_EQ(dialog.row(1).value().getText(), c.secondLine);
        EXPECT_EQ(dialog.row(3).value().getText(), L"menu");
        EXPECT_EQ(dialog.row(4).value().getText(), c.upDown);
        EXPECT_EQ(dialog.row(8).label().getText(), L"a/z");
    }
}

// Every control inside the dialog's client area, every text within its rectangle.
void expectEverythingFits(ADialogBase& dialog, QDialog* window)
{
    // Widths must be measured in the font the dialogs are drawn with, or the comparison with the
    // rectangles means nothing.
    const QFontMetrics metrics(runtimeDialogFont());
    for (ACtrl* c : dialog.ctrls().ctrls()) {
        const CtrlRect& r = c->rect();
        SCOPED_TRACE(std::to_string(r.left) + "," + std::to_string(r.top));
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, window->width());
        EXPECT_LE(r.bottom, window->height());
        // The kind of control is found from its Qt widget, so the dialog must be open by now.
        // Controls that are neither labels nor buttons, such as a list, get the bounds checks
        // only.
        if (auto* label = qobject_cast<QLabel*>(c->window())) {
            EXPECT_LE(metrics.horizontalAdvance(label->text()), r.width()) << label->text().toStdString();
            EXPECT_LE(metrics.height(), r.height());
        } else if (auto* button = qobject_cast<QAbstractButton*>(c->window())) {
            // A button's text must leave 8 pixels of its width free, where a label may use the
            // full width.
            EXPECT_LE(metrics.horizontalAdvance(button->text()) + 8, r.width())
                << button->text().toStdString();
        }
    }
}

// The texts of every mode's column fit the movement dialog's rows.
TEST(DlgMovementHowTo, EveryColumnsTextsFitTheirRows)
{
    const QFontMetrics metrics(runtimeDialogFont());
    // One mode for each different column: "Walk" would repeat the texts of "Fly", and unknown
    // names those of "None".
    for (const wchar_t* mode : {L"Fly", L"Examine", L"LOOKAT", L"None"}) {
        SCOPED_TRACE(narrow(mode));
        DlgMovementHowTo dialog(mode);
        // Places the controls without opening a window, so this test needs neither an active
        // window nor a modal callback.
        dialog.layoutControls();
        for (ACtrl* c : dialog.ctrls().ctrls()) {
            std::wstring text;
            if (auto* label = dynamic_cast<ACtrlStaticBase*>(c))
                text = label->getText();
            else if (auto* button = dynamic_cast<ACtrlButtonBase*>(c))
                text = button->getCaption();
            EXPECT_LE(metrics.horizontalAdvance(toQString(text)), c->rect().width()) << narrow(text);
            // 340 by 300 is the size at which the movement dialog opens, as the centring test
            // below expects.
            EXPECT_LE(c->rect().right, 340);
            EXPECT_LE(c->rect().bottom, 300);
        }
    }
}

class NavigationDialogTest : public testing::Test {
  protected:
    // The dialogs are centred over this window. Its position and size are repeated as numbers in
    // expectOpened, so the two must change together.
    QWidget main;

    void SetUp() override
    {
        main.setGeometry(50, 40, 900, 700);
        main.show();
        // The focus checks need an active window, because QApplication reports no focus widget
        // without one.
        main.activateWindow();
        if (!QTest::qWaitForWindowActive(&main))
            ORVEL_ENV_MISSING() << "the platform activates no window";
    }
    // Expects the dialog in the middle of the main window. For 340 by 300 that is x = 50 + (900 -
    // 340) / 2 = 330 and y = 40 + (700 - 300) / 2 = 240.
    void expectOpened(QDialog* d, QSize size, ACtrl& focused)
    {
        EXPECT_EQ(d->size(), size);
        EXPECT_EQ(d->pos(), QPoint(50 + (900 - size.width()) / 2, 40 + (700 - size.height()) / 2));
        EXPECT_EQ(QApplication::focusWidget(), focused.window());
    }
};

TEST_F(NavigationDialogTest, MovementDialogOpensCentredWithEverythingInside)
{
    DlgMovementHowTo dialog(L"Examine");
    dialog.setTitle(L"About Movement");
    whenModalOpens([&](QDialog* d) {
        expectOpened(d, QSize(340, 300), dialog.closeButton());
        expectEverythingFits(dialog, d);
        // The key goes to the focused widget, which was just checked to be the close button, so
        // Return ends the dialog with the OK result.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.doModal(), ADialogBase::kResultOk);
}

// Opens with 75, which gives the spin a range of 0 to 300, where the test below gets 0 to 50 from
// a value of 2.
TEST_F(NavigationDialogTest, StepDialogLaysOutItsRowsAndGrowsTheSpin)
{
    DlgStepSize dialog(75.0);
    whenModalOpens([&](QDialog* d) {
        expectOpened(d, QSize(260, 110), dialog.buttons().first());
        expectEverythingFits(dialog, d);
        NdCtrlSDoubleSpin& step = dialog.stepCtrl();
        const auto span = [](ACtrl& c) { return std::vector<int>{c.rect().left, c.rect().right}; };
        // The edges leave gaps of 3 pixels between label, edit and spin. The two 70 pixel buttons
        // sit symmetrically: 45 pixels remain on the left, and 260 - 215 = 45 on the right.
        EXPECT_EQ(span(step.label()), (std::vector<int>{15, 127}));
        EXPECT_EQ(span(step.edit()), (std::vector<int>{130, 210}));
        EXPECT_EQ(span(step.spin()), (std::vector<int>{213, 227}));
        EXPECT_EQ(span(dialog.buttons().first()), (std::vector<int>{45, 115}));
        EXPECT_EQ(span(dialog.buttons().second()), (std::vector<int>{145, 215}));
        EXPECT_EQ(dialog.buttons().first().rect().top, 38);
        EXPECT_EQ(dialog.buttons().first().rect().bottom, 61);
        EXPECT_EQ(step.decimals(), 0);
        EXPECT_EQ(step.minSteps(), 0);
        EXPECT_EQ(step.maxSteps(), 300);
        // Starts from the lower limit: the down button must stay at 0, and one press of up then
        // gives 1, which Return hands over as the step value.
        step.setValue(0.0);
        step.spin().window()->findChild<QToolButton*>("down")->click();
        EXPECT_EQ(step.spin().getPos(), 0);
        step.spin().window()->findChild<QToolButton*>("up")->click();
        EXPECT_EQ(qobject_cast<QLineEdit*>(step.edit().window())->text(), QString("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.doModal(), ADialogBase::kResultOk);
    EXPECT_EQ(dialog.stepValue(), 1.0);
}

TEST_F(NavigationDialogTest, StepSpinStartsAtZeroToFifty)
{
    DlgStepSize dialog(2.0);
    whenModalOpens([&](QDialog*) {
        EXPECT_EQ(dialog.stepCtrl().maxSteps(), 50);
        // Ends the dialog directly instead of by a key, as only the range matters here and the
        // result is ignored.
        dialog.endDialog(ADialogBase::kResultCancel);
    });
    dialog.doModal();
}

TEST_F(NavigationDialogTest, WorldInfoDialogShowsTitleAndRows)
{
    qwk::StringList info;
    info.add(L"a");
    // An entry with a line break inside, so the layout is checked with a string that would
    // otherwise take two lines.
    info.add(L"b\nc");
    DlgShowWorldInfo dialog(L"Caf\xC3\xA9", info);
    whenModalOpens([&](QDialog* d) {
        expectOpened(d, QSize(400, 312), dialog.closeButton());
        expectEverythingFits(dialog, d);
        EXPECT_EQ(dialog.list().rect().height(), 200);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.doModal(), ADialogBase::kResultOk);
}

// An App3DView with the least of a concrete view.
class DialogApp3DView : public App3DView {
  public:
    // The log is kept by reference, so it must outlive the view.
    DialogApp3DView(SysView* sysView, Log& log) : App3DView(nullptr, sysView, nullptr, true), log_(log) {}
    void installEnvironScopeManFactory(vrml::Locale*) override {}
    void getNavigationModeNames(std::wstring& defaultMode, qwk::StringList& screen,
                                qwk::StringList& internal) override
    {
        // The two lists run in parallel: the screen name "Look At" stands for the internal mode
        // "Examine", and that internal name is the one the handler below is registered under.
        defaultMode = L"Examine";
        screen.clear();
        internal.clear();
        screen.add(L"Look At");
        internal.add(L"Examine");
    }
    void getNavigationTypeMap(std::wstring& defaultMode, qwk::StringList& types,
                              qwk::StringList& internal) override
    {
        getNavigationModeNames(defaultMode, types, internal);
    }
    void registerModeHandlers(AppModeMan* manager) override
    {
        addModeHandler(manager, L"Examine", new RecordingHandler(L"Examine", log_));
    }
    void onFirstDraw() override {}
    bool onTimer() override { return false; }
    bool onContextMenu(const std::wstring&, int, int) override { return false; }
    void onViewStateChanged() override {}

  private:
    Log& log_;
};

class App3DViewDialogsTest : public testing::Test {
  protected:
    Log log;
    RecordingSysView sysView{log};
    testsupport::RecordingErrors errors;
    ScratchFolder folder;
    std::unique_ptr<vrml::G3dDoc> doc;
    // Held as a plain pointer and given back through release in TearDown, which runs while the
    // log, the system view and the document are still alive.
    DialogApp3DView* view = new DialogApp3DView(&sysView, log);

    void TearDown() override { view->release(); }
    // The world is attached before the scene is built into it. A test that skips this call has a
    // view without a 3D view.
    void build(const std::string& body)
    {
        view->attachWorld(1, &errors, true, true);
        testsupport::buildSceneIntoView(*view, folder, doc, &errors, body);
    }
    // Types into the step dialog's edit and leaves it as the steps say.
    void answerStep(const char* typed, std::function<void(QDialog*)> leave)
    {
        // Both arguments are captured by value, because the callback runs after this function has
        // returned.
        whenModalOpens([typed, leave](QDialog* d) {
            auto* edit = d->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            edit->setText(typed);
            leave(d);
        });
    }
};

QPushButton* buttonNamed(QDialog* d, const char* text)
{
    for (QPushButton* button : d->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    // Records a failure that names the missing button, as the null result alone would not tell
    // which one was sought.
    ADD_FAILURE() << "no button " << text;
    return nullptr;
}

TEST_F(App3DViewDialogsTest, StepSizeIsStoredOnlyOnOkAndOnlyWhenSinglePrecisionHoldsIt)
{
    build("Shape { geometry Box {} }");
    const auto ok = [](QDialog* d) { QTest::mouseClick(buttonNamed(d, "OK"), Qt::LeftButton); };
    const auto cancel = [](QDialog* d) { QTest::mouseClick(buttonNamed(d, "Cancel"), Qt::LeftButton); };
    const auto escape = [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); };
    const auto closeBox = [](QDialog* d) { d->close(); };
    struct Case {
        const char* typed;
        std::function<void(QDialog*)> leave;
        bool answer;
        double step;
    };
    // The cases share one view and depend on their order: 2.5 is stored first, and the next five
    // must leave it unchanged. 1e39 fits a double but exceeds the single precision limit of about
    // 3.4e38, and 1e400 overflows even a double, so OK answers false for both. Negative and zero
    // steps are accepted.
    const Case cases[] = {
        {"2.5", ok, true, 2.5},      {"7", cancel, false, 2.5}, {"7", escape, false, 2.5},
        {"7", closeBox, false, 2.5}, {"1e39", ok, false, 2.5},  {"1e400", ok, false, 2.5},
        {"-1", ok, true, -1.0},      {"0", ok, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Must come before the call below, which returns only after the dialog has been answered.
        answerStep(c.typed, c.leave);
        EXPECT_EQ(view->showStepSizeDialog(), c.answer);
        EXPECT_EQ(view->view3d()->getForwardStepSize(), c.step);
    }
}

TEST_F(App3DViewDialogsTest, WorldInfoShowsTheTitleAndOneRowPerString)
{
    build("WorldInfo { title \"Caf\xC3\xA9\" info [ \"a\" \"b\nc\" ] }\nShape { geometry Box {} }");
    whenModalOpens([](QDialog* d) {
        bool titleShown = false;
        // Looks through all labels, since the dialog also has labels that do not hold the title.
        for (QLabel* label : d->findChildren<QLabel*>())
            titleShown = titleShown || label->text() == QString::fromUtf8("Caf\xC3\xA9");
        EXPECT_TRUE(titleShown);
        auto* list = d->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), QString("a"));
        // The line break inside the second string is shown as a bar, which keeps one row for each
        // string.
        EXPECT_EQ(list->item(1)->text(), QString("b|c"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_TRUE(view->showWorldInfo()) << "Escape ends it through Close";
}

TEST_F(App3DViewDialogsTest, WithoutWorldInfoTheTitleAndListAreEmpty)
{
    build("Shape { geometry Box {} }");
    whenModalOpens([](QDialog* d) {
        auto* list = d->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 0);
        const QList<QLabel*> labels = d->findChildren<QLabel*>();
        ASSERT_GE(labels.size(), 2);
        // The labels come in the order they were created, so index 1 is the one that follows the
        // title's caption.
        EXPECT_EQ(labels[1]->text(), QString()) << "the title's value";
        QTest::keyClick(d, Qt::Key_Escape);
    });
    view->showWorldInfo();
}

TEST_F(App3DViewDialogsTest, MovementHelpShowsTheLayersScreenMode)
{
    build("Shape { geometry Box {} }");
    // The internal and the screen name differ on purpose. The help must go by the screen name:
    // "Look At" gives "no movement", while "Examine" would give "rotate scene about its center".
    view->setCurrentNavModes(L"Examine", L"Look At");
    const std::wstring mode = view->view3d()->getCurrentScreenNavMode();
    EXPECT_EQ(mode, L"Look At");
    whenModalOpens([mode](QDialog* d) {
        const QList<QLabel*> labels = d->findChildren<QLabel*>();
        ASSERT_FALSE(labels.isEmpty());
        EXPECT_EQ(labels[0]->text(), toQString(L"Current Navigation Mode: " + mode));
        // Index 0 is the mode line and 1 the caption of the first row, so 2 is the value for the
        // left mouse button.
        EXPECT_EQ(labels[2]->text(), QString("no movement"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    view->showMovementHelp();
}

// Does not call build, so the view has no world. The first two calls report this by returning
// false, and no callback is registered because no dialog is expected.
TEST_F(App3DViewDialogsTest, WithoutA3DViewNothingOpens)
{
    EXPECT_FALSE(view->showStepSizeDialog());
    EXPECT_FALSE(view->showWorldInfo());
    view->showMovementHelp();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace appframe::test
