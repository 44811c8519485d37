// The nodes of SFNode and MFNode fields: setting, moving and inserting them,
// deleting nodes with care for DEF and USE names, and the node clipboard.
#include "EditTestSupport.h"

#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"

#include <functional>
#include <gtest/gtest.h>

using namespace edit_test;

namespace {

// Lists the nodes of the field in order, parted by single spaces, and gives an empty string for an
// empty field. A USE is shown with its name, as in "USE:B", whereas tags shows only "USE", so a
// test can tell which node is meant and that it is not the node itself.
std::wstring fieldTags(const G3dField& f)
{
    std::wstring out;
    for (int i = 0; i < f.countNodes(); ++i) {
        if (!out.empty())
            out += L' ';
        const GenElem* node = f.nodeAt(i);
        out += G3dBase::isUse(node) ? L"USE:" + node->getDEF() : node->getName();
    }
    return out;
}

// A prototype "Part" with one SFNode interface field "shape".
GenElem* declarePart(GenElem* scope)
{
    GenElem* decl = G3dBase::addProtoDeclare(scope, L"Part");
    G3dBase::appendFieldElem(vrml::G3dProtoDeclare::getProtoInterface(decl), 7, qwk::kTypeSFNode, L"shape");
    // The body Group has no IS connection to shape, so the field takes nodes by its own type and
    // not by the rules of a field in the body.
    add(vrml::G3dProtoDeclare::getProtoBody(decl), L"Group");
    return decl;
}

} // namespace

TEST(NodeFields, SetMoveAndInsert)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* group = add(scene, L"Group");
    add(group, L"Shape");
    add(group, L"Transform");
    add(group, L"Group");
    GenElem* source = add(scene, L"Switch");
    G3dField children = G3dBase::findField(group, L"children");

    // The source already has a place in the Scene, so the field receives a copy and the source can
    // be used again below. Setting replaces the whole list: the three nodes added before are gone,
    // and only the Switch is left.
    GenElem* copy = children.setNode(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(fieldTags(children), L"Switch");
    EXPECT_EQ(copy->getContainerField(), L"children");

    add(group, L"Shape");
    add(group, L"Transform");
    // The nodes at the two indices change places. From Switch Shape Transform, moving 0 to 2 gives
    // Transform Shape Switch; taking the first out and putting it back at the end would give Shape
    // Transform Switch instead.
    EXPECT_TRUE(children.moveNode(0, 2));
    EXPECT_EQ(fieldTags(children), L"Transform Shape Switch");

    // At the child count an attribute field appends; an element holder does not.
    EXPECT_NE(children.insertNodeAt(group->childCount(), source), nullptr);
    EXPECT_EQ(fieldTags(children), L"Transform Shape Switch Switch");
    declarePart(scene);
    GenElem* instance = add(scene, L"Part");
    G3dField value = G3dBase::findField(instance, L"shape");
    ASSERT_TRUE(value);
    // For this field the holder is the fieldValue element of the instance. Its child count is
    // compared afterwards, to show that the refused insertion added nothing.
    const int before = value.holder()->childCount();
    EXPECT_EQ(value.insertNodeAt(before, source), nullptr);
    EXPECT_EQ(value.holder()->childCount(), before);

    // Non-node fields refuse every node operation.
    G3dField translation = G3dBase::findField(add(scene, L"Transform"), L"translation");
    // The field exists, but it holds a vector. Operations that return a node answer with null, and
    // clearNodes with false.
    EXPECT_EQ(translation.setNode(source), nullptr);
    EXPECT_EQ(translation.appendNewNode(L"Shape"), nullptr);
    EXPECT_FALSE(translation.clearNodes());
}

