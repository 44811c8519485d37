// The editor document's prototype editing: entering a body, the interface
// check before leaving it (Edit Scene and Save), the enabling predicates, new
// declarations, interface fields, IS connections and prototypes in use.
#include "tests/editor/ProtoEditTestSupport.h"

#include "base/Colors.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "editor/proto/ProtoUseRefusals.h"
#include "tests/common/ScratchFolder.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3ddoc/G3dField.h"
#include "x3ddoc/G3dProtoDeclare.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

using qwk::GenElem;
using vrml::G3dBase;
using vrml::G3dField;

// The text starts with a space because unconnected() puts the field name directly in front of it.
const std::wstring kNoIs = L" does not have an IS connection. Do you wish to continue?";

// Builds the question the interface check asks about a field without a connection. For L"a" it
// gives "Warning. The Proto Interface field a does not have an IS connection. Do you wish to
// continue?", and the tests compare it whole, so spacing and punctuation matter.
std::wstring unconnected(const std::wstring& name)
{
    return L"Warning. The Proto Interface field " + name + kNoIs;
}

// Takes the first node of the scene as the prototype's instance, which holds for box_fields.wrl.
// It looks in the scene and not in the current scope, so the result does not depend on whether a
// body is being edited.
GenElem* sceneInstance(ProtoDocument& p)
{
    return G3dBase::firstNodeChild(p.x3d()->getScene());
}

TEST(OvDocProtos, ASceneWithoutDeclarationsSaysSoAndChangesNothing)
{
    ProtoDocument p;
    // No file is opened here: the path is only an attribute of an otherwise new document, set
    // because the message quotes it.
    p.x3d()->setAttrString(L"filename", L"/scenes/plain.wrl");
    EXPECT_FALSE(p.doc.editProtoDeclaration());
    EXPECT_EQ(p.prompter.messages,
              (std::vector<std::wstring>{
                  L"Filename: /scenes/plain.wrl\nThis file does not contain any Proto Declarations"}));
    EXPECT_FALSE(p.doc.isEditingProto());
}

TEST(OvDocProtos, EnteringAndLeavingABodySwitchTheScopeAndTheCommands)
{
    const auto path = protoCorpusFile("proto/box_fields.wrl");
    REQUIRE_CORPUS_FILE(path);
    ProtoDocument p;
    ASSERT_TRUE(p.open(path));
    GenElem* scene = p.x3d()->getScene();
    // Scene and prototype commands exclude each other: these predicates have the opposite values
    // once a body is entered further down.
    EXPECT_TRUE(p.doc.canUseSceneCommands());
    EXPECT_FALSE(p.doc.canUseProtoCommands());
    EXPECT_FALSE(p.doc.canEditScene());
    EXPECT_TRUE(p.doc.editScene()) << "nothing to leave";

    // The steps are registered before the call that opens the dialog, because a modal dialog keeps
    // that call from returning until it is closed. The other dialog tests here keep the same
    // order.
    whenModalOpens([](QWidget* dialog) {
        // In these dialogs control 1 is OK and control 2 is Cancel. With nothing selected in the
        // list, OK gives the "Select a Proto." message and leaves the dialog open, so the same run
        // can go on to choose MyBox.
        click(dialog, 1);
        EXPECT_TRUE(dialog->isVisible()) << "OK without a selection";
        selectListEntry(dialog, 7151, L"MyBox");
        click(dialog, 1);
    });
    ASSERT_TRUE(p.doc.editProtoDeclaration());
    EXPECT_EQ(p.prompter.messages, (std::vector<std::wstring>{L"Select a Proto."}));
    EXPECT_TRUE(p.doc.isEditingProto());
    EXPECT_EQ(p.x3d()->getEditedProtoName(), L"MyBox");
    EXPECT_EQ(p.scope()->getName(), L"ProtoBody");
    // Entering a body leaves nothing to undo, so Undo cannot step back across the change of scope.
    EXPECT_FALSE(p.x3d()->canUndo());
    EXPECT_FALSE(p.doc.canUseSceneCommands());
    EXPECT_TRUE(p.doc.canUseProtoCommands());
    EXPECT_TRUE(p.doc.canEditScene());

    // Every interface field is connected to a field of its type: no question.
    p.prompter.messages.clear();
    EXPECT_TRUE(p.doc.editScene());
    EXPECT_TRUE(p.prompter.messages.empty());
    EXPECT_FALSE(p.doc.isEditingProto());
    // The scope must be the very scene element fetched before the body was entered, not just one
    // with the same name.
    EXPECT_EQ(p.scope(), scene);
}

