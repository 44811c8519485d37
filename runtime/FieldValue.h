// A runtime field's value: a typed value that knows its field, and for SFNode
// and MFNode the node references whose changes attach and detach children.
#pragma once

#include "docmodel/GenValue.h"
#include "runtime/NodeContainers.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace vrml {

class PField;
class PNode;

class FieldValue final : public qwk::GenValue {
  public:
    explicit FieldValue(int type, PField* field = nullptr);
    ~FieldValue();

    // The value as a runtime field's, or null when it is some other value.
    static const FieldValue* of(const qwk::GenValue* value)
    {
        return value && value->isFieldValue() ? static_cast<const FieldValue*>(value) : nullptr;
    }

    // The node of an SFNode value or the list of an MFNode value; else null.
    static PNode* getSFNode(const qwk::GenValue& value);
    static const PNodeList* getMFNode(const qwk::GenValue& value);
    PNode* sfNode() const { return type() == qwk::kTypeSFNode ? node_ : nullptr; }
    const PNodeList* mfNode() const { return entries() ? &nodes_->list : nullptr; }
    bool holds(const PNode* node) const
    {
        return entries() && nodes_->entries.count(const_cast<PNode*>(node)) != 0;
    }
    PField* field() const { return field_; }

    // False for null, a node already listed, or one that would close a cycle.
    bool canAdd(PNode* node) const;
    void attachChild(PNode* node);
    void detachChild(PNode* node);

    // True when the stored node changed. Raw mode records only the parent link.
    bool setSFNode(PNode* node, bool raw);
    // True for every MFNode value: removed nodes go, new ones are added, and
    // the list then holds its nodes in the new list's order (a node the new
    // list names twice, or one refused as a cycle, is held once or not at all).
    bool setMFNode(const PNodeList* list);
    // Appends (referenced) without checks; the caller attaches.
    void appendNode(PNode* node);
    // Empties the node references without detaching or announcing anything.
    void dropNodesSilently();
    // False when the types differ, or an SFNode keeps its node.
    bool assign(const qwk::GenValue& value);

  private:
    // A scope's root field counts each node's root entries.
    bool isRootList() const;
    // Puts the held nodes in the order of the wanted list.
    void takeOrderOf(const PNodeList& wanted);
    void removeAll(const std::vector<PNode*>& sortedDoomed);
    void clearList();

    // An MFNode value's list with its entries per node, for membership
    // tests; the other types carry a null pointer instead of both.
    struct NodeEntries {
        PNodeList list;
        std::unordered_map<PNode*, int> entries;
    };

    // The entries of an MFNode value; null for the other types.
    NodeEntries* entries() const { return type() == qwk::kTypeMFNode ? nodes_ : nullptr; }

    PField* field_;
    // A value holds a node or a list of them by its type, never both: one
    // word for either, in every field of a scene.
    union {
        PNode* node_ = nullptr; // SFNode
        NodeEntries* nodes_;    // MFNode, owned, made with the value
    };
};

} // namespace vrml
