// The prototype commands through the frame: one table of which are enabled
// in edit mode, while a prototype is edited and in preview mode, and Edit
// Proto Declaration and Edit Scene switching the world between body and scene.
#include "tests/editor/EditorFrameFixture.h"
#include "tests/editor/ProtoEditTestSupport.h"

#include "editor/commands/EditorCommandIds.h"
#include "editor/panes/NodeTreeText.h"
#include "editor/panes/OvInfoPages.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "view3d/window/DockBarInfo.h"
#include "x3ddoc/G3dBase.h"

#include <array>

namespace editor::test {
namespace {

using namespace editorcmd;

// BodyShape is named inside the prototype's body and not in the scene itself, so finding the name
// at the top of the world tells which of the two the world was built from.
const char* const kBoxScene =
    "PROTO MyBox [ exposedField SFColor color 0 0 0 ] {\n"
    "  DEF BodyShape Shape { appearance Appearance { material Material { diffuseColor IS color } }\n"
    "          geometry Box { } }\n"
    "}\n"
    "MyBox { color 0 1 0 }\n";

class ProtoCommands : public EditorFrameFixture<> {
  protected:
    // Gives null while the world is built from the scene, since the name belongs to the body of
    // MyBox and not to the top scope.
    vrml::PNode* bodyShapeInWorld() const
    {
        return view->locale()->mainWorld()->topScope()->findNamedNode(L"BodyShape");
    }
};

TEST_F(ProtoCommands, EnablingInEditModeWhilePrototypeEditingAndInPreview)
{
    open(kBoxScene);
    RecordingPrompter prompter;
    constexpr std::array<int, 11> ids = {
        kEditProtoDeclaration, kAddProtoDeclaration,   kEditScene, kProtoFields,  kIsConnections,
        kTreeAddIsConnection,  kTreeEditIsConnections, kProtos,    kExternProtos, kImportProto,
        kImportExternProto};
    struct Case {
        const char* state;
        int command;
        std::array<bool, 11> on;
    };
    // The rows form one sequence on the same frame. Edit Scene has to follow the prototype row,
    // and its flags equal those of the first row, which shows that leaving the body restores every
    // command. Preview is then entered from the scene.
    const Case cases[] = {
        {"edit mode", 0, {true, true, false, false, false, false, false, true, true, true, true}},
        {"prototype edited",
         kEditProtoDeclaration,
         {false, false, true, true, true, true, true, true, true, true, true}},
        {"scene again", kEditScene, {true, true, false, false, false, false, false, true, true, true, true}},
        {"preview",
         kEnterPreview,
         {false, false, false, false, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // The reply is set up before the command runs, because execute does not return while the
        // modal dialog is open. Only this row's command asks which prototype to edit.
        if (c.command == kEditProtoDeclaration)
            whenModalOpens([](QWidget* dialog) {
                selectListEntry(dialog, 7151, L"MyBox");
                click(dialog, 1);
            });
        if (c.command != 0) {
            ASSERT_TRUE(commands().execute(c.command)) << c.state;
        }
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(enabled(ids[i]), c.on[i]) << c.state << ", command " << ids[i];
    }
}

TEST_F(ProtoCommands, EditingABodyRebuildsTheWorldFromItAndEditSceneReturns)
{
    open(kBoxScene);
    RecordingPrompter prompter;
    whenModalOpens([](QWidget* dialog) {
        selectListEntry(dialog, 7151, L"MyBox");
        click(dialog, 1);
    });
    ASSERT_TRUE(commands().execute(kEditProtoDeclaration));
    EXPECT_TRUE(doc()->isEditingProto());
    EXPECT_NE(bodyShapeInWorld(), nullptr) << "the world shows the body";
    // Switching to the body leaves no step to undo.
    EXPECT_FALSE(enabled(kUndo));

    ASSERT_TRUE(commands().execute(kEditScene));
    EXPECT_FALSE(doc()->isEditingProto());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(bodyShapeInWorld(), nullptr) << "the world shows the scene";
}

TEST_F(ProtoCommands, PageRowCommandsWaitForAClickedRowOnTheirPage)
{
    // Free becomes the second declaration, so MyBox is row 0 and Free is row 1 of the Protos page.
    open(std::string(kBoxScene) + "PROTO Free [ ] { Group { } }\n");
    RecordingPrompter prompter;
    frame->onToggleEnvironment();
    ASSERT_NE(frame->infoPane(), nullptr);
    auto* pages = dynamic_cast<OvInfoPages*>(frame->infoPane()->pages());
    ASSERT_NE(pages, nullptr);
    // Asks for the six commands afresh at each call, in the order of the id list, so the same
    // lambda serves before and after a row is chosen.
    const auto states = [this] {
        std::vector<bool> on;
        for (int id : {kInfoChangeProtoName, kInfoDeleteProto, kInfoDeleteExternProto, kInfoImportProto,
                       kInfoImportProtoAsExtern, kInfoImportExternProto})
            on.push_back(enabled(id));
        return on;
    };
    // The page's state is set directly instead of by mouse clicks: the element it lists, the page
    // on show and the clicked row, where -1 stands for no row.
    pages->element = scene()->getScene();
    pages->currentPage = OvInfoPages::kProtosPage;
    pages->clickedRow = -1;
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false, true, true, true}));
    pages->clickedRow = 0;
    // A row on the Protos page turns on the change and delete commands for a prototype, but not
    // the delete command for an extern prototype, which belongs to another page. The three import
    // commands need no row.
    EXPECT_EQ(states(), (std::vector<bool>{true, true, false, true, true, true}));

