// One recorded edit of a generic document tree, replayed backwards by undo
// and forwards by redo through the ordinary element operations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qwk {

class GenAttr;
class GenElem;
class GenValue;

// Kinds: 1 value set, 2 attribute added, 3 attribute removed, 4 child
// inserted, 5 child removed, 6 children swapped.
class GenOp {
  public:
    enum Kind : int32_t {
        kSetValue = 1,
        kAddAttr = 2,
        kRemoveAttr = 3,
        kInsertChild = 4,
        kRemoveChild = 5,
        kSwapChildren = 6,
    };

    GenOp(int kind, GenElem* element, bool significant);
    GenOp(const GenOp&) = delete;
    GenOp& operator=(const GenOp&) = delete;
    // Deletes the child exactly while it is out of the tree (a done removal
    // or an undone insertion).
    virtual ~GenOp();

    // False without an element, or when the element operation of a kind
    // other than 1 fails.
    bool undo();
    bool redo();

    bool isDone() const { return done_; }
    bool isSignificant() const { return significant_; }
    int kind() const { return kind_; }
    GenElem* element() const { return element_; }
    const std::wstring& attrName() const { return attrName_; }
    const GenValue* oldValue() const { return oldValue_.get(); }
    const GenValue* newValue() const { return newValue_.get(); }
    const GenAttr* attrCopy() const { return attrCopy_.get(); }
    int index() const { return index_; }
    int otherIndex() const { return otherIndex_; }
    // The child held for kinds 4 and 5, the other parent for kind 6.
    GenElem* child() const { return child_; }
    bool ownsChild() const;

  private:
    friend class GenUndoMan;

    bool setValue(const GenValue* value);
    bool reattachChild();
    bool detachChild();

    bool done_ = true;
    bool significant_;
    int32_t kind_;
    GenElem* element_;
    std::wstring attrName_;
    std::unique_ptr<GenValue> oldValue_;
    std::unique_ptr<GenValue> newValue_;
    std::unique_ptr<GenAttr> attrCopy_;
    int32_t index_ = -1;
    int32_t otherIndex_ = -1;
    GenElem* child_ = nullptr;
};

} // namespace qwk
