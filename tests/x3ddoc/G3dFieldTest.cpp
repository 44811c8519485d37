/*
 * Checks G3dField, a reference to one field, and the G3dBase functions that find, declare, retype
 * and rearrange fields. A reference can stand on an attribute of a node, on a field or fieldValue
 * element, or on a scene whose node children it lists; attr(), element() and value() show which
 * one a lookup chose. Lookups start from a name and accept event forms such as set_scale. Changes
 * made through a reference go to the document's undo history, so the tests clear it after building
 * and then count or undo steps. Field elements keep their value in a theField attribute, and a
 * fieldValue keeps it in its value attribute as well, so the two have to change together.
 */
#include "SceneTestSupport.h"

#include "base/Points.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenValue.h"
#include "x3ddoc/G3dField.h"

#include <gtest/gtest.h>

#include <vector>

using namespace scenetest;
using vrml::G3dField;

namespace {

constexpr int kSFFloat = qwk::kTypeSFFloat;
constexpr int kSFInt32 = qwk::kTypeSFInt32;

TEST(SceneFields, EventNamesFindTheirAttribute)
{
    SceneDoc s;
    GenElem* transform = add(s.scene, L"Transform");
    // The set_ prefix and the _changed suffix are removed for the lookup, so all three names lead
    // to one attribute and name() answers the plain form.
    for (const wchar_t* name : {L"translation", L"set_translation", L"translation_changed"}) {
        const G3dField f = G3dBase::findField(transform, name);
        ASSERT_TRUE(f) << name;
        EXPECT_EQ(f.attr(), transform->findAttr(L"translation")) << name;
        EXPECT_EQ(f.name(), L"translation");
        EXPECT_EQ(f.type(), qwk::kTypeSFVec3f);
        EXPECT_EQ(f.accessType(), 7);
    }
    EXPECT_FALSE(G3dBase::findField(transform, L"nothing"));
    EXPECT_EQ(G3dBase::findFieldByName(transform, "set_scale").attr(), transform->findAttr(L"scale"));
}

TEST(SceneFields, ScriptFieldsAreAttributesThenFieldElements)
{
    SceneDoc s;
    GenElem* script = add(s.scene, L"Script");
    GenElem* speed = G3dBase::appendFieldElem(script, 1, kSFFloat, L"speed");
    ASSERT_NE(speed, nullptr);

    EXPECT_EQ(G3dBase::findField(script, L"url").attr(), script->findAttr(L"url"));
    EXPECT_EQ(G3dBase::findField(script, L"speed").element(), speed);
    // countFields and fieldAt cover the attributes alone, so speed is not among the four and index
    // 3 is the last. collectFields goes on to the field elements and gives five.
    EXPECT_EQ(G3dBase::countFields(script), 4); // directOutput, metadata, mustEvaluate, url
    EXPECT_EQ(G3dBase::fieldAt(script, 3).name(), L"url");

    std::vector<G3dField> fields;
    G3dBase::collectFields(script, fields);
    std::vector<std::wstring> names;
    for (const G3dField& f : fields)
        names.push_back(f.name());
    EXPECT_EQ(names,
              (std::vector<std::wstring>{L"directOutput", L"metadata", L"mustEvaluate", L"url", L"speed"}));
    EXPECT_EQ(fields.back().element(), speed);
    EXPECT_EQ(fields.back().type(), kSFFloat);
    EXPECT_EQ(fields.back().accessType(), 1);
}

TEST(SceneFields, InstanceFieldsAreItsFieldValuesOnly)
{
    SceneDoc s;
    GenElem* proto = add(s.scene, L"ProtoDeclare");
    G3dBase::setName(proto, L"Light");
    GenElem* interface = add(proto, L"ProtoInterface");
    GenElem* onField = G3dBase::appendFieldElem(interface, 7, qwk::kTypeSFBool, L"on");
    // This field is declared in the interface but gets no fieldValue in the instance, which is
    // what makes the lookup of "level" fail below.
    G3dBase::appendFieldElem(interface, 7, kSFFloat, L"level");
    // Sets a default that differs from false, so that the later check proves the value was read
    // from this interface.
    G3dField(onField).setBool(true);
    add(proto, L"ProtoBody");

    GenElem* instance = add(s.scene, L"ProtoInstance");
    // Ties the instance to the prototype by name; protoFieldDef needs this to get from the
    // instance to the interface of Light.
    instance->setNodeType(L"Light");
    GenElem* value = G3dBase::addFieldValue(instance);
    G3dBase::setName(value, L"on");
    G3dBase::setFieldValueType(value, qwk::kTypeSFBool);

    EXPECT_EQ(G3dBase::findField(instance, L"set_on").element(), value);
    EXPECT_FALSE(G3dBase::findField(instance, L"level")) << "no fieldValue, no field";
    EXPECT_FALSE(G3dBase::findField(instance, L"DEF"));
    EXPECT_EQ(G3dBase::countFields(instance), 1);

    // Defaults come from the prototype's interface, or from the node type.
    const qwk::GenValue* onDefault = G3dBase::protoFieldDef(instance, L"on");
    ASSERT_NE(onDefault, nullptr);
    EXPECT_TRUE(onDefault->getBool());
    EXPECT_EQ(G3dBase::protoFieldDef(instance, L"missing"), nullptr);
    GenElem* timer = add(s.scene, L"TimeSensor");
    // A built-in node has no interface to read, so the default comes from its type. The event form
    // of the name works here too.
    const qwk::GenValue* cycle = G3dBase::protoFieldDef(timer, L"set_cycleInterval");
    ASSERT_NE(cycle, nullptr);
    EXPECT_DOUBLE_EQ(cycle->getDouble(), 1.0);
}

TEST(SceneFields, ScopeFieldCountsNodeChildrenOnly)
{
    SceneDoc s;
    addRoute(s.scene, L"A", L"B");
    add(s.scene, L"Shape");
    add(s.scene, L"ProtoDeclare");
    add(s.scene, L"USE", L"X");
    // A reference made from the scene has no name, type, access or value. What it offers is the
    // list of node children, here the Shape and the USE out of four children.
    const G3dField f(s.scene);
    EXPECT_EQ(f.name(), L"");
    EXPECT_EQ(f.type(), 0);
    EXPECT_EQ(f.accessType(), 0);
    EXPECT_EQ(f.value(), nullptr);
    EXPECT_EQ(f.countNodes(), 2);
    EXPECT_EQ(f.nodeAt(1)->getName(), L"USE");
    std::vector<GenElem*> nodes;
    f.appendNodes(nodes);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->getName(), L"Shape");
    EXPECT_EQ(nodes[1]->getName(), L"USE");
    EXPECT_EQ(f.getNode(), nullptr) << "not a node field";
    // A scene reference is no node field, so this gives 0 and not the raw index 3 of the USE.
    EXPECT_EQ(f.nodeChildIndex(1), 0);
}

