// The elements of a scene that carry one DEF name: after a rebuild of the
// named-node table the defining node first, then its USE elements in order.
#pragma once

#include <vector>

namespace qwk {
class GenElem;
}

namespace vrml {

class NnNodeList {
  public:
    NnNodeList() = default;
    NnNodeList(const NnNodeList&) = delete;
    NnNodeList& operator=(const NnNodeList&) = delete;
    virtual ~NnNodeList();

    // The first listed element that is not a USE element, or null.
    qwk::GenElem* defNode() const;

    // Not owned: the document tree owns the elements.
    std::vector<qwk::GenElem*>& elements() { return elements_; }
    const std::vector<qwk::GenElem*>& elements() const { return elements_; }

  private:
    std::vector<qwk::GenElem*> elements_;
};

} // namespace vrml
