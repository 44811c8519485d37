// The export editor and the Exports list, and the metadata dialogs: what
// they offer, their refusals, and when the document changes.
#include "editor/scene_dialogs/EditDlgExport.h"
#include "editor/scene_dialogs/EditDlgExports.h"
#include "editor/scene_dialogs/EditDlgMeta.h"
#include "editor/scene_dialogs/EditDlgMetas.h"
#include "editor/scene_dialogs/SceneListIds.h"
#include "editor/scene_dialogs/SortedChoices.h"
#include "tests/common/RequireEnv.h"
#include "tests/editor/SceneDialogFixtures.h"
#include "tests/editui/DialogDriver.h"

#include "appframe/WListCtrl.h"
#include "x3ddoc/G3dBase.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using qwk::GenElem;
using vrml::G3dBase;

// Control ids in the export editor: the first is a combo box of local names, the second a text
// field.
constexpr int kLocalList = 6217;
constexpr int kExportedName = 6218;

// Gathers one column from top to bottom, so a test can compare a whole list, order included, in a
// single expectation.
std::vector<std::wstring> cells(WListCtrl* list, int column)
{
    std::vector<std::wstring> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out.push_back(fromQString(list->topLevelItem(i)->text(column)));
    return out;
}

// The names are deliberately out of alphabetical order, and Box already has an export, which gives
// the duplicate checks something to collide with.
const char* const kNamed = "DEF Box Transform { }\nDEF lamp PointLight { }\nDEF Clock TimeSensor { }\n"
                           "EXPORT Box AS BOX\n";

TEST(ExportEditor, RightAfterOpenTheNamedNodesCountAndAreOffered)
{
    ScratchFolder folder;
    OpenedScene s = openText(folder, kNamed);
    ASSERT_TRUE(s.doc);
    RecordingPrompter prompter;
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add Export"));
        // The file order is Box, lamp, Clock, so this also checks the sorting. Box is still
        // offered although it is exported already.
        EXPECT_EQ(entries(dialog, kLocalList), (std::vector<std::wstring>{L"Box", L"Clock", L"lamp"}));
        click(dialog, 2);
    });
    // Button 2 cancels, and a cancelled editor reports false, the same result as when nothing
    // could be offered.
    EXPECT_FALSE(runAddExport(s.scene()));
    EXPECT_TRUE(prompter.messages.empty());
}

// No modal handler is queued here, since none of the three calls should get as far as opening a
// dialog. Together they leave exactly two messages, and both adds report false.
TEST(ExportEditor, NothingToExport)
{
    ScratchFolder folder;
    OpenedScene s = openText(folder, "Group { }\n");
    ASSERT_TRUE(s.doc);
    RecordingPrompter prompter;
    runExports(s.scene());
    EXPECT_FALSE(runAddExport(s.scene()));
    EXPECT_FALSE(runAddExport(nullptr));
    EXPECT_EQ(prompter.messages, (std::vector<std::wstring>{
                                     L"The current scene does not have any named nodes that can be exported.",
                                     L"The current scene does not have any named nodes."}));
}

// An IMPORT alone is enough for the Exports list to open. What is offered is the name after AS,
// THING, and not the name Thing inside the inline scene.
TEST(ExportEditor, AnImportedNameIsOfferedInASceneWithoutDefNames)
{
    ScratchFolder folder;
    OpenedScene s = openText(folder, "IMPORT In.Thing AS THING\n");
    ASSERT_TRUE(s.doc);
    whenModalOpens([](QWidget* dialog) {
        // Queued before 6220 is clicked, because that click opens the editor on top of the list
        // and waits for it. Both dialogs are then cancelled.
        whenModalOpens([](QWidget* editor) {
            EXPECT_EQ(entries(editor, kLocalList), std::vector<std::wstring>{L"THING"});
            click(editor, 2);
        });
        click(dialog, 6220);
        click(dialog, 2);
    });
    runExports(s.scene());
}

