// The import scan, the import editor in add and edit mode, and the Imports
// list, on scenes whose Inlines are files of a scratch folder.
#include "editor/scene_dialogs/EditDlgImport.h"
#include "editor/scene_dialogs/EditDlgImports.h"
#include "editor/scene_dialogs/EditDlgRoute.h"
#include "editor/scene_dialogs/SceneListIds.h"
#include "editor/scene_dialogs/SortedChoices.h"
#include "tests/common/RequireEnv.h"
#include "tests/editor/SceneDialogFixtures.h"
#include "tests/editui/DialogDriver.h"

#include "appframe/WListCtrl.h"
#include "x3ddoc/G3dBase.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

using qwk::GenElem;
using vrml::G3dBase;

// The control ids the test handlers pass to entries, choose, control and typeText. They must match
// the ids the import editor gives its widgets: two combo boxes and the edit that takes the
// imported name.
constexpr int kInlineList = 6250;
constexpr int kExportedList = 6251;
constexpr int kImportedName = 6252;

// The scan has two separate refusals: this one when no Inline carries a DEF name, the next when
// named Inlines exist but none of them yields an export. Both texts are compared in full.
const std::wstring kNoNamedInline = L"The current scene does not contain any named Inline nodes.";
const std::wstring kNoExports = L"None of the inlines have any exports.";

// Inline A has a scene without exports, B one with two, C (never loaded) one too.
struct ImportScene {
    // The Inline files are written before any scene is opened, so they are in place whenever an
    // Inline is loaded. In parts.x3dv the Transform TG is exported under another name, BOX, while
    // L has no AS and keeps its own, so the editor should offer "BOX" and "L" for it.
    ImportScene()
    {
        folder.write("plain.x3dv", "#X3D V3.2 utf8\nPROFILE Immersive\nDEF P Group { }\n");
        folder.write("parts.x3dv", "#X3D V3.2 utf8\nPROFILE Immersive\nDEF TG Transform { }\n"
                                   "DEF L PointLight { }\nEXPORT TG AS BOX\nEXPORT L\n");
        folder.write("more.x3dv", "#X3D V3.2 utf8\nPROFILE Immersive\nDEF M Group { }\nEXPORT M\n");
    }
    // The extra text goes after the Inlines, so an IMPORT in it can refer to B. The order A, B, C
    // matters to the scan test, and TS supplies a DEF name for an imported name to collide with.
    OpenedScene open(const std::string& extra = "")
    {
        return openText(folder, "DEF TS TimeSensor { }\nDEF A Inline { url \"plain.x3dv\" }\n"
                                "DEF B Inline { url \"parts.x3dv\" }\nDEF C Inline { url \"more.x3dv\" }\n" +
                                    extra);
    }
    // Each test declares the fixture before the scene it opens, so the folder is destroyed after
    // the scene. That matters because an Inline may be loaded long after open() has returned, as
    // late as the scan.
    ScratchFolder folder;
};

TEST(ImportScan, RefusalsWithoutInlinesToImportFrom)
{
    ScratchFolder folder;
    struct Case {
        const char* text;
        std::wstring message;
    };
    // An Inline without a DEF counts as no Inline at all, even next to a named Group. A named
    // Inline without a url, or with a file that does not exist, passes the first check and fails
    // the second.
    const Case cases[] = {
        {"Group { }\n", kNoNamedInline},
        {"DEF G Group { }\nInline { url \"x.x3dv\" }\n", kNoNamedInline},
        {"DEF INLINE Inline { }\n", kNoExports},
        {"DEF G Group { }\nDEF I Inline { url \"missing.x3dv\" }\n", kNoExports},
    };
    // Gives each case a file of its own, scene0.x3dv to scene3.x3dv, because all of them share one
    // folder.
    int n = 0;
    for (const Case& c : cases) {
        OpenedScene s = openText(folder, c.text, "scene" + std::to_string(n++) + ".x3dv");
        ASSERT_TRUE(s.doc) << c.text;
        // A fresh prompter for each case, so its list holds just the messages of the two calls
        // below.
        RecordingPrompter prompter;
        runImports(s.scene());
        EXPECT_FALSE(runAddImport(s.scene()));
        // The message appears twice because runImports and runAddImport each report it once. No
        // handler is set for a dialog here: both are expected to refuse before opening one.
        EXPECT_EQ(prompter.messages, (std::vector<std::wstring>{c.message, c.message})) << c.text;
    }
    EXPECT_FALSE(runAddImport(nullptr));
}