TEST(OvDocProtos, ChooserCancelEntersNothing)
{
    const auto path = protoCorpusFile("proto/box_fields.wrl");
    REQUIRE_CORPUS_FILE(path);
    ProtoDocument p;
    ASSERT_TRUE(p.open(path));
    whenModalOpens([](QWidget* dialog) { click(dialog, 2); });
    EXPECT_FALSE(p.doc.editProtoDeclaration());
    EXPECT_FALSE(p.doc.isEditingProto());
}

// MyBox of box_fields.wrl with two more interface fields: "a" (SFFloat, not
// connected) and "b" (SFFloat, connected to a TimeSensor's SFTime cycleInterval).
struct CheckedBox : ProtoDocument {
    // A constructor cannot use the fatal ASSERT macros, so a failed open or enter just returns
    // with ready still false. Each test must assert ready before it uses the document, which is
    // otherwise not in the body of MyBox.
    CheckedBox()
    {
        if (!open(protoCorpusFile("proto/box_fields.wrl")) || !enter(L"MyBox"))
            return;
        GenElem* interface = G3dBase::getBodyInterface(scope());
        G3dBase::appendFieldElem(interface, 7, qwk::kTypeSFFloat, L"a");
        G3dBase::appendFieldElem(interface, 7, qwk::kTypeSFFloat, L"b");
        // The timer is made in the body being edited, so its connection counts for MyBox.
        // cycleInterval is SFTime and b is SFFloat, which gives the check a connection that exists
        // but joins different types.
        GenElem* timer = G3dBase::createNode(scope(), L"TimeSensor");
        G3dBase::addIsConnection(timer, L"cycleInterval", L"b");
        x3d()->clearUndoHistory();
        ready = true;
    }
    bool ready = false;
};

// Runs the check on both faulty fields, a before b, with scripted answers. The recorded messages
// show how far the check got, and the editing state shows whether the body was left.
TEST(OvDocProtos, InterfaceCheckAsksPerFieldAndStopsAtNo)
{
    REQUIRE_CORPUS_FILE(protoCorpusFile("proto/box_fields.wrl"));
    const std::wstring typeQuestion =
        L"Warning. There is an IS connection between fields of different types:\nInternal field "
        L"cycleInterval is of "
        L"type SFTime but external field b is of type SFFloat. \nDo you wish to continue?";
    struct Case {
        std::vector<qwk::Prompter::Button> answers;
        std::vector<std::wstring> asked;
        bool left;
    };
    using B = qwk::Prompter::Button;
    // A No to the question about a ends the check, so b is never asked about. Yes then No reaches
    // the type question about b and still stays in the body. Only two Yes answers leave it.
    const Case cases[] = {
        {{B::No}, {unconnected(L"a")}, false},
        {{B::Yes, B::No}, {unconnected(L"a"), typeQuestion}, false},
        {{B::Yes, B::Yes}, {unconnected(L"a"), typeQuestion}, true},
    };
    for (const Case& c : cases) {
        // A new document for each case, since the third one leaves the body and changes the
        // instance, and since recorded messages would otherwise add up.
        CheckedBox p;
        ASSERT_TRUE(p.ready);
        for (B answer : c.answers)
            p.prompter.addButtonReply(answer);
        EXPECT_EQ(p.doc.editScene(), c.left);
        EXPECT_EQ(p.prompter.messages, c.asked);
        EXPECT_EQ(p.doc.isEditingProto(), !c.left);
        if (!c.left)
            continue;
        // The instance takes the new fields with their defaults and keeps its values.
        GenElem* instance = sceneInstance(p);
        ASSERT_NE(G3dBase::findFieldValue(instance, L"a"), nullptr);
        ASSERT_NE(G3dBase::findFieldValue(instance, L"b"), nullptr);
        EXPECT_EQ(G3dBase::theField(G3dBase::findFieldValue(instance, L"color"))->getColor(),
                  qwk::Color3F(0, 1, 0));
    }
}