TEST(ExportEditor, OkRefusesInOrderThenAddsOneUndoStep)
{
    ScratchFolder folder;
    OpenedScene s = openText(folder, kNamed);
    ASSERT_TRUE(s.doc);
    RecordingPrompter prompter;
    whenModalOpens([](QWidget* dialog) {
        struct Case {
            const wchar_t* local;
            const char* exported;
        };
        // The cases run in the order of the expected messages: empty name, no local name, a space,
        // a dot, a leading digit, the existing pair, and a name taken by another node. Box with
        // BOX would match both of the last two rules, so the exact pair has to be tested before
        // the name alone.
        const Case refused[] = {{L"Box", ""},    {L"", "OUT"},    {L"Box", "A B"}, {L"Box", "a.b"},
                                {L"Box", "2nd"}, {L"Box", "BOX"}, {L"lamp", "BOX"}};
        for (const Case& c : refused) {
            chooseText(*control<QComboBox>(dialog, kLocalList), c.local);
            typeText(dialog, kExportedName, c.exported);
            click(dialog, 1);
            // A refusal must leave the dialog open, since the next case is typed into the same
            // one.
            ASSERT_TRUE(dialog->isVisible()) << c.exported;
        }
        chooseText(*control<QComboBox>(dialog, kLocalList), L"lamp");
        typeText(dialog, kExportedName, "LAMP");
        click(dialog, 1);
    });
    ASSERT_TRUE(runAddExport(s.scene()));
    const std::wstring invalid = L"This name is not a valid exported name.\nPlease choose a different name.";
    EXPECT_EQ(prompter.messages, (std::vector<std::wstring>{
                                     L"The exported name cannot be empty.", L"Please select a local name.",
                                     invalid, invalid, invalid, L"This export already exists in the scene.",
                                     L"This export name is already being used by another export."}));
    // The export from the file keeps index 0 and the new one is appended at index 1.
    ASSERT_EQ(G3dBase::exportCount(s.scene()), 2);
    EXPECT_EQ(G3dBase::getLocalDef(G3dBase::getExport(s.scene(), 1)), L"lamp");
    EXPECT_EQ(G3dBase::getAs(G3dBase::getExport(s.scene(), 1)), L"LAMP");
    // A single undo brings the count from 2 back to 1 and empties the history, so the seven
    // refusals recorded nothing.
    ASSERT_TRUE(s.doc->undo(nullptr));
    EXPECT_EQ(G3dBase::exportCount(s.scene()), 1);
    EXPECT_FALSE(s.doc->canUndo()) << "one undo step";
}

TEST(ExportEditor, ChangeKeepsTheLocalNodeAndItsOwnName)
{
    ScratchFolder folder;
    OpenedScene s = openText(folder, kNamed);
    ASSERT_TRUE(s.doc);
    RecordingPrompter prompter;
    // Accepting the editor untouched must succeed: BOX is in use, but by the very export being
    // edited, so it does not count as a duplicate.
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add Export"));
        EXPECT_EQ(chosenText(*control<QComboBox>(dialog, kLocalList)), L"Box");
        EXPECT_EQ(editText(dialog, kExportedName), L"BOX");
        click(dialog, 1);
    });
    EXPECT_TRUE(runEditExport(0, s.scene()));
    // Picks another local node as well as a new name. The checks below show that the exported name
    // changes to CRATE while the local node stays Box.
    whenModalOpens([](QWidget* dialog) {
        chooseText(*control<QComboBox>(dialog, kLocalList), L"Clock");
        typeText(dialog, kExportedName, "CRATE");
        click(dialog, 1);
    });
    EXPECT_TRUE(runEditExport(0, s.scene()));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(G3dBase::getLocalDef(G3dBase::getExport(s.scene(), 0)), L"Box");
    EXPECT_EQ(G3dBase::getAs(G3dBase::getExport(s.scene(), 0)), L"CRATE");
    // The scene has one export, so index 1 is out of range and is refused without opening a
    // dialog.
    EXPECT_FALSE(runEditExport(1, s.scene()));
}

