/*
 * Gives one interface to a scene field that lives either in the document or in a running world.
 * Each ZField constructor fills one side, so a handle has at most one, and reads and edits test
 * the document side first, then the runtime pointer. Most typed setters go through one template
 * that picks the matching setter; node operations wrap their result with handleOf, so the caller
 * gets a ZNode on the field's own side. New runtime nodes are made by type name, so a type id is
 * first translated by the element factory.
 */
#include "runtime/ZField.h"

#include "base/Points.h"
#include "runtime/FieldValue.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/WorldBuild.h"
#include "runtime/ZNode.h"
#include "runtime/ZScope.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"

#include <type_traits>

namespace vrml {

namespace {

// Overloaded on the pointer type, so the side of the resulting handle follows from what the caller
// passes: an element fills docNode(), a PNode fills runtimeNode(). Null gives an empty handle,
// which lets callers pass on a failed look-up or creation unchecked.
ZNode handleOf(qwk::GenElem* element)
{
    return element ? ZNode(element) : ZNode();
}

ZNode handleOf(PNode* node)
{
    return node ? ZNode(node) : ZNode();
}

// A setter of a field handle: the document's undoable setter (one undo step),
// else the runtime setter without an event, so that the field starts a new
// cascade. A runtime setter without an event argument gets none.
template <class Arg, class RuntimeSetter>
bool setOnEitherSide(const ZField& field, bool (G3dField::*docSetter)(Arg), RuntimeSetter runtimeSetter,
                     std::type_identity_t<Arg> value)
{
    // The setter pointer is to a non-const method while docField() returns a const reference, so
    // the call is made on a temporary copy of the G3dField handle.
    if (!field.docField().isNull())
        return (G3dField(field.docField()).*docSetter)(value);
    PField* runtime = field.runtimeField();
    if (!runtime)
        return false;
    // Decided at compile time for each setter. A pointer to a member function carries no default
    // arguments, so a runtime setter that also takes an event is not invocable with the value
    // alone and lands in the other branch, where nullptr is passed.
    if constexpr (std::is_invocable_v<RuntimeSetter, PField&, Arg>)
        return (runtime->*runtimeSetter)(value);
    else
        return (runtime->*runtimeSetter)(value, nullptr);
}

} // namespace

// ---------------------------------------------------------------- ZNodeList

int ZNodeList::count() const
{
    if (!docField_.isNull())
        return docField_.nodeCount();
    return runtimeList_ ? runtimeList_->count() : 0;
}

// The index goes to either side unchecked, so callers must keep to 0 .. count() - 1. Only an empty
// list tolerates any index, answering an empty handle.
ZNode ZNodeList::at(int index) const
{
    if (!docField_.isNull())
        return handleOf(docField_.nodeAt(index));
    return runtimeList_ ? handleOf(runtimeList_->at(index)) : ZNode();
}

// ---------------------------------------------------------------- typed setters

// clang-format off
bool ZField::setBool(bool value) const { return setOnEitherSide(*this, &G3dField::setBoolUndoable, &PField::setBool, value); }
bool ZField::setInt(int32_t value) const { return setOnEitherSide(*this, &G3dField::setInt32Undoable, &PField::setInt, value); }
bool ZField::setDouble(double value) const { return setOnEitherSide(*this, &G3dField::setDoubleUndoable, &PField::setDouble, value); }
bool ZField::setColor(const qwk::Color3F& value) const { return setOnEitherSide(*this, &G3dField::setColorUndoable, &PField::setColor, value); }
bool ZField::setRotation(const qwk::Rotation3D& value) const { return setOnEitherSide(*this, &G3dField::setRotationUndoable, &PField::setRotation, value); }
// A copy of the point, as the runtime side takes vectors by value.
bool ZField::setVec2(const qwk::Point2D& value) const { return setOnEitherSide(*this, &G3dField::setVec2Undoable, &PField::setVec2Coords, value); }
bool ZField::setVec3(const qwk::Point3D& value) const { return setOnEitherSide(*this, &G3dField::setVec3Undoable, &PField::setVec3Coords, value); }
bool ZField::setImage(qwk::ImageHandle* value) const { return setOnEitherSide(*this, &G3dField::setImageUndoable, &PField::setImage, value); }
bool ZField::setIntList(const qwk::LongList& value) const { return setOnEitherSide(*this, &G3dField::setInt32ListUndoable, &PField::setIntList, value); }
bool ZField::setDoubleList(const qwk::DoubleList& value) const { return setOnEitherSide(*this, &G3dField::setDoubleListUndoable, &PField::setDoubleList, value); }
bool ZField::setColorList(const qwk::Color3FList& value) const { return setOnEitherSide(*this, &G3dField::setColorListUndoable, &PField::setColorList, value); }
bool ZField::setVec2List(const qwk::Point2DList& value) const { return setOnEitherSide(*this, &G3dField::setVec2ListUndoable, &PField::setVec2List, value); }
bool ZField::setVec3List(const qwk::Point3DList& value) const { return setOnEitherSide(*this, &G3dField::setVec3ListUndoable, &PField::setVec3List, value); }
bool ZField::setStringList(const qwk::StringList& value) const { return setOnEitherSide(*this, &G3dField::setStringListUndoable, &PField::setStringList, value); }
// clang-format on

bool ZField::setString(const wchar_t* value) const
{
    // Building a std::wstring from a null pointer is undefined, so null is replaced before the
    // conversion. The pointer-to-string step is also why this setter does not use the shared
    // template.
    const std::wstring text = value ? value : L"";
    if (!docField_.isNull())
        return G3dField(docField_).setStringUndoable(text);
    return runtimeField_ && runtimeField_->setString(text);
}

// The runtime call passes a null event, like the typed setters, so the clearing starts its own
// cascade.
bool ZField::clearNodes() const
{
    if (!docField_.isNull())
        return G3dField(docField_).clearNodesUndoable();
    return runtimeField_ && runtimeField_->clearNodes(nullptr);
}

// ---------------------------------------------------------------- values and nodes

const qwk::GenValue* ZField::value() const
{
    if (!docField_.isNull())
        return docField_.value();
    // The address of the value itself, not of a copy: the pointer must not be used once the
    // runtime field is gone.
    return runtimeField_ ? &runtimeField_->value() : nullptr;
}

ZNode ZField::node() const
{
    if (!docField_.isNull())
        return handleOf(docField_.getNode());
    return runtimeField_ ? handleOf(FieldValue::getSFNode(runtimeField_->value())) : ZNode();
}

ZNodeList ZField::nodeList() const
{
    if (!docField_.isNull()) {
        const G3dField nodes = docField_.asNodeField();
        return nodes.isNull() ? ZNodeList() : ZNodeList(nodes);
    }
    // ZNodeList keeps this pointer instead of copying the nodes, so count() and at() read the
    // field's list anew at each call, and the list must outlive the handle.
    const PNodeList* list = runtimeField_ ? FieldValue::getMFNode(runtimeField_->value()) : nullptr;
    return list ? ZNodeList(list) : ZNodeList();
}

ZNode ZField::createNode(int typeId) const
{
    if (!docField_.isNull())
        return handleOf(G3dField(docField_).setNewNodeOfTypeUndoable(typeId));
    if (!runtimeField_)
        return ZNode();
    // The runtime field creates nodes by name. An id for which the factory has no name stops here
    // with an empty handle, before the field is touched.
    const std::wstring typeName = getElemFactory()->nameOfTypeId(typeId);
    return typeName.empty() ? ZNode() : handleOf(runtimeField_->createNode(typeName));
}

ZNode ZField::appendNewNode(int typeId) const
{
    if (!docField_.isNull())
        return handleOf(G3dField(docField_).appendNewNodeOfTypeUndoable(typeId));
    if (!runtimeField_)
        return ZNode();
    const std::wstring typeName = getElemFactory()->nameOfTypeId(typeId);
    return typeName.empty() ? ZNode() : handleOf(runtimeField_->appendNewNode(typeName));
}

// Both sides check the index before they remove anything. In a field with 3 nodes, index 2 removes
// the last one, while 3 and -1 give false.
bool ZField::removeNodeAt(int index) const
{
    if (!docField_.isNull()) {
        G3dField nodes = docField_.asNodeField();
        const bool inside = !nodes.isNull() && index >= 0 && index < nodes.nodeCount();
        // The document deletes by element, not by index, so the index is first resolved to its
        // node; a null node ends in false.
        qwk::GenElem* node = inside ? nodes.nodeAt(index) : nullptr;
        return node && nodes.deleteNodeUndoable(node);
    }
    const PNodeList* list = runtimeField_ ? FieldValue::getMFNode(runtimeField_->value()) : nullptr;
    // The order of the tests matters: the list is null for an empty handle or a field without an
    // MFNode value, and must be checked before its count is read.
    return list && index >= 0 && index < list->count() && runtimeField_->removeNodeAt(index, nullptr);
}

// Does nothing on a handle made from a document field, as that one has no runtime pointer. The
// scope should hold a runtime scope: only runtimeScope() is passed on, which is null for a scope
// made from a document element.
void ZField::assignFromDocument(const G3dField& docField, const ZScope& scope) const
{
    // Built as in a world without the document bridge: nested nodes are
    // made, and the assignment sends its event.
    if (runtimeField_)
        copyFieldFromDocument(false, docField, runtimeField_, scope.runtimeScope(), true, false);
}

} // namespace vrml
