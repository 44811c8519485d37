// The prototype lists, the choosers of declarations to import, the import
// question and the three imports, and the IS connection dialogs.
#include "tests/editor/ProtoEditTestSupport.h"

#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "editor/field_values/FdDlgSelNodeType.h"
#include "editor/proto/DetachedElems.h"
#include "editor/proto/EditDlgIsLink.h"
#include "editor/proto/EditDlgIsLinks.h"
#include "editor/proto/EditDlgProtos.h"
#include "editor/proto/FileDlgProtoHow.h"
#include "editor/proto/FileDlgProtoName.h"
#include "editor/proto/FileDlgSelProtos.h"
#include "editui/FieldEditScript.h"
#include "x3ddoc/G3dField.h"
#include "x3ddoc/G3dProtoDeclare.h"

#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using qwk::GenElem;
using vrml::G3dBase;
using vrml::G3dProtoDeclare;

// Reads the entries in the order the list shows them, so comparisons cover the order as well as
// the content.
std::vector<std::wstring> listEntries(QWidget* dialog, int id)
{
    auto* list = control<QListWidget>(dialog, id);
    std::vector<std::wstring> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back(fromQString(list->item(i)->text()));
    return out;
}

// Copies the names into a vector, so that a whole list can be compared, and printed on failure, in
// one expectation.
std::vector<std::wstring> namesOf(const qwk::StringList& list)
{
    std::vector<std::wstring> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.get(i));
    return out;
}

// Declare it in the test before any dialog that opens an editor, and keep it alive until that
// dialog has returned. Its end restores whichever script was set earlier, so no pointer to a
// destroyed script stays behind.
struct ScriptInstalled {
    ScriptInstalled() : previous(setFieldEditScript(&script)) {}
    ~ScriptInstalled() { setFieldEditScript(previous); }
    FieldEditScript script;
    FieldEditScript* previous;
};

// "Used" with an instance in the Scene, "Free" with none, and the external
// "Far" (two URLs) with none.
struct DeclaredScene : ProtoDocument {
    DeclaredScene()
    {
        GenElem* scene = scope();
        // The declarations are made in this order, so "Used" is row 0 and "Free" row 1 in the
        // prototype list.
        for (const wchar_t* name : {L"Used", L"Free"})
            G3dBase::createNode(G3dProtoDeclare::getProtoBody(G3dBase::addProtoDeclare(scene, name)),
                                L"Group");
        // Creating a node under the prototype's name puts an instance in the scene. This alone is
        // what blocks renaming and removing "Used".
        G3dBase::createNode(scene, L"Used");
        GenElem* far = G3dBase::addExternProto(scene, L"Far");
        qwk::StringList urls;
        urls.add(L"a.wrl#Far");
        urls.add(L"b.wrl#Far");
        G3dBase::setUrls(far, urls);
        // From here on the undo history holds only what a dialog does, so a test can count its
        // steps.
        x3d()->clearUndoHistory();
    }
};

