#include "base/Prompter.h"

#include "base/WideText.h"

#include <cstdio>

namespace qwk {

namespace {

class SilentProgressDisplay : public ProgressDisplay {
  public:
    void show() override {}
    void hide() override {}
    void setMessage(const std::wstring&) override {}
    void setStatusText(const std::wstring&) override {}
};

Prompter*& installedPrompter()
{
    static Prompter* installed = nullptr;
    return installed;
}

ScriptedPrompter& ownPrompter()
{
    static ScriptedPrompter own;
    return own;
}

} // namespace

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
    std::string line;
    if (!title.empty()) {
        line += toNarrow(title);
        line += ": ";
    }
    line += toNarrow(text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);

    if (m_buttons.empty())
        return defaultButton(buttons);
    const Button reply = m_buttons.front();
    m_buttons.pop_front();
    return reply;
}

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
    return std::make_unique<SilentProgressDisplay>();
}

Prompter& prompter()
{
    Prompter* installed = installedPrompter();
    return installed ? *installed : ownPrompter();
}

Prompter* setPrompter(Prompter* p)
{
    Prompter* previous = &prompter();
    installedPrompter() = p;
    return previous;
}

} // namespace qwk
