// The scene document's list of imported nodes: detached deep copies of the
// nodes that IMPORT statements bring in from Inline scenes, so that DEF-name
// lookups of the scene can find them. The list owns its copies.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qwk {
class GenElem;
}

namespace vrml {

class ImportedNodeStack {
  public:
    ImportedNodeStack();
    ImportedNodeStack(const ImportedNodeStack&) = delete;
    ImportedNodeStack& operator=(const ImportedNodeStack&) = delete;
    // Deletes every copy.
    virtual ~ImportedNodeStack();

    // Appends a deep copy without parent and without undo manager, known by
    // its DEF name.
    void addCopy(const qwk::GenElem* node);
    // The same, known by the name an IMPORT asked the Inline for, which an
    // EXPORT may give a node under another name than its DEF.
    void addCopy(const qwk::GenElem* node, const std::wstring& importedName);
    // The first copy whose DEF is the name; null for the empty name.
    qwk::GenElem* findByDef(const std::wstring& name) const;
    // The first copy known by that name; null for the empty name.
    qwk::GenElem* findByImportedName(const std::wstring& name) const;
    void appendCopiesFrom(const ImportedNodeStack& other);
    void clear();
    // Drops the entry that is this very element, without deleting it: an
    // element that leaves the tree belongs to the tree's removal, not to the list.
    void forget(const qwk::GenElem* element);

    int count() const { return static_cast<int>(nodes_.size()); }
    qwk::GenElem* at(int index) const;

  private:
    std::vector<std::unique_ptr<qwk::GenElem>> nodes_;
    // Parallel to nodes_: the name each copy is known by.
    std::vector<std::wstring> importedNames_;
};

} // namespace vrml
