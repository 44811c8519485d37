// The node tree: labels, pictures and children of small scenes and corpus
// files without widgets, then the tree control's context menu and its right
// click over a shown tree.
#include "tests/common/RecordingErrors.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"

#include "appframe/CommandRegistry.h"
#include "appframe/GuiTreeItem.h"
#include "base/WideText.h"
#include "docmodel/GenElem.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/commands/TreeMenuCommands.h"
#include "editor/panes/NodeTreeText.h"
#include "editor/panes/OvTreeCtrl.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using qwk::GenElem;
using qwk::GenSubBase;
using testsupport::RecordingErrors;
using vrml::G3dBase;
using vrml::G3dDoc;
using vrml::G3dField;

// Parses a scene held in memory; the path passed along only names it. A failed read is reported
// with the collected parser messages but does not stop the test, so the caller still has to check
// the scene for null.
std::unique_ptr<G3dDoc> readScene(const std::string& text)
{
    const std::wstring path = L"/scenes/tree.wrl";
    auto doc = std::make_unique<G3dDoc>(path, nullptr, true);
    RecordingErrors errors;
    EXPECT_TRUE(doc->readClassicFile(text.data(), text.size(), path, &errors, true)) << errors.joined();
    // The text goes straight to readClassicFile, so the container fields are fixed here as a
    // separate step. loadCorpus goes through loadFile and makes no such call.
    if (GenElem* scene = doc->getScene())
        G3dBase::fixContainerFieldsRecursive(scene);
    return doc;
}

// Returns null only when the file does not exist, which lets a test tell an absent corpus from a
// broken one. A file that exists but fails to load is recorded as a failure, and its document is
// returned all the same.
std::unique_ptr<G3dDoc> loadCorpus(const char* relative)
{
    const auto path = std::filesystem::path(ORVEL_CORPUS_DIR) / relative;
    if (!std::filesystem::exists(path))
        return nullptr;
    auto doc = std::make_unique<G3dDoc>(qwk::toWide(path.string()), nullptr, true);
    EXPECT_TRUE(doc->loadFile(qwk::toWide(path.string())));
    return doc;
}

// The element's children as the tree lists them: label of each under its field.
std::vector<std::wstring> childLabels(GenElem* node)
{
    std::vector<GenSubBase*> fields;
    std::vector<GenElem*> children;
    nodeTreeChildren(node, fields, children);
    // The two lists run in parallel: fields[i] is the field that holds children[i]. A field with
    // several nodes therefore appears once for each of them, as m does for the Sphere and the Cone
    // of Holder.
    EXPECT_EQ(fields.size(), children.size());
    std::vector<std::wstring> labels;
    for (size_t i = 0; i < children.size(); ++i)
        labels.push_back(nodeTreeLabel(children[i], fields[i]));
    return labels;
}

// The first child of the node listed under the named field.
GenElem* childIn(GenElem* node, const std::wstring& fieldName)
{
    return G3dBase::findField(node, fieldName).getNode();
}

// The tests address the root nodes by position: 0 is T, 1 the Group with the USE, 2 Fancy, 3 Gone,
// 4 Far, 5 Holder and 6 the Script. Declarations are not counted as roots. A new root belongs at
// the end, and it changes the root counts of 7 and the walk's total of 19.
const char* const kTreeScene = R"(#VRML V2.0 utf8
PROTO Fancy [ field SFColor c 1 0 0 field SFFloat s 0.5 ] {
  Shape { appearance Appearance { material Material { diffuseColor IS c shininess IS s } } }
}
PROTO Gone [ ] { Group { } }
PROTO Holder [ field SFNode n NULL field MFNode m [ ] ] { Group { } }
EXTERNPROTO Far [ field SFFloat x ] "far.wrl"
DEF T Transform { children [ Shape { geometry Box { } } ] }
Group { children [ USE T ] }
Fancy { }
Gone { }
Far { }
Holder { n Box { } m [ Sphere { } Cone { } ] }
DEF S Script {
  field SFNode a Group { }
  field MFNode b [ Transform { } ]
  eventIn SFNode c
}
)";

class NodeTreeTexts : public ::testing::Test {
  protected:
    void SetUp() override
    {
        doc = readScene(kTreeScene);
        scene = doc->getScene();
        ASSERT_NE(scene, nullptr);
        // A G3dField made from the scene itself gives access to its root nodes, just as one made
        // from a prototype body gives those of the body.
        G3dField roots(scene);
        for (int i = 0; i < roots.nodeCount(); ++i)
            top.push_back(roots.nodeAt(i));
        // A fatal failure in SetUp keeps the test body from running, so the tests may index up to
        // top[6] without checking again.
        ASSERT_EQ(top.size(), 7u);
    }
    // Owns the whole scene; the raw pointers in scene and top are good only as long as this
    // document lives.
    std::unique_ptr<G3dDoc> doc;
    GenElem* scene = nullptr;
    std::vector<GenElem*> top;
};

