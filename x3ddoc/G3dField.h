// A reference to one field of a document node: an attribute of a node element
// or a field, fieldValue, Scene or ProtoBody element. One interface for the
// name, type, access, value, the nodes of a node field and undoable setters,
// whichever storage is behind it. Holding one owns nothing.
#pragma once

#include "base/FieldValueTypesFwd.h"

#include <string>
#include <type_traits>
#include <vector>

namespace qwk {
class GenAttr;
class GenElem;
class GenSubBase;
class GenValue;
} // namespace qwk

namespace vrml {

class G3dField {
  public:
    G3dField() = default;
    explicit G3dField(qwk::GenAttr* attr);
    explicit G3dField(qwk::GenElem* element);
    // The field of a generic part as the node tree records it (an attribute
    // or a field element); a null reference for null.
    static G3dField fromPart(qwk::GenSubBase* part);

    bool isNull() const { return target_ == nullptr; }
    explicit operator bool() const { return target_ != nullptr; }
    bool operator==(const G3dField& other) const { return target_ == other.target_; }
    // The referred attribute, or null for an element reference.
    qwk::GenAttr* attr() const;
    // The referred element, or null for an attribute reference.
    qwk::GenElem* element() const;
    // Whose children hold the field's nodes: an attribute's owner, else the element.
    qwk::GenElem* holder() const;

    // ---- Reading
    std::wstring name() const;
    std::wstring getName() const;
    // 0 for a Scene, a ProtoBody and any other element.
    int type() const;
    int accessType() const;
    const qwk::GenValue* value() const;
    // This reference for an SFNode or MFNode field, else a null one.
    G3dField asNodeField() const;
    qwk::GenElem* getNode() const;
    int nodeChildIndex(int n) const;

    // ---- The nodes of the field, as child indices of the holder
    int firstNodeIndex() const;
    int nextNodeIndex(int i) const;
    int endIndex() const;
    int nodeIndexAt(int n) const;
    int countNodes() const;
    int nodeCount() const;
    qwk::GenElem* childAt(int index) const;
    qwk::GenElem* firstNodeElem() const;
    qwk::GenElem* nodeAt(int n) const;
    // Hands each node the field holds to visit, in order, in one pass over
    // the holder's children: asking for the n-th node walks them from the
    // first, so a loop over nodeAt takes time growing with the square of the
    // count. The walk ends when visit answers false.
    template <class Visit> void visitNodes(Visit visit) const;
    // The nodes the field holds, in order, appended to out in one pass.
    void appendNodes(std::vector<qwk::GenElem*>& out) const;

    // Deletes a detached referred element (one made by makeFieldElem) and
    // clears the reference; an attribute, or an element that a parent still
    // holds, is left alone.
    void deleteIfElement();

    // ---- Typed setters: each stores the value when the field's type is one
    // the setter serves, and changes and records nothing otherwise.
    void setBool(bool value);
    void setBoolList(const qwk::BoolList& value);
    void setColor(const qwk::Color3F& value);
    void setColorList(const qwk::Color3FList& value);
    void setColorRGBA(const qwk::Color4F& value);
    void setColorRGBAList(const qwk::Color4FList& value);
    void setDouble(double value);
    void setDoubleList(const qwk::DoubleList& value);
    void setImage(qwk::ImageHandle* value);
    void setImageList(const qwk::ImageRefList& value);
    void setInt32(int value);
    void setInt32List(const qwk::LongList& value);
    void setRotation(const qwk::Rotation3D& value);
    void setRotationList(const qwk::Rotation3DList& value);
    void setString(const std::wstring& value);
    void setStringList(const qwk::StringList& value);
    void setVec2(const qwk::Point2D& value);
    void setVec2List(const qwk::Point2DList& value);
    void setVec3(const qwk::Point3D& value);
    void setVec3List(const qwk::Point3DList& value);

    // ---- The same, each as one undo group; always true
    bool setBoolUndoable(bool value);
    bool setBoolListUndoable(const qwk::BoolList& value);
    bool setColorUndoable(const qwk::Color3F& value);
    bool setColorListUndoable(const qwk::Color3FList& value);
    bool setColorRGBAUndoable(const qwk::Color4F& value);
    bool setColorRGBAListUndoable(const qwk::Color4FList& value);
    bool setDoubleUndoable(double value);
    bool setDoubleListUndoable(const qwk::DoubleList& value);
    bool setImageUndoable(qwk::ImageHandle* value);
    bool setImageListUndoable(const qwk::ImageRefList& value);
    bool setInt32Undoable(int value);
    bool setInt32ListUndoable(const qwk::LongList& value);
    bool setRotationUndoable(const qwk::Rotation3D& value);
    bool setRotationListUndoable(const qwk::Rotation3DList& value);
    bool setStringUndoable(const std::wstring& value);
    bool setStringListUndoable(const qwk::StringList& value);
    bool setVec2Undoable(const qwk::Point2D& value);
    bool setVec2ListUndoable(const qwk::Point2DList& value);
    bool setVec3Undoable(const qwk::Point3D& value);
    bool setVec3ListUndoable(const qwk::Point3DList& value);
    // Any ready value, the attribute retyped to it first; one undo group.
    void setValueUndoable(const qwk::GenValue& value);

