/*
 * Sends prompts to one process-wide prompter: the installed one, else a static ScriptedPrompter.
 * That one answers boxes, questions and file dialogs from three separate queues, dropping each
 * reply as it is used. Its progress displays write into the log and poll count of the prompter
 * that made them.
 */
#include "base/Prompter.h"

#include "base/WideText.h"

#include <cstdio>

namespace qwk {

namespace {

Prompter*& installedPrompter()
{
    static Prompter* installed = nullptr;
    return installed;
}

// "title: text" on a line of stderr, or the text alone without a title.
void printBox(const std::wstring& text, const std::wstring& title)
{
    std::string line;
    if (!title.empty()) {
        line += toNarrow(title);
        line += ": ";
    }
    line += toNarrow(text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

// Built on first use and kept for the process, so replies queued on it wait until they are taken.
ScriptedPrompter& ownPrompter()
{
    static ScriptedPrompter own;
    return own;
}

} // namespace

// Stands outside the unnamed namespace because the friend declaration in ScriptedPrompter names
// qwk::ScriptedProgressDisplay. It holds a reference, so the prompter must outlive it.
class ScriptedProgressDisplay : public ProgressDisplay {
  public:
    explicit ScriptedProgressDisplay(ScriptedPrompter& prompter) : prompter_(prompter) {}
    void show() override { prompter_.m_progressLog.push_back(L"show"); }
    void hide() override { prompter_.m_progressLog.push_back(L"hide"); }
    void setMessage(const std::wstring& text) override
    {
        prompter_.m_progressLog.push_back(L"message: " + text);
    }
    void setStatusText(const std::wstring& text) override
    {
        prompter_.m_progressLog.push_back(L"status: " + text);
    }
    void setCancelEnabled(bool on) override { cancelOffered_ = on; }
    bool pollCancel() override
    {
        // Polls made while Cancel is not offered are not counted as chances.
        if (!cancelOffered_)
            return false;
        ++prompter_.m_polls;
        // With m_cancelAt at 3, polls 1 and 2 answer false, the third and later ones true. The
        // count runs across all displays of this prompter until cancelAtChance resets it.
        return prompter_.m_cancelAt > 0 && prompter_.m_polls >= prompter_.m_cancelAt;
    }

  private:
    ScriptedPrompter& prompter_;
    bool cancelOffered_ = false;
};

Prompter::Button defaultButton(Prompter::Buttons buttons)
{
    switch (buttons) {
    case Prompter::Buttons::YesNo:
    case Prompter::Buttons::YesNoCancel:
        return Prompter::Button::Yes;
    case Prompter::Buttons::Ok:
    case Prompter::Buttons::OkCancel:
        break;
    }
    return Prompter::Button::Ok;
}

Prompter::Button ScriptedPrompter::messageBox(const std::wstring& text, const std::wstring& title,
                                              Buttons buttons, Icon)
{
    printBox(text, title);
    if (m_buttons.empty())
        return defaultButton(buttons);
    // The reply is not matched against buttons, so a script must queue one that the box offers.
    const Button reply = m_buttons.front();
    m_buttons.pop_front();
    return reply;
}

size_t ScriptedPrompter::ask(const Question& question)
{
    printBox(question.text, question.title);
    if (m_choices.empty())
        return question.defaultChoice;
    const size_t reply = m_choices.front();
    m_choices.pop_front();
    return reply;
}

// Open and save dialogs share this queue, so names must be scripted in the order the dialogs come
// up.
std::wstring ScriptedPrompter::nextFileName()
{
    if (m_fileNames.empty())
        return std::wstring();
    std::wstring reply = std::move(m_fileNames.front());
    m_fileNames.pop_front();
    return reply;
}

std::wstring ScriptedPrompter::openFileName(const FileNameRequest&)
{
    return nextFileName();
}

std::wstring ScriptedPrompter::saveFileName(const FileNameRequest&)
{
    return nextFileName();
}

std::unique_ptr<ProgressDisplay> ScriptedPrompter::makeProgressDisplay()
{
    return std::make_unique<ScriptedProgressDisplay>(*this);
}

Prompter& prompter()
{
    Prompter* installed = installedPrompter();
    return installed ? *installed : ownPrompter();
}

Prompter* setPrompter(Prompter* p)
{
    // Read before the swap. With none installed this is the process's own prompter, not null, and
    // passing it back later has the same effect as nullptr.
    Prompter* previous = &prompter();
    installedPrompter() = p;
    return previous;
}

} // namespace qwk
