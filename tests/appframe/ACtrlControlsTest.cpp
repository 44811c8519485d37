/*
 * Checks the dialog controls against real Qt widgets: their values with and without a window, what
 * they paint, and what they report to the parent. A control object is separate from its widget,
 * which create() makes under a parent, so tests can compare the control's answer with the widget's
 * own state. User input is imitated by acting on the widget directly, while program changes go
 * through the control. SinkWindow and PickRecorder store the callbacks for later comparison.
 */
#include "appframe/ACtrlControls.h"
#include "appframe/ColorControls.h"
#include "appframe/QtText.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records what reaches a dialog, as a parent window that is a sink.
class SinkWindow : public QWidget, public ACtrlNotifySink {
  public:
    struct Scroll {
        int code;
        int position;
        QWidget* window;
    };
    // Kept in order of arrival, so tests can check both how many notices came and which came
    // first.
    std::vector<std::pair<int, CtrlNotify>> notes;
    std::vector<Scroll> scrolls;

    void onCtrlNotify(int id, CtrlNotify code) override { notes.emplace_back(id, code); }
    void onCtrlScroll(int code, int position, QWidget* window) override
    {
        scrolls.push_back({code, position, window});
    }
};

// A control whose creation fails every time, to show how a set deals with one. Its height of 5 is
// small enough not to decide the set's maximum.
class Failing : public ACtrl {
  public:
    Failing() : ACtrl(1, {0, 0, 10, 10}) {}
    int getHeight() const override { return 5; }
    bool create(QWidget*) override { return false; }
};

// create() is not called on any of these controls, so each value read back must come from the
// control object itself.
TEST(ACtrlWithoutWindow, ValuesWorkOnTheCacheAndWindowOperationsDoNothing)
{
    ACtrlEditDouble real(9250);
    ACtrlEditLong whole(9251);
    ACtrlEditString text(9252);
    ACtrlCheckBox check(8050, L"Check");
    ACtrlStatic label(L"a");
    real.setValue(1.5);
    whole.setValue(-7);
    text.setText(L"caf\xC3\xA9");
    check.setChecked(true);
    label.setText(L"b");
    EXPECT_EQ(real.getValue(), 1.5);
    EXPECT_EQ(whole.getValue(), -7);
    EXPECT_EQ(text.getText(), L"caf\xC3\xA9");
    EXPECT_TRUE(check.isChecked());
    EXPECT_EQ(label.getText(), L"b");
    // Through the base class each operation runs on a control whose window is null; none may fail
    // or bring a window into being.
    for (ACtrl* c : std::initializer_list<ACtrl*>{&real, &whole, &text, &check, &label}) {
        c->enable(false);
        c->show(true);
        c->invalidate();
        c->setFocus();
        EXPECT_EQ(c->window(), nullptr);
    }
}

TEST(ACtrlWithoutWindow, ValuesSurviveTheDialog)
{
    ACtrlEditDouble real(9250);
    ACtrlCheckBox check(8050, L"Check");
    {
        // The inner block ends the parent's life before the controls', and Qt deletes child
        // widgets along with their parent.
        auto parent = std::make_unique<QWidget>();
        ASSERT_TRUE(real.create(parent.get()));
        ASSERT_TRUE(check.create(parent.get()));
        // Typed into the widget, past the control, so the 2.5 read after the parent is gone shows
        // that the control took over the widget's last state.
        qobject_cast<QLineEdit*>(real.window())->setText("2.5");
        qobject_cast<QCheckBox*>(check.window())->setChecked(true);
        EXPECT_EQ(real.getValue(), 2.5);
        EXPECT_TRUE(check.isChecked());
    }
    EXPECT_EQ(real.window(), nullptr);
    EXPECT_EQ(real.getValue(), 2.5);
    EXPECT_TRUE(check.isChecked());
    real.setValue(4.0);
    real.enable(true);
    EXPECT_EQ(real.getValue(), 4.0);
}

