// The recorded edits that one undo or redo step replays together, with the
// view state before and after them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qwk {

class GenOp;
class GenViewState;

class GenOpGroup {
  public:
    GenOpGroup();
    GenOpGroup(const GenOpGroup&) = delete;
    GenOpGroup& operator=(const GenOpGroup&) = delete;
    virtual ~GenOpGroup();

    // Big groups show progress while replayed and only a few of them are kept.
    bool isBig() const { return big_; }
    void setBig(bool on) { big_ = on; }
    // Opened by a recording call outside any group, or left open by its
    // outermost end because it held no significant op.
    bool isAutoGroup() const { return autoGroup_; }
    void setAutoGroup(bool on) { autoGroup_ = on; }

    int opCount() const { return static_cast<int>(ops_.size()); }
    bool isEmpty() const { return ops_.empty(); }
    GenOp* opAt(int index) const { return ops_[index].get(); }
    GenOp* addOp(std::unique_ptr<GenOp> op);
    bool hasSignificantOp() const;

    // Sets the text of the "undoState" attribute, where it exists, of each
    // distinct element named by the ops, in the order first met.
    void markTouched(const std::wstring& state);

    GenViewState* viewBefore() const { return viewBefore_.get(); }
    GenViewState* viewAfter() const { return viewAfter_.get(); }
    void setViewBefore(GenViewState* state);
    void setViewAfter(GenViewState* state);

  private:
    bool big_ = false;
    bool autoGroup_ = false;
    std::vector<std::unique_ptr<GenOp>> ops_;
    std::unique_ptr<GenViewState> viewBefore_;
    std::unique_ptr<GenViewState> viewAfter_;
};

} // namespace qwk
