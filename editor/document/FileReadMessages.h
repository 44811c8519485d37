// The messages of one file's read while the editor opens it: they wait,
// each naming the file, until the read has ended, so that a file the readers
// refuse gives the user one message that says where in it and why.
#pragma once

#include "base/QwkErrorHandler.h"

#include <string>
#include <utility>
#include <vector>

class AppErrorHandler;

class FileReadMessages : public qwk::QwkErrorHandler {
  public:
    // From now on the collector's messages wait here.
    FileReadMessages(AppErrorHandler& collector, std::wstring file);
    // Ends the wait; messages not given on are dropped.
    ~FileReadMessages() override;
    FileReadMessages(const FileReadMessages&) = delete;
    FileReadMessages& operator=(const FileReadMessages&) = delete;

    void showStatus(const std::wstring& text) override;
    void addWarning(const std::wstring& text) override;
    void addError(const std::wstring& text) override;
    void addErrorAndShow(const std::wstring& text) override;

    // Ends the wait and gives the messages on to the collector. After a read
    // that succeeded all of them go, in order, and the collector shows its
    // first warning and first error as ever. After a failed read only the
    // errors go, and only the first is shown: the one message of the
    // refusal. True when any message went on.
    bool giveOn(bool readSucceeded);

  private:
    enum class Kind { Warning, Error, ErrorShown };

    void hold(Kind kind, const std::wstring& text);
    void endWait();

    AppErrorHandler& collector_;
    qwk::QwkErrorHandler* previous_;
    bool waiting_ = true;
    std::wstring file_;
    // Each message, naming the file, with its kind.
    std::vector<std::pair<Kind, std::wstring>> held_;
};
