// How the core talks to the user: message boxes, file names and progress go
// through one process-wide prompter; the GUI installs its own, tests script one.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace qwk {

// A progress window as the prompter shows it: two text lines, shown or hidden.
class ProgressDisplay {
  public:
    virtual ~ProgressDisplay() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void setMessage(const std::wstring& text) = 0;
    virtual void setStatusText(const std::wstring& text) = 0;
    // Offers or withdraws a Cancel button; a window without one ignores this.
    virtual void setCancelEnabled(bool) {}
    // Lets the window handle its own events (repaint, a click on Cancel) and
    // answers whether the user cancelled; false for a window without Cancel.
    virtual bool pollCancel() { return false; }
};

// What an open or save file dialog is asked for.
struct FileNameRequest {
    std::wstring filter;           // the file types offered, as the caller writes them
    std::wstring defaultExtension; // added when the name typed has none
    std::wstring initialName;
    bool overwritePrompt = false; // ask before an existing file is chosen for saving
};

class Prompter {
  public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Button { Ok, Cancel, Yes, No };

    // A question whose answers are buttons with texts of their own.
    struct Question {
        std::wstring text;
        std::wstring title;
        std::vector<std::wstring> choices; // the button texts, in order
        size_t defaultChoice = 0;          // what Enter presses
        size_t cancelChoice = 0;           // what Escape and closing the box answer
        Icon icon = Icon::Question;
    };

    virtual ~Prompter() = default;

    // Shows a modal box and returns the button pressed.
    virtual Button messageBox(const std::wstring& text, const std::wstring& title, Buttons buttons,
                              Icon icon) = 0;
    // Shows the question modally and returns the index of the choice made.
    virtual size_t ask(const Question& question) = 0;
    // The chosen path, or "" when the user cancelled.
    virtual std::wstring openFileName(const FileNameRequest& request) = 0;
    virtual std::wstring saveFileName(const FileNameRequest& request) = 0;
    // A new hidden progress window, or nullptr when none can be made.
    virtual std::unique_ptr<ProgressDisplay> makeProgressDisplay() = 0;
};

// The first button of a box of these buttons: what Enter would press.
Prompter::Button defaultButton(Prompter::Buttons buttons);

// The prompter used when none is installed: it never blocks. Each box takes
// the next scripted button, else its default button, and prints its title and
// text to stderr; each question takes the next scripted choice, else its
// default choice, and prints the same; each file dialog takes the next
// scripted name, else "".
// Its progress windows show nothing and record what they are told.
class ScriptedPrompter : public Prompter {
  public:
    void addButtonReply(Button button) { m_buttons.push_back(button); }
    // The index of the choice the next question answers.
    void addChoiceReply(size_t choice) { m_choices.push_back(choice); }
    void addFileNameReply(const std::wstring& path) { m_fileNames.push_back(path); }
    // The progress windows record what they are told ("show", "hide",
    // "message: <text>", "status: <text>") into one log.
    const std::vector<std::wstring>& progressLog() const { return m_progressLog; }
    void clearProgressLog() { m_progressLog.clear(); }
    // Cancel is answered at the chance-th poll of a window offering it (from 1;
    // 0 never); each poll is a chance.
    void cancelAtChance(int chance)
    {
        m_cancelAt = chance;
        m_polls = 0;
    }
    int pollCount() const { return m_polls; }

    Button messageBox(const std::wstring& text, const std::wstring& title, Buttons buttons,
                      Icon icon) override;
    size_t ask(const Question& question) override;
    std::wstring openFileName(const FileNameRequest& request) override;
    std::wstring saveFileName(const FileNameRequest& request) override;
    std::unique_ptr<ProgressDisplay> makeProgressDisplay() override;

  private:
    std::wstring nextFileName();

    std::deque<Button> m_buttons;
    std::deque<size_t> m_choices;
    std::deque<std::wstring> m_fileNames;
    std::vector<std::wstring> m_progressLog;
    int m_cancelAt = 0;
    int m_polls = 0;

    friend class ScriptedProgressDisplay;
};

// The installed prompter, or the process's own ScriptedPrompter.
Prompter& prompter();
// Installs p without taking ownership (nullptr restores the default) and
// returns the prompter that was in use.
Prompter* setPrompter(Prompter* p);

} // namespace qwk