TEST(SceneFields, NodesOfAnAttributeFieldSkipOtherContainerFields)
{
    SceneDoc s;
    GenElem* group = add(s.scene, L"Group");
    add(group, L"Shape");
    add(group, L"MetadataString", L"", L"metadata");
    GenElem* transform = add(group, L"Transform");
    add(group, L"ProtoInstance", L"", L"children");
    // The raw children are Shape 0, MetadataString 1, Transform 2 and ProtoInstance 3. The
    // MetadataString belongs to the metadata field, so position 1 in children is the Transform at
    // raw index 2.
    const G3dField children = G3dBase::findField(group, L"children");
    ASSERT_TRUE(children.asNodeField());
    EXPECT_EQ(children.countNodes(), 3);
    EXPECT_EQ(children.nodeAt(1), transform);
    EXPECT_EQ(children.nodeChildIndex(1), 2);
    EXPECT_EQ(children.firstNodeElem()->getName(), L"Shape");
    // The end is one past the last node's raw index, 3 + 1 = 4, and a position past the last node
    // gives the same 4.
    EXPECT_EQ(children.endIndex(), 4);
    EXPECT_EQ(children.nodeIndexAt(7), 4);
    // One pass over the children gives the same nodes, and stops when asked.
    std::vector<GenElem*> nodes{group};
    // Nodes are added behind what the vector already holds; the Group put in beforehand stays
    // first.
    children.appendNodes(nodes);
    EXPECT_EQ(nodes, (std::vector<GenElem*>{group, group->getChild(0), transform, group->getChild(3)}));
    std::vector<GenElem*> visited;
    // The visitor answers true to go on. At the second node the size is 2, the answer is false,
    // and the ProtoInstance is not visited.
    children.visitNodes([&visited](GenElem* node) {
        visited.push_back(node);
        return visited.size() < 2;
    });
    EXPECT_EQ(visited, (std::vector<GenElem*>{group->getChild(0), transform}));

    const G3dField metadata = G3dBase::findField(group, L"metadata");
    EXPECT_EQ(metadata.getNode()->getName(), L"MetadataString");
    // Goes the other way, from a node to the field that holds it: an attribute of the parent for a
    // child of a node, the fieldValue element itself for a node inside one.
    EXPECT_EQ(G3dBase::containingField(transform).attr(), group->findAttr(L"children"));

    GenElem* instance = add(s.scene, L"ProtoInstance");
    GenElem* value = G3dBase::addFieldValue(instance);
    G3dBase::setName(value, L"part");
    GenElem* inner = add(value, L"Shape", L"", L"part");
    EXPECT_EQ(G3dBase::containingField(inner).element(), value);
}

