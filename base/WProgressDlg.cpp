/*
 * Turns step counts into percent text for a display that is made once, at construction. Without a
 * display the calls have no effect and pollCancel reports false. setSubProgress maps one part of a
 * job onto the whole and goes through setProgress, which thins the updates and ends in
 * setStatusText; addBase moves the start of the next part on.
 */
#include "base/WProgressDlg.h"

#include "base/Prompter.h"

#include <algorithm>
#include <limits>

WProgressDlg::WProgressDlg() : m_display(qwk::prompter().makeProgressDisplay()) {}

WProgressDlg::~WProgressDlg() = default;

void WProgressDlg::show()
{
    if (m_display)
        m_display->show();
}

void WProgressDlg::hide()
{
    if (m_display)
        m_display->hide();
}

void WProgressDlg::setCancelEnabled(bool on)
{
    if (m_display)
        m_display->setCancelEnabled(on);
}

bool WProgressDlg::pollCancel()
{
    return m_display && m_display->pollCancel();
}

void WProgressDlg::setMessage(const std::wstring& text)
{
    if (m_display)
        m_display->setMessage(text);
}

void WProgressDlg::setStatusText(const std::wstring& text)
{
    if (m_display)
        m_display->setStatusText(text);
}

void WProgressDlg::setProgress(int step, int total)
{
    if (total < 1)
        return;
    // Only every interval-th step writes, so callers may report every step.
    const int interval = std::max(total / 100, 5);
    // With a total of 1000 the interval is 10, with 100 or less it is 5. Step 0 passes, so a start
    // is shown.
    if (step % interval != 0)
        return;
    // Truncated toward zero; 64 bits hold any step * 100 / total of int operands.
    const auto percent = static_cast<int64_t>(static_cast<double>(step) * 100.0 / static_cast<double>(total));
    const std::string digits = std::to_string(percent);
    std::wstring text(digits.begin(), digits.end());
    text += L"% complete";
    setStatusText(text);
}

void WProgressDlg::setSubProgress(int step, int total, int span)
{
    const int64_t t = total <= 0 ? 100 : total;
    // A base of 20 with step 3 of 10 and a span of 50 gives 20 + 150 / 10 = 35. The product is
    // taken in 64 bits before the division.
    int64_t percent = m_basePercent + static_cast<int64_t>(step) * span / t;
    percent = std::clamp<int64_t>(percent, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setProgress(static_cast<int>(percent), 100);
}

int WProgressDlg::addBase(int percent)
{
    const int sum = m_basePercent + percent;
    // Only the stored base is capped: 90 plus 20 keeps 100 but returns 110.
    m_basePercent = sum >= 100 ? 100 : sum;
    return sum;
}
