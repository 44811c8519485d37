/*
 * Covers helpers that clear and search menus, build tool bars from command ids, put controls on
 * them and dock or toggle them. Buttons are not made by the tool bars: they are the actions of a
 * CommandRegistry, looked up by id, so the same action object is expected in both places. Bars are
 * built first, controls are then appended in call order, and checks read the result back through
 * Qt's action lists, widget sizes and positions.
 */
#include "appframe/ToolBarHelpers.h"
#include "appframe/CommandRegistry.h"
#include "appframe/MenuHelpers.h"
#include "appframe/WToolBarCombo.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <array>

namespace {

TEST(MenuHelpers, ClearAndFindByExactText)
{
    QMenu menu;
    // The result is 0 for an empty menu, a filled one and a null pointer alike, so it does not
    // tell whether anything was removed.
    EXPECT_EQ(clearMenu(&menu), 0);
    EXPECT_EQ(findMenuItemByText(&menu, QStringLiteral("&Walk")), -1);

    menu.addAction(QStringLiteral("&Examine"));
    menu.addAction(QStringLiteral("&Walk"));
    menu.addAction(QStringLiteral("&walk"));
    struct Case {
        const char* text;
        int position;
    };
    // The ampersand and the letter case both count: Walk without its ampersand is not found, and
    // &walk is found at 2, past &Walk at 1.
    for (const Case& c : {Case{"&Walk", 1}, Case{"&walk", 2}, Case{"Walk", -1}, Case{"&Fly", -1}})
        EXPECT_EQ(findMenuItemByText(&menu, QString::fromUtf8(c.text)), c.position) << c.text;

    EXPECT_EQ(clearMenu(&menu), 0);
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_EQ(clearMenu(nullptr), 0);
}

// QMenu deletes only actions it owns when it is cleared. The shared action belongs elsewhere and
// must stay usable, whereas the separator is the menu's own.
TEST(MenuHelpers, ClearLeavesSharedActionsAlive)
{
    CommandRegistry commands;
    QAction* walk = commands.add(5612, QStringLiteral("Walk"), [] {});
    QMenu menu;
    menu.addAction(walk);
    menu.addSeparator();
    EXPECT_EQ(clearMenu(&menu), 0);
    EXPECT_EQ(commands.action(5612), walk);
    EXPECT_EQ(walk->text(), QStringLiteral("Walk"));
}

// Gives each test three commands whose texts are their ids. The frame is declared after the
// registry, so it is destroyed first, and its tool bars are gone before the registry whose actions
// they show.
class ToolBars : public testing::Test {
  protected:
    void SetUp() override
    {
        for (const int id : {5511, 5512, 5513})
            commands.add(id, QString::number(id), [] {});
    }
    CommandRegistry commands;
    QMainWindow frame;
};

TEST_F(ToolBars, CreateTakesTheButtonsInOrderAndFailsOnAnUnknownCommand)
{
    // A 0 stands for a separator, so three commands and one 0 give four actions.
    const std::array<int, 4> buttons = {5511, 0, 5512, 5513};
    auto* toolbar = new QToolBar(&frame);
    ASSERT_TRUE(createToolBar(&frame, toolbar, {5501, buttons}, commands));
    const QList<QAction*> actions = toolbar->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0], commands.action(5511));
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[3], commands.action(5513));
    EXPECT_EQ(toolbar->objectName(), QStringLiteral("ToolBar-5501"));
    EXPECT_EQ(frame.toolBarArea(toolbar), Qt::TopToolBarArea);
    EXPECT_EQ(toolbar->allowedAreas(), Qt::AllToolBarAreas);

    // The entry at index 2 is exchanged, not pushed along: button 5512 leaves the bar, the count
    // stays 4, and the separator carries the 7 as its data.
    setToolBarSeparator(toolbar, 2, 7);
    ASSERT_EQ(toolbar->actions().size(), 4);
    EXPECT_TRUE(toolbar->actions()[2]->isSeparator());
    EXPECT_EQ(toolbar->actions()[2]->data().toInt(), 7);
    EXPECT_FALSE(toolbar->actions().contains(commands.action(5512)));

    // The first id is known and the second is not. The bar must still end up empty, so a failure
    // may not leave the buttons that came before it.
    const std::array<int, 2> unknown = {5511, 9999};
    QToolBar other;
    EXPECT_FALSE(createToolBar(&frame, &other, {5419, unknown}, commands));
    EXPECT_TRUE(other.actions().isEmpty());
    EXPECT_FALSE(createToolBar(nullptr, &other, {5501, buttons}, commands));
}

