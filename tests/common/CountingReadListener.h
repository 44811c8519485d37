// A read-progress listener for tests: counts the reports it gets, answers
// Cancel at the one given (0: never), and stays cancelled afterwards, as the
// progress window does.
#pragma once

#include "base/ReadProgress.h"

namespace testsupport {

class CountingReadListener : public qwk::ReadProgressListener {
  public:
    explicit CountingReadListener(int cancelAt = 0)
        : cancelAt_(cancelAt), previous_(qwk::setReadProgressListener(this))
    {
    }
    ~CountingReadListener() override { qwk::setReadProgressListener(previous_); }
    CountingReadListener(const CountingReadListener&) = delete;
    CountingReadListener& operator=(const CountingReadListener&) = delete;

    bool onReadProgress() override
    {
        ++calls;
        if (calls == cancelAt_)
            cancelled = true;
        return cancelled;
    }

    int calls = 0;
    bool cancelled = false;

  private:
    int cancelAt_;
    qwk::ReadProgressListener* previous_;
};

} // namespace testsupport
