// A value handle on one scene node that lives in the scene document, in a
// running world, or both: the node dialogs, their previews and the view's
// overlays edit nodes through it without caring which side they are on.
#pragma once

#include <string>

namespace qwk {
class GenElem;
}

namespace vrml {

class PNode;
class ZField;
class ZScope;

// Holds no reference: the node must outlive the handle. An operation goes to
// the document node when one is set, else to the runtime node; an empty
// handle answers "", 0, false or another empty handle.
class ZNode {
  public:
    ZNode() = default;
    explicit ZNode(qwk::GenElem* docNode) : docNode_(docNode) {}
    explicit ZNode(PNode* runtimeNode) : runtimeNode_(runtimeNode) {}
    virtual ~ZNode() = default;
    ZNode(const ZNode&) = default;
    ZNode& operator=(const ZNode&) = default;

    bool isEmpty() const { return !docNode_ && !runtimeNode_; }
    qwk::GenElem* docNode() const { return docNode_; }
    PNode* runtimeNode() const { return runtimeNode_; }
    bool operator==(const ZNode& other) const
    {
        return docNode_ == other.docNode_ && runtimeNode_ == other.runtimeNode_;
    }

    ZField field(const std::wstring& name) const;
    int typeId() const;
    std::wstring typeName() const;
    std::wstring defName() const;
    bool isProtoInstance() const;
    ZScope scope() const;
    bool acceptsNodeType(const std::wstring& fieldName, int typeId) const;

    // Both sides when both are set.
    void setDefName(const std::wstring& name) const;
    // Makes the node a copy of the element: the document node a deep copy, the
    // runtime node its DEF name, field values and nested nodes, with events.
    void copyFromElement(qwk::GenElem* element) const;

    // Appends a new node of the type to the field; on the document side the
    // name is the containerField, which falls back to "children", "choice"
    // or "level" (see G3dBase::addChildNodeOfTypeUndoable).
    ZNode addNewChild(const std::wstring& fieldName, int typeId) const;
    // A new node of the type replaces the field's node; empty, and nothing
    // changed, when the field does not take that type.
    ZNode setNewChild(const std::wstring& fieldName, int typeId) const;
    void clearNodes(const std::wstring& fieldName) const;

    ZNode newColorNode(int typeId) const { return setNewChild(L"color", typeId); }
    ZNode newCoordNode(int typeId) const { return setNewChild(L"coord", typeId); }
    ZNode newMaterialNode(int typeId) const { return setNewChild(L"material", typeId); }
    ZNode newAppearanceNode(int typeId) const { return setNewChild(L"appearance", typeId); }
    ZNode newGeometryNode(int typeId) const { return setNewChild(L"geometry", typeId); }
    ZNode newFontStyleNode(int typeId) const { return setNewChild(L"fontStyle", typeId); }

    // The document element the runtime node was built from and is kept in
    // step with by the document bridge; null for a node of a world built
    // without the bridge (the preview world, Inline contents).
    qwk::GenElem* docNodeOfRuntime() const;

  private:
    qwk::GenElem* docNode_ = nullptr;
    PNode* runtimeNode_ = nullptr;
};

// The node held in the "material", "appearance" or "geometry" field; empty when none.
ZNode zNodeMaterial(const ZNode& node);
ZNode zNodeAppearance(const ZNode& node);
ZNode zNodeGeometry(const ZNode& node);

} // namespace vrml
