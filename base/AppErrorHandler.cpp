/*
 * Sorts messages by two separate counters, so the first warning and the first error each get their
 * own box. A diverted message is passed on before any counting, which leaves this collector's
 * lists and counts untouched.
 */
#include "base/AppErrorHandler.h"

#include "base/Prompter.h"

#include <utility>

namespace {

void showBox(const std::wstring& text)
{
    qwk::prompter().messageBox(text, L"OrvelX3D", qwk::Prompter::Buttons::Ok, qwk::Prompter::Icon::Warning);
}

} // namespace

AppErrorHandler::~AppErrorHandler()
{
    clear();
}

void AppErrorHandler::showStatus(const std::wstring& text)
{
    if (diverted_)
        diverted_->showStatus(text);
}

void AppErrorHandler::addWarning(const std::wstring& text)
{
    if (diverted_) {
        diverted_->addWarning(text);
        return;
    }
    ++m_warningCount;
    m_warnings.push_back(text);
    if (m_warningCount == 1)
        showBox(text);
}

void AppErrorHandler::addError(const std::wstring& text)
{
    if (diverted_) {
        diverted_->addError(text);
        return;
    }
    ++m_errorCount;
    m_errors.push_back(text);
    // addErrorAndShow raises the same count, so an addError after it makes the count 2 and is
    // stored without a box.
    if (m_errorCount == 1)
        showBox(text);
}

void AppErrorHandler::addErrorAndShow(const std::wstring& text)
{
    if (diverted_) {
        diverted_->addErrorAndShow(text);
        return;
    }
    ++m_errorCount;
    m_errors.push_back(text);
    showBox(text);
}

qwk::QwkErrorHandler* AppErrorHandler::divertTo(qwk::QwkErrorHandler* other)
{
    return std::exchange(diverted_, other);
}

void AppErrorHandler::clear()
{
    // Zero counts make the next warning and the next error show a box again.
    m_warningCount = 0;
    m_warnings.clear();
    m_errorCount = 0;
    m_errors.clear();
}
