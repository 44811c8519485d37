// The elements of a scene that carry one DEF name: after a rebuild of the
// named-node table the defining node first, then its USE elements in order.
#pragma once

#include "docmodel/CompactVector.h"

namespace qwk {
class GenElem;
}

namespace vrml {

class NnNodeList {
  public:
    NnNodeList() = default;
    NnNodeList(const NnNodeList&) = delete;
    NnNodeList& operator=(const NnNodeList&) = delete;

    // The first listed element that is not a USE element, or null.
    qwk::GenElem* defNode() const;

    // Not owned: the document tree owns the elements. A compact vector, as
    // every DEF name of a document has a list and most list one element.
    using Elements = qwk::CompactVector<qwk::GenElem*>;
    Elements& elements() { return elements_; }
    const Elements& elements() const { return elements_; }

  private:
    Elements elements_;
};

} // namespace vrml