TEST(ACtrlCreate, SecondCreateMakesNoSecondWindowAndEditsStartEmpty)
{
    QWidget parent;
    ACtrlEditDouble real(9250);
    ACtrlCheckBox check(8050, L"Check");
    // Set before create() to show that these values are not carried into the new widgets: the edit
    // starts blank and the box unchecked, despite 3.0 and true.
    real.setValue(3.0);
    check.setChecked(true);
    ASSERT_TRUE(real.create(&parent));
    QWidget* first = real.window();
    EXPECT_TRUE(real.create(&parent));
    EXPECT_EQ(real.window(), first);
    EXPECT_EQ(parent.findChildren<QLineEdit*>().size(), 1);
    ASSERT_TRUE(check.create(&parent));
    EXPECT_EQ(qobject_cast<QLineEdit*>(first)->text(), QString());
    EXPECT_FALSE(qobject_cast<QCheckBox*>(check.window())->isChecked());
    // Without a parent no window can be made, and create() says so by returning false.
    ACtrlButton orphan(8050, L"x");
    EXPECT_FALSE(orphan.create(nullptr));
}

TEST(ACtrlSet, CreateAllGoesOnAfterAFailureAndEmptySetHasNoHeight)
{
    QWidget parent;
    Failing failing;
    ACtrlButton button(8050, L"B");
    ACtrlSet set;
    EXPECT_EQ(set.maxHeight(), 0);
    // The failing control is added first, so the button gets its window only if createAll goes on
    // after a failure and still returns false at the end.
    set.add(failing);
    set.add(button);
    EXPECT_FALSE(set.createAll(&parent));
    EXPECT_NE(button.window(), nullptr);
    // This height comes from the button, since Failing reports only 5.
    EXPECT_EQ(set.maxHeight(), 23);
    // The shift is vertical: the button's rect is expected to go from 0 .. 20 to 10 .. 30.
    set.moveBy(10);
    EXPECT_EQ(button.rect().top, 10);
    EXPECT_EQ(button.rect().bottom, 30);
}

TEST(ACtrlValues, DoubleTextIgnoresTheUserLocaleAndParsesTheNumberPrefix)
{
    const QLocale saved;
    // German writes a decimal comma, so text made with the default locale would read "1,5" instead
    // of "1.5".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QWidget parent;
    ACtrlEditDouble real(9250);
    ASSERT_TRUE(real.create(&parent));
    auto* edit = qobject_cast<QLineEdit*>(real.window());
    real.setValue(1.5);
    EXPECT_EQ(edit->text(), QString("1.5"));
    // The default locale is global to the process, so the saved one is put back for the tests that
    // follow.
    QLocale::setDefault(saved);
    // Reading stops at the first character that cannot belong to the number: "2.5abc" gives 2.5,
    // and "abc", with no number in front, gives 0.
    edit->setText("2.5abc");
    EXPECT_EQ(real.getValue(), 2.5);
    edit->setText("abc");
    EXPECT_EQ(real.getValue(), 0.0);
}

TEST(ACtrlValues, ListTabAndCaption)
{
    QWidget parent;
    ACtrlListBox list(5600);
    ACtrlTab tabs(8005);
    ACtrlButton button(8050, L"Rad");
    ASSERT_TRUE(list.create(&parent) && tabs.create(&parent) && button.create(&parent));
    // The line break inside the item must not split it into two rows; its two characters together
    // show as a single bar.
    list.items().add(L"a\r\nb");
    list.refreshItems();
    auto* listWindow = qobject_cast<QListWidget*>(list.window());
    ASSERT_EQ(listWindow->count(), 1);
    EXPECT_EQ(listWindow->item(0)->text(), QString("a|b"));

    qwk::StringList titles;
    titles.add(L"One");
    titles.add(L"Two");
    tabs.setItems(titles);
    titles.clear();
    titles.add(L"Three");
    // A second setItems replaces the tabs instead of adding to them: after two titles and then
    // one, the count is 1, not 3.
    tabs.setItems(titles);
    auto* bar = qobject_cast<QTabBar*>(tabs.window());
    ASSERT_EQ(bar->count(), 1);
    EXPECT_EQ(bar->tabText(0), QString("Three"));

    // Changes only the text on the widget; the caption held by the control stays as constructed.
    button.setWindowCaption(L"Deg");
    EXPECT_EQ(qobject_cast<QPushButton*>(button.window())->text(), QString("Deg"));
    EXPECT_EQ(button.getCaption(), L"Rad");
}

