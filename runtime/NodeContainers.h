// The reference-holding node containers: an ordered list, a set ordered by
// node identity and a scope's DEF-name table. Each holds one reference per node.
#pragma once

#include "docmodel/HashMap.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace vrml {

class PNode;

// Ordered, duplicates allowed; null is never stored.
class PNodeList {
  public:
    PNodeList() = default;
    PNodeList(const PNodeList&) = delete;
    PNodeList& operator=(const PNodeList&) = delete;
    virtual ~PNodeList();

    void add(PNode* node);
    // Releases and erases every occurrence; the others keep their order.
    void remove(PNode* node);
    void removeAt(int index);
    // Releases and erases the last occurrence only.
    void removeLast(PNode* node);
    bool contains(const PNode* node) const;
    // The first position of the node; -1 for null or a node not listed.
    int indexOf(const PNode* node) const;
    int count() const { return static_cast<int>(nodes_.size()); }
    PNode* at(int index) const { return nodes_[static_cast<size_t>(index)]; }
    void addAll(const PNodeList& other);
    // One pass: releases and erases every entry found in the sorted list.
    void removeAllIn(const std::vector<PNode*>& sortedDoomed);
    void clearList();
    const std::vector<PNode*>& items() const { return nodes_; }
    // Moves the entries into the order in which their nodes first appear in
    // the given list; entries whose nodes it lacks follow in their order.
    // No reference changes hands.
    void reorderAs(const std::vector<PNode*>& order);

  private:
    std::vector<PNode*> nodes_;
};

// Orders nodes by their creation serial, so the first member is the node made first.
struct PNodeSerialLess {
    bool operator()(const PNode* a, const PNode* b) const;
};

class PNodeSet {
  public:
    PNodeSet() = default;
    PNodeSet(const PNodeSet&) = delete;
    PNodeSet& operator=(const PNodeSet&) = delete;
    virtual ~PNodeSet();

    void insert(PNode* node);
    void remove(PNode* node);
    bool contains(PNode* node) const { return nodes_.count(node) != 0; }
    int count() const { return static_cast<int>(nodes_.size()); }
    PNode* first() const { return nodes_.empty() ? nullptr : *nodes_.begin(); }
    void clearList();
    const std::set<PNode*, PNodeSerialLess>& items() const { return nodes_; }
    // Changes with every insertion, removal and clearing: a copy of the
    // members taken at one version still holds them at that version.
    unsigned long version() const { return version_; }

  private:
    std::set<PNode*, PNodeSerialLess> nodes_;
    unsigned long version_ = 0;
};

// DEF name to node of one scope; an unbound name is an entry marked deleted.
class NamedNodeMap {
  public:
    using Map = qwk::hash_map<std::wstring, PNode*>;

    NamedNodeMap();
    NamedNodeMap(const NamedNodeMap&) = delete;
    NamedNodeMap& operator=(const NamedNodeMap&) = delete;
    virtual ~NamedNodeMap();

    // Rebinds the name; the node that held it is released but keeps its
    // DEF name text, and the new node's text is not touched either.
    void insert(const std::wstring& name, PNode* node);
    // Empties the bound node's DEF name and releases it.
    void remove(const std::wstring& name);
    // remove, only while the name is bound to that node. The name may be the
    // node's own text: it is not read after the node's text is emptied.
    void removeBinding(const std::wstring& name, const PNode* node);
    // Releases the entry's node without touching its DEF name.
    void removeEntry(Map::iterator it);
    void clearList();
    PNode* lookup(const std::wstring& name) const { return map_.lookup(name, nullptr); }
    Map::iterator begin() const { return map_.begin(); }
    int size() const { return map_.size(); }

  private:
    void removeFound(Map::iterator it, const std::wstring& name);

    Map map_;
};

// The nodes made under one creation guard.
class NCData {
  public:
    NCData() = default;
    NCData(const NCData&) = delete;
    NCData& operator=(const NCData&) = delete;
    virtual ~NCData() = default;

    std::vector<PNode*> nodes;
};

// Lives for one creating operation: every node made under it starts with the
// guard's reference, which the guard gives back when it ends.
class NodeCreator {
  public:
    NodeCreator() = default;
    NodeCreator(const NodeCreator&) = delete;
    NodeCreator& operator=(const NodeCreator&) = delete;
    virtual ~NodeCreator();

    void adopt(PNode* node) { data_.nodes.push_back(node); }
    const std::vector<PNode*>& nodes() const { return data_.nodes; }

  private:
    NCData data_;
};

} // namespace vrml
