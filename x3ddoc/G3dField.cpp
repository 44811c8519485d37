/*
 * Gives one interface to a field whether it is stored as an attribute of an element or as an
 * element of its own. All methods go through a single bare pointer, which attr() and element()
 * sort by kind; an attribute is tried first, then an element. Nodes of the field are reached by
 * child indexes in the holder, from firstNodeIndex through nextNodeIndex up to endIndex. The typed
 * setters build a value of the field's own type and store it through one path, and the undoable
 * forms put an undo group on the holder around them.
 */
#include "x3ddoc/G3dField.h"

#include "base/Colors.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"

namespace vrml {

G3dField::G3dField(qwk::GenAttr* attr) : target_(attr) {}

G3dField::G3dField(qwk::GenElem* element) : target_(element) {}

// Accepts a part of whatever kind. One that is neither an attribute nor an element makes both
// accessors return null, so the field reads as empty.
G3dField G3dField::fromPart(qwk::GenSubBase* part)
{
    G3dField field;
    field.target_ = part;
    return field;
}

qwk::GenAttr* G3dField::attr() const
{
    return target_ && target_->kind() == qwk::GenSubBase::kAttribute ? static_cast<qwk::GenAttr*>(target_)
                                                                     : nullptr;
}

qwk::GenElem* G3dField::element() const
{
    return target_ && target_->kind() == qwk::GenSubBase::kElement ? static_cast<qwk::GenElem*>(target_)
                                                                   : nullptr;
}

// The element whose child list all node indexes refer to: the owner of an attribute, or the
// element itself.
qwk::GenElem* G3dField::holder() const
{
    if (qwk::GenAttr* a = attr())
        return a->owner();
    return element();
}

bool G3dField::isFieldElement() const
{
    const qwk::GenElem* e = element();
    return e && (e->typeId() == kFieldType || e->typeId() == kFieldValueType);
}

// A scene or prototype body can be walked like a field but has no name, type or value of its own:
// type() gives 0 for it, and asNodeField() gives an empty field.
bool G3dField::holdsNodeChildren() const
{
    const qwk::GenElem* e = element();
    return isFieldElement() || (e && (e->typeId() == kSceneType || e->typeId() == kProtoBodyType));
}

// ---------------------------------------------------------------- reading

std::wstring G3dField::name() const
{
    if (const qwk::GenAttr* a = attr())
        return a->getName();
    return isFieldElement() ? element()->getAttrString(L"name") : std::wstring();
}

std::wstring G3dField::getName() const
{
    return name();
}

int G3dField::type() const
{
    if (const qwk::GenAttr* a = attr())
        return a->type();
    return isFieldElement() ? element()->getAttrInt(L"type") : 0;
}

int G3dField::accessType() const
{
    if (const qwk::GenAttr* a = attr())
        return a->access();
    return isFieldElement() ? element()->getAttrInt(L"accessType") : 0;
}

// Points into the attribute or element, so it must not be kept longer than they live.
const qwk::GenValue* G3dField::value() const
{
    if (const qwk::GenAttr* a = attr())
        return &a->value();
    return isFieldElement() ? G3dBase::theField(element()) : nullptr;
}

G3dField G3dField::asNodeField() const
{
    const int t = type();
    return t == qwk::kTypeSFNode || t == qwk::kTypeMFNode ? *this : G3dField();
}

qwk::GenElem* G3dField::getNode() const
{
    return asNodeField() ? firstNodeElem() : nullptr;
}

// Gives 0 for a field that holds no nodes, which is also a valid index; callers should check the
// type before relying on it.
int G3dField::nodeChildIndex(int n) const
{
    return asNodeField() ? nodeIndexAt(n) : 0;
}

// ---------------------------------------------------------------- nodes of the field

int G3dField::firstNodeIndex() const
{
    // Without an owner or node children, this, nextNodeIndex and endIndex all give 0. The walk
    // then starts at its own end and visits nothing.
    if (const qwk::GenAttr* a = attr())
        return a->owner() ? a->owner()->findChildIndexInField(a->getName()) : 0;
    return holdsNodeChildren() ? G3dBase::firstNodeIndex(element()) : 0;
}

int G3dField::nextNodeIndex(int i) const
{
    if (const qwk::GenAttr* a = attr())
        return a->owner() ? a->owner()->findNextChildIndexInField(a->getName(), i) : 0;
    return holdsNodeChildren() ? G3dBase::nextNodeIndex(element(), i) : 0;
}

int G3dField::endIndex() const
{
    // The end is the child count of the holder and not the index after the last node of the field.
    // The index searches must therefore return the child count when they find no further node, or
    // the loops would not stop.
    if (const qwk::GenAttr* a = attr())
        return a->owner() ? a->owner()->childCount() : 0;
    return holdsNodeChildren() ? element()->childCount() : 0;
}

// Steps n nodes on from the first and stops early at the end. With five children and nodes of the
// field at indexes 1 and 3, n = 1 gives 3 and n = 2 gives 5, which equals endIndex().
int G3dField::nodeIndexAt(int n) const
{
    const int end = endIndex();
    int index = firstNodeIndex();
    for (int k = 0; k < n && index != end; ++k)
        index = nextNodeIndex(index);
    return index;
}

int G3dField::countNodes() const
{
    const int end = endIndex();
    int n = 0;
    for (int index = firstNodeIndex(); index != end; index = nextNodeIndex(index))
        ++n;
    return n;
}

int G3dField::nodeCount() const
{
    return countNodes();
}

qwk::GenElem* G3dField::childAt(int index) const
{
    const qwk::GenElem* h = holder();
    return h ? h->getChild(index) : nullptr;
}

qwk::GenElem* G3dField::firstNodeElem() const
{
    return childAt(firstNodeIndex());
}

qwk::GenElem* G3dField::nodeAt(int n) const
{
    return childAt(nodeIndexAt(n));
}

void G3dField::appendNodes(std::vector<qwk::GenElem*>& out) const
{
    // Nodes are added behind whatever the list already holds; it is not cleared.
    visitNodes([&out](qwk::GenElem* node) {
        out.push_back(node);
        return true;
    });
}

// Frees only an element that stands outside the tree. A parent pointer alone does not protect it:
// the parent must also list it among its children. Attributes are left alone.
void G3dField::deleteIfElement()
{
    qwk::GenElem* e = element();
    if (!e)
        return;
    // An element that a parent holds belongs to the tree: deleting it here
    // would leave the parent's list with a dead entry.
    if (e->parent() && e->parent()->indexOfChild(e) >= 0)
        return;
    delete e;
    // Cleared so that this field reads as empty afterwards. Other copies of the field still hold
    // the old pointer.
    target_ = nullptr;
}

// ---------------------------------------------------------------- typed setters

void G3dField::store(const qwk::GenValue& value)
{
    // A target that is neither an attribute nor a field element takes no value, and the call has
    // no effect.
    if (qwk::GenAttr* a = attr()) {
        a->setValue(value);
        return;
    }
    if (isFieldElement())
        G3dBase::setTheFieldValue(element(), value);
}

// The common path of the typed setters. The value is created with the type of the field, and the
// callback reports whether that type accepts the data, so the field never changes its type here.
template <class F> void G3dField::setTyped(F&& fill)
{
    qwk::GenValue value(type());
    // A setter that does not serve the field's type would store the type's
    // default and so erase the value: nothing is stored then.
    if (fill(value))
        store(value);
}

// This setter and those below differ only in the GenValue call they hand to setTyped. A mismatch
// with the field's type is silent: the old value stays.
void G3dField::setBool(bool v)
{
    setTyped([&](qwk::GenValue& g) { return g.setBool(v); });
}

void G3dField::setBoolList(const qwk::BoolList& v)
{
    setTyped([&](qwk::GenValue& g) { return g.setBoolList(v); });
}

void G3dField::setColor(const qwk::Color3F& v)
{
    setTyped([&](qwk::GenValue& g) { return g.setColor(v); });
}

void G3dField::setColorList(const qwk::Color3FList& v)
{
    setTyped([&](qwk::GenValue& g) { return g.setColor3FList(v); });
}

void G3dField::setColorRGBA(const qwk::Color4F& v)
{
    setTyped([&](qwk::GenValue& g) { return g.setColorRGBA(v); });
}

void G3dField::setColorRGBAList(const qwk::Color4FList& v)
{
    setTyped([&](qwk::GenValue& g) { return g.setColor4FList(v); });
}

void G3dField::setDouble(double v)
{
    setTyped([&](qwk::GenValue& g) { return g.setDouble(v); });
}

void G3dField::setDoubleList(const qwk::DoubleList& v)
{
    setTyped([&](qwk::GenValue& g) { return g.setDoubleList(v); });
}

void G3dField::setImage(qwk::ImageHandle* v)
{
    setTyped([&](qwk::GenValue& g) { return g.setImage(v); });
}

void G3dField::setImageList(const qwk::ImageRefList& v)
{
    setTyped([&](qwk::GenValue& g) { return g.setImageList(v); });
}

void G3dField::setInt32(int v)
{
    setTyped([&](qwk::GenValue& g) { return g.setInt(v); });
}

void G3dField::setInt32List(const qwk::LongList& v)
{
    setTyped([&](qwk::GenValue& g) { return g.setLongList(v); });
}

void G3dField::setRotation(const qwk::Rotation3D& v)
{
    setTyped([&](qwk::GenValue& g) { return g.setRotation(v); });
}

void G3dField::setRotationList(const qwk::Rotation3DList& v)
{
    setTyped([&](qwk::GenValue& g) { return g.setRotation3DList(v); });
}

void G3dField::setString(const std::wstring& v)
{
    setTyped([&](qwk::GenValue& g) { return g.setString(v); });
}

void G3dField::setStringList(const qwk::StringList& v)
{
    setTyped([&](qwk::GenValue& g) { return g.setStringList(v); });
}

void G3dField::setVec2(const qwk::Point2D& v)
{
    setTyped([&](qwk::GenValue& g) { return g.setPoint2D(v); });
}

void G3dField::setVec2List(const qwk::Point2DList& v)
{
    setTyped([&](qwk::GenValue& g) { return g.setPoint2DList(v); });
}

void G3dField::setVec3(const qwk::Point3D& v)
{
    setTyped([&](qwk::GenValue& g) { return g.setPoint3D(v); });
}

void G3dField::setVec3List(const qwk::Point3DList& v)
{
    setTyped([&](qwk::GenValue& g) { return g.setPoint3DList(v); });
}

// ---------------------------------------------------------------- undoable setters

void G3dField::beginGroup() const
{
    // A field without a holder opens no group, and endGroup, asking the same question, closes
    // none, so the pair stays balanced.
    if (qwk::GenElem* h = holder())
        h->beginUndoGroup();
}

void G3dField::endGroup() const
{
    if (qwk::GenElem* h = holder())
        h->endUndoGroup();
}

// Arg is deduced from the member pointer alone; type_identity_t keeps the value out of the
// deduction. For setBoolList it is a const reference, whereas the value would suggest a plain
// BoolList and the two would conflict. The result is true even when the setter stored nothing
// because of its type.
template <class Arg> bool G3dField::setAsUndoStep(void (G3dField::*set)(Arg), std::type_identity_t<Arg> value)
{
    beginGroup();
    (this->*set)(value);
    endGroup();
    return true;
}

// clang-format off
bool G3dField::setBoolUndoable(bool value) { return setAsUndoStep(&G3dField::setBool, value); }
// These forwarders pass lists by const reference all the way down, so the undo wrapper adds no
// copy.
bool G3dField::setBoolListUndoable(const qwk::BoolList& value) { return setAsUndoStep(&G3dField::setBoolList, value); }
bool G3dField::setColorUndoable(const qwk::Color3F& value) { return setAsUndoStep(&G3dField::setColor, value); }
bool G3dField::setColorListUndoable(const qwk::Color3FList& value) { return setAsUndoStep(&G3dField::setColorList, value); }
bool G3dField::setColorRGBAUndoable(const qwk::Color4F& value) { return setAsUndoStep(&G3dField::setColorRGBA, value); }
bool G3dField::setColorRGBAListUndoable(const qwk::Color4FList& value) { return setAsUndoStep(&G3dField::setColorRGBAList, value); }
bool G3dField::setDoubleUndoable(double value) { return setAsUndoStep(&G3dField::setDouble, value); }
bool G3dField::setDoubleListUndoable(const qwk::DoubleList& value) { return setAsUndoStep(&G3dField::setDoubleList, value); }
bool G3dField::setImageUndoable(qwk::ImageHandle* value) { return setAsUndoStep(&G3dField::setImage, value); }
bool G3dField::setImageListUndoable(const qwk::ImageRefList& value) { return setAsUndoStep(&G3dField::setImageList, value); }
bool G3dField::setInt32Undoable(int value) { return setAsUndoStep(&G3dField::setInt32, value); }
bool G3dField::setInt32ListUndoable(const qwk::LongList& value) { return setAsUndoStep(&G3dField::setInt32List, value); }
bool G3dField::setRotationUndoable(const qwk::Rotation3D& value) { return setAsUndoStep(&G3dField::setRotation, value); }
bool G3dField::setRotationListUndoable(const qwk::Rotation3DList& value) { return setAsUndoStep(&G3dField::setRotationList, value); }
bool G3dField::setStringUndoable(const std::wstring& value) { return setAsUndoStep(&G3dField::setString, value); }
bool G3dField::setStringListUndoable(const qwk::StringList& value) { return setAsUndoStep(&G3dField::setStringList, value); }
bool G3dField::setVec2Undoable(const qwk::Point2D& value) { return setAsUndoStep(&G3dField::setVec2, value); }
bool G3dField::setVec2ListUndoable(const qwk::Point2DList& value) { return setAsUndoStep(&G3dField::setVec2List, value); }
bool G3dField::setVec3Undoable(const qwk::Point3D& value) { return setAsUndoStep(&G3dField::setVec3, value); }
bool G3dField::setVec3ListUndoable(const qwk::Point3DList& value) { return setAsUndoStep(&G3dField::setVec3List, value); }
// clang-format on

void G3dField::setValueUndoable(const qwk::GenValue& value)
{
    // Unlike the typed setters this does not start from the field's type: the value goes in with
    // the type it already has, so the caller answers for the match.
    beginGroup();
    if (qwk::GenAttr* a = attr())
        a->setValue(value); // retyped to the value's type first
    else if (isFieldElement())
        G3dBase::setTheFieldValue(element(), value);
    endGroup();
}

} // namespace vrml
