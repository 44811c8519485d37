/*
 * Switches undo recording off through an element and hands back the earlier setting, so pauses
 * nest.
 */
#include "docmodel/UndoRecordingPause.h"

#include "docmodel/GenElem.h"

namespace qwk {

UndoRecordingPause::UndoRecordingPause(GenElem& element)
    : element_(element), saved_(element.setUndoRecording(false))
{
}

UndoRecordingPause::~UndoRecordingPause()
{
    element_.setUndoRecording(saved_);
}

} // namespace qwk