TEST(ImportScan, StopsAtTheFirstInlineWithExports)
{
    ImportScene fixture;
    OpenedScene s = fixture.open();
    ASSERT_TRUE(s.doc);
    std::vector<ImportableInline> inlines;
    ASSERT_TRUE(collectImportableInlines(inlines, s.scene()));
    // A is loaded first and has no exports, so the scan goes on to B, whose two exports end it. A
    // stays in the result although it has nothing to offer.
    ASSERT_EQ(inlines.size(), 2u);
    EXPECT_EQ(G3dBase::getDef(inlines[0].node), L"A");
    EXPECT_EQ(G3dBase::getDef(inlines[1].node), L"B");
    // The result size alone would not tell whether C was loaded and then left out. The unset flag
    // shows that its load was not even attempted.
    EXPECT_FALSE(G3dBase::findNodeByDef(s.scene(), L"C")->getAttrBool(L"loadTried"));
}

TEST(ImportEditor, ExportedNamesFollowTheChosenInline)
{
    ImportScene fixture;
    OpenedScene s = fixture.open();
    ASSERT_TRUE(s.doc);
    // The handler has to be set before runAddImport, which returns only once the dialog has
    // closed. Throughout these tests, clicking 1 accepts the dialog and clicking 2 leaves it,
    // making the run return false.
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add Import"));
        EXPECT_EQ(entries(dialog, kInlineList), (std::vector<std::wstring>{L"A", L"B"}));
        EXPECT_TRUE(entries(dialog, kExportedList).empty());
        choose(dialog, kInlineList, L"B");
        EXPECT_EQ(entries(dialog, kExportedList), (std::vector<std::wstring>{L"BOX", L"L"}));
        // BOX is chosen so that the switch to A has something to clear. A has no exports, so both
        // the entries and the chosen text must become empty; a leftover BOX would pair A with a
        // name it does not export.
        choose(dialog, kExportedList, L"BOX");
        choose(dialog, kInlineList, L"A");
        EXPECT_TRUE(entries(dialog, kExportedList).empty());
        EXPECT_EQ(chosenText(*control<QComboBox>(dialog, kExportedList)), L"");
        click(dialog, 2);
    });
    EXPECT_FALSE(runAddImport(s.scene()));
    EXPECT_EQ(G3dBase::importCount(s.scene()), 0);
}

TEST(ImportEditor, OkRefusesInOrderThenImportsAsOneUndoStep)
{
    ImportScene fixture;
    // This import makes the last two refusals possible: B.BOX is already imported, and BOX_TG is
    // already an imported name.
    OpenedScene s = fixture.open("IMPORT B.BOX AS BOX_TG\n");
    ASSERT_TRUE(s.doc);
    // With an empty history at the start, a failing canUndo after one undo proves that the import
    // was a single step.
    s.doc->clearUndoHistory();
    RecordingPrompter prompter;
    whenModalOpens([](QWidget* dialog) {
        struct Case {
            std::wstring inlineName, exported;
            const char* imported;
        };
        // The rows build on each other, since an empty text leaves a combo as it was. Row 3 sets
        // B, and row 4 sets L, which row 5 keeps. Row 6 goes back to BOX with the name BOX_TG,
        // which breaks two rules, and the duplicate import is reported before the taken name. Row
        // 7 returns to L, so the taken name alone is left to refuse.
        const Case refused[] = {
            {L"", L"", ""},    {L"", L"", "X"},         {L"B", L"", "X"},      {L"", L"L", "Red Box"},
            {L"", L"", "1st"}, {L"", L"BOX", "BOX_TG"}, {L"", L"L", "BOX_TG"},
        };
        for (const Case& c : refused) {
            if (!c.inlineName.empty())
                choose(dialog, kInlineList, c.inlineName);
            if (!c.exported.empty())
                choose(dialog, kExportedList, c.exported);
            typeText(dialog, kImportedName, c.imported);
            click(dialog, 1);
            // A refusal must leave the dialog open, because the following rows continue from its
            // state.
            ASSERT_TRUE(dialog->isVisible()) << c.imported;
        }
        // A DEF name is told about, and the import is made all the same.
        typeText(dialog, kImportedName, "TS");
        click(dialog, 1);
    });
    ASSERT_TRUE(runAddImport(s.scene()));
    const std::wstring invalid = L"This name is not a valid imported name.\nPlease choose a different name.";
    // Eight messages for eight clicks on OK: one for each of the seven refused rows, in row order,
    // and the notice about TS, which does not stop the import.
    EXPECT_EQ(prompter.messages,
              (std::vector<std::wstring>{L"The imported name cannot be empty.",
                                         L"Please select an Inline node.", L"Please select an exported name.",
                                         invalid, invalid, L"This import already exists in the scene.",
                                         L"This import name is already being used by another import.",
                                         L"This import name is already being used by a named node."}));
    ASSERT_EQ(G3dBase::importCount(s.scene()), 2);
    // The import from the file keeps index 0 and the new one follows it. Its export is L, the
    // choice left over from the last refused row.
    const GenElem* added = G3dBase::getImport(s.scene(), 1);
    EXPECT_EQ(G3dBase::getInlineDef(added), L"B");
    EXPECT_EQ(G3dBase::getExportedDef(added), L"L");
    EXPECT_EQ(G3dBase::getAs(added), L"TS");
    ASSERT_TRUE(s.doc->undo(nullptr));
    EXPECT_EQ(G3dBase::importCount(s.scene()), 1);
    EXPECT_FALSE(s.doc->canUndo()) << "one undo step";
}

