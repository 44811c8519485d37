// Value handles on one field of a document or runtime node (ZField) and on
// the nodes of a node-valued field (ZNodeList), the field side of ZNode.
#pragma once

#include "x3ddoc/G3dField.h"

#include <cstdint>
#include <string>

namespace qwk {
class Color3FList;
class DoubleList;
class GenValue;
class ImageHandle;
class LongList;
class Point2DList;
class Point3DList;
class StringList;
struct Color3F;
struct Point2D;
struct Point3D;
struct Rotation3D;
} // namespace qwk

namespace vrml {

class PField;
class PNodeList;
class ZNode;
class ZScope;

// The nodes of an SFNode or MFNode field. The index of at() must lie in
// 0 .. count() - 1.
class ZNodeList {
  public:
    ZNodeList() = default;
    explicit ZNodeList(const G3dField& docField) : docField_(docField) {}
    explicit ZNodeList(const PNodeList* runtimeList) : runtimeList_(runtimeList) {}

    bool isEmpty() const { return docField_.isNull() && !runtimeList_; }
    int count() const;
    ZNode at(int index) const;

  private:
    G3dField docField_;
    const PNodeList* runtimeList_ = nullptr;
};

// The document side is an undoable document edit (one undo step each); the
// runtime side assigns the field and sends its event as a new cascade.
// Setters give false on an empty handle.
class ZField {
  public:
    ZField() = default;
    explicit ZField(const G3dField& docField) : docField_(docField) {}
    explicit ZField(PField* runtimeField) : runtimeField_(runtimeField) {}

    bool isEmpty() const { return docField_.isNull() && !runtimeField_; }
    const G3dField& docField() const { return docField_; }
    PField* runtimeField() const { return runtimeField_; }

    bool setBool(bool value) const;
    bool setInt(int32_t value) const;
    bool setDouble(double value) const;
    bool setString(const wchar_t* value) const;
    bool setColor(const qwk::Color3F& value) const;
    bool setRotation(const qwk::Rotation3D& value) const;
    bool setVec2(const qwk::Point2D& value) const;
    bool setVec3(const qwk::Point3D& value) const;
    bool setImage(qwk::ImageHandle* value) const;
    bool setIntList(const qwk::LongList& value) const;
    bool setDoubleList(const qwk::DoubleList& value) const;
    bool setColorList(const qwk::Color3FList& value) const;
    bool setVec2List(const qwk::Point2DList& value) const;
    bool setVec3List(const qwk::Point3DList& value) const;
    bool setStringList(const qwk::StringList& value) const;
    bool clearNodes() const;

    // Null on an empty handle.
    const qwk::GenValue* value() const;
    // The field's (first) node; empty unless the field holds one (on the
    // runtime side only an SFNode field does).
    ZNode node() const;
    // Empty (count 0) unless the field is node-valued (on the runtime side
    // only an MFNode field is).
    ZNodeList nodeList() const;
    // A new node of the type replaces the SFNode field's node.
    ZNode createNode(int typeId) const;
    // A new node of the type is appended to the MFNode field.
    ZNode appendNewNode(int typeId) const;
    // Removes the node at the index of the node-valued field; false for an
    // index outside its nodes.
    bool removeNodeAt(int index) const;
    // Copies a document field's value into the runtime field, building the
    // nodes it holds in the scope's runtime scope, with events.
    void assignFromDocument(const G3dField& docField, const ZScope& scope) const;

  private:
    G3dField docField_;
    PField* runtimeField_ = nullptr;
};

} // namespace vrml
