#include "docmodel/GenUndoMan.h"

#include "base/ProgressDlg.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenOp.h"
#include "docmodel/GenOpGroup.h"
#include "docmodel/GenValue.h"
#include "docmodel/GenViewBase.h"
#include "docmodel/GenViewState.h"

namespace qwk {

namespace {

std::unique_ptr<GenValue> copyOf(const GenValue* source)
{
    if (!source)
        return nullptr;
    auto copy = std::make_unique<GenValue>(source->type());
    copy->assign(*source);
    return copy;
}

void showProgress(ProgressDlg* progress, const wchar_t* message)
{
    progress->show();
    progress->setMessage(message);
    progress->setStatusText(std::wstring());
}

// What a replay marks on its groups and shows while a big one runs.
struct ReplayWords {
    const wchar_t* start;
    const wchar_t* end;
    const wchar_t* message;
};
constexpr ReplayWords kUndoWords{L"undoStart", L"undoEnd", L"Undoing last operation ..."};
constexpr ReplayWords kRedoWords{L"redoStart", L"redoEnd", L"Redoing last operation ..."};

// An undo takes a group's ops back newest first; a redo applies them again in their order.
void replayOps(GenOpGroup& group, bool undoing)
{
    if (undoing) {
        for (int k = group.opCount() - 1; k >= 0; --k)
            group.opAt(k)->undo();
    } else {
        for (int k = 0; k < group.opCount(); ++k)
            group.opAt(k)->redo();
    }
}

} // namespace

GenUndoMan::GenUndoMan() = default;

GenUndoMan::~GenUndoMan()
{
    clearHistory();
}

bool GenUndoMan::setRecording(bool on)
{
    const bool previous = recording_;
    recording_ = on;
    return previous;
}

void GenUndoMan::pushOpenGroup()
{
    if (viewProvider_)
        openGroup_->setViewAfter(viewProvider_->snapshotViewState());
    undoStack_.push(std::move(openGroup_));
    openGroup_.reset();
}

void GenUndoMan::beginGroup()
{
    if (!recording_)
        return;
    if (openGroup_ && openGroup_->isAutoGroup() && depth_ == 1) {
        if (openGroup_->isEmpty())
            openGroup_.reset();
        else
            pushOpenGroup();
        depth_ = 0;
    }
    if (openGroup_) {
        ++depth_;
        return;
    }
    trimUndoStack();
    openGroup_ = std::make_unique<GenOpGroup>();
    depth_ = 1;
    if (viewProvider_)
        openGroup_->setViewBefore(viewProvider_->snapshotViewState());
}

void GenUndoMan::endGroup()
{
    if (!recording_ || !openGroup_)
        return;
    if (--depth_ > 0)
        return;
    if (openGroup_->hasSignificantOp()) {
        pushOpenGroup();
        depth_ = 0;
    } else {
        // Nothing worth a step yet: later ops join it and the next begin pushes it.
        openGroup_->setAutoGroup(true);
        depth_ = 1;
    }
}

bool GenUndoMan::reopenLastGroup()
{
    if (!recording_ || replaying_ || openGroup_ || !redoStack_.isEmpty() || undoStack_.isEmpty())
        return false;
    openGroup_ = undoStack_.pop();
    depth_ = 1;
    return true;
}

bool GenUndoMan::allowsUnaskedChange() const
{
    if (replaying_)
        return false;
    if (recording_)
        return redoStack_.isEmpty();
    // Recording held off (a reader, a world build) with a history: the
    // change would go unrecorded and the replays would miss it.
    return !openGroup_ && undoStack_.isEmpty() && redoStack_.isEmpty();
}

void GenUndoMan::trimUndoStack()
{
    undoStack_.removeEmptyGroups();
    const int n = undoStack_.count();
    int keep = n > 2 * maxGroups_ ? maxGroups_ : n;
    int big = 0;
    for (int pos = 0; pos < n; ++pos) { // position 0 is the newest group
        if (!undoStack_.at(n - 1 - pos)->isBig())
            continue;
        if (++big > maxBigGroups_) {
            if (pos < keep)
                keep = pos;
            break;
        }
    }
    undoStack_.keepNewest(keep);
}

bool GenUndoMan::readyToRecord()
{
    if (!recording_)
        return false;
    if (!openGroup_) {
        beginGroup();
        openGroup_->setAutoGroup(true);
    }
    return true;
}

GenOp* GenUndoMan::addOp(std::unique_ptr<GenOp> op)
{
    const bool significant = op->isSignificant();
    GenOp* added = openGroup_->addOp(std::move(op));
    if (significant)
        redoStack_.clear();
    return added;
}

GenOp* GenUndoMan::recordValueOp(int kind, GenElem* element, const std::wstring& attrName,
                                 const GenValue* oldValue, const GenValue* newValue, int index,
                                 bool significant)
{
    if (!readyToRecord())
        return nullptr;
    auto op = std::make_unique<GenOp>(kind, element, significant);
    op->attrName_ = attrName;
    op->oldValue_ = copyOf(oldValue);
    op->newValue_ = copyOf(newValue);
    op->index_ = index;
    return addOp(std::move(op));
}

GenOp* GenUndoMan::recordAttrOp(int kind, GenElem* element, const std::wstring& attrName, const GenAttr* attr,
                                bool significant)
{
    if (!readyToRecord())
        return nullptr;
    auto op = std::make_unique<GenOp>(kind, element, significant);
    op->attrName_ = attrName;
    if (attr)
        op->attrCopy_ = std::make_unique<GenAttr>(*attr);
    return addOp(std::move(op));
}

GenOp* GenUndoMan::recordChildOp(int kind, GenElem* parent, int index, GenElem* child, bool significant)
{
    if (!readyToRecord())
        return nullptr;
    auto op = std::make_unique<GenOp>(kind, parent, significant);
    op->index_ = index;
    if (kind == GenOp::kRemoveChild && child && parent)
        op->child_ = parent->takeChildAt(index);
    return addOp(std::move(op));
}

GenOp* GenUndoMan::recordSwapOp(int kind, GenElem* parent, GenElem* otherParent, int index, int otherIndex,
                                bool significant)
{
    if (!readyToRecord())
        return nullptr;
    auto op = std::make_unique<GenOp>(kind, parent, significant);
    op->index_ = index;
    op->otherIndex_ = otherIndex;
    op->child_ = otherParent;
    return addOp(std::move(op));
}

bool GenUndoMan::canUndo() const
{
    if (!recording_)
        return false;
    if (openGroup_ && openGroup_->hasSignificantOp())
        return true;
    for (int i = 0; i < undoStack_.count(); ++i)
        if (undoStack_.at(i)->hasSignificantOp())
            return true;
    return false;
}

void GenUndoMan::clearHistory()
{
    openGroup_.reset();
    depth_ = 0;
    undoStack_.clear();
    redoStack_.clear();
}

void GenUndoMan::replayFailed(std::unique_ptr<GenOpGroup>& interrupted, bool savedRecording, bool shown,
                              ProgressDlg* progress)
{
    // The half-replayed group cannot be replayed again, nor can the groups
    // whose edits came after it: the redo stack holds exactly those (for an
    // undo the newer groups, for a redo the ones still to come). The groups
    // before it stay and can still be undone. Each op still owns exactly the
    // children that are out of the tree, so deleting them is safe.
    interrupted.reset();
    redoStack_.clear();
    depth_ = 0;
    recording_ = savedRecording;
    replaying_ = false;
    if (shown)
        progress->hide();
}

bool GenUndoMan::undo(ProgressDlg* progress)
{
    if (openGroup_) {
        if (openGroup_->isEmpty())
            openGroup_.reset();
        else
            pushOpenGroup();
    }
    return replay(Replay::Undo, progress);
}

bool GenUndoMan::redo(ProgressDlg* progress)
{
    // A pending group is dropped: its edits stay applied but leave the history.
    openGroup_.reset();
    return replay(Replay::Redo, progress);
}

bool GenUndoMan::replay(Replay direction, ProgressDlg* progress)
{
    const bool undoing = direction == Replay::Undo;
    const ReplayWords& words = undoing ? kUndoWords : kRedoWords;
    GenOpStack& from = undoing ? undoStack_ : redoStack_;
    GenOpStack& to = undoing ? redoStack_ : undoStack_;
    depth_ = 0;
    const bool saved = recording_;
    recording_ = false;
    replaying_ = true;
    int steps = 1;
    bool shown = false;
    const auto showFor = [&](const GenOpGroup& group) {
        if (!shown && group.isBig() && progress) {
            showProgress(progress, words.message);
            shown = true;
        }
    };
    std::unique_ptr<GenOpGroup> g;
    try {
        for (int i = 0; i < steps; ++i) {
            if (from.isEmpty())
                break;
            g = from.pop();
            if (g->isEmpty()) {
                g.reset();
                ++steps;
                continue;
            }
            g->markTouched(words.start);
            if (!g->hasSignificantOp())
                ++steps; // the next group goes in the same step
            showFor(*g);
            replayOps(*g, undoing);
            GenOpGroup* done = g.get();
            to.push(std::move(g));
            done->markTouched(words.end);
            // The view goes back to where it was before the undone edits, or on to where it was
            // after the redone ones.
            GenViewState* view = undoing ? done->viewBefore() : done->viewAfter();
            if (i + 1 == steps && viewProvider_ && view)
                viewProvider_->restoreViewState(view);
        }
        // A redo then takes the groups of only non-significant ops that follow, up to the next
        // significant one (which is left for the next redo).
        while (!undoing && !from.isEmpty()) {
            GenOpGroup* top = from.top();
            top->markTouched(words.start);
            if (top->isEmpty())
                break;
            if (top->hasSignificantOp()) {
                top->markTouched(words.end);
                break;
            }
            g = from.pop();
            showFor(*g);
            replayOps(*g, undoing);
            to.push(std::move(g));
            top->markTouched(words.end);
        }
    } catch (...) {
        // The history before the failing group survives; the failure goes on
        // to the document, which reports it.
        replayFailed(g, saved, shown, progress);
        throw;
    }
    recording_ = saved;
    replaying_ = false;
    if (shown)
        progress->hide();
    return true;
}

} // namespace qwk