TEST(ImportEditor, EditModeChangesOnlyTheImportedName)
{
    ImportScene fixture;
    OpenedScene s = fixture.open("IMPORT B.BOX AS BOX_TG\n");
    ASSERT_TRUE(s.doc);
    RecordingPrompter prompter;
    // In edit mode the Inline and the export are shown but locked, so the edit of the imported
    // name is the one input left.
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit Import"));
        EXPECT_FALSE(control<QComboBox>(dialog, kInlineList)->isEnabled());
        EXPECT_FALSE(control<QComboBox>(dialog, kExportedList)->isEnabled());
        EXPECT_EQ(chosenText(*control<QComboBox>(dialog, kInlineList)), L"B");
        EXPECT_EQ(chosenText(*control<QComboBox>(dialog, kExportedList)), L"BOX");
        EXPECT_EQ(editText(dialog, kImportedName), L"BOX_TG");
        // Its own name is no clash.
        click(dialog, 1);
    });
    EXPECT_TRUE(runEditImport(0, s.scene()));
    // The second run gets a handler of its own. It works on the same index, as a rename leaves the
    // import in its place.
    whenModalOpens([](QWidget* dialog) {
        typeText(dialog, kImportedName, "MOVER");
        click(dialog, 1);
    });
    EXPECT_TRUE(runEditImport(0, s.scene()));
    // The prompter covers both runs, so neither keeping the name nor changing it to an unused one
    // may give a message.
    EXPECT_TRUE(prompter.messages.empty());
    const GenElem* import = G3dBase::getImport(s.scene(), 0);
    EXPECT_EQ(G3dBase::getAs(import), L"MOVER");
    EXPECT_EQ(G3dBase::getInlineDef(import), L"B");
    EXPECT_EQ(G3dBase::getExportedDef(import), L"BOX");
    // The scene has one import, so index 1 is out of range and the call returns false.
    EXPECT_FALSE(runEditImport(1, s.scene()));
}

TEST(ImportList, ChangeAndDeleteNeedARowAndDeleteAsksNothing)
{
    ImportScene fixture;
    OpenedScene s = fixture.open("IMPORT B.BOX AS BOX_TG\nIMPORT B.L AS LAMP\n");
    ASSERT_TRUE(s.doc);
    s.doc->clearUndoHistory();
    RecordingPrompter prompter;
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Imports"));
        auto* list = control<WListCtrl>(dialog, scene_list_id::kImports);
        ASSERT_EQ(list->topLevelItemCount(), 2);
        // 6261 changes an import and 6262 deletes one. The list opens without a current row, so
        // each click gives its own message and changes nothing.
        click(dialog, 6261);
        click(dialog, 6262);
        list->setCurrentItem(list->topLevelItem(1));
        // Row 1 is the LAMP import. The prompter ends up with just the two messages from the
        // clicks without a row, which shows that a delete asks for no confirmation.
        click(dialog, 6262);
        EXPECT_EQ(list->topLevelItemCount(), 1);
        click(dialog, 2);
    });
    runImports(s.scene());
    EXPECT_EQ(prompter.messages, (std::vector<std::wstring>{L"Please select an import to edit.",
                                                            L"Please select an import to be deleted."}));
    ASSERT_EQ(G3dBase::importCount(s.scene()), 1);
    EXPECT_EQ(G3dBase::getAs(G3dBase::getImport(s.scene(), 0)), L"BOX_TG");
    // After the delete the only valid index is 0, so 1 is refused, as is a null scene. Neither may
    // add an undo step, since the undo below has to bring LAMP back.
    EXPECT_FALSE(removeImportAt(1, s.scene()));
    EXPECT_FALSE(removeImportAt(0, nullptr));
    ASSERT_TRUE(s.doc->undo(nullptr));
    EXPECT_EQ(G3dBase::importCount(s.scene()), 2);
}

