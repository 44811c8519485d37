// Naming nodes: the rules for new and removed names, removeNodeName, the
// rename dialog in node and prototype mode, and the Named Nodes list.
#include "editor/scene_dialogs/EditDlgNamedNodes.h"
#include "editor/scene_dialogs/EditDlgNodeName.h"
#include "editor/scene_dialogs/NodeNameRules.h"
#include "editor/scene_dialogs/SceneListIds.h"
#include "tests/editui/DialogDriver.h"

#include "appframe/WListCtrl.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

using qwk::GenElem;
using vrml::G3dBase;

// The tests compare these texts whole, line break included. The first two answer a new name, the
// last two the removal of a name.
const std::wstring kTaken = L"This new name is being used by another node.\nPlease choose a different name.";
const std::wstring kInvalid = L"This name is not a valid node name.\nPlease choose a different name.";
const std::wstring kInRoute =
    L"This node is being used in a route.\nThe route must be deleted before the name can be removed.";
const std::wstring kUsed =
    L"This node is being used by a USE node.\nThe USE node must be deleted before the name can be removed.";

// A routed Transform "Mover" and TimeSensor "Clock", a Shape "Ball" with one
// USE of it, a free Group "Free", and an IMPORT brought in as "Imp".
struct NamingScene {
    // The nodes come first because the USE and the route refer to them by name or pointer. The
    // history is cleared last, so that building the scene leaves no undo step and a test can count
    // its own.
    NamingScene()
    {
        mover = named(L"Transform", L"Mover");
        clock = named(L"TimeSensor", L"Clock");
        ball = named(L"Shape", L"Ball");
        free = named(L"Group", L"Free");
        G3dBase::addUseNode(scene, L"Ball", L"children");
        G3dBase::addRouteUndoable(scene, clock, L"isActive", mover, L"set_visible");
        // The scene has no Inline called Inl, so Imp leads to no node. The name still counts as
        // taken.
        GenElem* import = scene->addChild(0, L"IMPORT", scene->childCount(), L"", L"", L"", L"");
        G3dBase::setInlineDef(import, L"Inl");
        G3dBase::setAs(import, L"Imp");
        doc.clearUndoHistory();
    }
    // Sets the DEF directly on the node, unlike setNodeDefUndoable, which the tests use when a
    // rename is itself under test.
    GenElem* named(const wchar_t* type, const wchar_t* def)
    {
        GenElem* node = G3dBase::createNode(scene, type);
        node->setDEF(def);
        return node;
    }
    // Members are initialised in the order they are declared, and scene is taken from doc, so doc
    // has to stand first. The constructor body then finds both ready.
    vrml::G3dDoc doc{L"/scenes/", nullptr, true};
    GenElem* scene = doc.getScene();
    // These four point at nodes inside the scene, are set in the constructor body and are never
    // deleted here.
    GenElem* mover;
    GenElem* clock;
    GenElem* ball;
    GenElem* free;
};

TEST(NodeNameRules, NewNames)
{
    NamingScene s;
    struct Case {
        const wchar_t* name;
        std::wstring refusal;
    };
    // Free is accepted because it is the node's own name, while Mover belongs to another node and
    // Imp to the import. The invalid ones have a space, a leading digit, a reserved word, and the
    // dot that a ROUTE puts between node and field.
    const Case cases[] = {
        {L"Free2", L""},        {L"Free", L""},     {L"Mover", kTaken}, {L"Imp", kTaken},
        {L"Red Box", kInvalid}, {L"1st", kInvalid}, {L"USE", kInvalid}, {L"a.b", kInvalid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(newNodeNameRefusal(s.scene, s.free, c.name), c.refusal) << qwk::toNarrow(c.name);
    // An imported name is the node's own when it resolves to that very node.
    ASSERT_TRUE(G3dBase::setNodeDefUndoable(s.scene, s.free, L"Imp"));
    // The same call with the same name gave kTaken in the table above. Now the node itself carries
    // the DEF Imp, so looking the name up finds this node and there is no clash.
    EXPECT_EQ(newNodeNameRefusal(s.scene, s.free, L"Imp"), L"");
}

TEST(NodeNameRules, RemovingANameThatARouteOrAUseElementNamesIsRefused)
{
    NamingScene s;
    // The route runs from Clock to Mover, so these two lines cover both of its ends. Either end
    // blocks the removal, as the route refers to its nodes by name.
    EXPECT_EQ(nameRemovalRefusal(s.scene, s.mover), kInRoute) << "toNode";
    EXPECT_EQ(nameRemovalRefusal(s.scene, s.clock), kInRoute) << "fromNode";
    EXPECT_EQ(nameRemovalRefusal(s.scene, s.ball), kUsed);
    EXPECT_EQ(nameRemovalRefusal(s.scene, s.free), L"");
}

TEST(NodeNameRules, RemoveNodeName)
{
    NamingScene s;
    RecordingPrompter prompter;
    EXPECT_FALSE(removeNodeName(nullptr, s.scene));
    EXPECT_FALSE(removeNodeName(s.mover, s.scene));
    EXPECT_FALSE(removeNodeName(s.ball, s.scene));
    // Three calls fail but two messages are recorded: a null node is turned away silently.
    EXPECT_EQ(prompter.messages, (std::vector<std::wstring>{kInRoute, kUsed}));
    EXPECT_EQ(G3dBase::getDef(s.mover), L"Mover");
    EXPECT_EQ(G3dBase::getDef(s.ball), L"Ball");
    // A refused removal must not leave an empty undo step behind.
    EXPECT_FALSE(s.doc.canUndo());

    EXPECT_TRUE(removeNodeName(s.free, s.scene));
    EXPECT_EQ(G3dBase::getDef(s.free), L"");
    // The name has to be gone from lookup as well as from the node, so that it is free for another
    // node.
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"Free"), nullptr);
    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_EQ(G3dBase::getDef(s.free), L"Free");
    EXPECT_FALSE(s.doc.canUndo()) << "one undo step";
}

