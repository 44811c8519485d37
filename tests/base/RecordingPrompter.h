// A prompter for tests: records every box and every progress-window call,
// installs itself for its lifetime and restores the previous prompter.
#pragma once

#include "base/Prompter.h"

#include <string>
#include <vector>

namespace qwk::test {

struct ShownBox {
    std::wstring text;
    std::wstring title;
    Prompter::Buttons buttons;
    Prompter::Icon icon;
};

class RecordingPrompter : public ScriptedPrompter {
  public:
    RecordingPrompter() : m_previous(setPrompter(this)) {}
    ~RecordingPrompter() override { setPrompter(m_previous); }

    Button messageBox(const std::wstring& text, const std::wstring& title, Buttons buttons,
                      Icon icon) override
    {
        boxes.push_back({text, title, buttons, icon});
        return defaultButton(buttons);
    }

    std::unique_ptr<ProgressDisplay> makeProgressDisplay() override
    {
        if (!giveDisplay)
            return nullptr;
        return std::make_unique<Display>(progress);
    }

    std::vector<ShownBox> boxes;
    // One line per progress-window call: "show", "hide", "message: …", "status: …".
    std::vector<std::wstring> progress;
    bool giveDisplay = true;

  private:
    class Display : public ProgressDisplay {
      public:
        explicit Display(std::vector<std::wstring>& log) : m_log(log) {}
        void show() override { m_log.push_back(L"show"); }
        void hide() override { m_log.push_back(L"hide"); }
        void setMessage(const std::wstring& text) override { m_log.push_back(L"message: " + text); }
        void setStatusText(const std::wstring& text) override { m_log.push_back(L"status: " + text); }

      private:
        std::vector<std::wstring>& m_log;
    };

    Prompter* m_previous;
};

} // namespace qwk::test