TEST(ExportList, ChangeAndDeleteNeedARowAndDeleteAsksNothing)
{
    ScratchFolder folder;
    OpenedScene s = openText(folder, std::string(kNamed) + "EXPORT lamp AS LAMP\n");
    ASSERT_TRUE(s.doc);
    RecordingPrompter prompter;
    whenModalOpens([](QWidget* dialog) {
        auto* list = control<WListCtrl>(dialog, scene_list_id::kExports);
        ASSERT_EQ(list->topLevelItemCount(), 2);
        // With no row selected, both buttons just produce a message. Once row 0 is current, the
        // same delete button removes it without asking.
        click(dialog, 6221);
        click(dialog, 6222);
        list->setCurrentItem(list->topLevelItem(0));
        click(dialog, 6222);
        // Column 2 holds the exported name. Box AS BOX is gone and LAMP has moved up to row 0.
        EXPECT_EQ(cells(list, 2), std::vector<std::wstring>{L"LAMP"});
        click(dialog, 2);
    });
    runExports(s.scene());
    EXPECT_EQ(prompter.messages, (std::vector<std::wstring>{L"Please select an export to edit.",
                                                            L"Please select an export to be deleted."}));
    // The list was closed with button 2, yet the count stays at 1: a deletion here reaches the
    // scene at once and is not undone by closing.
    EXPECT_EQ(G3dBase::exportCount(s.scene()), 1);
    // One export is left, so index 1 is past the end and must change nothing; index 0 then removes
    // the last one.
    EXPECT_FALSE(removeExportAt(1, s.scene()));
    EXPECT_TRUE(removeExportAt(0, s.scene()));
    EXPECT_EQ(G3dBase::exportCount(s.scene()), 0);
}

// Fills the meta entry dialog through key events, with Return between the two lines. The content
// is cleared first because keyClicks inserts at the cursor and would otherwise add to the old
// text.
void typeLines(QWidget* dialog, const char* name, const char* first, const char* second)
{
    typeText(dialog, 6290, name);
    auto* content = control<QPlainTextEdit>(dialog, 6291);
    content->clear();
    QTest::keyClicks(content, QString::fromUtf8(first));
    QTest::keyClick(content, Qt::Key_Return);
    QTest::keyClicks(content, QString::fromUtf8(second));
}

TEST(MetaData, LinesAreStoredWithCrLfAndListedWithABar)
{
    ScratchFolder folder;
    OpenedScene s = openText(folder, "Group { }\n");
    ASSERT_TRUE(s.doc);
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Meta Data"));
        whenModalOpens([](QWidget* entry) {
            typeLines(entry, "author", "first", "second");
            click(entry, 1);
        });
        // The click returns after the entry dialog has closed, so the list can be read on the next
        // lines.
        click(dialog, 6301);
        auto* list = control<WListCtrl>(dialog, scene_list_id::kMetas);
        EXPECT_EQ(cells(list, 1), std::vector<std::wstring>{L"first|second"});
        // Editing shows the lines again and keeps them.
        list->setCurrentItem(list->topLevelItem(0));
        // The stored CR LF comes back as a plain line feed in the edit control. Accepting it
        // unchanged must convert it again without doubling the line break, which the content check
        // after the dialog confirms.
        whenModalOpens([](QWidget* entry) {
            EXPECT_EQ(fromQString(control<QPlainTextEdit>(entry, 6291)->toPlainText()), L"first\nsecond");
            click(entry, 1);
        });
        click(dialog, 6302);
        click(dialog, 1);
    });
    ASSERT_TRUE(runMetaData(s.scene()));
    ASSERT_EQ(G3dBase::metaCount(s.scene()), 1);
    EXPECT_EQ(G3dBase::getMetaName(s.scene(), 0), L"author");
    EXPECT_EQ(G3dBase::getMetaContent(s.scene(), 0), L"first\r\nsecond");
    // The add and the later edit went through one dialog session and are written together on OK,
    // so one undo removes the entry and leaves no history.
    ASSERT_TRUE(s.doc->undo(nullptr));
    EXPECT_EQ(G3dBase::metaCount(s.scene()), 0);
    EXPECT_FALSE(s.doc->canUndo()) << "one undo step";
}