std::wstring labelText(QWidget* dialog, int id)
{
    return fromQString(control<QLabel>(dialog, id)->text());
}

TEST(RenameDialog, NodeModeRefusesAndKeepsTheTextThenRenamesEverythingThatNamesTheNode)
{
    NamingScene s;
    RecordingPrompter prompter;
    // 7103 and 7105 are the captions, 7104 shows the old name and 7106 is the edit for the new
    // one. The edit starts empty and is not filled with the old name.
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(labelText(dialog, 7103), L"Old node name");
        EXPECT_EQ(labelText(dialog, 7104), L"Mover");
        EXPECT_EQ(labelText(dialog, 7105), L"New node name");
        EXPECT_EQ(editText(dialog, 7106), L"");
        // Clock belongs to another node and "Red Box" has a space. An empty text asks for the name
        // to be removed, which is refused because Mover is in a route. After each refusal the
        // typed text must still be there for the user to correct.
        for (const char* refused : {"Clock", "Red Box", ""}) {
            typeText(dialog, 7106, refused);
            click(dialog, 1);
            EXPECT_TRUE(dialog->isVisible()) << refused;
            EXPECT_EQ(editText(dialog, 7106), qwk::toWide(refused));
        }
        typeText(dialog, 7106, "Slider");
        click(dialog, 1);
    });
    EXPECT_TRUE(runRenameNode(s.mover, s.scene));
    EXPECT_EQ(prompter.messages, (std::vector<std::wstring>{kTaken, kInvalid, kInRoute}));
    EXPECT_EQ(G3dBase::getDef(s.mover), L"Slider");
    // The route's toNode has to follow the rename, or the route would point at a name that no
    // longer exists. Both changes belong to one undo step, as the checks below require.
    EXPECT_EQ(G3dBase::getToNode(G3dBase::getRoute(s.scene, 0)), L"Slider");
    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_EQ(G3dBase::getDef(s.mover), L"Mover");
    EXPECT_FALSE(s.doc.canUndo()) << "one undo step";
}

TEST(RenameDialog, NodeModeKeepsItsOwnNameAndRemovesAFreeName)
{
    NamingScene s;
    whenModalOpens([](QWidget* dialog) {
        typeText(dialog, 7106, "Free");
        click(dialog, 1);
    });
    EXPECT_TRUE(runRenameNode(s.free, s.scene));
    EXPECT_EQ(G3dBase::getDef(s.free), L"Free");

    // The edit starts empty, so OK without typing means removal. Free has no route and no USE, so
    // the removal goes through and the run returns true.
    whenModalOpens([](QWidget* dialog) { click(dialog, 1); });
    EXPECT_TRUE(runRenameNode(s.free, s.scene));
    EXPECT_EQ(G3dBase::getDef(s.free), L"");

    RecordingPrompter prompter;
    // The same empty OK on Ball is refused because of its USE. The dialog stays open and has to be
    // left with 2, which makes the run return false.
    whenModalOpens([](QWidget* dialog) {
        click(dialog, 1);
        EXPECT_TRUE(dialog->isVisible());
        click(dialog, 2);
    });
    EXPECT_FALSE(runRenameNode(s.ball, s.scene));
    EXPECT_EQ(prompter.messages, std::vector<std::wstring>{kUsed});
    EXPECT_EQ(G3dBase::getDef(s.ball), L"Ball");
    EXPECT_FALSE(runRenameNode(nullptr, s.scene));
}

