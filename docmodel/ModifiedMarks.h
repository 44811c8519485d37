// The modified marks of an element tree, noted once and put back later: an
// operation that fails (a save that could not write its file) leaves the
// tree marked as it found it, whatever it set on the way.
#pragma once

#include <vector>

namespace qwk {

class GenElem;

class ModifiedMarks {
  public:
    // Notes the marked elements of the tree below root, root included.
    explicit ModifiedMarks(GenElem& root);
    // Clears every mark of the tree, then marks the noted elements again.
    // The tree must still hold them.
    void restore() const;

  private:
    void note(GenElem* element);

    GenElem& root_;
    std::vector<GenElem*> marked_;
};

} // namespace qwk