TEST(ImportEditor, CorpusExportWithoutAsOffersItsLocalName)
{
    const auto path = corpusPath("external/export_no_as.x3dv");
    if (!std::filesystem::exists(path))
        ORVEL_ENV_MISSING() << "no corpus file " << path;
    ScratchFolder folder;
    // The url holds the whole corpus path because the scene itself lies in the scratch folder,
    // where a bare file name would not lead to the corpus.
    OpenedScene s = openText(folder, "DEF IN Inline { url \"" + path.string() + "\" }\n");
    ASSERT_TRUE(s.doc);
    whenModalOpens([](QWidget* dialog) {
        choose(dialog, kInlineList, L"IN");
        EXPECT_EQ(entries(dialog, kExportedList), std::vector<std::wstring>{L"TG"});
        click(dialog, 2);
    });
    EXPECT_FALSE(runAddImport(s.scene()));
}

TEST(ImportedRoutes, ARouteToAnImportedNodeNamesItsAsAndReadsBack)
{
    const auto path = corpusPath("import_export/moving_box_import1.x3dv");
    if (!std::filesystem::exists(path))
        ORVEL_ENV_MISSING() << "no corpus file " << path;
    OpenedScene s(path.string());
    ASSERT_TRUE(s.doc);
    // The entry of an imported node shows its AS name, its type, and then the Inline and exported
    // name it comes from. The trailing space is part of the text.
    const std::wstring box = L"BOX_TG [Transform]  [IMPORT MVB_INLINE : BOX_TRANSFORM ] ";
    RecordingPrompter prompter;
    whenModalOpens([box](QWidget* dialog) {
        // The ids 6351, 6353, 6355 and 6357 are source node, source field, destination node and
        // destination field. A node is chosen before its field, because the node decides which
        // fields are offered.
        choose(dialog, 6351, L"PI [PositionInterpolator] ");
        choose(dialog, 6353, L"value_changed [SFVec3f] ");
        choose(dialog, 6355, box);
        choose(dialog, 6357, L"translation [SFVec3f] ");
        // The file routes to set_translation, the same event.
        click(dialog, 1);
        // The refused attempt left the dialog open with BOX_TG as destination node, so three
        // choices are enough here. The new route runs from BOX_TG.translation to BOX_TG.scale,
        // both SFVec3f.
        choose(dialog, 6351, box);
        choose(dialog, 6353, L"translation [SFVec3f] ");
        choose(dialog, 6357, L"scale [SFVec3f] ");
        click(dialog, 1);
    });
    ASSERT_TRUE(runAddRoute(s.scene()));
    EXPECT_EQ(prompter.messages, std::vector<std::wstring>{L"This route already exists in the scene."});
    // The file brings two routes and the refused duplicate added none, so the accepted one is at
    // index 2.
    ASSERT_EQ(G3dBase::routeCount(s.scene()), 3);
    const GenElem* added = G3dBase::getRoute(s.scene(), 2);
    EXPECT_EQ(G3dBase::getFromNode(added), L"BOX_TG");
    EXPECT_EQ(G3dBase::getToNode(added), L"BOX_TG");

    // Saved beside a copy of its Inline, the route reads back.
    ScratchFolder folder;
    // The copy keeps its file name, since the saved scene still refers to its Inline by url.
    std::filesystem::copy_file(path.parent_path() / "moving_box_export1.x3dv",
                               folder.file("moving_box_export1.x3dv"));
    const std::string saved = folder.file("saved.x3dv");
    ASSERT_TRUE(s.doc->saveDocument(qwk::toWide(saved), 32, nullptr));
    OpenedScene back(saved);
    ASSERT_TRUE(back.doc);
    ASSERT_EQ(G3dBase::routeCount(back.scene()), 3);
    const GenElem* read = G3dBase::getRoute(back.scene(), 2);
    EXPECT_EQ(G3dBase::getFromNode(read), L"BOX_TG");
    EXPECT_EQ(G3dBase::getToNode(read), L"BOX_TG");
    // BOX_TG is an AS name and not a DEF of this scene, so finding it shows that the import still
    // leads to a node after saving and loading.
    EXPECT_NE(G3dBase::findNodeByDef(back.scene(), L"BOX_TG"), nullptr);
}

} // namespace