    // MyBox has an instance; Free has none and goes as one undo step.
    ASSERT_TRUE(commands().execute(kInfoDeleteProto));
    EXPECT_EQ(prompter.messages,
              (std::vector<std::wstring>{L"This Proto cannot be removed because it is being used "
                                         L"in the scene.\nRemove it from the scene first."}));
    pages->clickedRow = 1;
    ASSERT_TRUE(commands().execute(kInfoDeleteProto));
    EXPECT_EQ(vrml::G3dBase::protoDeclareCount(scene()->getScene()), 1);
    ASSERT_TRUE(commands().execute(kUndo));
    EXPECT_EQ(vrml::G3dBase::protoDeclareCount(scene()->getScene()), 2);
    // With the deletion of Free undone the history is empty, so the deletion was a single step and
    // the refused one for MyBox left none.
    EXPECT_FALSE(enabled(kUndo));
}

TEST_F(ProtoCommands, ScriptFieldsFollowsTheTreesSelection)
{
    open("DEF S Script { field SFInt32 count 1 }\nGroup { }\n");
    RecordingPrompter prompter;
    frame->onToggleNodes();
    ASSERT_NE(frame->treePane(), nullptr);
    qwk::GenElem* script = vrml::G3dBase::findNodeByDef(scene()->getScene(), L"S");
    // The Group has no name to look up, so it is reached as the sibling that directly follows the
    // Script.
    qwk::GenElem* group = script->parent()->getChild(script->parent()->indexOfChild(script) + 1);
    // The second argument becomes the selected node, as the check after the next refresh confirms.
    // Going from the Group to the Script shows the command following the selection in one and the
    // same scene.
    frame->refreshPanes(nullptr, group);
    EXPECT_FALSE(enabled(kTreeScriptFields));
    frame->refreshPanes(nullptr, script);
    ASSERT_EQ(frame->getSelectedNode(), script);
    EXPECT_TRUE(enabled(kTreeScriptFields));
    EXPECT_FALSE(enabled(kTreeAddIsConnection)) << "no prototype is edited";

    // The steps run inside the command: the Script's only field, count, is selected and removed,
    // and the dialog is then closed. One field becomes none, and a single Undo brings it back.
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(fromQString(dialog->windowTitle()), L"Script fields S");
        selectRow(dialog, 6602, 0);
        click(dialog, 6601);
        click(dialog, 1);
    });
    ASSERT_TRUE(commands().execute(kTreeScriptFields));
    EXPECT_EQ(vrml::G3dBase::scriptFieldCount(script), 0);
    ASSERT_TRUE(commands().execute(kUndo));
    EXPECT_EQ(vrml::G3dBase::scriptFieldCount(script), 1);
}

} // namespace
} // namespace editor::test
