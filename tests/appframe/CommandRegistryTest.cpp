/*
 * Checks a registry that ties numeric command ids to a QAction, a handler and an optional rule
 * that sets the enabled and checked state. The tests run commands by id or by triggering the
 * action, and change the fixture's flags to see when the rule is asked again: before and after a
 * command, when a watched menu opens, and on a timer. A run counter shows which handler ran.
 */
#include "appframe/CommandRegistry.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Fixture {
    CommandRegistry commands;
    // Handlers add different amounts, 1, 10, 100 or 1000, so the total tells which of them ran.
    int runs = 0;
    bool allowed = true;
    bool checked = false;

    // The callbacks capture this, so the fixture has to stay where it was constructed. Command
    // 5612 has a rule reading the two flags; 5685 has none.
    Fixture()
    {
        commands.add(
            5612, QStringLiteral("&Walk"), [this] { ++runs; },
            [this](CommandUpdate& update) {
                update.setEnabled(allowed);
                update.setChecked(checked);
            });
        commands.add(5685, QStringLiteral("Straighten Up"), [this] { runs += 10; });
    }
};

TEST(CommandRegistry, ActionsCarryTheirIdAndUnknownIdsAnswerNothing)
{
    Fixture f;
    ASSERT_NE(f.commands.action(5612), nullptr);
    EXPECT_EQ(CommandRegistry::idOf(f.commands.action(5612)), 5612);
    EXPECT_EQ(f.commands.action(5612)->text(), QStringLiteral("&Walk"));
    EXPECT_EQ(f.commands.action(1), nullptr);
    EXPECT_FALSE(f.commands.execute(1));
    EXPECT_FALSE(f.commands.update(1));
    // Zero is the answer for a null action, so it cannot serve as a usable command id.
    EXPECT_EQ(CommandRegistry::idOf(nullptr), 0);
}

TEST(CommandRegistry, ExecuteAsksTheRuleFirstAndUpdatesEveryCommandAfter)
{
    Fixture f;
    EXPECT_TRUE(f.commands.execute(5612));
    EXPECT_EQ(f.runs, 1);

    // The state the last pass left says enabled, the rule now says not: the
    // click is refused without waiting for the timer.
    f.commands.updateAll();
    f.allowed = false;
    EXPECT_FALSE(f.commands.execute(5612));
    EXPECT_EQ(f.runs, 1);
    // The refused call also applied the rule's answer to the action, without a separate
    // updateAll().
    EXPECT_FALSE(f.commands.action(5612)->isEnabled());

    // A handler's effect on another command shows right after it runs.
    f.allowed = true;
    // Only the rule of 5612 reads the checked flag, so the change can show there only if other
    // commands are updated after this handler.
    f.commands.add(5613, QStringLiteral("Next"), [&f] { f.checked = true; }, {});
    EXPECT_TRUE(f.commands.execute(5613));
    EXPECT_TRUE(f.commands.action(5612)->isChecked());

    // A command without a rule stays enabled.
    EXPECT_TRUE(f.commands.execute(5685));
    // One run of 5612 and one of 5685: 1 + 10. The refused call added nothing.
    EXPECT_EQ(f.runs, 11);
}

TEST(CommandRegistry, TriggeringADisabledActionRunsNothing)
{
    Fixture f;
    f.allowed = false;
    // Changing the flag does not touch the action; the update carries it over, and Qt then ignores
    // trigger() on a disabled action.
    f.commands.updateAll();
    f.commands.action(5612)->trigger();
    EXPECT_EQ(f.runs, 0);
    f.allowed = true;
    f.commands.updateAll();
    f.commands.action(5612)->trigger();
    EXPECT_EQ(f.runs, 1);
}

TEST(CommandRegistry, RulesRunWhenAWatchedMenuOpensAndOnTheTimer)
{
    Fixture f;
    QMenu menu;
    menu.addAction(f.commands.action(5612));
    f.commands.watchMenu(&menu);

    f.checked = true;
    // Emitting the signal stands for opening the menu, so no popup has to be shown.
    emit menu.aboutToShow();
    EXPECT_TRUE(f.commands.action(5612)->isChecked());

    f.checked = false;
    f.commands.startUpdateTimer();
    // The timer needs a running event loop, which qWaitFor provides for up to 2000 ms. The flag
    // was turned back first, so the unchecked state can only come from a new pass.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.commands.action(5612)->isChecked(); }, 2000));
}

TEST(CommandRegistry, AddingAnIdAgainKeepsItsActionAndReplacesTheRest)
{
    Fixture f;
    QAction* first = f.commands.action(5612);
    f.commands.add(5612, QStringLiteral("Walk"), [&f] { f.runs += 100; });
    // The same pointer is kept, so menus that already hold the action stay connected to the
    // command.
    EXPECT_EQ(f.commands.action(5612), first);
    EXPECT_EQ(first->text(), QStringLiteral("Walk"));
    f.allowed = false; // the old rule is gone
    EXPECT_TRUE(f.commands.execute(5612));
    // The total is 100 and not 101, so the new handler replaced the old one instead of joining it.
    EXPECT_EQ(f.runs, 100);
}

TEST(CommandRegistry, SetHandlerKeepsTheTextInEitherOrder)
{
    Fixture f;
    QAction* walk = f.commands.setHandler(5612, [&f] { f.runs += 100; });
    EXPECT_EQ(walk->text(), QStringLiteral("&Walk"));
    EXPECT_TRUE(f.commands.execute(5612));
    EXPECT_EQ(f.runs, 100);

    // A handler before its text: the text comes later through add's action.
    QAction* later = f.commands.setHandler(57600, [&f] { f.runs += 1000; });
    EXPECT_TRUE(later->text().isEmpty());
    later->setText(QStringLiteral("&New Scene"));
    EXPECT_TRUE(f.commands.execute(57600));
    EXPECT_EQ(f.runs, 1100);
}

} // namespace
