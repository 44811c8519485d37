/*
 * Holds back the messages of one read by standing in as the collector's handler: the constructor
 * diverts the collector here, hold stores each text with its kind, and giveOn or the destructor
 * puts the previous handler back.
 */
#include "editor/document/FileReadMessages.h"

#include "base/AppErrorHandler.h"
#include "base/FileMessage.h"

FileReadMessages::FileReadMessages(AppErrorHandler& collector, std::wstring file)
    : collector_(collector), previous_(collector.divertTo(this)), file_(std::move(file))
{
}

FileReadMessages::~FileReadMessages()
{
    endWait();
}

void FileReadMessages::endWait()
{
    if (!waiting_)
        return;
    waiting_ = false;
    collector_.divertTo(previous_);
}

void FileReadMessages::showStatus(const std::wstring&) {}

void FileReadMessages::hold(Kind kind, const std::wstring& text)
{
    held_.emplace_back(kind, qwk::messageOnFile(file_, text));
}

void FileReadMessages::addWarning(const std::wstring& text)
{
    hold(Kind::Warning, text);
}

void FileReadMessages::addError(const std::wstring& text)
{
    hold(Kind::Error, text);
}

void FileReadMessages::addErrorAndShow(const std::wstring& text)
{
    hold(Kind::ErrorShown, text);
}

bool FileReadMessages::giveOn(bool readSucceeded)
{
    // The diversion must end first, or the collector's messages would come back here and grow
    // held_ during the loop.
    endWait();
    bool given = false;
    // After a failed read an ErrorShown goes on as a plain error, and warnings are skipped without
    // counting as given.
    for (const auto& [kind, text] : held_) {
        if (readSucceeded && kind == Kind::Warning)
            collector_.addWarning(text);
        else if (readSucceeded && kind == Kind::ErrorShown)
            collector_.addErrorAndShow(text);
        else if (kind != Kind::Warning)
            collector_.addError(text);
        else
            continue;
        given = true;
    }
    held_.clear();
    return given;
}