// Each operation on an SFNode field that holds a USE: afterwards the field
// holds exactly the new node, or none, and one undo brings the USE back.
TEST(NodeFields, SingleNodeFieldHoldsExactlyTheNewNode)
{
    // An op reports success with a non-null pointer, so that one assertion serves all rows.
    // Clearing has no node to return, and its rows hand back the holder instead. With elementField
    // set, the field under test is the fieldValue of a Part instance rather than the geometry of a
    // Shape.
    struct Case {
        const char* name;
        std::function<GenElem*(G3dDoc&, G3dField&, GenElem* spare)> op;
        const wchar_t* expected;
        bool elementField;
    };
    const Case cases[] = {
        {"setNode", [](G3dDoc&, G3dField& f, GenElem* spare) { return f.setNode(spare); }, L"Sphere", false},
        {"setNodeCopy", [](G3dDoc&, G3dField& f, GenElem* spare) { return f.setNodeCopy(spare); }, L"Sphere",
         false},
        {"setNewNode", [](G3dDoc&, G3dField& f, GenElem*) { return f.setNewNodeUndoable(L"Cone"); }, L"Cone",
         false},
        {"setNewNodeOfType",
         [](G3dDoc&, G3dField& f, GenElem*) {
             return f.setNewNodeOfTypeUndoable(vrml::nodeTypeIdOf(L"Cone"));
         },
         L"Cone", false},
        {"setUseNode", [](G3dDoc&, G3dField& f, GenElem*) { return f.setUseNodeUndoable(L"C"); }, L"USE:C",
         false},
        {"paste",
         [](G3dDoc& doc, G3dField& f, GenElem* spare) {
             // Paste is given the holder and finds the field by itself, so the result has to be
             // read back from the field. The spare node is copied first, since paste works from
             // the clipboard.
             doc.copyToClipboard(spare, doc.getScene());
             return doc.pasteUndoable(f.holder(), doc.getScene()) ? f.nodeAt(0) : nullptr;
         },
         L"Sphere", false},
        {"clearNodes",
         [](G3dDoc&, G3dField& f, GenElem*) { return f.clearNodesUndoable() ? f.holder() : nullptr; }, L"",
         false},
        {"setNode on a fieldValue", [](G3dDoc&, G3dField& f, GenElem* spare) { return f.setNode(spare); },
         L"Sphere", true},
        {"setNewNode on a fieldValue",
         [](G3dDoc&, G3dField& f, GenElem*) { return f.setNewNodeUndoable(L"Cone"); }, L"Cone", true},
        {"clearNodes on a fieldValue",
         [](G3dDoc&, G3dField& f, GenElem*) { return f.clearNodesUndoable() ? f.holder() : nullptr; }, L"",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new document, so that neither DEF names nor undo steps of one row reach
        // the next.
        auto doc = newScene();
        GenElem* scene = doc->getScene();
        // The keeper owns the node B that the field under test only refers to. Replacing or
        // clearing the USE must not touch it, which is checked after the operation.
        GenElem* keeper = add(scene, L"Shape");
        addDef(keeper, L"Box", L"B");
        addDef(add(scene, L"Shape"), L"Cylinder", L"C");
        GenElem* spare = add(add(scene, L"Shape"), L"Sphere");
        G3dField field;
        if (c.elementField) {
            declarePart(scene);
            field = G3dBase::findField(add(scene, L"Part"), L"shape");
        } else {
            field = G3dBase::findField(add(scene, L"Shape"), L"geometry");
        }
        ASSERT_TRUE(field);
        ASSERT_NE(addUse(field.holder(), L"B", c.elementField ? L"shape" : L"geometry"), nullptr);
        ASSERT_EQ(fieldTags(field), L"USE:B");
        // Drops the steps that building the scene may have left. Whatever canUndo finds below then
        // comes from the operation alone, and the undo cannot take back part of the setup.
        doc->clearUndoHistory();

        ASSERT_NE(c.op(*doc, field, spare), nullptr);
        EXPECT_EQ(fieldTags(field), c.expected);
        EXPECT_EQ(tags(keeper), L"Box");
        // The table mixes operations with and without Undoable in their names, so a step is not
        // demanded. Where there is one, a single undo must both remove the new node and restore
        // the USE.
        if (doc->canUndo()) {
            ASSERT_TRUE(doc->undo(nullptr));
            EXPECT_EQ(fieldTags(field), L"USE:B");
        }
    }
}

TEST(NodeFields, DeletingAUsedNodeLeavesItInTheUsePlace)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* group = add(scene, L"Group");
    GenElem* transform = addDef(group, L"Transform", L"T");
    add(transform, L"Shape");
    GenElem* collision = add(scene, L"Collision");
    GenElem* use = addUse(collision, L"T", L"proxy");
    doc->clearUndoHistory();

    // The Collision still uses T, so the node may not simply vanish, or its USE would name
    // nothing. It leaves the Group and takes the place of the USE, where its container field
    // changes from children to proxy.
    G3dBase::deleteNodeUndoable(scene, transform);
    EXPECT_EQ(tags(group), L"");
    EXPECT_EQ(tags(collision), L"Transform");
    // The same element moves, not a copy, so pointers to it stay valid and its Shape and DEF name
    // come along.
    EXPECT_EQ(transform->parent(), collision);
    EXPECT_EQ(transform->getContainerField(), L"proxy");
    EXPECT_EQ(G3dBase::findNodeByDef(scene, L"T"), transform);

    // The move has several parts: the node leaves the Group, the USE goes, and the container field
    // changes. One undo has to take back all of them together.
    ASSERT_TRUE(doc->undo(nullptr));
    EXPECT_EQ(tags(group), L"Transform");
    EXPECT_EQ(transform->parent(), group);
    EXPECT_EQ(transform->getContainerField(), L"children");
    EXPECT_EQ(tags(collision), L"USE");
    // The USE had left the tree and is read again through the old pointer, so an element taken out
    // by an undoable deletion has to be kept for the undo.
    EXPECT_EQ(use->getContainerField(), L"proxy");
}