TEST(SceneFields, DeclaringAFieldTwiceMergesAccess)
{
    SceneDoc s;
    GenElem* interface = add(add(s.scene, L"ProtoDeclare"), L"ProtoInterface");
    GenElem* first = G3dBase::declareField(interface, 1, kSFFloat, L"size");
    // Declaring the name again returns the existing element. Its type stays SFFloat although
    // SFInt32 was asked for, and the access types combine, 1 and 2 to 3, on the element and on its
    // theField attribute alike.
    GenElem* again = G3dBase::declareField(interface, 2, kSFInt32, L"size");
    EXPECT_EQ(first, again);
    EXPECT_EQ(G3dBase::fieldElemCount(interface), 1);
    EXPECT_EQ(G3dBase::type(first), kSFFloat);
    EXPECT_EQ(G3dBase::accessType(first), 3);
    EXPECT_EQ(G3dBase::theField(first)->type(), kSFFloat);
    EXPECT_EQ(first->findAttr(L"theField")->access(), 3);
    EXPECT_EQ(G3dBase::findFieldElem(interface, L"set_size"), first);
    EXPECT_EQ(G3dBase::fieldElemNamed(interface, L"set_size"), nullptr) << "exact names only";
}

TEST(SceneFields, RetypingDropsTheValue)
{
    SceneDoc s;
    GenElem* interface = add(add(s.scene, L"ProtoDeclare"), L"ProtoInterface");
    GenElem* field = G3dBase::appendFieldElem(interface, 7, kSFFloat, L"size");
    G3dField(field).setDouble(2.5);
    EXPECT_DOUBLE_EQ(G3dBase::theField(field)->getDouble(), 2.5);

    // The value is not converted: 2.5 does not become 2, the new type starts at 0. Changing back
    // to SFFloat gives 0.0, so the old value is gone.
    G3dBase::setFieldType(field, kSFInt32);
    ASSERT_EQ(G3dBase::theField(field)->type(), kSFInt32);
    EXPECT_EQ(G3dBase::theField(field)->getInt(), 0);
    G3dBase::setFieldType(field, kSFFloat);
    EXPECT_DOUBLE_EQ(G3dBase::theField(field)->getDouble(), 0.0);

    // Undoing the type change leaves the retyped value.
    s.doc.clearUndoHistory();
    G3dBase::setFieldType(field, kSFInt32);
    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_EQ(G3dBase::type(field), kSFFloat);
    EXPECT_EQ(G3dBase::theField(field)->type(), kSFInt32);
}

TEST(SceneFields, SettingAFieldValueSetsValueAndTheField)
{
    SceneDoc s;
    GenElem* instance = add(s.scene, L"ProtoInstance");
    GenElem* value = G3dBase::addFieldValue(instance);
    G3dBase::setName(value, L"count");
    // The type has to be set before the value, because a typed setter stores nothing in a field of
    // another type.
    G3dBase::setFieldValueType(value, kSFInt32);
    s.doc.clearUndoHistory();

    // Writes the value attribute and theField together. Both must belong to one step, or a single
    // undo would leave them with different numbers.
    G3dField(value).setInt32Undoable(4);
    EXPECT_EQ(value->findAttr(L"value")->value().type(), kSFInt32);
    EXPECT_EQ(value->getAttrInt(L"value"), 4);
    EXPECT_EQ(G3dBase::theField(value)->getInt(), 4);

    // A second value makes the history 4, then 9. One undo must bring both places back to 4, and
    // one redo must bring both to 9.
    G3dField(value).setInt32Undoable(9);
    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_EQ(value->getAttrInt(L"value"), 4);
    EXPECT_EQ(G3dBase::theField(value)->getInt(), 4);
    ASSERT_TRUE(s.doc.redo(nullptr));
    EXPECT_EQ(value->getAttrInt(L"value"), 9);
    EXPECT_EQ(G3dBase::theField(value)->getInt(), 9);

    // The text is read by the field's own type, so "12" is stored as the integer 12 in both
    // places.
    G3dBase::setFieldValueText(value, L"12");
    EXPECT_EQ(G3dBase::theField(value)->getInt(), 12);
    EXPECT_EQ(value->getAttrInt(L"value"), 12);
}