TEST(ProtoLists, SelectionMessagesRefusalsRenameAndDelete)
{
    DeclaredScene s;
    // Two clicks without a selection, two on the prototype in use, then a rename and a removal
    // that succeed. The first four give the four messages expected below, the last two none.
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(rowCount(dialog, 6343), 2);
        click(dialog, 6341);
        click(dialog, 6342);
        selectRow(dialog, 6343, 0); // Used
        click(dialog, 6341);
        click(dialog, 6342);
        selectRow(dialog, 6343, 1); // Free
        // The handler for the rename dialog has to be registered before the click on 6341 that
        // opens it, because that click returns only when the inner dialog is closed.
        whenModalOpens([](QWidget* rename) {
            typeText(rename, 7106, "Loose");
            click(rename, 1);
        });
        click(dialog, 6341);
        // The row is selected anew after the rename, so the delete does not depend on the
        // selection surviving it.
        selectRow(dialog, 6343, 1);
        click(dialog, 6342);
        EXPECT_EQ(rowCount(dialog, 6343), 1);
        // Closing with id 2 does not take the changes back. The rename and the removal reached the
        // document as they were made, each as an undo step of its own.
        click(dialog, 2);
    });
    runProtos(s.scope(), s.x3d());
    EXPECT_EQ(
        s.prompter.messages,
        (std::vector<std::wstring>{
            L"Select a Proto to edit", L"Select a Proto to be deleted",
            L"This Proto cannot be changed because it is being used in the scene.\nRemove it from the scene "
            L"first.",
            L"This Proto cannot be removed because it is being used in the scene.\nRemove it from the scene "
            L"first."}));
    qwk::StringList names;
    G3dBase::getProtoDeclareNames(s.scope(), names);
    EXPECT_EQ(namesOf(names), (std::vector<std::wstring>{L"Used"}));
    // Undo runs backwards: the first step brings the prototype back as "Loose", the second gives
    // it the name "Free" again.
    ASSERT_TRUE(s.x3d()->undo(nullptr)) << "the removal";
    ASSERT_TRUE(s.x3d()->undo(nullptr)) << "the rename";
    // The list still holds "Used" from the call above. Expecting exactly two names relies on the
    // call replacing the content and not adding to it.
    G3dBase::getProtoDeclareNames(s.scope(), names);
    EXPECT_EQ(namesOf(names), (std::vector<std::wstring>{L"Used", L"Free"}));
}

TEST(ProtoLists, ExternUrlsAreEditedOneUrlPerLine)
{
    DeclaredScene s;
    ScriptInstalled edits;
    std::wstring shown;
    // This edit sees the text the dialog offers, keeps it for the check below, and cuts it to its
    // first line. It serves the first click on a selected row; the empty answer queued next serves
    // the second.
    edits.script.addEdit<std::wstring>([&shown](std::wstring& text) {
        shown = text;
        text = L"a.wrl#Far\n";
    });
    edits.script.addAnswer(std::wstring());
    whenModalOpens([](QWidget* dialog) {
        // Nothing is selected for these two clicks, so they produce the two messages and use up no
        // queued answer.
        click(dialog, 6231);
        click(dialog, 6232);
        selectRow(dialog, 6233, 0);
        click(dialog, 6231);
        selectRow(dialog, 6233, 0);
        click(dialog, 6231);
        click(dialog, 2);
    });
    runExternProtos(s.scope(), s.x3d());
    EXPECT_EQ(s.prompter.messages, (std::vector<std::wstring>{L"Select an ExternProto to edit",
                                                              L"Select an ExternProto to be deleted"}));
    // The URLs are joined with a line end after each one, the last included.
    EXPECT_EQ(shown, L"a.wrl#Far\nb.wrl#Far\n");
    qwk::StringList urls;
    G3dBase::getExternProtoUrls(G3dBase::getExternProto(s.scope(), 0), urls);
    EXPECT_EQ(urls.count(), 0) << "a text without lines leaves no URL";
    // One step undoes only the second edit. The result is the single URL left by the first edit,
    // not the two the scene began with.
    ASSERT_TRUE(s.x3d()->undo(nullptr));
    urls.clear();
    G3dBase::getExternProtoUrls(G3dBase::getExternProto(s.scope(), 0), urls);
    EXPECT_EQ(namesOf(urls), (std::vector<std::wstring>{L"a.wrl#Far"}));
}

TEST(ProtoLists, ExternDeclarationInUseIsNotRemoved)
{
    DeclaredScene s;
    // The scene declares "Far" without using it. This instance is what turns the removal into a
    // refusal.
    G3dBase::createNode(s.scope(), L"Far");
    whenModalOpens([](QWidget* dialog) {
        selectRow(dialog, 6233, 0);
        click(dialog, 6232);
        click(dialog, 2);
    });
    runExternProtos(s.scope(), s.x3d());
    EXPECT_EQ(s.prompter.messages,
              (std::vector<std::wstring>{L"This ExternProto cannot be removed because it is being "
                                         L"used in the scene.\nRemove it from the scene first."}));
    EXPECT_EQ(G3dBase::externProtoCount(s.scope()), 1);
}