// Renders the widget into an image and reads one pixel, which works without showing the window on
// screen.
QColor pixel(QWidget* w, int x, int y)
{
    return w->grab().toImage().pixelColor(x, y);
}

TEST(ColorControls, SwatchFillsWithItsColourOrGreyWhileDisabled)
{
    // Components are scaled by 255, cut to a whole number and limited to 0 .. 255: 0.5 gives 127.5
    // and so 127, while 2.0 would give 510 and ends at 255.
    EXPECT_EQ(colorComponentByte(0.5f), 127);
    EXPECT_EQ(colorComponentByte(1.0f), 255);
    EXPECT_EQ(colorComponentByte(-1.0f), 0);
    EXPECT_EQ(colorComponentByte(2.0f), 255);
    QWidget parent;
    ACtrlColorStatic swatch;
    swatch.swatch().setColor(qwk::Color3F(0.5f, 0.0f, 1.0f));
    ASSERT_TRUE(swatch.create(&parent));
    EXPECT_EQ(pixel(swatch.window(), 10, 10), QColor(127, 0, 255));
    // Disabling must hide the colour without losing it, as enabling again brings back 127, 0, 255.
    swatch.enable(false);
    EXPECT_EQ(pixel(swatch.window(), 10, 10), QColor(204, 204, 204));
    swatch.enable(true);
    EXPECT_EQ(pixel(swatch.window(), 29, 19), QColor(127, 0, 255));
}

class PickRecorder : public ColorGridCButtonListener {
  public:
    int calls = 0;
    // -1 is no valid cell, so a pick that never arrived cannot be mistaken for row 0 or column 0.
    int row = -1;
    int column = -1;
    qwk::Color3F color;
    void colorPicked(int r, int c, const qwk::Color3F& picked) override
    {
        ++calls;
        row = r;
        column = c;
        color = picked;
    }
};

