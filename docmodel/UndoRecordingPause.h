// Holds the undo recording of an element's tree off for a scope and puts the
// previous setting back when the scope ends, also by an exception.
#pragma once

namespace qwk {

class GenElem;

class UndoRecordingPause {
  public:
    explicit UndoRecordingPause(GenElem& element);
    ~UndoRecordingPause();
    UndoRecordingPause(const UndoRecordingPause&) = delete;
    UndoRecordingPause& operator=(const UndoRecordingPause&) = delete;

  private:
    GenElem& element_;
    bool saved_;
};

} // namespace qwk
