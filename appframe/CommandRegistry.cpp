/*
 * Keeps one QAction per command id, together with the handler it runs and the rule that decides
 * its enabled and checked state. Rules are evaluated on a timer, before a watched menu opens, and
 * around each execution, so menus and toolbars follow the program's state without being told of
 * changes. A triggered action always goes through execute.
 */
#include "appframe/CommandRegistry.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

void CommandUpdate::setEnabled(bool on)
{
    action_->setEnabled(on);
}

void CommandUpdate::setChecked(bool on)
{
    // An action shows a check mark only when checkable, so a rule that reports even an unchecked
    // state makes it so.
    action_->setCheckable(true);
    action_->setChecked(on);
}

int CommandUpdate::id() const
{
    return CommandRegistry::idOf(action_);
}

CommandRegistry::CommandRegistry(QObject* parent) : QObject(parent) {}

CommandRegistry::~CommandRegistry() = default;

QAction* CommandRegistry::add(int id, const QString& text, Handler handler, UpdateRule rule)
{
    Command& command = commands_[id];
    // Registering an id again keeps its action, so menus and toolbars that already hold it get the
    // new handler.
    if (!command.action) {
        command.action = new QAction(text, this);
        command.action->setData(id);
        // Toolbar buttons and shortcuts land here; the rule decides again at
        // the moment of the click, so a state older than the last timer pass
        // cannot run a command that is disabled now.
        connect(command.action, &QAction::triggered, this, [this, id] { execute(id); });
    } else {
        command.action->setText(text);
    }
    command.handler = std::move(handler);
    command.rule = std::move(rule);
    // Without a rule nothing would enable the action again if an earlier rule had left it
    // disabled.
    if (!command.rule)
        command.action->setEnabled(true);
    return command.action;
}

QAction* CommandRegistry::setHandler(int id, Handler handler, UpdateRule rule)
{
    const auto found = commands_.find(id);
    // The current text is passed back because add overwrites it; an unknown id gets an action with
    // empty text.
    const QString text = found != commands_.end() ? found->second.action->text() : QString();
    return add(id, text, std::move(handler), std::move(rule));
}

QAction* CommandRegistry::action(int id) const
{
    const auto found = commands_.find(id);
    return found == commands_.end() ? nullptr : found->second.action;
}

int CommandRegistry::idOf(const QAction* action)
{
    return action ? action->data().toInt() : 0;
}

bool CommandRegistry::execute(int id)
{
    const auto found = commands_.find(id);
    if (found == commands_.end())
        return false;
    runRule(found->second);
    if (!found->second.action->isEnabled())
        return false;
    // The handler may replace commands: keep a copy of what runs.
    const Handler handler = found->second.handler;
    if (handler)
        handler();
    // The handler may have changed what other rules depend on, so all of them run again.
    updateAll();
    return true;
}

bool CommandRegistry::update(int id)
{
    const auto found = commands_.find(id);
    if (found == commands_.end())
        return false;
    runRule(found->second);
    return true;
}

void CommandRegistry::updateAll()
{
    for (const auto& [id, command] : commands_)
        runRule(command);
}

void CommandRegistry::watchMenu(QMenu* menu)
{
    // Runs just before the menu appears, so its items do not wait for the next timer pass.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateMenu(menu); });
}

void CommandRegistry::startUpdateTimer()
{
    if (!timer_) {
        timer_ = new QTimer(this);
        connect(timer_, &QTimer::timeout, this, &CommandRegistry::updateAll);
    }
    timer_->start(kUpdateIntervalMs);
}

void CommandRegistry::updateMenu(QMenu* menu)
{
    for (QAction* item : menu->actions()) {
        const auto found = commands_.find(idOf(item));
        // An equal id is not enough: a foreign action may carry the same number as its data, or
        // none, which reads as 0.
        if (found != commands_.end() && found->second.action == item)
            runRule(found->second);
    }
}

void CommandRegistry::runRule(const Command& command)
{
    if (command.rule) {
        CommandUpdate update(command.action);
        command.rule(update);
    }
}
