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

namespace vrml {

namespace {

ZNode handleOf(qwk::GenElem* element)
{
    return element ? ZNode(element) : ZNode();
}

ZNode handleOf(PNode* node)
{
    return node ? ZNode(node) : ZNode();
}

} // namespace

// ---------------------------------------------------------------- ZNodeList

int ZNodeList::count() const
{
    if (!docField_.isNull())
        return docField_.nodeCount();
    return runtimeList_ ? runtimeList_->count() : 0;
}

ZNode ZNodeList::at(int index) const
{
    if (!docField_.isNull())
        return handleOf(docField_.nodeAt(index));
    return runtimeList_ ? handleOf(runtimeList_->at(index)) : ZNode();
}

// ---------------------------------------------------------------- typed setters

// Each setter: the document's undoable setter (one undo step), else the
// runtime setter without an event, so that the field starts a new cascade.
#define ZFIELD_SETTER(Name, Arg, DocSetter, RuntimeSetter)                                                   \
    bool ZField::Name(Arg value) const                                                                       \
    {                                                                                                        \
        if (!docField_.isNull())                                                                             \
            return G3dField(docField_).DocSetter(value);                                                     \
        return runtimeField_ && runtimeField_->RuntimeSetter(value);                                         \
    }

ZFIELD_SETTER(setBool, bool, setBoolUndoable, setBool)
ZFIELD_SETTER(setInt, int32_t, setInt32Undoable, setInt)
ZFIELD_SETTER(setDouble, double, setDoubleUndoable, setDouble)
ZFIELD_SETTER(setColor, const qwk::Color3F&, setColorUndoable, setColor)
ZFIELD_SETTER(setRotation, const qwk::Rotation3D&, setRotationUndoable, setRotation)
// A copy of the point, as the runtime side takes vectors by value.
ZFIELD_SETTER(setVec2, const qwk::Point2D&, setVec2Undoable, setVec2Coords)
ZFIELD_SETTER(setVec3, const qwk::Point3D&, setVec3Undoable, setVec3Coords)
ZFIELD_SETTER(setImage, qwk::ImageHandle*, setImageUndoable, setImage)
ZFIELD_SETTER(setIntList, const qwk::LongList&, setInt32ListUndoable, setIntList)
ZFIELD_SETTER(setDoubleList, const qwk::DoubleList&, setDoubleListUndoable, setDoubleList)
ZFIELD_SETTER(setColorList, const qwk::Color3FList&, setColorListUndoable, setColorList)
ZFIELD_SETTER(setVec2List, const qwk::Point2DList&, setVec2ListUndoable, setVec2List)
ZFIELD_SETTER(setVec3List, const qwk::Point3DList&, setVec3ListUndoable, setVec3List)
ZFIELD_SETTER(setStringList, const qwk::StringList&, setStringListUndoable, setStringList)

#undef ZFIELD_SETTER

bool ZField::setString(const wchar_t* value) const
{
    const std::wstring text = value ? value : L"";
    if (!docField_.isNull())
        return G3dField(docField_).setStringUndoable(text);
    return runtimeField_ && runtimeField_->setString(text);
}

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
    const PNodeList* list = runtimeField_ ? FieldValue::getMFNode(runtimeField_->value()) : nullptr;
    return list ? ZNodeList(list) : ZNodeList();
}

ZNode ZField::createNode(int typeId) const
{
    if (!docField_.isNull())
        return handleOf(G3dField(docField_).setNewNodeOfTypeUndoable(typeId));
    if (!runtimeField_)
        return ZNode();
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

bool ZField::removeNodeAt(int index) const
{
    if (!docField_.isNull()) {
        G3dField nodes = docField_.asNodeField();
        const bool inside = !nodes.isNull() && index >= 0 && index < nodes.nodeCount();
        qwk::GenElem* node = inside ? nodes.nodeAt(index) : nullptr;
        return node && nodes.deleteNodeUndoable(node);
    }
    const PNodeList* list = runtimeField_ ? FieldValue::getMFNode(runtimeField_->value()) : nullptr;
    return list && index >= 0 && index < list->count() && runtimeField_->removeNodeAt(index, nullptr);
}

void ZField::assignFromDocument(const G3dField& docField, const ZScope& scope) const
{
    // Built as in a world without the document bridge: nested nodes are
    // made, and the assignment sends its event.
    if (runtimeField_)
        copyFieldFromDocument(false, docField, runtimeField_, scope.runtimeScope(), true, false);
}

} // namespace vrml
