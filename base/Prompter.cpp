#include "base/Prompter.h"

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

// Core text holds one byte per character, so it goes out byte for byte,
// whatever the C locale says.
void appendBytes(std::string& out, const std::wstring& text)
{
    for (wchar_t c : text)
        out.push_back(static_cast<char>(static_cast<unsigned char>(c)));
}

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
        appendBytes(line, title);
        line += ": ";
    }
    appendBytes(line, text);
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