TEST(OvDocProtos, SaveLeavesPrototypeEditingOnlyAfterTheCheck)
{
    REQUIRE_CORPUS_FILE(protoCorpusFile("proto/box_fields.wrl"));
    CheckedBox p;
    ASSERT_TRUE(p.ready);
    // Only one reply is queued, and it is used up by the question about a. The next call finds
    // none left and is expected to pass both questions, so the test relies on the prompter
    // answering Yes when nothing is queued.
    p.prompter.addButtonReply(qwk::Prompter::Button::No);
    EXPECT_FALSE(p.doc.leaveProtoEditBeforeSave());
    EXPECT_TRUE(p.doc.isEditingProto());
    EXPECT_TRUE(p.doc.leaveProtoEditBeforeSave()) << "Yes to both questions";
    EXPECT_FALSE(p.doc.isEditingProto());
    EXPECT_TRUE(p.doc.leaveProtoEditBeforeSave()) << "nothing to leave";
}

TEST(OvDocProtos, SaveChecksTheInterfaceFirstThenWritesTheWholeScene)
{
    REQUIRE_CORPUS_FILE(protoCorpusFile("proto/box_fields.wrl"));
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string target = folder.file("box.wrl");
    CheckedBox p;
    ASSERT_TRUE(p.ready);
    // Never the corpus file: the scene is saved into the scratch folder.
    p.x3d()->setAttrString(L"filename", qwk::toWide(target));
    p.x3d()->setFileFormatAttr(20);

    p.prompter.addButtonReply(qwk::Prompter::Button::No);
    EXPECT_FALSE(p.doc.save(false, true));
    EXPECT_EQ(p.prompter.messages, (std::vector<std::wstring>{unconnected(L"a")}));
    EXPECT_TRUE(p.doc.isEditingProto());
    // A refused check must come before any writing: the target does not exist yet, so even a
    // partly written file would show up here.
    EXPECT_FALSE(std::filesystem::exists(target));

    EXPECT_TRUE(p.doc.save(false, true));
    EXPECT_FALSE(p.doc.isEditingProto());
    ASSERT_TRUE(std::filesystem::exists(target));

    // Reads the result into a separate document, so the checks below see what reached the disk and
    // not what is still in memory.
    vrml::G3dDoc back(L"", nullptr, false);
    ASSERT_TRUE(back.openFile(qwk::toWide(target)));
    GenElem* decl = G3dBase::getProtoDeclareNamed(back.getScene(), L"MyBox");
    ASSERT_NE(decl, nullptr);
    // Four fields are color and geomSize from the file plus a and b added by CheckedBox.
    EXPECT_EQ(G3dBase::fieldElemCount(vrml::G3dProtoDeclare::getProtoInterface(decl)), 4);
    GenElem* instance = G3dBase::firstNodeChild(back.getScene());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(G3dBase::theField(G3dBase::findFieldValue(instance, L"color"))->getColor(),
              qwk::Color3F(0, 1, 0));
}