TEST(NodeFields, DeletionKeepsWhatIsStillUsed)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();

    // USE children of the element stay.
    GenElem* group = add(scene, L"Group");
    addDef(add(scene, L"Group"), L"Transform", L"X");
    add(group, L"Shape");
    addUse(group, L"X", L"children");
    add(group, L"Transform");
    // The Shape and the Transform go, while the USE between them is spared. Clearing a field is
    // stricter, as the next part shows: there the USE goes too.
    doc->deleteNodeChildren(group);
    EXPECT_EQ(tags(group), L"USE");

    // A DEF'd node followed by its USE: clearing the field empties it.
    GenElem* pair = add(scene, L"Group");
    addDef(pair, L"Transform", L"A");
    addUse(pair, L"A", L"children");
    G3dField children = G3dBase::findField(pair, L"children");
    // Deleting A by itself would move it into the place of its USE, which stands in the same
    // field, and the field would never become empty. Clearing has to treat both as going.
    EXPECT_TRUE(children.clearNodes());
    EXPECT_EQ(children.countNodes(), 0);

    // A node that holds a DEF and a USE of it: a USE outside still keeps the
    // node alive.
    GenElem* holder = add(scene, L"Group");
    GenElem* inner = addDef(holder, L"Transform", L"K");
    addUse(holder, L"K", L"children");
    GenElem* outside = add(scene, L"Group");
    addUse(outside, L"K", L"children");
    // K has two USEs. The one inside holder goes with it and is no place to move to, so the node
    // has to end up at the USE in outside.
    doc->deleteNode(holder);
    EXPECT_EQ(tags(outside), L"Transform");
    EXPECT_EQ(G3dBase::findNodeByDef(scene, L"K"), inner);
}

TEST(Clipboard, CutCarriesCopiesOfUsedNodes)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* keeper = add(scene, L"Shape");
    GenElem* box = addDef(keeper, L"Box", L"B");
    GenElem* cut = add(scene, L"Shape");
    addUse(cut, L"B", L"geometry");
    doc->clearUndoHistory();
    // Kept as text, because the lists of children are compared again after the undo and after the
    // second cut.
    const std::wstring before = tags(scene);

    EXPECT_TRUE(doc->cutNodeUndoable(G3dBase::containingField(cut), cut, scene));
    const GenElem* clip = doc->clipboardNode();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getName(), L"Shape");
    // The clipboard must not depend on the scene it came from, so the USE of B becomes a full copy
    // of the Box, with its DEF name and its field. The original stays where it is, in the keeper.
    ASSERT_EQ(tags(clip), L"Box");
    EXPECT_EQ(clip->getChild(0)->getDEF(), L"B");
    EXPECT_EQ(clip->getChild(0)->getContainerField(), L"geometry");
    EXPECT_EQ(tags(scene), L"Shape");
    EXPECT_EQ(tags(keeper), L"Box");
    EXPECT_EQ(keeper->getChild(0), box);

    // Undo restores the scene, where the cut Shape again holds a USE and not the copy made for the
    // clipboard. The clipboard itself is not part of the undo and keeps its node.
    ASSERT_TRUE(doc->undo(nullptr));
    EXPECT_EQ(tags(scene), before);
    EXPECT_EQ(tags(cut), L"USE");
    EXPECT_NE(doc->clipboardNode(), nullptr);

    // A USE cut on its own gives the clipboard the node it names.
    GenElem* use = G3dBase::addUseNode(scene, L"B", L"");
    // The empty field shows that a cut also works when the caller names no containing field.
    EXPECT_TRUE(doc->cutNodeUndoable(G3dField(), use, scene));
    ASSERT_NE(doc->clipboardNode(), nullptr);
    EXPECT_EQ(doc->clipboardNode()->getName(), L"Box");
    EXPECT_EQ(doc->clipboardNode()->getDEF(), L"B");
    // The USE was added after the undo and is cut again, so the Scene reads as it did at the
    // start. The Box it named was only copied.
    EXPECT_EQ(tags(scene), before);
    EXPECT_EQ(keeper->getChild(0), box);
}

