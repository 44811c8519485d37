// The route editor and the Routes list: the entry texts, the fields each
// side offers, the OK checks in order, and each change as one undo step.
#include "editor/scene_dialogs/EditDlgRoute.h"
#include "editor/scene_dialogs/EditDlgRoutes.h"
#include "editor/scene_dialogs/SceneListIds.h"
#include "editor/scene_dialogs/SortedChoices.h"
#include "tests/editor/SceneDialogFixtures.h"
#include "tests/editui/DialogDriver.h"

#include "appframe/WListCtrl.h"
#include "x3ddoc/G3dBase.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

using qwk::GenElem;
using vrml::G3dBase;

// The ids of the four combo boxes in the route editor. They are used in this order, with each node
// list before the field list that depends on it.
constexpr int kSourceNode = 6351;
constexpr int kSourceField = 6353;
constexpr int kDestinationNode = 6355;
constexpr int kDestinationField = 6357;

// The nodes are deliberately not in alphabetical order, so a sorted list can be told from file
// order. SC declares one field for each direction, and the ROUTE at the end is the existing route,
// index 0, that a duplicate can be tested against.
const char* const kAnimation = R"(
DEF TS TimeSensor { loop TRUE }
DEF PI PositionInterpolator { key [ 0 1 ] keyValue [ 0 0 0 1 0 0 ] }
DEF TG Transform { }
DEF SC Script {
  outputOnly SFVec3f moved
  inputOnly SFTime touched
}
ROUTE TS.fraction_changed TO PI.set_fraction
)";

// Compares the whole entry, so the text must include the type in brackets and the space after it.
bool offers(QWidget* dialog, int id, const std::wstring& text)
{
    const std::vector<std::wstring> all = entries(dialog, id);
    return std::find(all.begin(), all.end(), text) != all.end();
}

// The four choices of a route; an empty text leaves that list as it is.
void chooseRoute(QWidget* dialog, const std::wstring& from, const std::wstring& fromField,
                 const std::wstring& to, const std::wstring& toField)
{
    // The order of the pairs matters: choosing a node refills its field list and empties the
    // chosen field, so a field set before its node would be lost.
    for (const auto& [id, text] : {std::pair{kSourceNode, from}, std::pair{kSourceField, fromField},
                                   std::pair{kDestinationNode, to}, std::pair{kDestinationField, toField}})
        if (!text.empty())
            choose(dialog, id, text);
}

TEST(RouteEditor, EntryTextsAndTheFieldsEachSideOffers)
{
    ScratchFolder folder;
    OpenedScene s = openText(folder, kAnimation);
    ASSERT_TRUE(s.doc);
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add Route"));
        // Both sides list the same nodes, sorted by name, although the file has them as TS, PI,
        // TG, SC. Whether a node has a usable field for that side does not matter here.
        const std::vector<std::wstring> nodes{L"PI [PositionInterpolator] ", L"SC [Script] ",
                                              L"TG [Transform] ", L"TS [TimeSensor] "};
        EXPECT_EQ(entries(dialog, kSourceNode), nodes);
        EXPECT_EQ(entries(dialog, kDestinationNode), nodes);
        // No node is chosen yet, so there are no fields to offer.
        EXPECT_TRUE(entries(dialog, kSourceField).empty());
        EXPECT_TRUE(entries(dialog, kDestinationField).empty());

        // The same node is set on both sides, so that each field can be checked as a source and as
        // a destination in one pass.
        choose(dialog, kSourceNode, L"TS [TimeSensor] ");
        choose(dialog, kDestinationNode, L"TS [TimeSensor] ");
        struct Case {
            const wchar_t* field;
            bool source;
            bool destination;
        };
        // An outputOnly field may only send, so it must be missing from the destination side. An
        // inputOutput field can send and receive and appears on both.
        const Case cases[] = {
            {L"fraction_changed [SFFloat] ", true, false}, // outputOnly
            {L"cycleInterval [SFTime] ", true, true},      // inputOutput
            {L"isActive [SFBool] ", true, false},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(offers(dialog, kSourceField, c.field), c.source) << qwk::toNarrow(c.field);
            EXPECT_EQ(offers(dialog, kDestinationField, c.field), c.destination) << qwk::toNarrow(c.field);
        }
        // A Script's declared fields join its own by their access.
        choose(dialog, kSourceNode, L"SC [Script] ");
        choose(dialog, kDestinationNode, L"SC [Script] ");
        // The outputOnly field moved may appear as a source only, and the inputOnly field touched
        // as a destination only. Each is checked on both sides, so a swap of the two would be
        // noticed.
        EXPECT_TRUE(offers(dialog, kSourceField, L"moved [SFVec3f] "));
        EXPECT_FALSE(offers(dialog, kSourceField, L"touched [SFTime] "));
        EXPECT_TRUE(offers(dialog, kDestinationField, L"touched [SFTime] "));
        EXPECT_FALSE(offers(dialog, kDestinationField, L"moved [SFVec3f] "));
        click(dialog, 2);
    });
    EXPECT_FALSE(runAddRoute(s.scene()));
}

