// The undo manager of a generic document: records the edits of the tree in
// groups while recording is on, and replays whole groups for undo and redo.
#pragma once

#include "docmodel/GenOpStack.h"

#include <memory>
#include <string>

namespace qwk {

class GenAttr;
class GenElem;
class GenOp;
class GenOpGroup;
class GenValue;
class GenViewBase;
class ProgressDlg;

class GenUndoMan {
  public:
    // Recording is off until the document's user switches it on.
    GenUndoMan();
    GenUndoMan(const GenUndoMan&) = delete;
    GenUndoMan& operator=(const GenUndoMan&) = delete;
    virtual ~GenUndoMan();

    bool isRecording() const { return recording_; }
    // Returns the previous setting.
    bool setRecording(bool on);
    int depth() const { return depth_; }
    GenOpGroup* openGroup() const { return openGroup_.get(); }
    const GenOpStack& undoStack() const { return undoStack_; }
    const GenOpStack& redoStack() const { return redoStack_; }
    int maxGroups() const { return maxGroups_; }
    int maxBigGroups() const { return maxBigGroups_; }
    GenViewBase* viewProvider() const { return viewProvider_; }
    void setViewProvider(GenViewBase* provider) { viewProvider_ = provider; }

    // Both do nothing while recording is off.
    void beginGroup();
    void endGroup();
    // Opens the newest group of the undo stack again, so that the ops up to
    // the matching endGroup join the edit that called for them (a repair
    // made later than that edit). Only while recording, with no group open
    // and nothing to redo; false otherwise.
    bool reopenLastGroup();
    // Whether a change of the tree that no user asked for (a repair) may be
    // made now: not during a replay, not with groups to redo (it would
    // empty the redo stack), and not while recording is held off with a
    // history (it would go unrecorded and break the replays to come).
    bool allowsUnaskedChange() const;

    // Each returns null and does nothing while recording is off; outside any
    // group it opens an automatic one. A significant op empties the redo stack.
    GenOp* recordValueOp(int kind, GenElem* element, const std::wstring& attrName, const GenValue* oldValue,
                         const GenValue* newValue, int index, bool significant);
    GenOp* recordAttrOp(int kind, GenElem* element, const std::wstring& attrName, const GenAttr* attr,
                        bool significant);
    // A removal (kind 5) takes the child out of the parent and keeps it.
    GenOp* recordChildOp(int kind, GenElem* parent, int index, GenElem* child, bool significant);
    GenOp* recordSwapOp(int kind, GenElem* parent, GenElem* otherParent, int index, int otherIndex,
                        bool significant);

    // One step: the groups on top of the stack up to and including the first
    // that holds a significant op (redo then also the following groups of only
    // non-significant ops). Recording is held off meanwhile. When a replay
    // throws, the group being replayed and the redo stack (everything edited
    // after that group) leave the history, the groups before it stay, the
    // recording flag and the progress are restored, and the failure is
    // raised again for the document to report.
    bool undo(ProgressDlg* progress);
    bool redo(ProgressDlg* progress);
    // Recording is on and a significant op is pending or on the undo stack.
    bool canUndo() const;
    // Deletes the open group and both stacks.
    void clearHistory();

  private:
    // Undo and redo differ only in the stacks they move groups between, the order of a
    // group's ops, the view state they restore and the words they mark and show.
    enum class Replay { Undo, Redo };
    bool replay(Replay direction, ProgressDlg* progress);
    // False while recording is off; otherwise there is an open group for the op (an
    // automatic one outside any group).
    bool readyToRecord();
    GenOp* addOp(std::unique_ptr<GenOp> op);
    void pushOpenGroup();
    void trimUndoStack();
    void replayFailed(std::unique_ptr<GenOpGroup>& interrupted, bool savedRecording, bool shown,
                      ProgressDlg* progress);

    int depth_ = 0;
    bool recording_ = false;
    bool replaying_ = false;
    std::unique_ptr<GenOpGroup> openGroup_;
    GenOpStack undoStack_;
    GenOpStack redoStack_;
    int maxGroups_ = 10;
    int maxBigGroups_ = 3;
    GenViewBase* viewProvider_ = nullptr;
};

} // namespace qwk
