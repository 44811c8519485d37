// The hook through which long reads report that they are still going: the
// readers call it as they consume a file, downloads from their transfer
// callback. The listener installed by whoever shows progress keeps its window
// alive and tells whether the user cancelled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>

namespace qwk {

class ReadProgressListener {
  public:
    virtual ~ReadProgressListener() = default;
    // True when the read is to stop.
    virtual bool onReadProgress() = 0;
};

// Installs the listener (null removes it) and answers the one it replaces.
ReadProgressListener* setReadProgressListener(ReadProgressListener* listener);
// Asks the installed listener; false without one.
bool readProgressCancelled();

// The one rule by which every read reports: at its start, then after each
// further megabyte it consumes. A read of known size reads its last megabyte
// without a report; one of unknown size reports every megabyte to its end.
class ReadProgressMeter {
  public:
    static constexpr size_t kStep = size_t(1) << 20;
    static constexpr size_t kUnknownSize = SIZE_MAX;

    explicit ReadProgressMeter(size_t total = kUnknownSize) : total_(total) {}

    // consumed: the bytes read so far. Throws ReadCancelled when a report is
    // due and the listener answers that the read is to stop.
    void advanceTo(size_t consumed)
    {
        if (consumed >= nextAt_)
            reportAt(consumed);
    }
    // The same without throwing, for callbacks that must not: true when the
    // read is to stop.
    bool stopsAt(size_t consumed) { return consumed >= nextAt_ && askAt(consumed); }
    // The count of bytes consumed from which the next report is due
    // (kUnknownSize when none is).
    size_t nextReportAt() const { return nextAt_; }

  private:
    void reportAt(size_t consumed);
    bool askAt(size_t consumed);

    size_t total_;
    size_t nextAt_ = 0;
};

// Thrown by a reader whose read was cancelled; it fails without a message.
class ReadCancelled : public std::exception {
  public:
    const char* what() const noexcept override { return "the read was cancelled"; }
};

} // namespace qwk