TEST(ProtoChoosers, MovingNamesBetweenTheListsAndRefusingAnEmptyChoice)
{
    qwk::StringList names;
    for (const wchar_t* name : {L"p1", L"p2", L"p3"})
        names.add(name);
    qwk::StringList chosen;
    // A marker entry: it has to survive a cancelled dialog and vanish once a choice is accepted.
    chosen.add(L"untouched");
    RecordingPrompter prompter;
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(fromQString(dialog->windowTitle()), L"Select Protos");
        EXPECT_EQ(fromQString(control<QLabel>(dialog, 7153)->text()), L"Filename: /x/f.wrl");
        // OK with nothing on the chosen side is refused with a message, and the dialog stays open
        // for the steps that follow.
        click(dialog, 7160);
        selectListEntry(dialog, 7156, L"p1");
        // Selecting p3 adds to the selection of p1, so the one click on 7158 moves both.
        selectListEntry(dialog, 7156, L"p3");
        click(dialog, 7158);
        EXPECT_EQ(listEntries(dialog, 7156), (std::vector<std::wstring>{L"p2"}));
        EXPECT_EQ(listEntries(dialog, 7157), (std::vector<std::wstring>{L"p1", L"p3"}));
        selectListEntry(dialog, 7157, L"p1");
        selectListEntry(dialog, 7157, L"p3");
        click(dialog, 7159);
        // Names moved back go to the end and not to their old places, hence p2, p1, p3 instead of
        // p1, p2, p3.
        EXPECT_EQ(listEntries(dialog, 7156), (std::vector<std::wstring>{L"p2", L"p1", L"p3"}));
        EXPECT_TRUE(listEntries(dialog, 7157).empty());
        click(dialog, 7161);
    });
    EXPECT_FALSE(chooseProtosToImport(names, chosen, L"/x/f.wrl"));
    EXPECT_EQ(namesOf(chosen), (std::vector<std::wstring>{L"untouched"}));
    EXPECT_EQ(prompter.messages, (std::vector<std::wstring>{L"Select at least one Proto."}));

    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(fromQString(dialog->windowTitle()), L"Select ExternProtos");
        EXPECT_EQ(fromQString(control<QLabel>(dialog, 7154)->text()), L"ExternProtos");
        EXPECT_EQ(fromQString(control<QLabel>(dialog, 7155)->text()), L"Selected ExternProtos");
        click(dialog, 7160);
        selectListEntry(dialog, 7156, L"p2");
        click(dialog, 7158);
        click(dialog, 7160);
    });
    EXPECT_TRUE(chooseExternProtosToImport(names, chosen, L"/x/f.wrl"));
    // Accepting replaces the caller's list: the marker is gone and only p2 is in it.
    EXPECT_EQ(namesOf(chosen), (std::vector<std::wstring>{L"p2"}));
    EXPECT_EQ(prompter.messages.back(), L"Select at least one ExternProto.");
}