TEST_F(NodeTreeTexts, LabelsAndPictures)
{
    GenElem* t = top[0];
    GenElem* shape = G3dField(G3dBase::findField(t, L"children")).nodeAt(0);
    GenElem* use = G3dField(G3dBase::findField(top[1], L"children")).nodeAt(0);
    // The nodes with IS connections stand in the declaration's body, not under the instance
    // top[2], so the walk to the Material starts at the ProtoBody child of Fancy.
    GenElem* body = G3dBase::findProtoDeclare(scene, L"Fancy")->findChildByType(vrml::kProtoBodyType);
    GenElem* bodyShape = G3dField(body).nodeAt(0);
    GenElem* appearance = childIn(bodyShape, L"appearance");
    GenElem* material = childIn(appearance, L"material");
    ASSERT_TRUE(shape && use && material);
    // The instance of Gone keeps its type after its declaration is removed.
    ASSERT_TRUE(G3dBase::removeProtoDeclare(scene, L"Gone"));

    // The expected picture is the node's type id for a built-in node, 128 for a prototype
    // instance, 129 for an instance of an external prototype, 130 for a USE, and 0 for null or a
    // Scene. USE wins over the type: the USE of T shows 130 and not the id of Transform.
    struct Case {
        GenElem* node;
        GenSubBase* field;
        std::wstring label;
        int image;
    };
    // With a field, the label starts with a blank and the field name in brackets; with a null
    // field that part is left out. A DEF name follows the type as ": Name=T", and each IS
    // connection adds its own bracket at the end.
    const Case cases[] = {
        {t, nullptr, L"Transform: Name=T", vrml::nodeTypeIdOf(L"Transform")},
        {shape, fieldPartOf(G3dBase::findField(t, L"children")), L" (children) Shape",
         vrml::nodeTypeIdOf(L"Shape")},
        {use, fieldPartOf(G3dBase::findField(top[1], L"children")), L" (children) USE T", 130},
        {nullptr, nullptr, L"NULL Node", 0},
        {material, fieldPartOf(G3dBase::findField(appearance, L"material")),
         L" (material) Material (diffuseColor IS c) (shininess IS s)", vrml::nodeTypeIdOf(L"Material")},
        {top[2], nullptr, L"Fancy", 128},
        {top[3], nullptr, L"Gone", 128},
        {top[4], nullptr, L"Far", 129},
        // A Scene is no node type.
        {scene, nullptr, L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qwk::toNarrow(c.label));
        // Only the picture is checked for the Scene; no label is asked for.
        if (c.node != scene) {
            EXPECT_EQ(nodeTreeLabel(c.node, c.field), c.label);
        }
        EXPECT_EQ(nodeTreeImage(c.node), c.image);
    }
    // If the lookup gave 0 for known types, the picture checks above could pass with the same 0
    // that a null node has. This rules that out for Transform.
    EXPECT_GT(vrml::nodeTypeIdOf(L"Transform"), 0);
}

TEST_F(NodeTreeTexts, ChildrenFollowTheFieldOrder)
{
    EXPECT_EQ(childLabels(top[0]), (std::vector<std::wstring>{L" (children) Shape"}));
    // An instance lists the nodes of its field values; a Script those of its
    // declared node fields after its own fields.
    EXPECT_EQ(childLabels(top[5]), (std::vector<std::wstring>{L" (n) Box", L" (m) Sphere", L" (m) Cone"}));
    // The Script's own fields hold no nodes here, so only a and b appear. The eventIn c has no
    // value and adds nothing.
    EXPECT_EQ(childLabels(top[6]), (std::vector<std::wstring>{L" (a) Group", L" (b) Transform"}));
    EXPECT_TRUE(childLabels(nullptr).empty());

    // This tree has no registry and was never rebuilt: the root queries work on the scene passed
    // in, and a null scene counts as having no roots.
    OvTreeCtrl tree(nullptr, nullptr);
    EXPECT_EQ(tree.getRootCount(scene), 7);
    EXPECT_EQ(tree.getRoot(scene, 6), top[6]);
    EXPECT_EQ(tree.getRootCount(nullptr), 0);
    EXPECT_EQ(tree.getRoot(nullptr, 0), nullptr);
}