TEST(RenameDialog, ProtoMode)
{
    NamingScene s;
    GenElem* p = G3dBase::addProtoDeclare(s.scene, L"P");
    G3dBase::addProtoDeclare(s.scene, L"Q");
    RecordingPrompter prompter;
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(labelText(dialog, 7103), L"Old Proto name");
        EXPECT_EQ(labelText(dialog, 7104), L"P");
        EXPECT_EQ(labelText(dialog, 7105), L"New Proto name");
        // Proto mode is stricter than node mode: an empty text is an error and not a removal, and
        // the Proto's own name P is refused like the other Proto's name Q.
        for (const char* refused : {"", "P", "Q"}) {
            typeText(dialog, 7106, refused);
            click(dialog, 1);
            EXPECT_TRUE(dialog->isVisible()) << refused;
        }
        typeText(dialog, 7106, "R");
        click(dialog, 1);
    });
    EXPECT_TRUE(runRenameProto(p, s.scene));
    const std::wstring protoTaken =
        L"This new name is being used by another Proto.\nPlease choose a different name.";
    EXPECT_EQ(prompter.messages,
              (std::vector<std::wstring>{L"Error! The Proto must have a name.", protoTaken, protoTaken}));
    EXPECT_EQ(p->getNameAttr(), L"R");
    EXPECT_FALSE(runRenameProto(nullptr, s.scene));
}

// Column 1 of the list holds the node name. The rows are returned in the order shown, so an index
// into the result is also a row number.
std::vector<std::wstring> rowNames(QWidget* dialog)
{
    std::vector<std::wstring> names;
    WListCtrl* list = control<WListCtrl>(dialog, scene_list_id::kNamedNodes);
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names.push_back(fromQString(list->topLevelItem(i)->text(1)));
    return names;
}

TEST(NamedNodesDialog, ListsEditsAndRemovesNamesEachAsItsOwnStep)
{
    NamingScene s;
    RecordingPrompter prompter;
    // The handler fills these by reference and the checks follow after runNamedNodes has returned,
    // so they must be declared outside the handler.
    std::vector<std::wstring> before;
    std::vector<std::wstring> afterDelete;
    std::vector<std::wstring> afterEdit;
    whenModalOpens([&](QWidget* dialog) {
        before = rowNames(dialog);
        click(dialog, 6311); // no row: nothing, no message
        click(dialog, 6310); // no row: the message
        WListCtrl* list = control<WListCtrl>(dialog, scene_list_id::kNamedNodes);
        // Reads the rows anew on each call, because a delete or rename can move them. For a
        // missing name it gives the row count, one past the last row.
        const auto rowOf = [&](const wchar_t* name) {
            const std::vector<std::wstring> names = rowNames(dialog);
            return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
        };
        list->setCurrentItem(list->topLevelItem(rowOf(L"Free")));
        click(dialog, 6311);
        afterDelete = rowNames(dialog);
        list->setCurrentItem(list->topLevelItem(rowOf(L"Clock")));
        // Set while the list dialog is already open and just before 6310 is clicked, since that
        // click opens the rename dialog on top of the list and comes back once it has closed.
        whenModalOpens([](QWidget* rename) {
            typeText(rename, 7106, "Timer");
            click(rename, 1);
        });
        click(dialog, 6310);
        afterEdit = rowNames(dialog);
        click(dialog, 2);
    });
    runNamedNodes(s.scene);
    // The names are compared sorted, so the test does not depend on the list's own order. Ball
    // appears once despite its USE, and the imported name Imp has no row.
    std::vector<std::wstring> sorted = before;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::wstring>{L"Ball", L"Clock", L"Free", L"Mover"}));
    EXPECT_EQ(afterDelete.size(), 3u);
    EXPECT_EQ(std::count(afterDelete.begin(), afterDelete.end(), L"Free"), 0);
    EXPECT_EQ(std::count(afterEdit.begin(), afterEdit.end(), L"Timer"), 1);
    // One message in all: edit without a row gives it, while delete without a row and the delete
    // of Free give none.
    EXPECT_EQ(prompter.messages, std::vector<std::wstring>{L"Select a node to edit"});
    EXPECT_EQ(G3dBase::getFromNode(G3dBase::getRoute(s.scene, 0)), L"Timer");
    // Undo runs backwards: the first takes back the rename of Clock, the second the removal of
    // Free. Merged into one step, the second undo would fail.
    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_EQ(G3dBase::getDef(s.clock), L"Clock");
    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_EQ(G3dBase::getDef(s.free), L"Free");
}

} // namespace
