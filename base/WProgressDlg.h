// The editor's progress sink: the percent arithmetic of a progress window
// whose window itself is made by the prompter (hidden until shown).
#pragma once

#include "base/ProgressDlg.h"

#include <cstdint>
#include <memory>

namespace qwk {
class ProgressDisplay;
}

class WProgressDlg : public qwk::ProgressDlg {
  public:
    WProgressDlg();
    ~WProgressDlg() override;

    void show() override;
    void hide() override;
    void setMessage(const std::wstring& text) override;
    void setStatusText(const std::wstring& text) override;
    void setProgress(int step, int total) override;
    void setSubProgress(int step, int total, int span) override;
    int addBase(int percent) override;

    // The window's Cancel button and its poll (see ProgressDisplay).
    void setCancelEnabled(bool on);
    bool pollCancel();

  private:
    // Null when the prompter could not make a window; updates then go nowhere.
    std::unique_ptr<qwk::ProgressDisplay> m_display;
    int32_t m_basePercent = 0;
};