TEST_F(ToolBars, ControlsGoInCallOrderWithTheLayoutsWidths)
{
    auto* toolbar = new QToolBar(&frame);
    // An empty button list is valid; it makes a bar that only takes controls.
    ASSERT_TRUE(createToolBar(&frame, toolbar, {5419, {}}, commands));
    auto* nav = new QLabel;
    auto* combo = new WToolBarCombo;
    auto* edit = new QLineEdit;
    ASSERT_TRUE(createToolBarStatic(toolbar, nav, QStringLiteral("Nav"), 3, 25, 5421));
    ASSERT_TRUE(createToolBarCombo(toolbar, combo, 25, 134, 5422, &frame));
    ASSERT_TRUE(createToolBarEdit(toolbar, edit, 50, 96, 5503));

    const QList<QAction*> actions = toolbar->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(toolbar->widgetForAction(actions[0]), nav);
    EXPECT_EQ(toolbar->widgetForAction(actions[1]), combo);
    EXPECT_EQ(toolbar->widgetForAction(actions[2]), edit);
    struct Case {
        QWidget* control;
        int width;
        const char* name;
    };
    // The two numbers passed for each control are its left and right edges, and the width is their
    // difference: 25 - 3 = 22, 134 - 25 = 109, 96 - 50 = 46. Equal minimum and maximum keep the
    // layout from stretching it.
    for (const Case& c : {Case{nav, 22, "5421"}, Case{combo, 109, "5422"}, Case{edit, 46, "5503"}}) {
        EXPECT_EQ(c.control->minimumWidth(), c.width) << c.name;
        EXPECT_EQ(c.control->maximumWidth(), c.width) << c.name;
        EXPECT_EQ(c.control->objectName(), QString::fromUtf8(c.name));
    }
    EXPECT_EQ(nav->text(), QStringLiteral("Nav"));
    EXPECT_FALSE(nav->wordWrap());
    EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->frame(), &frame);

    EXPECT_FALSE(createToolBarEdit(toolbar, nullptr, 0, 10, 1));
    // Refused because both edges are 10, which leaves a width of 0.
    QLineEdit empty;
    EXPECT_FALSE(createToolBarEdit(toolbar, &empty, 10, 10, 1));
}

// Collects the texts handed to onTextChosen, in order, so that a test can see which changes were
// reported.
class RecordingCombo : public WToolBarCombo {
  public:
    void onTextChosen(const QString& text) override { chosen.push_back(text); }
    QStringList chosen;
};

TEST(WToolBarCombo, OnlyTheUsersChoiceIsReported)
{
    RecordingCombo combo;
    combo.addItems({QStringLiteral("Walk"), QStringLiteral("Examine"), QStringLiteral("Fly")});
    combo.setCurrentIndex(2);
    EXPECT_TRUE(combo.chosen.isEmpty());

    combo.show();
    combo.setFocus();
    // Another change from code, also unreported. It puts the combo on Walk, so the Down key moves
    // it to Examine and makes the one expected entry.
    combo.setCurrentIndex(0);
    QTest::keyClick(&combo, Qt::Key_Down);
    ASSERT_EQ(combo.chosen.size(), 1);
    EXPECT_EQ(combo.chosen[0], QStringLiteral("Examine"));
}

TEST_F(ToolBars, DockRightOfAndToggleFollowVisibility)
{
    auto* first = new QToolBar(&frame);
    auto* second = new QToolBar(&frame);
    auto* third = new QToolBar(&frame);
    frame.addToolBar(Qt::TopToolBarArea, first);
    frame.addToolBar(Qt::TopToolBarArea, second);
    frame.addToolBar(Qt::LeftToolBarArea, third);
    // Third starts in the left area. The call moves it to the top area directly after first, which
    // pushes second further along.
    dockBarLeftOf(&frame, first, third);
    frame.resize(800, 600);
    frame.show();
    // Positions mean something only once the window is shown and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));

    EXPECT_EQ(frame.toolBarArea(third), Qt::TopToolBarArea);
    EXPECT_EQ(third->y(), first->y());
    EXPECT_GT(third->x(), first->x());
    EXPECT_LT(third->x(), second->x()) << "right after first, before the bar that was there";
    EXPECT_FALSE(frame.toolBarBreak(third));

    CommandRegistry commands;
    // The first callback changes the bar's visibility, and the second sets the check mark from it.
    commands.add(
        5481, QStringLiteral("Bar"), [&] { toggleControlBar(&frame, third); },
        [&](CommandUpdate& update) { updateControlBarCheck(third, update); });
    // Sets the check mark before anything has been executed. After that the test calls only
    // execute, which must refresh the mark by itself.
    commands.updateAll();
    EXPECT_TRUE(commands.action(5481)->isChecked());
    ASSERT_TRUE(commands.execute(5481));
    EXPECT_FALSE(third->isVisible());
    EXPECT_FALSE(commands.action(5481)->isChecked());
    ASSERT_TRUE(commands.execute(5481));
    EXPECT_TRUE(third->isVisible());
    EXPECT_TRUE(commands.action(5481)->isChecked());
}

} // namespace