// The quick answer the view asks of every item it lays out agrees with the
// listing, on every node of the scene: leaves, USE, instances with and without
// field values, a Script's declared fields, and the nodes of a prototype body.
TEST_F(NodeTreeTexts, HasChildrenAgreesWithTheListing)
{
    std::vector<GenElem*> pending = top;
    // An instance lists its field values and not the body of its prototype, so the walk from the
    // roots would miss the bodies. Those of Fancy and Holder are added as further starting points.
    for (GenElem* proto :
         {G3dBase::findProtoInScopes(top[2], L"Fancy"), G3dBase::findProtoInScopes(top[5], L"Holder")})
        if (GenElem* body = proto ? proto->findChildByType(vrml::kProtoBodyType) : nullptr)
            G3dField(body).appendNodes(pending);
    int checked = 0;
    while (!pending.empty()) {
        // Taking from the back makes this a depth-first walk; the order does not matter, as each
        // node is checked by itself.
        GenElem* node = pending.back();
        pending.pop_back();
        std::vector<GenSubBase*> fields;
        std::vector<GenElem*> children;
        nodeTreeChildren(node, fields, children);
        EXPECT_EQ(nodeTreeHasChildren(node), !children.empty())
            << qwk::toNarrow(nodeTreeLabel(node, nullptr));
        pending.insert(pending.end(), children.begin(), children.end());
        ++checked;
    }
    // The sum is 7 roots, Shape and Box under T, the USE, 3 nodes in Holder, 2 in the Script, 3 in
    // the body of Fancy and 1 in that of Holder. A USE lists no children: if it did, the Shape and
    // Box of T would be counted twice and give 21.
    EXPECT_EQ(checked, 19) << "the walk reaches every node, the bodies included";
    EXPECT_FALSE(nodeTreeHasChildren(nullptr));
}

TEST(NodeTreeCorpus, UseAndInstancePictures)
{
    auto snoman = loadCorpus("openvrml-tests/models/snoman.wrl");
    auto bounce = loadCorpus("openvrml-tests/models/bounce.wrl");
    // A null document means that its file is absent, so this is reported as a matter of the
    // environment, before either scene is used.
    if (!snoman || !bounce)
        ORVEL_ENV_MISSING() << "no corpus";
    GenElem* middle = G3dBase::findNodeByDef(snoman->getScene(), L"Middle");
    ASSERT_NE(middle, nullptr);
    std::vector<GenSubBase*> fields;
    std::vector<GenElem*> children;
    nodeTreeChildren(middle, fields, children);
    // The picture is checked only on a match, so without this flag a scene with no matching child
    // would pass unchecked. The flag for BouncingShape below does the same.
    bool found = false;
    for (size_t i = 0; i < children.size(); ++i) {
        if (nodeTreeLabel(children[i], fields[i]) == L" (children) USE Ball") {
            found = true;
            EXPECT_EQ(nodeTreeImage(children[i]), 130);
        }
    }
    EXPECT_TRUE(found);

    G3dField roots(bounce->getScene());
    bool instance = false;
    for (int i = 0; i < roots.nodeCount(); ++i) {
        if (G3dBase::getNodeTypeName(roots.nodeAt(i)) == L"BouncingShape") {
            instance = true;
            EXPECT_EQ(nodeTreeImage(roots.nodeAt(i)), 128);
        }
    }
    EXPECT_TRUE(instance);
}

// ---------------------------------------------------------------- the menu

// The menu as ids: commands by id, separators as 0, the submenu as -1.
std::vector<int> menuIds(const QMenu& menu)
{
    std::vector<int> ids;
    for (QAction* action : menu.actions()) {
        // Separators are sorted out first, then submenus, so idOf is asked only about plain
        // command items.
        if (action->isSeparator())
            ids.push_back(0);
        else if (action->menu())
            ids.push_back(-1);
        else
            ids.push_back(CommandRegistry::idOf(action));
    }
    return ids;
}

// Gives the first submenu, or null when the menu has none, which is the expected result for a node
// without node fields.
QMenu* childMenu(const QMenu& menu)
{
    for (QAction* action : menu.actions())
        if (action->menu())
            return action->menu();
    return nullptr;
}

// Separators keep their place in the result, so an index here is the index in menu.actions(): in
// the full menu, 10 is the submenu.
std::vector<std::wstring> itemTexts(const QMenu& menu)
{
    std::vector<std::wstring> texts;
    for (QAction* action : menu.actions())
        texts.push_back(action->text().toStdWString());
    return texts;
}