TEST(Clipboard, CutCopyKeepsUsedNodesInTheirFields)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* keeper = add(scene, L"Collision");
    addDef(keeper, L"Transform", L"R", L"proxy");
    declarePart(scene);
    addDef(add(scene, L"Shape"), L"Box", L"B");

    // A USE in a field other than the first that takes the node.
    GenElem* collision = add(scene, L"Collision");
    add(collision, L"Shape");
    // A Transform fits both children and proxy of a Collision. A copy placed by type alone could
    // land in children, so the test uses proxy to show that the field of the USE is kept.
    addUse(collision, L"R", L"proxy");
    doc->cutNodeUndoable(G3dField(), collision, scene);
    const GenElem* clip = doc->clipboardNode();
    ASSERT_NE(clip, nullptr);
    // The copy of R stands where the USE stood, after the Shape, and so at index 1.
    EXPECT_EQ(tags(clip), L"Shape Transform");
    EXPECT_EQ(clip->getChild(1)->getContainerField(), L"proxy");
    EXPECT_EQ(clip->getChild(1)->getDEF(), L"R");

    // A USE standing directly in a fieldValue.
    GenElem* instance = add(scene, L"Part");
    addUse(G3dBase::findFieldValue(instance, L"shape"), L"B", L"shape");
    doc->cutNodeUndoable(G3dField(), instance, scene);
    // The value is looked up in the clipboard's own copy of the instance, where the USE must have
    // become the Box as well, although its parent is a fieldValue and not a node.
    GenElem* clipValue = G3dBase::findFieldValue(doc->clipboardNode(), L"shape");
    ASSERT_NE(clipValue, nullptr);
    EXPECT_EQ(tags(clipValue), L"Box");
    EXPECT_EQ(clipValue->getChild(0)->getDEF(), L"B");
}

TEST(Clipboard, PasteMakesNamesFitTheScope)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* named = addDef(scene, L"Transform", L"T");
    add(named, L"Shape");
    ASSERT_TRUE(doc->copyToClipboard(named, scene));
    // A null target pastes into the Scene itself. The name T is already taken there by the node
    // that was copied, so the paste adds a USE of it instead of a second node with the same DEF
    // name.
    ASSERT_TRUE(doc->pasteUndoable(nullptr, scene));
    GenElem* pasted = scene->getChild(scene->childCount() - 1);
    EXPECT_EQ(pasted->getName(), L"USE");
    EXPECT_EQ(pasted->getDEF(), L"T");

    auto other = newScene(L"/scenes/other.x3d");
    // In the other document nothing is called T, so a USE would have no node to refer to. The
    // whole node is pasted, with its name and its Shape.
    GenElem* full = other->pasteCopy(doc->clipboardNode(), nullptr, other->getScene());
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getName(), L"Transform");
    EXPECT_EQ(full->getDEF(), L"T");
    EXPECT_EQ(tags(full), L"Shape");

    // A USE copied puts the node it names into the clipboard.
    EXPECT_TRUE(doc->copyToClipboard(pasted, scene));
    EXPECT_EQ(doc->clipboardNode()->getName(), L"Transform");
    // A USE that leads to nothing cannot be copied. The attempt also empties the clipboard, so the
    // Transform of the copy before is gone and the paste below has nothing to insert.
    EXPECT_FALSE(doc->copyToClipboard(addUse(scene, L"Nobody", L""), scene));
    EXPECT_EQ(doc->clipboardNode(), nullptr);
    EXPECT_FALSE(doc->pasteUndoable(nullptr, scene));
}

TEST(Clipboard, PasteFindsTheAcceptingField)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* shape = add(scene, L"Shape");
    add(shape, L"Sphere");
    GenElem* group = add(scene, L"Group");
    add(group, L"Shape");

    doc->copyToClipboard(add(add(scene, L"Shape"), L"Box"), scene);
    EXPECT_TRUE(doc->canPaste(shape, scene));
    EXPECT_FALSE(doc->canPaste(group, scene));
    // Without a target the node would go directly into the Scene, which takes a Transform, as seen
    // below, but not a Box.
    EXPECT_FALSE(doc->canPaste(nullptr, scene));
    EXPECT_TRUE(doc->pasteUndoable(shape, scene));
    // geometry holds a single node, so the pasted Box replaces the Sphere. In the Group below,
    // children is a list, and the pasted Transform is added after the Shape.
    EXPECT_EQ(tags(shape), L"Box");
    EXPECT_EQ(shape->getChild(0)->getContainerField(), L"geometry");
    // The refusal foretold by canPaste holds for the paste itself: a Group has no field that takes
    // a Box.
    EXPECT_FALSE(doc->pasteUndoable(group, scene));

    doc->copyToClipboard(add(scene, L"Transform"), scene);
    EXPECT_TRUE(doc->canPaste(nullptr, scene));
    EXPECT_TRUE(doc->pasteUndoable(group, scene));
    EXPECT_EQ(tags(group), L"Shape Transform");
    EXPECT_EQ(group->getChild(1)->getContainerField(), L"children");
}