TEST(OvDocProtos, RemovedInterfaceFieldLeavesTheInstancesAndItsConnectionStaysGone)
{
    const auto path = protoCorpusFile("proto/box_fields.wrl");
    REQUIRE_CORPUS_FILE(path);
    ProtoDocument p;
    ASSERT_TRUE(p.open(path));
    ASSERT_TRUE(p.enter(L"MyBox"));
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(fromQString(dialog->windowTitle()), L"Proto Fields [ MyBox ] ");
        selectRow(dialog, 6602, 1); // geomSize
        click(dialog, 6601);
        click(dialog, 1);
    });
    ASSERT_TRUE(p.doc.editProtoFields());
    GenElem* body = p.scope();
    // The file's two fields less the removed geomSize leave one, color.
    EXPECT_EQ(G3dBase::fieldElemCount(G3dBase::getBodyInterface(body)), 1);
    // Removing an interface field must also remove the IS connection in the body that names it, or
    // the body would refer to a field that no longer exists.
    EXPECT_EQ(G3dBase::findNodeWithIsFieldNamed(body, L"geomSize"), nullptr);
    // No Undo step could bring the stale connection back.
    EXPECT_FALSE(p.doc.canUndo());
    EXPECT_TRUE(p.doc.editScene());
    GenElem* instance = sceneInstance(p);
    // The instance is brought in line with the interface when the body is left: it loses its
    // geomSize value but keeps its own color.
    EXPECT_EQ(G3dBase::findFieldValue(instance, L"geomSize"), nullptr);
    EXPECT_EQ(G3dBase::theField(G3dBase::findFieldValue(instance, L"color"))->getColor(),
              qwk::Color3F(0, 1, 0));
}

TEST(OvDocProtos, IsConnectionListIsOneUndoStepAndCancelChangesNothing)
{
    const auto path = protoCorpusFile("proto/box_fields.wrl");
    REQUIRE_CORPUS_FILE(path);
    ProtoDocument p;
    ASSERT_TRUE(p.open(path));
    ASSERT_TRUE(p.enter(L"MyBox"));
    // Counts the connections afresh from the body on each call, so the same lambda serves before
    // and after the dialog and the undo. getIsConnections fills three lists, of which only the
    // external names are counted.
    const auto connections = [&p] {
        qwk::StringList externals;
        std::vector<GenElem*> nodes;
        qwk::StringList internals;
        G3dBase::getIsConnections(p.scope(), externals, nodes, internals);
        return externals.count();
    };
    ASSERT_EQ(connections(), 2);

    // Deleting, then Cancel.
    whenModalOpens([](QWidget* dialog) {
        selectRow(dialog, 6281, 0);
        click(dialog, 6283);
        // The row goes from the dialog's list at once, but the document keeps both connections
        // until OK, which is why Cancel can drop the deletion.
        EXPECT_EQ(rowCount(dialog, 6281), 1);
        click(dialog, 2);
    });
    EXPECT_FALSE(p.doc.editProtoIsConnections());
    EXPECT_EQ(connections(), 2);
    EXPECT_FALSE(p.doc.canUndo());

    // Drops what the cancelled run recorded, so the list compared below holds just the one
    // question of this run.
    p.prompter.messages.clear();
    whenModalOpens([](QWidget* dialog) {
        selectRow(dialog, 6281, 0);
        click(dialog, 6283);
        click(dialog, 1);
    });
    EXPECT_TRUE(p.doc.editProtoIsConnections());
    EXPECT_EQ(p.prompter.messages, (std::vector<std::wstring>{L"Do you want to delete this IS connection."}));
    EXPECT_EQ(connections(), 1);
    ASSERT_TRUE(p.doc.undo());
    EXPECT_EQ(connections(), 2);
    EXPECT_FALSE(p.doc.canUndo()) << "one undo step";
}