// The roots differ in how many node fields they offer the submenu: Shape three, Coordinate only
// metadata, Plain none, and the Script thirteen, which is more than the submenu shows.
const char* const kMenuScene = R"(#VRML V2.0 utf8
PROTO Plain [ field SFFloat x 1 ] { Group { } }
Shape { }
Coordinate { }
Plain { }
Script {
  field SFNode f1 NULL field SFNode f2 NULL field SFNode f3 NULL field SFNode f4 NULL
  field SFNode f5 NULL field SFNode f6 NULL field SFNode f7 NULL field SFNode f8 NULL
  field SFNode f9 NULL field SFNode f10 NULL field SFNode f11 NULL field SFNode f12 NULL
}
)";

// Each test starts with a registry that has the menu texts but no handlers, and a tree already
// filled from kMenuScene.
class NodeTreeMenu : public ::testing::Test {
  protected:
    void SetUp() override
    {
        addTreeMenuTexts(commands);
        doc = readScene(kMenuScene);
        scene = doc->getScene();
        tree = std::make_unique<OvTreeCtrl>(&commands, nullptr);
        tree->loadImageList(nullptr);
        // Fills the tree with items for the scene, from which menuFor then selects.
        tree->rebuild(scene);
    }
    // The menu with the index-th root node selected.
    std::unique_ptr<QMenu> menuFor(int index)
    {
        // The menu depends on the selected element, so the selection has to come first. Each call
        // builds a new menu, which the caller owns.
        tree->selectElement(nullptr, tree->getRoot(scene, index));
        return tree->buildContextMenu();
    }

    // Members are destroyed in reverse order, so the tree goes first, then the document, then the
    // registry. The tree was given pointers into the other two, so keep it declared last.
    CommandRegistry commands;
    std::unique_ptr<G3dDoc> doc;
    GenElem* scene = nullptr;
    std::unique_ptr<OvTreeCtrl> tree;
};

TEST_F(NodeTreeMenu, ItemsOrderAndSeparators)
{
    using namespace editorcmd;
    // Root 0 is the Shape, whose node fields make the submenu appear; the full menu has 20
    // entries, separators included.
    const auto menu = menuFor(0);
    EXPECT_EQ(menuIds(*menu), (std::vector<int>{kTreeEditDialog,
                                                0,
                                                kTreeCopy,
                                                kTreeCut,
                                                kTreePaste,
                                                kTreePasteToRoot,
                                                0,
                                                kTreeAddRoot,
                                                kTreeRemoveRoot,
                                                0,
                                                -1,
                                                kTreeRemoveNode,
                                                0,
                                                kTreeName,
                                                kTreeViewFields,
                                                kTreeScriptFields,
                                                kTreeGoToDef,
                                                0,
                                                kTreeAddIsConnection,
                                                kTreeEditIsConnections}));
    EXPECT_EQ(itemTexts(*menu)[0], L"Edit Dialog");
    EXPECT_EQ(itemTexts(*menu)[10], L"Add / Edit Child Node");
    EXPECT_EQ(commands.action(kTreeGoToDef)->statusTip(), QStringLiteral("Go to the DEF node being USEd"));
    // The items are the registry's actions; without handlers they stay disabled.
    EXPECT_EQ(menu->actions()[0], commands.action(kTreeEditDialog));
    // The enabled state is worked out by updateAll, so it has to run before the state is read.
    commands.updateAll();
    EXPECT_FALSE(commands.action(kTreeCopy)->isEnabled());
}

TEST_F(NodeTreeMenu, TextsAreSetOnlyWhereMissingAndHandlersStay)
{
    CommandRegistry registry;
    bool ran = false;
    // Copy arrives with text and handler, Cut with a handler only. Adding the menu texts must keep
    // the first text, ampersand included, fill in the second, and leave both handlers able to run.
    registry.add(editorcmd::kTreeCopy, QStringLiteral("&Copy Node"), [&ran] { ran = true; });
    registry.setHandler(editorcmd::kTreeCut, [] {});
    addTreeMenuTexts(registry);
    EXPECT_EQ(registry.action(editorcmd::kTreeCopy)->text(), QStringLiteral("&Copy Node"));
    EXPECT_EQ(registry.action(editorcmd::kTreeCut)->text(), QStringLiteral("Cut"));
    EXPECT_TRUE(registry.execute(editorcmd::kTreeCopy));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(registry.execute(editorcmd::kTreeCut));
}