    // ==== Nodes of SFNode and MFNode fields. Each gives null or false for a
    // field of another type; a node added names the field in its containerField.
    // After a set, an SFNode field holds exactly the new node.

    // ---- Copies of given nodes
    // The field's nodes removed first (generic removal).
    qwk::GenElem* setNode(const qwk::GenElem* node);
    qwk::GenElem* appendNode(const qwk::GenElem* node);
    // At a child index of the holder; an element holder inserts nothing at its child count.
    qwk::GenElem* insertNodeAt(int index, const qwk::GenElem* node);
    // The field's nodes deleted first.
    qwk::GenElem* setNodeCopy(const qwk::GenElem* node);
    // ---- New nodes by type (built-in or prototype) and USE elements
    qwk::GenElem* setNewNode(const std::wstring& typeName);
    qwk::GenElem* appendNewNode(const std::wstring& typeName);
    qwk::GenElem* insertNewNodeAt(int index, const std::wstring& typeName);
    qwk::GenElem* setNewNodeOfType(int typeId);
    qwk::GenElem* appendNewNodeOfType(int typeId);
    qwk::GenElem* setUseNode(const std::wstring& defName);
    qwk::GenElem* appendUseNode(const std::wstring& defName);
    qwk::GenElem* insertUseNodeAt(int index, const std::wstring& defName);
    // ---- Removal, exchange and deletion
    bool removeNode(qwk::GenElem* node);
    bool moveNode(int i, int j);
    void deleteAllNodes();
    // Afterwards the field holds no node.
    bool clearNodes();
    bool deleteNode(qwk::GenElem* node);
    bool deleteNodeAt(int index);
    bool deleteNodeElem(qwk::GenElem* node);

    // ---- The same as one undo step; node positions n, i, j count the field's nodes
    qwk::GenElem* setNewNodeUndoable(const std::wstring& typeName);
    qwk::GenElem* setUseNodeUndoable(const std::wstring& defName);
    qwk::GenElem* appendNewNodeUndoable(const std::wstring& typeName);
    qwk::GenElem* appendUseNodeUndoable(const std::wstring& defName);
    qwk::GenElem* setNewNodeOfTypeUndoable(int typeId);
    qwk::GenElem* appendNewNodeOfTypeUndoable(int typeId);
    qwk::GenElem* insertNewNodeAtUndoable(int n, const std::wstring& typeName);
    qwk::GenElem* insertUseNodeAtUndoable(int n, const std::wstring& defName);
    bool moveNodeUndoable(int i, int j);
    bool clearNodesUndoable();
    bool deleteNodeUndoable(qwk::GenElem* node);
    bool deleteNodeAtUndoable(int n);

    // ---- Cores, without the type test and without setting containerField
    qwk::GenElem* putNodeCopy(const qwk::GenElem* node);
    qwk::GenElem* putUseNode(const std::wstring& defName);
    qwk::GenElem* addUseNodeCore(const std::wstring& defName);
    qwk::GenElem* insertUseNodeCore(int index, const std::wstring& defName);
    qwk::GenElem* putNewNode(const std::wstring& typeName);
    qwk::GenElem* addNewNodeCore(const std::wstring& typeName);
    qwk::GenElem* insertNewNodeCore(int index, const std::wstring& typeName);
    qwk::GenElem* putNewNodeOfType(int typeId);
    qwk::GenElem* addNewNodeOfTypeCore(int typeId);
    qwk::GenElem* replaceNodesWith(const qwk::GenElem* node);
    qwk::GenElem* addNodeElem(const qwk::GenElem* node);
    qwk::GenElem* insertNodeElemAt(int index, const qwk::GenElem* node);
    bool removeNodeElem(qwk::GenElem* node);
    bool moveNodeElem(int i, int j);

  private:
    // A field or fieldValue element.
    bool isFieldElement() const;
    // Holds nodes, and a USE of the name here would not make a node hold itself.
    bool takesUseOf(const std::wstring& defName) const;
    // Scene, ProtoBody, field or fieldValue: its nodes are its node children.
    bool holdsNodeChildren() const;
    // Stores a value built for the field's type.
    void store(const qwk::GenValue& value);
    void beginGroup() const;
    void endGroup() const;
    template <class F> void setTyped(F&& fill);
    // The setter's change as one undo step.
    template <class Arg> bool setAsUndoStep(void (G3dField::*set)(Arg), std::type_identity_t<Arg> value);

    qwk::GenSubBase* target_ = nullptr;
};

template <class Visit> void G3dField::visitNodes(Visit visit) const
{
    const int end = endIndex();
    for (int i = firstNodeIndex(); i >= 0 && i < end;) {
        if (qwk::GenElem* node = childAt(i))
            if (!visit(node))
                return;
        const int next = nextNodeIndex(i);
        if (next <= i)
            break;
        i = next;
    }
}

} // namespace vrml
