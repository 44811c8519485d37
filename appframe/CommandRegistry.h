// The frame's commands by id: each has one QAction (the id in its data ()),
// a handler and an optional update rule that enables and checks it. Menus,
// toolbars and shortcuts all reach a command through its action.
#pragma once

#include <QObject>

#include <functional>
#include <unordered_map>

class QAction;
class QMenu;
class QString;
class QTimer;

// What an update rule may change of its command: passed to the rule, which
// leaves alone whatever it does not set.
class CommandUpdate {
  public:
    explicit CommandUpdate(QAction* action) : action_(action) {}
    void setEnabled(bool on);
    // Makes the action checkable on first use.
    void setChecked(bool on);
    int id() const;

  private:
    QAction* action_;
};

class CommandRegistry : public QObject {
    Q_OBJECT

  public:
    using Handler = std::function<void()>;
    using UpdateRule = std::function<void(CommandUpdate&)>;

    // How often the toolbars' commands are brought up to date.
    static constexpr int kUpdateIntervalMs = 250;

    explicit CommandRegistry(QObject* parent = nullptr);
    ~CommandRegistry() override;

    // Adds the command, or replaces the text, handler and rule of an id
    // already there (its action stays). A command without a rule stays enabled.
    QAction* add(int id, const QString& text, Handler handler, UpdateRule rule = {});
    // Gives the command its handler and rule and keeps its text, so a table
    // of texts and the groups of handlers may come in either order. An
    // unknown id is added with an empty text.
    QAction* setHandler(int id, Handler handler, UpdateRule rule = {});
    // The command's action, or null for an unknown id.
    QAction* action(int id) const;
    // The id an action carries, 0 for an action without one.
    static int idOf(const QAction* action);

    // Runs the command as a click would: its rule first, and the handler only
    // when the rule leaves it enabled; then every rule. False when the id is
    // unknown or the command is disabled.
    bool execute(int id);
    // Runs the command's rule; false for an unknown id.
    bool update(int id);
    // Runs every rule.
    void updateAll();
    // Runs the rules of the menu's commands each time it opens.
    void watchMenu(QMenu* menu);
    // Starts the low-rate timer that runs every rule.
    void startUpdateTimer();

  private:
    struct Command {
        QAction* action = nullptr;
        Handler handler;
        UpdateRule rule;
    };

    void updateMenu(QMenu* menu);
    void runRule(const Command& command);

    std::unordered_map<int, Command> commands_;
    QTimer* timer_ = nullptr;
};
