// The hook through which long reads report that they are still going: the
// readers call it as they consume a file, downloads from their transfer
// callback. The listener installed by whoever shows progress keeps its window
// alive and tells whether the user cancelled.
#pragma once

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

// Thrown by a reader whose read was cancelled; it fails without a message.
class ReadCancelled : public std::exception {
  public:
    const char* what() const noexcept override { return "the read was cancelled"; }
};

} // namespace qwk