TEST(SceneFields, TypedSettersRecordOneChangeAndRefuseOtherTypes)
{
    SceneDoc s;
    GenElem* timer = add(s.scene, L"TimeSensor");
    const G3dField cycle = G3dBase::findField(timer, L"cycleInterval");
    s.doc.clearUndoHistory();

    // The setter without Undoable in its name is recorded too, as one operation.
    G3dField(cycle).setDouble(2.5);
    EXPECT_DOUBLE_EQ(cycle.value()->getDouble(), 2.5);
    EXPECT_EQ(recordedOps(s.doc), 1);

    // A setter of another kind would store the type's default: it stores nothing.
    G3dField(cycle).setInt32(7);
    G3dField(cycle).setVec3(qwk::Point3D(1, 2, 3));
    EXPECT_DOUBLE_EQ(cycle.value()->getDouble(), 2.5);
    EXPECT_EQ(recordedOps(s.doc), 1);

    s.doc.clearUndoHistory();
    // Makes exactly one entry on the undo stack, so a single undo returns to 2.5.
    G3dField(cycle).setDoubleUndoable(4.0);
    EXPECT_EQ(s.doc.undoMan()->undoStack().count(), 1);
    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_DOUBLE_EQ(cycle.value()->getDouble(), 2.5);

    // Scene references store nothing.
    G3dField(s.scene).setDouble(1.0);
    EXPECT_EQ(G3dField(s.scene).value(), nullptr);

    // A ready value of another type retypes the attribute.
    qwk::GenValue text(qwk::kTypeSFString);
    text.setString(L"slow");
    // Unlike the typed setters above, which refuse another type, this one takes the type along
    // with the value: loop holds a string afterwards.
    G3dBase::findField(timer, L"loop").setValueUndoable(text);
    EXPECT_EQ(timer->getAttrString(L"loop"), L"slow");
}

TEST(SceneFields, UndoableEditsOfFieldElements)
{
    SceneDoc s;
    GenElem* interface = add(add(s.scene, L"ProtoDeclare"), L"ProtoInterface");
    G3dBase::appendFieldElem(interface, 1, kSFFloat, L"a");
    G3dBase::appendFieldElem(interface, 1, kSFFloat, L"b");
    G3dBase::appendFieldElem(interface, 1, kSFFloat, L"c");
    auto names = [&] {
        std::vector<std::wstring> out;
        for (int i = 0; i < G3dBase::fieldElemCount(interface); ++i)
            out.push_back(G3dBase::name(G3dBase::getFieldElem(interface, i)));
        return out;
    };
    s.doc.clearUndoHistory();

    // The indices are 0 to 2, so a move to 3 is refused and must leave no empty step in the
    // history.
    EXPECT_FALSE(G3dBase::moveFieldUndoable(interface, 0, 3));
    EXPECT_FALSE(s.doc.canUndo());
    // The two fields change places: a, b, c becomes c, b, a. Shifting a to the end would give b,
    // c, a.
    EXPECT_TRUE(G3dBase::moveFieldUndoable(interface, 0, 2));
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"c", L"b", L"a"}));

    // The order here is name, value type, access type, the reverse of appendFieldElem. The new
    // element has no parent and belongs to the test until it is deleted below.
    GenElem* made = vrml::makeFieldElem(L"d", kSFInt32, 4);
    EXPECT_EQ(G3dBase::type(made), kSFInt32);
    EXPECT_EQ(G3dBase::theField(made)->type(), kSFInt32);
    // Within the list, the field at the index is replaced: d takes the place of b and the count
    // stays three. An index past the end, as 9 below, adds the field at the end.
    EXPECT_TRUE(G3dBase::insertFieldUndoable(interface, 1, made));
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"c", L"d", L"a"}));
    EXPECT_TRUE(G3dBase::insertFieldUndoable(interface, 9, made));
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"c", L"d", L"a", L"d"}));
    EXPECT_FALSE(G3dBase::insertFieldUndoable(interface, 0, s.scene));
    // Each of these calls puts a copy into the interface, which is why the same element can be
    // used three times and is still detached at the end. The scene is no field element and is
    // refused both times.
    GenElem* copy = G3dBase::appendFieldUndoable(interface, made);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, made);
    EXPECT_EQ(G3dBase::appendFieldUndoable(interface, s.scene), nullptr);
    G3dField owned(made);
    owned.deleteIfElement(); // a detached element is deleted (the leak check would see it otherwise)
    EXPECT_TRUE(owned.isNull());
    G3dField inTree(copy);
    inTree.deleteIfElement(); // one its parent holds stays
    EXPECT_EQ(interface->indexOfChild(copy), 4);

    EXPECT_TRUE(G3dBase::removeFieldUndoable(interface, 0));
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"d", L"a", L"d", L"d"}));
    GenElem* other = add(add(s.scene, L"ProtoDeclare"), L"ProtoInterface");
    G3dBase::appendFieldElem(other, 1, kSFFloat, L"x");
    // Swaps the whole list for the fields of the other interface, leaving x alone.
    EXPECT_TRUE(G3dBase::replaceFieldsUndoable(interface, other));
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"x"}));

    // Undoing everything must lead back to a, b, c, since the history was cleared right after
    // those three were added. That covers the swap, the replacement, the additions, the removal
    // and the exchange of the whole list.
    while (s.doc.canUndo())
        ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"a", L"b", L"c"}));
}

} // namespace