// Works on bare string lists without a document. An empty name is refused with a message and the
// dialog stays open; a name with empty content closes the dialog but adds nothing and says
// nothing.
TEST(MetaData, EntryRefusalsAndAddsThatAddNothing)
{
    qwk::StringList names, contents;
    RecordingPrompter prompter;
    whenModalOpens([](QWidget* entry) {
        typeText(entry, 6290, "");
        click(entry, 1);
        EXPECT_TRUE(entry->isVisible());
        typeText(entry, 6290, "keywords");
        click(entry, 1);
    });
    EXPECT_FALSE(addMetaEntry(names, contents)) << "an empty content adds nothing";
    EXPECT_EQ(prompter.messages, std::vector<std::wstring>{L"The meta name cannot be empty."});
    EXPECT_EQ(names.count(), 0);
    whenModalOpens([](QWidget* entry) { click(entry, 2); });
    EXPECT_FALSE(addMetaEntry(names, contents));
    // The lists are still empty, so index 0 is not a valid entry and no dialog is expected.
    EXPECT_FALSE(editMetaEntry(0, names, contents));
}

TEST(MetaData, MovesDeletesAndCancelLeaveTheHeadAsItWas)
{
    const auto path = corpusPath("sai/external/meta.x3dv");
    if (!std::filesystem::exists(path))
        ORVEL_ENV_MISSING() << "no corpus file " << path;
    OpenedScene s(path.string());
    ASSERT_TRUE(s.doc);
    ASSERT_EQ(G3dBase::metaCount(s.scene()), 1);
    EXPECT_EQ(G3dBase::getMetaName(s.scene(), 0), L"foo");
    EXPECT_EQ(G3dBase::getMetaContent(s.scene(), 0), L"bar");
    // Replaces the whole set of metas, so foo has to be listed again to be kept. Names and
    // contents pair up by position, giving foo/bar, a/1 and b/2.
    G3dBase::setMetasUndoable(
        s.scene(),
        [] {
            qwk::StringList names;
            for (const wchar_t* name : {L"foo", L"a", L"b"})
                names.add(name);
            return names;
        }(),
        [] {
            qwk::StringList contents;
            for (const wchar_t* content : {L"bar", L"1", L"2"})
                contents.add(content);
            return contents;
        }());
    // Forgets the setup step, so canUndo at the end tells just whether the dialog changed the
    // document.
    s.doc->clearUndoHistory();
    RecordingPrompter prompter;
    whenModalOpens([](QWidget* dialog) {
        auto* list = control<WListCtrl>(dialog, scene_list_id::kMetas);
        EXPECT_EQ(cells(list, 0), (std::vector<std::wstring>{L"foo", L"a", L"b"}));
        EXPECT_EQ(cells(list, 1), (std::vector<std::wstring>{L"bar", L"1", L"2"}));
        // Nothing is selected yet, so edit, delete and the two moves produce one message apiece,
        // in this order.
        for (int id : {6302, 6303, 6304, 6305})
            click(dialog, id);
        list->setCurrentItem(list->topLevelItem(0));
        click(dialog, 6304); // the first row stays
        list->setCurrentItem(list->topLevelItem(2));
        click(dialog, 6305); // the last row stays
        // Row 2, b, is still current after the move down that had no effect. Moving up gives foo,
        // b, a with b at row 1; moving down restores foo, a, b with b at row 2. The selection
        // follows the row, so the delete below removes b.
        click(dialog, 6304);
        EXPECT_EQ(cells(list, 0), (std::vector<std::wstring>{L"foo", L"b", L"a"}));
        EXPECT_EQ(list->getSelectedRow(), 1) << "the moved row is selected";
        click(dialog, 6305);
        EXPECT_EQ(cells(list, 0), (std::vector<std::wstring>{L"foo", L"a", L"b"}));
        EXPECT_EQ(list->getSelectedRow(), 2);
        click(dialog, 6303);
        EXPECT_EQ(cells(list, 0), (std::vector<std::wstring>{L"foo", L"a"}));
        // Cancels after the deletion. The dialog edits its own copy of the lists, so the scene
        // must still have three metas and no undo step.
        click(dialog, 2);
    });
    EXPECT_FALSE(runMetaData(s.scene()));
    EXPECT_EQ(prompter.messages,
              (std::vector<std::wstring>{L"Please select an meta to edit.", L"Select an meta to be deleted",
                                         L"Select an meta to move", L"Select an meta to move"}));
    EXPECT_EQ(G3dBase::metaCount(s.scene()), 3);
    EXPECT_FALSE(s.doc->canUndo());
    // A null scene is refused outright, without a dialog.
    EXPECT_FALSE(runMetaData(nullptr));
}

} // namespace
