// Progress sink handed to long operations (opening, building and saving
// scenes, large undo steps); the editor shows it as a small progress window.
#pragma once

#include <string>

namespace qwk {

class ProgressDlg {
  public:
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void setMessage(const std::wstring& text) = 0;
    virtual void setStatusText(const std::wstring& text) = 0;
    // Rewrites the status line as "<percent>% complete" every total / 100
    // (at least 5) steps; a total below 1 changes nothing.
    virtual void setProgress(int step, int total) = 0;
    // Progress of one stage worth span percent, on top of the base percent.
    virtual void setSubProgress(int step, int total, int span) = 0;
    // Adds a finished stage to the base percent; returns the sum before it is held at 100.
    virtual int addBase(int percent) = 0;
    virtual ~ProgressDlg() = default;
};

} // namespace qwk
