// The prompter of the running program: message boxes, file dialogs and the
// progress window as Qt widgets over the active window. Start-up installs it.
#pragma once

#include "base/Prompter.h"

class QtPrompter : public qwk::Prompter {
  public:
    // Enter answers the box's default button. Escape answers Cancel where the
    // box has one and OK in an OK box; a Yes/No box ignores it.
    Button messageBox(const std::wstring& text, const std::wstring& title, Buttons buttons,
                      Icon icon) override;
    // The choices as buttons (the platform places the cancelling one); Enter answers the default
    // choice, Escape and the box's close button the cancelling one.
    size_t ask(const Question& question) override;
    std::wstring openFileName(const qwk::FileNameRequest& request) override;
    std::wstring saveFileName(const qwk::FileNameRequest& request) override;
    std::unique_ptr<qwk::ProgressDisplay> makeProgressDisplay() override;
};

// Makes the process's QtPrompter the installed prompter.
void installQtPrompter();
// Restores the default prompter when the QtPrompter is the installed one.
void uninstallQtPrompter();