TEST(RouteEditor, OkChecksInOrderThenAddsOneUndoStep)
{
    ScratchFolder folder;
    OpenedScene s = openText(folder, kAnimation);
    ASSERT_TRUE(s.doc);
    RecordingPrompter prompter;
    whenModalOpens([](QWidget* dialog) {
        struct Case {
            std::wstring from, fromField, to, toField;
        };
        // Each row adds to the choices of the rows before it. After row 5 the route is
        // TS.fraction_changed to PI.set_fraction, which the file already has. Row 6 moves the
        // destination to TS.cycleInterval, which is no duplicate but joins SFFloat to SFTime.
        const Case refused[] = {
            {L"", L"", L"", L""},                                        // no source node
            {L"TS [TimeSensor] ", L"", L"", L""},                        // no source field
            {L"", L"fraction_changed [SFFloat] ", L"", L""},             // no destination node
            {L"", L"", L"PI [PositionInterpolator] ", L""},              // no destination field
            {L"", L"", L"", L"set_fraction [SFFloat] "},                 // the route of the file
            {L"", L"", L"TS [TimeSensor] ", L"cycleInterval [SFTime] "}, // SFFloat to SFTime
        };
        for (const Case& c : refused) {
            chooseRoute(dialog, c.from, c.fromField, c.to, c.toField);
            click(dialog, 1);
            ASSERT_TRUE(dialog->isVisible());
        }
        // Another source node empties the chosen source field.
        chooseRoute(dialog, L"PI [PositionInterpolator] ", L"value_changed [SFVec3f] ", L"TG [Transform] ",
                    L"translation [SFVec3f] ");
        // Checked before the switch, so that the empty text after it is known to come from the
        // change of node.
        EXPECT_EQ(chosen(dialog, kSourceField), L"value_changed [SFVec3f] ");
        choose(dialog, kSourceNode, L"TS [TimeSensor] ");
        EXPECT_EQ(chosen(dialog, kSourceField), L"");
        // The source alone is chosen again: TG.translation on the destination side was not touched
        // by the change of source node.
        chooseRoute(dialog, L"PI [PositionInterpolator] ", L"value_changed [SFVec3f] ", L"", L"");
        click(dialog, 1);
    });
    ASSERT_TRUE(runAddRoute(s.scene()));
    // One message for each of the six refused rows, in the order of the checks. The route accepted
    // at the end adds none.
    EXPECT_EQ(
        prompter.messages,
        (std::vector<std::wstring>{L"Please enter a source node.", L"Please enter a source field.",
                                   L"Please enter a destination node.", L"Please enter a destination field.",
                                   L"This route already exists in the scene.",
                                   L"The source and destination fields are not of the same type."}));
    // Asserted before the route at index 1 is read. The route of the file stays at index 0.
    ASSERT_EQ(G3dBase::routeCount(s.scene()), 2);
    GenElem* added = G3dBase::getRoute(s.scene(), 1);
    EXPECT_EQ(G3dBase::getFromNode(added), L"PI");
    EXPECT_EQ(G3dBase::getFromField(added), L"value_changed");
    EXPECT_EQ(G3dBase::getToNode(added), L"TG");
    EXPECT_EQ(G3dBase::getToField(added), L"translation");
    ASSERT_TRUE(s.doc->undo(nullptr));
    EXPECT_EQ(G3dBase::routeCount(s.scene()), 1);
    // The history was empty after opening, so nothing may be left to undo once the added route is
    // gone.
    EXPECT_FALSE(s.doc->canUndo()) << "one undo step";
}

TEST(RouteEditor, ARouteBetweenTwoFieldsOfOneNodeIsAcceptedAndCancelChangesNothing)
{
    ScratchFolder folder;
    OpenedScene s = openText(folder, kAnimation);
    ASSERT_TRUE(s.doc);
    whenModalOpens([](QWidget* dialog) {
        // A complete and valid route is chosen before leaving with 2, so the unchanged count shows
        // that cancelling drops it and not that a check refused it.
        chooseRoute(dialog, L"TG [Transform] ", L"translation [SFVec3f] ", L"TG [Transform] ",
                    L"center [SFVec3f] ");
        click(dialog, 2);
    });
    EXPECT_FALSE(runAddRoute(s.scene()));
    EXPECT_EQ(G3dBase::routeCount(s.scene()), 1);
    // The scene was only opened and the dialog cancelled, so the history must still be empty.
    EXPECT_FALSE(s.doc->canUndo());

    RecordingPrompter prompter;
    whenModalOpens([](QWidget* dialog) {
        // The same choices as before, now accepted. Source and destination node are the same,
        // which is allowed as long as the fields differ.
        chooseRoute(dialog, L"TG [Transform] ", L"translation [SFVec3f] ", L"TG [Transform] ",
                    L"center [SFVec3f] ");
        click(dialog, 1);
    });
    EXPECT_TRUE(runAddRoute(s.scene()));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(G3dBase::getToField(G3dBase::getRoute(s.scene(), 1)), L"center");
}