TEST(ProtoChoosers, ImportModeUrlControlsEditAndReset)
{
    ScriptInstalled edits;
    edits.script.addAnswer(std::wstring(L"u1\nu2\n"));
    qwk::StringList urls;
    urls.add(L"/x/f.wrl");
    bool asExtern = false;
    whenModalOpens([](QWidget* dialog) {
        // asExtern comes in as false, so the URL list and its edit button start disabled. Choosing
        // 7122 enables the list and unchecks 7121.
        EXPECT_FALSE(control<QWidget>(dialog, 7124)->isEnabled());
        EXPECT_FALSE(control<QWidget>(dialog, 7123)->isEnabled());
        control<QRadioButton>(dialog, 7122)->click();
        EXPECT_FALSE(control<QRadioButton>(dialog, 7121)->isChecked());
        EXPECT_TRUE(control<QWidget>(dialog, 7124)->isEnabled());
        click(dialog, 7123);
        EXPECT_EQ(listEntries(dialog, 7124), (std::vector<std::wstring>{L"u1", L"u2"}));
        // Reset returns to the URL passed in by the caller, dropping the edited u1 and u2.
        click(dialog, 7126);
        EXPECT_EQ(listEntries(dialog, 7124), (std::vector<std::wstring>{L"/x/f.wrl"}));
        // The second edit takes the next answer, u3. It is queued further down, but still before
        // the dialog opens.
        click(dialog, 7123);
        click(dialog, 1);
    });
    edits.script.addAnswer(std::wstring(L"u3\n"));
    EXPECT_TRUE(askProtoImportMode(asExtern, urls));
    EXPECT_TRUE(asExtern);
    EXPECT_EQ(namesOf(urls), (std::vector<std::wstring>{L"u3"}));

    whenModalOpens([](QWidget* dialog) {
        EXPECT_TRUE(control<QRadioButton>(dialog, 7122)->isChecked());
        click(dialog, 2);
    });
    // Set after the handler is registered but before the dialog opens, which is early enough for
    // 7122 to start checked.
    asExtern = true;
    // On cancel the caller's list stays as the accepted dialog before it left it, with u3 alone.
    EXPECT_FALSE(askProtoImportMode(asExtern, urls));
    EXPECT_EQ(namesOf(urls), (std::vector<std::wstring>{L"u3"}));
}

TEST(ProtoImports, ChosenDeclarationsComeInTheirOrder)
{
    const auto path = protoCorpusFile("vrml97/proto4.wrl");
    REQUIRE_CORPUS_FILE(path);
    const std::wstring file = qwk::toWide(path.string());
    ProtoDocument p;
    p.prompter.addFileNameReply(file);
    whenModalOpens([file](QWidget* dialog) {
        EXPECT_EQ(fromQString(control<QLabel>(dialog, 7153)->text()), L"Filename: " + file);
        EXPECT_EQ(listEntries(dialog, 7156).size(), 5u);
        // simple4 is picked ahead of simple2 on purpose: the document must get the declarations in
        // the order of picking.
        selectListEntry(dialog, 7156, L"simple4");
        click(dialog, 7158);
        selectListEntry(dialog, 7156, L"simple2");
        click(dialog, 7158);
        // The question about the import mode appears during the click on OK, so its handler is set
        // first. Accepting it unchanged imports plain prototypes, as the declared names below
        // show.
        whenModalTitled(QStringLiteral("Import Proto as Proto or ExternProto"),
                        [](QWidget* how) { click(how, 1); });
        click(dialog, 7160);
    });
    ASSERT_TRUE(p.doc.importProto());
    qwk::StringList names;
    G3dBase::getProtoDeclareNames(p.scope(), names);
    EXPECT_EQ(namesOf(names), (std::vector<std::wstring>{L"simple4", L"simple2"}));
    // The import adds declarations without leaving an undo step.
    EXPECT_FALSE(p.x3d()->canUndo());

    // As external declarations, the URL list being the path alone.
    ProtoDocument q;
    q.prompter.addFileNameReply(file);
    // Unlike in the import above, no handler for the mode question is set here, as this command
    // already settles that the result is external.
    whenModalOpens([](QWidget* dialog) {
        selectListEntry(dialog, 7156, L"simple1");
        click(dialog, 7158);
        click(dialog, 7160);
    });
    ASSERT_TRUE(q.doc.importProtoAsExternProto());
    ASSERT_EQ(G3dBase::externProtoCount(q.scope()), 1);
    qwk::StringList urls;
    G3dBase::getExternProtoUrls(G3dBase::getExternProto(q.scope(), 0), urls);
    EXPECT_EQ(namesOf(urls), (std::vector<std::wstring>{file}));
}

