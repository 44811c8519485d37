// A value handle on a naming scope: a Scene or ProtoBody element of the
// document, or a runtime scope; where ZNode handles are created and named.
#pragma once

#include <string>

namespace qwk {
class GenElem;
}

namespace vrml {

class PScope;
class ZNode;

// Holds no reference: the scope must outlive the handle. The document side
// is used first; an empty handle does nothing and answers an empty ZNode.
class ZScope {
  public:
    ZScope() = default;
    explicit ZScope(PScope* runtimeScope) : runtimeScope_(runtimeScope) {}
    explicit ZScope(qwk::GenElem* docScope) : docScope_(docScope) {}

    bool isEmpty() const { return !docScope_ && !runtimeScope_; }
    qwk::GenElem* docScope() const { return docScope_; }
    PScope* runtimeScope() const { return runtimeScope_; }

    // A new root node of the scope.
    ZNode createNode(int typeId) const;
    // This scope's own DEF names only.
    ZNode findNamedNode(const std::wstring& name) const;
    // Both sides when both are set.
    void setNodeName(const ZNode& node, const std::wstring& name) const;
    void addRoute(const ZNode& from, const std::wstring& fromField, const ZNode& to,
                  const std::wstring& toField) const;
    // The first WorldInfo among the root nodes and the nodes below them; only
    // a runtime scope answers.
    ZNode findWorldInfo() const;

  private:
    qwk::GenElem* docScope_ = nullptr;
    PScope* runtimeScope_ = nullptr;
};

} // namespace vrml