TEST(OvDocProtos, AddIsConnectionFromTheTreeRefusesADuplicate)
{
    const auto path = protoCorpusFile("proto/box_fields.wrl");
    REQUIRE_CORPUS_FILE(path);
    ProtoDocument p;
    ASSERT_TRUE(p.open(path));
    ASSERT_TRUE(p.enter(L"MyBox"));
    GenElem* shape = G3dBase::firstNodeChild(p.scope());
    GenElem* appearance = G3dField(G3dBase::findField(shape, L"appearance")).getNode();
    GenElem* material = G3dField(G3dBase::findField(appearance, L"material")).getNode();
    ASSERT_NE(material, nullptr);
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(fromQString(control<QLabel>(dialog, 6270)->text()), L"Internal Node:  Material");
        EXPECT_EQ(comboItems(dialog, 6271), (std::vector<std::wstring>{L"color", L"geomSize"}));
        // color is already connected to diffuseColor in the file, so the first OK is refused and
        // the dialog stays open. Changing only the internal field to emissiveColor makes a new
        // pair, and Material goes from one connection to two.
        chooseInCombo(dialog, 6271, L"color");
        chooseInCombo(dialog, 6272, L"diffuseColor");
        click(dialog, 1);
        EXPECT_TRUE(dialog->isVisible());
        chooseInCombo(dialog, 6272, L"emissiveColor");
        click(dialog, 1);
    });
    EXPECT_TRUE(p.doc.addIsConnection(material, p.scope()));
    EXPECT_EQ(p.prompter.messages,
              (std::vector<std::wstring>{L"This IS connection already exists in the Proto declaration"}));
    EXPECT_EQ(G3dBase::isConnectionCount(material), 2);
    ASSERT_TRUE(p.doc.undo());
    EXPECT_EQ(G3dBase::isConnectionCount(material), 1);
    EXPECT_FALSE(p.doc.canUndo()) << "one undo step";
}

TEST(OvDocProtos, AddProtoDeclarationFromNameTypeAndFields)
{
    const auto path = protoCorpusFile("proto/box_fields.wrl");
    REQUIRE_CORPUS_FILE(path);
    ProtoDocument p;
    ASSERT_TRUE(p.open(path));
    whenModalOpens([](QWidget* dialog) {
        const std::vector<std::wstring> types = comboItems(dialog, 6631);
        qwk::StringList all;
        vrml::listAllNodeNames(all);
        // The counts must agree first, because the loop indexes the combo's entries up to the
        // catalog's count.
        ASSERT_EQ(static_cast<int>(types.size()), all.count());
        for (int i = 0; i < all.count(); ++i)
            EXPECT_EQ(types[static_cast<size_t>(i)], all.get(i));
        // Each OK before the last meets one refusal, in the order of the messages below: no name,
        // then no base type, then "Cone 1" as an invalid name, then MyBox as a name in use. "Cone
        // 1" is judged only after a type is chosen, so the missing type is reported first.
        click(dialog, 1);
        typeText(dialog, 6633, "Cone 1");
        click(dialog, 1);
        chooseInCombo(dialog, 6631, L"Cone");
        click(dialog, 1);
        typeText(dialog, 6633, "MyBox");
        click(dialog, 1);
        typeText(dialog, 6633, "MyCone");
        // Registered from inside the outer dialog's steps, just before the click on 6640 that
        // opens this second dialog.
        whenModalOpens([](QWidget* definition) {
            typeText(definition, 6242, "height");
            chooseInCombo(definition, 6240, L"SFFloat");
            chooseInCombo(definition, 6241, L"Field");
            click(definition, 1);
        });
        click(dialog, 6640);
        EXPECT_EQ(rowCount(dialog, 6636), 1);
        click(dialog, 1);
    });
    ASSERT_TRUE(p.doc.addProtoDeclaration());
    EXPECT_EQ(p.prompter.messages,
              (std::vector<std::wstring>{
                  L"Please enter a name for the Proto.", L"Please enter a base node type for the Proto.",
                  L"This name is not a valid Proto name.\nPlease choose a different name.",
                  L"This new name is being used by another Proto.\nPlease choose a different name."}));
    GenElem* made = G3dBase::getProtoDeclareNamed(p.scope(), L"MyCone");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(G3dBase::getName(G3dBase::getFieldElem(vrml::G3dProtoDeclare::getProtoInterface(made), 0)),
              L"height");
    EXPECT_EQ(G3dBase::getNodeTypeName(vrml::G3dProtoDeclare::firstBodyNode(made)), L"Cone");
    EXPECT_FALSE(p.doc.isEditingProto());
    // Adding a declaration leaves no undo step, unlike adding an IS connection.
    EXPECT_FALSE(p.doc.canUndo());
}

