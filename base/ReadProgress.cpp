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

bool ReadProgressMeter::askAt(size_t consumed)
{
    if (consumed < total_ && total_ - consumed > kStep)
        nextAt_ = consumed + kStep;
    else
        nextAt_ = kUnknownSize; // the rest is read without a report
    return readProgressCancelled();
}

void ReadProgressMeter::reportAt(size_t consumed)
{
    if (askAt(consumed))
        throw ReadCancelled();
}

} // namespace qwk