TEST(ProtoImports, FilesWithoutDeclarationsOrThatDoNotLoad)
{
    const auto path = protoCorpusFile("proto/externproto_inline.x3dv");
    REQUIRE_CORPUS_FILE(path);
    const std::wstring file = qwk::toWide(path.string());
    ProtoDocument p;
    // The replies are used up one per import: a file without prototype declarations, a path that
    // does not open, and an empty name that stands for cancelling. The last returns false without
    // a message, so only two are expected.
    p.prompter.addFileNameReply(file);
    p.prompter.addFileNameReply(L"/no/such/file.wrl");
    p.prompter.addFileNameReply(L"");
    EXPECT_FALSE(p.doc.importProto());
    EXPECT_FALSE(p.doc.importProto());
    EXPECT_FALSE(p.doc.importProto()) << "cancelled";
    EXPECT_EQ(p.prompter.messages,
              (std::vector<std::wstring>{L"Filename: " + file +
                                             L"\nThis file does not contain any Proto Declarations",
                                         L"Could not open file: /no/such/file.wrl"}));

    p.prompter.addFileNameReply(file);
    // The file refused by importProto is accepted here, since this import looks for external
    // declarations and the file has one, "Boxes".
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(listEntries(dialog, 7156), (std::vector<std::wstring>{L"Boxes"}));
        selectListEntry(dialog, 7156, L"Boxes");
        click(dialog, 7158);
        click(dialog, 7160);
    });
    ASSERT_TRUE(p.doc.importExternProto());
    qwk::StringList names;
    G3dBase::getExternProtoNames(p.scope(), names);
    EXPECT_EQ(namesOf(names), (std::vector<std::wstring>{L"Boxes"}));
}

TEST(ProtoChoosers, NameDialogTakesThePickersTypeAndCancelGivesNothing)
{
    ProtoDocument p;
    ScriptInstalled picks;
    // The answer for the node picker, used when 6637 is clicked. The type box is empty until then
    // because type comes in empty.
    picks.script.addAnswer(NodeTypeChoice{L"Cone", nullptr});
    DetachedElemPtr fields(vrml::newProtoInterfaceElem());
    std::wstring name = L"Tip";
    std::wstring type;
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(editText(dialog, 6633), L"Tip");
        EXPECT_EQ(comboChoice(dialog, 6631), L"");
        click(dialog, 6637);
        EXPECT_EQ(comboChoice(dialog, 6631), L"Cone");
        click(dialog, 1);
    });
    ASSERT_TRUE(askProtoNameAndType(name, type, fields.get(), p.scope()));
    EXPECT_EQ(picks.script.titles(), (std::vector<std::wstring>{L"Select Node"}));
    EXPECT_EQ(type, L"Cone");

    // Cancel returns false and leaves the caller's name alone.
    whenModalOpens([](QWidget* dialog) { click(dialog, 2); });
    std::wstring kept = L"kept";
    EXPECT_FALSE(askProtoNameAndType(kept, type, fields.get(), p.scope()));
    EXPECT_EQ(kept, L"kept");
}

// A prototype "P" (SFFloat f, SFTime t) whose body holds a Material "M" and a
// Script with its own field "extra".
struct IsScene : ProtoDocument {
    IsScene()
    {
        GenElem* decl = G3dBase::addProtoDeclare(scope(), L"P");
        GenElem* interface = G3dProtoDeclare::getProtoInterface(decl);
        // "f" goes in first and so has index 0, which the removal by index in the last test
        // depends on. Its type matches shininess and "extra", whereas "t" is there to cause a type
        // mismatch.
        G3dBase::appendFieldElem(interface, 7, qwk::kTypeSFFloat, L"f");
        G3dBase::appendFieldElem(interface, 7, qwk::kTypeSFTime, L"t");
        body = G3dProtoDeclare::getProtoBody(decl);
        material = G3dBase::createNode(body, L"Material");
        // The DEF name is what the link dialog shows in brackets after the node type, as in
        // "Material [M]".
        material->setDEF(L"M");
        script = G3dBase::createNode(body, L"Script");
        G3dBase::appendFieldElem(script, 1, qwk::kTypeSFFloat, L"extra");
        x3d()->clearUndoHistory();
    }
    GenElem* body = nullptr;
    GenElem* material = nullptr;
    GenElem* script = nullptr;
};