TEST(RouteEditor, AnEmptyScopeOffersNoNodes)
{
    ScratchFolder folder;
    OpenedScene s = openText(folder, "Group { }\n");
    ASSERT_TRUE(s.doc);
    RecordingPrompter prompter;
    // The Group has no DEF, so no route could name it and the node list stays empty. The editor
    // opens all the same, and OK stops at its first check.
    whenModalOpens([](QWidget* dialog) {
        EXPECT_TRUE(entries(dialog, kSourceNode).empty());
        click(dialog, 1);
        EXPECT_TRUE(dialog->isVisible());
        click(dialog, 2);
    });
    EXPECT_FALSE(runAddRoute(s.scene()));
    EXPECT_EQ(prompter.messages, std::vector<std::wstring>{L"Please enter a source node."});
}

TEST(RouteList, ColumnsDeleteWithoutARowAndDeleteOfTheLastRow)
{
    ScratchFolder folder;
    // The second route gets index 1, which is also the last row of the list.
    OpenedScene s = openText(folder, std::string(kAnimation) + "ROUTE PI.value_changed TO TG.translation\n");
    ASSERT_TRUE(s.doc);
    RecordingPrompter prompter;
    whenModalOpens([](QWidget* dialog) {
        auto* list = control<WListCtrl>(dialog, scene_list_id::kRoutes);
        EXPECT_EQ(list->columnCount(), 5);
        ASSERT_EQ(list->topLevelItemCount(), 2);
        // 6372 deletes the current route. No row is current when the list opens, so this click
        // gives the message and removes nothing.
        click(dialog, 6372);
        list->setCurrentItem(list->topLevelItem(1));
        click(dialog, 6372);
        EXPECT_EQ(list->topLevelItemCount(), 1);
        click(dialog, 2);
    });
    runRoutes(s.scene());
    EXPECT_EQ(prompter.messages, std::vector<std::wstring>{L"Please select a route to be deleted."});
    ASSERT_EQ(G3dBase::routeCount(s.scene()), 1);
    // The route to PI is left, so row 1 stood for route 1 and the right one was deleted.
    EXPECT_EQ(G3dBase::getToNode(G3dBase::getRoute(s.scene(), 0)), L"PI");
    ASSERT_TRUE(s.doc->undo(nullptr));
    ASSERT_EQ(G3dBase::routeCount(s.scene()), 2);
    // Undo has to put the route back at its old index, not just restore the count.
    EXPECT_EQ(G3dBase::getToNode(G3dBase::getRoute(s.scene(), 1)), L"TG");

    // A scope without routes shows the columns and no rows.
    OpenedScene empty = openText(folder, "Group { }\n", "empty.x3dv");
    // The dialog opens even with nothing to list, unlike the Imports list, which refuses a scene
    // without named Inlines.
    whenModalOpens([](QWidget* dialog) {
        auto* list = control<WListCtrl>(dialog, scene_list_id::kRoutes);
        EXPECT_EQ(list->columnCount(), 5);
        EXPECT_EQ(list->topLevelItemCount(), 0);
        click(dialog, 2);
    });
    runRoutes(empty.scene());
}

TEST(RouteList, AddRunsTheEditorAndListsTheNewRoute)
{
    ScratchFolder folder;
    OpenedScene s = openText(folder, kAnimation);
    ASSERT_TRUE(s.doc);
    whenModalOpens([](QWidget* dialog) {
        // Set before 6371 is clicked, because that click opens the route editor from within the
        // open list and returns after the editor has closed.
        whenModalOpens([](QWidget* editor) {
            chooseRoute(editor, L"PI [PositionInterpolator] ", L"value_changed [SFVec3f] ",
                        L"TG [Transform] ", L"translation [SFVec3f] ");
            click(editor, 1);
        });
        click(dialog, 6371);
        // Read while the Routes dialog is still open, so the list has to refresh as soon as the
        // editor has added the route.
        EXPECT_EQ(control<WListCtrl>(dialog, scene_list_id::kRoutes)->topLevelItemCount(), 2);
        click(dialog, 2);
    });
    runRoutes(s.scene());
    EXPECT_EQ(G3dBase::routeCount(s.scene()), 2);
}

} // namespace
