#include "base/ReadProgress.h"

namespace qwk {

namespace {

// Reads run on the user-interface thread, as does the window that listens.
ReadProgressListener*& installedListener()
{
    static ReadProgressListener* listener = nullptr;
    return listener;
}

} // namespace

ReadProgressListener* setReadProgressListener(ReadProgressListener* listener)
{
    ReadProgressListener* previous = installedListener();
    installedListener() = listener;
    return previous;
}

bool readProgressCancelled()
{
    ReadProgressListener* listener = installedListener();
    return listener && listener->onReadProgress();
}

} // namespace qwk