TEST(IsLinks, EmptyListAddMessageAndTheLinkDialogsRefusals)
{
    IsScene s;
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(control<WListCtrl>(dialog, 6281)->columnCount(), 3);
        EXPECT_EQ(rowCount(dialog, 6281), 0);
        // With an empty list even the add button only explains where links are made; edit and
        // delete ask for a selection.
        click(dialog, 6280);
        click(dialog, 6282);
        click(dialog, 6283);
        click(dialog, 2);
    });
    EXPECT_FALSE(runIsConnections(s.body));
    EXPECT_EQ(
        s.prompter.messages,
        (std::vector<std::wstring>{
            L"To add a new IS link select a node in the nodes tree and\n click with the right mouse button.",
            L"Please select an item to edit.", L"Please select an item to delete."}));

    // The prompter belongs to the scene and still holds the three messages checked above.
    s.prompter.messages.clear();
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(fromQString(control<QLabel>(dialog, 6270)->text()), L"Internal Node:  Material [M]");
        EXPECT_EQ(comboItems(dialog, 6271), (std::vector<std::wstring>{L"f", L"t"}));
        // The choices build up between the clicks on OK: nothing chosen asks for the external
        // field, t alone asks for the internal one, t with shininess fails as SFTime against
        // SFFloat, and f with shininess matches and closes the dialog.
        click(dialog, 1);
        chooseInCombo(dialog, 6271, L"t");
        click(dialog, 1);
        chooseInCombo(dialog, 6272, L"shininess");
        click(dialog, 1);
        chooseInCombo(dialog, 6271, L"f");
        click(dialog, 1);
    });
    EXPECT_TRUE(runAddIsConnection(s.material, s.body));
    EXPECT_EQ(s.prompter.messages,
              (std::vector<std::wstring>{
                  L"Please select an external field.", L"Please select an internal field.",
                  L"The field types do not match.\nt is of type SFTime\nshininess is of type SFFloat\n"}));
    // The lookup goes from the interface field to the node's field: asked for "f", it gives
    // "shininess".
    EXPECT_EQ(G3dBase::getConnectedNodeField(s.material, L"f"), L"shininess");
}

TEST(IsLinks, ScriptFieldsFollowItsOwnAndAStaleEntryIsDroppedAtOk)
{
    IsScene s;
    GenElem* script = s.script;
    whenModalOpens([](QWidget* dialog) {
        const std::vector<std::wstring> internals = comboItems(dialog, 6272);
        ASSERT_FALSE(internals.empty());
        // The fields a script defines itself come after its other ones, so "extra" is the last
        // entry.
        EXPECT_EQ(internals.back(), L"extra");
        chooseInCombo(dialog, 6271, L"f");
        chooseInCombo(dialog, 6272, L"extra");
        click(dialog, 1);
    });
    ASSERT_TRUE(runAddIsConnection(script, s.body));
    // A second link to the same "f", made without the dialog, so that removing one interface field
    // leaves two entries stale.
    G3dBase::addIsConnection(s.material, L"shininess", L"f");
    // The interface loses "f" while the list is open: the entries go at OK.
    whenModalOpens([&s](QWidget* dialog) {
        EXPECT_EQ(rowCount(dialog, 6281), 2);
        // Index 0 is "f". Both rows in the open list now name a field that no longer exists, and
        // the list is not told about it.
        G3dBase::removeFieldUndoable(G3dBase::getBodyInterface(s.body), 0);
        click(dialog, 1);
    });
    // OK still succeeds, and it removes both links from their nodes instead of writing them back.
    EXPECT_TRUE(runIsConnections(s.body));
    EXPECT_EQ(G3dBase::isConnectionCount(s.material), 0);
    EXPECT_EQ(G3dBase::isConnectionCount(script), 0);
}

} // namespace