TEST(ColorControls, GridPaintsTheCellsThatFitAndPicksOnClick)
{
    QWidget parent;
    // 100 x 40 pixels, 8 columns and 2 rows of 13 x 13.
    auto grid = std::make_unique<ACtrlColorGridButton>(8060, 100, 40, 8, 2, 13, 13, 8, 2);
    // All 8 columns of the top row are red, including the last one, so a missing red further right
    // means that column was not painted.
    for (int c = 0; c < 8; ++c)
        grid->grid().setColorAt(0, c, qwk::Color3F(1.0f, 0.0f, 0.0f));
    grid->grid().setColorAt(1, 3, qwk::Color3F(0.0f, 1.0f, 0.0f));
    ASSERT_TRUE(grid->create(&parent));
    const QImage image = grid->window()->grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(90, 12), QColor(255, 0, 0)); // column 6 ends at x 91
    // Only whole cells are painted. 100 / 13 leaves room for 7 columns, x 0 .. 90; the eighth
    // would need x 91 .. 103 and is left out. The rest shows neither the cell colour nor the grey
    // found below the rows.
    for (int x : {91, 95, 99}) {
        EXPECT_NE(image.pixelColor(x, 5), QColor(255, 0, 0)) << x;
        EXPECT_NE(image.pixelColor(x, 5), QColor(224, 224, 224)) << x;
    }
    EXPECT_EQ(image.pixelColor(50, 30), QColor(224, 224, 224)); // the strip below row 1

    PickRecorder recorder;
    grid->grid().setListener(&recorder);
    // The point is (41, 15): 41 / 13 gives column 3 and 15 / 13 gives row 1, the one green cell.
    QTest::mouseClick(grid->window(), Qt::LeftButton, {}, QPoint(3 * 13 + 2, 13 + 2));
    EXPECT_EQ(recorder.calls, 1);
    EXPECT_EQ(recorder.row, 1);
    EXPECT_EQ(recorder.column, 3);
    EXPECT_EQ(recorder.color, qwk::Color3F(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(grid->grid().lastPicked(), qwk::Color3F(0.0f, 1.0f, 0.0f));
    // Two rows of 13 end at y 25, so y 30 hits no cell and the count of calls must stay at 1.
    QTest::mouseClick(grid->window(), Qt::LeftButton, {}, QPoint(50, 30));
    EXPECT_EQ(recorder.calls, 1);

    // The widget is deleted from outside; the control must notice and drop its pointer, while the
    // grid keeps its colours.
    delete grid->window();
    EXPECT_EQ(grid->window(), nullptr);
    EXPECT_EQ(grid->grid().colorAt(1, 3), qwk::Color3F(0.0f, 1.0f, 0.0f));
}

TEST(ACtrlSpin, ArrowsAndBuddyKeysStepWithinTheRangeAndTellOnce)
{
    SinkWindow parent;
    ACtrlEditLong edit(9250);
    ACtrlSpin spin(5610);
    ASSERT_TRUE(edit.create(&parent) && spin.create(&parent));
    // The range is larger than 16 bits can hold, so a position cut to 16 bits on its way to the
    // sink would show up in the comparison below.
    spin.setRange(0, 100300);
    spin.setPos(100299);
    edit.setValue(7);
    // setRange and setPos are program changes and must not be reported as scrolls.
    EXPECT_TRUE(parent.scrolls.empty());
    auto* up = spin.window()->findChild<QToolButton*>("up");
    auto* down = spin.window()->findChild<QToolButton*>("down");
    ASSERT_TRUE(up && down);
    up->click();
    up->click(); // at the maximum: no step
    ASSERT_EQ(parent.scrolls.size(), 1u);
    EXPECT_EQ(parent.scrolls[0].position, 100300);
    EXPECT_EQ(parent.scrolls[0].code, ACtrlSpin::kThumbPosition);
    EXPECT_EQ(parent.scrolls[0].window, spin.window());
    // The test never connects the edit to the spin, yet its Down key steps the spin: 100300 goes
    // to 100299 here and to 100298 with the arrow below, one scroll each.
    QTest::keyClick(edit.window(), Qt::Key_Down);
    down->click();
    ASSERT_EQ(parent.scrolls.size(), 3u);
    EXPECT_EQ(spin.getPos(), 100298);
    // The spin does not write its position into the edit; showing it is left to whoever receives
    // the scroll.
    EXPECT_EQ(qobject_cast<QLineEdit*>(edit.window())->text(), QString("7"));
    spin.setPos(0);
    // Already at the minimum, so there is no step and no further scroll, as with the maximum
    // above.
    down->click();
    EXPECT_EQ(parent.scrolls.size(), 3u);
}

TEST(ACtrlNotify, ProgramChangesTellNothingAndUserActionsDo)
{
    SinkWindow parent;
    ACtrlListBox list(5600);
    ACtrlRadioButton radio(8050, L"R");
    ACtrlTab tabs(8005);
    ASSERT_TRUE(list.create(&parent) && radio.create(&parent) && tabs.create(&parent));
    list.items().add(L"a");
    list.items().add(L"b");
    list.refreshItems();
    qwk::StringList titles;
    titles.add(L"x");
    titles.add(L"y");
    tabs.setItems(titles);
    // Selecting a tab, like filling the list and checking the radio button from the program, must
    // leave the notes empty.
    tabs.setCurSel(1);
    radio.setChecked(true);
    EXPECT_TRUE(parent.notes.empty());
    // Acting on the Qt widget stands for the user. Two actions must give exactly two notes, in the
    // order they were made.
    qobject_cast<QListWidget*>(list.window())->setCurrentRow(1);
    qobject_cast<QRadioButton*>(radio.window())->click();
    ASSERT_EQ(parent.notes.size(), 2u);
    EXPECT_EQ(parent.notes[0], std::make_pair(5600, CtrlNotify::SelChange));
    EXPECT_EQ(parent.notes[1], std::make_pair(8050, CtrlNotify::ButtonClicked));
    EXPECT_TRUE(radio.isChecked()) << "a click leaves the check to the program";
}

} // namespace
