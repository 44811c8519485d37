// The DEF-name table of a scene document: for each name of the edit scope the
// node that defines it and the USE elements that refer to it. Renames and new
// USE elements update it while it is up to date; otherwise it is rebuilt from
// the tree on the next lookup.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qwk {
class GenElem;
} // namespace qwk

namespace vrml {

class DefNameTable;
class G3dDoc;
class NnNodeList;

// The bucket of a DEF name among bucketCount: FNV-1a over its units modulo
// the count. The system's general name hash multiplies two sums of units,
// which puts names that differ only in their digits ("Shape_00001",
// "Shape_00002" ...), as exporters write them, into a few hundred buckets.
unsigned defNameHash(const std::wstring& name, unsigned bucketCount);

class NamedNodeStack {
  public:
    // Empty and up to date.
    explicit NamedNodeStack(G3dDoc* owner);
    NamedNodeStack(const NamedNodeStack&) = delete;
    NamedNodeStack& operator=(const NamedNodeStack&) = delete;
    // Deletes every list.
    virtual ~NamedNodeStack();

    G3dDoc* owner() const { return owner_; }
    void setOwner(G3dDoc* owner) { owner_ = owner; }
    bool isUpToDate() const { return upToDate_; }
    void invalidate() { upToDate_ = false; }

    // Deletes every list; an empty table counts as up to date.
    void clear();
    // Reads the names of the owner's edit scope from the tree. A defining node
    // that follows a USE of its name changes places with that USE.
    void rebuild();
    // Appends the element to the list of its DEF name; nothing for an empty DEF.
    void addNode(qwk::GenElem* element);
    // Carries a change of the element's name from oldName to newName into
    // every element of its list; nothing while the table is out of date.
    void rename(qwk::GenElem* element, const std::wstring& oldName, const std::wstring& newName);
    // A name the table does not hold yet, given to an element that already
    // carries it: the element becomes the name's list alone, which is all a
    // rename from no name would leave. False, changing nothing, when the table
    // is out of date or holds the name.
    bool enterFirstName(qwk::GenElem* element, const std::wstring& name);
    // The node that defines the name, rebuilding first when out of date.
    qwk::GenElem* find(const std::wstring& name);
    // The defining node of every name, in the order the names entered.
    void collectDefNodes(std::vector<qwk::GenElem*>& out);
    // The live names, as the table stands.
    int nameCount() const;

  private:
    NnNodeList* obtainList(const std::wstring& name);
    // Takes the name's list out of the map; the caller owns it.
    NnNodeList* takeList(const std::wstring& name);
    // Exchanges the places of a defining node and an earlier USE of its name.
    void moveDefBeforeUse(qwk::GenElem* def, qwk::GenElem* use);
    // Whether the document's history lets a rebuild make that exchange now;
    // otherwise the USE stays ahead of its node, which every reader of the
    // document accepts.
    bool mayExchange() const;

    G3dDoc* owner_;
    bool upToDate_ = true;
    std::unique_ptr<DefNameTable> names_;
};

} // namespace vrml