TEST(OvDocProtos, PrototypesUsedOnlyInAnotherBodyAreInUse)
{
    const auto path = protoCorpusFile("proto/multiproto.wrl");
    REQUIRE_CORPUS_FILE(path);
    ProtoDocument p;
    ASSERT_TRUE(p.open(path));
    GenElem* scene = p.scope();
    GenElem* app = G3dBase::getProtoDeclareNamed(scene, L"MyApp");
    ASSERT_NE(app, nullptr);
    // MyApp has its instance inside the body of MyBox, so a search of the scene's own nodes alone
    // would miss it. Both calls only answer and report: the declaration is still there afterwards.
    EXPECT_FALSE(canRemoveProto(app, scene));
    EXPECT_FALSE(canChangeProto(app, scene));
    EXPECT_EQ(
        p.prompter.messages,
        (std::vector<std::wstring>{
            L"This Proto cannot be removed because it is being used in the scene.\nRemove it from the scene "
            L"first.",
            L"This Proto cannot be changed because it is being used in the scene.\nRemove it from the scene "
            L"first."}));
    EXPECT_EQ(G3dBase::getProtoDeclareNamed(scene, L"MyApp"), app);

    // Editing MyApp updates the instance inside MyBox's body.
    ASSERT_TRUE(p.enter(L"MyApp"));
    // shine and shininess are both SFFloat and are connected, so the interface check finds nothing
    // to ask on leaving.
    G3dBase::appendFieldElem(G3dBase::getBodyInterface(p.scope()), 7, qwk::kTypeSFFloat, L"shine");
    G3dBase::addIsConnection(
        G3dField(G3dBase::findField(G3dBase::firstNodeChild(p.scope()), L"material")).getNode(), L"shininess",
        L"shine");
    EXPECT_TRUE(p.doc.editScene());
    GenElem* shape = vrml::G3dProtoDeclare::firstBodyNode(G3dBase::getProtoDeclareNamed(scene, L"MyBox"));
    GenElem* appInBody = G3dField(G3dBase::findField(shape, L"appearance")).getNode();
    ASSERT_NE(appInBody, nullptr);
    EXPECT_NE(G3dBase::findFieldValue(appInBody, L"shine"), nullptr);
}

TEST(OvDocProtos, ScriptFieldsOnlyForScriptsAndOneUndoStep)
{
    ProtoDocument p;
    GenElem* group = G3dBase::createNode(p.scope(), L"Group");
    GenElem* script = G3dBase::createNode(p.scope(), L"Script");
    script->setDEF(L"S");
    // Forgets the creation of the two nodes, so that the undo checks at the end see only the step
    // made by the dialog.
    p.x3d()->clearUndoHistory();
    EXPECT_FALSE(p.doc.editScriptFields(group));
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(fromQString(dialog->windowTitle()), L"Script fields S");
        whenModalOpens([](QWidget* definition) {
            typeText(definition, 6242, "count");
            chooseInCombo(definition, 6240, L"SFInt32");
            chooseInCombo(definition, 6241, L"EventOut");
            click(definition, 1);
        });
        click(dialog, 6603);
        click(dialog, 1);
    });
    EXPECT_TRUE(p.doc.editScriptFields(script));
    ASSERT_EQ(G3dBase::scriptFieldCount(script), 1);
    // The access type reads back as 4 for the EventOut chosen in the definition dialog.
    EXPECT_EQ(G3dBase::accessType(G3dBase::getScriptField(script, 0)), 4);
    ASSERT_TRUE(p.doc.undo());
    EXPECT_EQ(G3dBase::scriptFieldCount(script), 0);
    EXPECT_FALSE(p.doc.canUndo()) << "one undo step";
}

} // namespace