TEST_F(NodeTreeMenu, ChildFieldSubmenu)
{
    struct Case {
        int root;
        std::vector<std::wstring> names;
    };
    // Every node type has the SFNode field "metadata"; an instance whose
    // interface has no node field loses the whole submenu; a Script with
    // twelve node fields offers the first ten, since the next ids belong to
    // other commands.
    const Case cases[] = {
        {0, {L"appearance", L"geometry", L"metadata"}},
        {1, {L"metadata"}},
        {2, {}},
        {3, {L"metadata", L"f1", L"f2", L"f3", L"f4", L"f5", L"f6", L"f7", L"f8", L"f9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        const auto menu = menuFor(c.root);
        QMenu* children = childMenu(*menu);
        if (c.names.empty()) {
            EXPECT_EQ(children, nullptr);
            // One less than the 20 entries of the full menu: the submenu entry goes, and the
            // separators around it stay.
            EXPECT_EQ(menu->actions().size(), 19);
            continue;
        }
        ASSERT_NE(children, nullptr);
        EXPECT_EQ(itemTexts(*children), c.names);
        // The ids count up from kTreeChildFieldFirst in menu order, so an id minus that base is
        // the position of the field in the node's list of node fields.
        for (int i = 0; i < children->actions().size(); ++i)
            EXPECT_EQ(CommandRegistry::idOf(children->actions()[i]), editorcmd::kTreeChildFieldFirst + i);
    }
    // Rebuilt each time: a Shape after the Script shows its own three.
    EXPECT_EQ(itemTexts(*childMenu(*menuFor(0))).size(), 3u);
}

TEST_F(NodeTreeMenu, ChildFieldOfAnIndex)
{
    GenElem* script = tree->getRoot(scene, 3);
    std::vector<std::wstring> names;
    OvTreeCtrl::nodeFieldNames(script, names);
    // The list is not cut to ten as the submenu is: metadata at index 0 and f1 to f12 at 1 to 12
    // make 13 names.
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names[12], L"f12");
    // getChildField counts in the same order as nodeFieldNames and also reaches fields the submenu
    // leaves out. The valid indexes end at 12, so 13 and -1 give null, as does a null node.
    EXPECT_EQ(tree->getChildField(script, 12), fieldPartOf(G3dBase::findField(script, L"f12")));
    EXPECT_EQ(tree->getChildField(script, 13), nullptr);
    EXPECT_EQ(tree->getChildField(script, -1), nullptr);
    EXPECT_EQ(tree->getChildField(nullptr, 0), nullptr);
    GenElem* shape = tree->getRoot(scene, 0);
    // For a Shape the order is appearance, geometry, metadata, which puts geometry at index 1.
    EXPECT_EQ(tree->getChildField(shape, 1), fieldPartOf(G3dBase::findField(shape, L"geometry")));
}

TEST_F(NodeTreeMenu, RightClickSelectsTheItemAndOpensTheMenuThere)
{
    // Declared before the tree that receives its address, so that it is destroyed after it.
    QWidget owner;
    OvTreeCtrl shown(&commands, &owner);
    shown.resize(300, 300);
    shown.loadImageList(nullptr);
    shown.rebuild(scene);
    shown.show();
    // The click position comes from the laid-out rows, so the window has to be on screen before
    // any rectangle is asked for.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    // Starts on the first root, so that finding the second one selected later proves that the
    // right click moved the selection.
    shown.selectElement(nullptr, shown.getRoot(scene, 0));

    const QModelIndex second = shown.indexOf(shown.items()[1].get());
    const QPoint at = shown.visualRect(second).center();
    bool opened = false;
    QPoint openedAt;
    // Queued before the click because the open menu holds up mouseClick: the timer fires while the
    // popup is showing, notes its position and closes it. Set after the click, it would come too
    // late to close the menu.
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = true;
            openedAt = popup->pos();
            popup->close();
        }
    });
    QTest::mouseClick(shown.viewport(), Qt::RightButton, {}, at);
    EXPECT_TRUE(opened);
    // The click point is relative to the viewport and the popup's position to the screen, hence
    // the mapping before the comparison.
    EXPECT_EQ(openedAt, shown.viewport()->mapToGlobal(at));
    EXPECT_EQ(shown.selectedElement(), shown.getRoot(scene, 1));
    EXPECT_EQ(shown.currentIndex(), second);

    // A press on empty space keeps the selection.
    QTimer::singleShot(0, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    // The point lies near the bottom of the 300-pixel-high control, below the rows. The timer
    // above closes a menu if one opens; whether one does is not checked, only that the second root
    // stays selected.
    QTest::mouseClick(shown.viewport(), Qt::RightButton, {}, QPoint(150, 290));
    EXPECT_EQ(shown.selectedElement(), shown.getRoot(scene, 1));
}

} // namespace
