// Prototype editing end to end in a real window: the body shown and drawn
// with its own values, an interface field and an IS connection added through
// the commands, the tree's menu item and the dialogs, then Edit Scene and Save.
#include "tests/editor/ProtoEditTestSupport.h"

#include "appframe/CommandRegistry.h"
#include "appframe/WnApp.h"
#include "appframe/WnCDocument.h"
#include "appframe/WnCView.h"
#include "base/Colors.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/frame/CMainFrame.h"
#include "editor/frame/ProgramStartup.h"
#include "editor/panes/NodeTreeText.h"
#include "editui/FieldEditScript.h"
#include "tests/common/NextFrame.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"
#include "view3d/window/DockBarTree.h"
#include "x3ddoc/G3dField.h"
#include "x3ddoc/G3dProtoDeclare.h"

#include <QImage>
#include <QOpenGLContext>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace editorcmd;
using qwk::GenElem;
using vrml::G3dBase;

// The colour at the centre of the next frame drawn.
QColor centreColour(OrvelProgram& program)
{
    // Waits for a fresh frame before sampling, so a colour read straight after a command shows the
    // result of that command and not the picture before it.
    const QImage picture = testsupport::nextFrame(*program.view);
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

// The wide margins tolerate lighting on the shape: a shaded (10, 180, 10) passes, while a grey
// (128, 128, 128) fails on red and blue.
bool isGreen(const QColor& colour)
{
    return colour.green() > 100 && colour.red() < 60 && colour.blue() < 60;
}

// getIsConnections fills three output lists. The length of the first serves as the number of IS
// connections in the body; the other two are dropped.
int isConnectionCount(GenElem* body)
{
    qwk::StringList externals;
    std::vector<GenElem*> nodes;
    qwk::StringList internals;
    G3dBase::getIsConnections(body, externals, nodes, internals);
    return externals.count();
}

TEST(PrototypeEditingWindow, EditFieldsConnectLeaveAndSave)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        ORVEL_ENV_MISSING() << "needs the xcb platform";
    const auto corpus = protoCorpusFile("proto/box_fields.wrl");
    REQUIRE_CORPUS_FILE(corpus);
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    // Must come before startProgram: QSettings::setPath has no effect on QSettings objects that
    // already exist, so a later call could leave the program using the user's own settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder.path()));
    std::unique_ptr<OrvelProgram> program = startProgram();
    ASSERT_TRUE(program->frame);
    program->frame->resize(420, 300);
    // The order matters: the window has to be exposed before its GL context is looked at, and the
    // null test guards the isValid call.
    if (!QTest::qWaitForWindowExposed(program->frame.data()) || !program->view->context() ||
        !program->view->context()->isValid()) {
        exitProgram(*program);
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
    }
    // From here on, messages are recorded by the prompter and value edits are answered by the
    // script. The earlier script pointer is kept so that it can be put back at the end.
    RecordingPrompter prompter;
    FieldEditScript values;
    FieldEditScript* previousScript = setFieldEditScript(&values);
    CMainFrame& frame = *program->frame;
    CommandRegistry& commands = frame.commands();
    auto* doc = dynamic_cast<OvDoc*>(program->document->appDoc());
    ASSERT_NE(doc, nullptr);

    ASSERT_TRUE(doc->openFile(qwk::toWide(corpus.string())));
    frame.refreshPanes(nullptr, nullptr);
    // The baseline for the later colour checks: green means the instance's own colour of 0 1 0 is
    // being drawn.
    EXPECT_TRUE(isGreen(centreColour(*program))) << "the instance draws its colour";

    // The handler is queued before the command runs, because execute does not return until the
    // modal dialog has been closed.
    whenModalOpens([](QWidget* dialog) {
        selectListEntry(dialog, 7151, L"MyBox");
        click(dialog, 1);
    });
    ASSERT_TRUE(commands.execute(kEditProtoDeclaration));
    EXPECT_EQ(fromQString(frame.windowTitle()), L"box_fields.wrl [PROTO: MyBox] - OrvelX3D");
    EXPECT_FALSE(isGreen(centreColour(*program))) << "the body draws its own values";

    // Proto Fields: shininess, SFFloat, ExposedField, 0.5.
    values.addAnswer(0.5);
    // Handlers nest in the order the dialogs open: the inner one has to be waiting before 6603
    // opens the field definition. The last click then accepts the outer dialog.
    whenModalOpens([](QWidget* fields) {
        whenModalOpens([](QWidget* definition) {
            typeText(definition, 6242, "shininess");
            chooseInCombo(definition, 6240, L"SFFloat");
            chooseInCombo(definition, 6241, L"ExposedField");
            click(definition, 6243);
            click(definition, 1);
        });
        click(fields, 6603);
        click(fields, 1);
    });
    ASSERT_TRUE(commands.execute(kProtoFields));
    GenElem* body = doc->getEditScope();
    GenElem* interface = G3dBase::getBodyInterface(body);
    // Three is the two fields the declaration came with plus the new shininess.
    ASSERT_EQ(G3dBase::fieldElemCount(interface), 3);

    // The body's Material, selected in the tree, gets "shininess IS shininess".
    frame.onToggleNodes();
    // Walks from the body's first node through appearance to material, looking fields up by name,
    // so the test does not depend on field order.
    GenElem* shape = G3dBase::firstNodeChild(body);
    GenElem* appearance = vrml::G3dField(G3dBase::findField(shape, L"appearance")).getNode();
    GenElem* material = vrml::G3dField(G3dBase::findField(appearance, L"material")).getNode();
    ASSERT_NE(frame.treePane(), nullptr);
    // The tree command acts on the selected node, so the Material is selected through its
    // containing field and the selection is confirmed before the command runs.
    frame.refreshPanes(fieldPartOf(G3dBase::getContainingField(material)), material);
    ASSERT_EQ(frame.getSelectedNode(), material);
    whenModalOpens([](QWidget* dialog) {
        chooseInCombo(dialog, 6271, L"shininess");
        chooseInCombo(dialog, 6272, L"shininess");
        click(dialog, 1);
    });
    ASSERT_TRUE(commands.execute(kTreeAddIsConnection));
    // Two connections from the file plus the one just made. This now equals the interface's field
    // count, which is why leaving the body below raises no warning.
    EXPECT_EQ(isConnectionCount(body), 3);

    // Cleared so that the emptiness check covers just the step back to the scene.
    prompter.messages.clear();
    ASSERT_TRUE(commands.execute(kEditScene));
    EXPECT_TRUE(prompter.messages.empty()) << "every field is connected";
    EXPECT_EQ(fromQString(frame.windowTitle()), L"box_fields.wrl - OrvelX3D");
    EXPECT_TRUE(isGreen(centreColour(*program)));

    // Saved as VRML97 into the scratch folder, never beside the corpus file.
    const std::string target = folder.file("box_fields.wrl");
    // Save takes its path from this attribute, so it has to be changed before the command runs.
    doc->document()->setAttrString(L"filename", qwk::toWide(target));
    ASSERT_TRUE(commands.execute(kSaveScene));
    {
        // A second document reads the file from disk, so these checks see what was written and not
        // what the editor still holds in memory.
        vrml::G3dDoc back(L"", nullptr, false);
        ASSERT_TRUE(back.openFile(qwk::toWide(target)));
        GenElem* decl = G3dBase::getProtoDeclareNamed(back.getScene(), L"MyBox");
        ASSERT_NE(decl, nullptr);
        EXPECT_EQ(G3dBase::fieldElemCount(vrml::G3dProtoDeclare::getProtoInterface(decl)), 3);
        EXPECT_EQ(isConnectionCount(vrml::G3dProtoDeclare::getProtoBody(decl)), 3);
        // The declaration is not counted as a node child, so the first one is the MyBox instance.
        // Its own values must have survived the editing of the body.
        GenElem* instance = G3dBase::firstNodeChild(back.getScene());
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(G3dBase::theField(G3dBase::findFieldValue(instance, L"color"))->getColor(),
                  qwk::Color3F(0, 1, 0));
        EXPECT_EQ(G3dBase::theField(G3dBase::findFieldValue(instance, L"geomSize"))->getPoint3D().x, 4);
    }

    // Editing again: the connection of shininess removed, Save asks first.
    whenModalOpens([](QWidget* dialog) {
        selectListEntry(dialog, 7151, L"MyBox");
        click(dialog, 1);
    });
    ASSERT_TRUE(commands.execute(kEditProtoDeclaration));
    // Fetched again because the scope was left and entered anew since the earlier pointer was
    // taken.
    body = doc->getEditScope();
    frame.refreshPanes(nullptr, nullptr);
    whenModalOpens([](QWidget* dialog) {
        auto* list = control<WListCtrl>(dialog, 6281);
        // Finds the row by its text, so the order in which the connections are listed does not
        // matter.
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->text(0) == QStringLiteral("shininess"))
                selectRow(dialog, 6281, row);
        click(dialog, 6283);
        click(dialog, 1);
    });
    ASSERT_TRUE(commands.execute(kTreeEditIsConnections));
    EXPECT_EQ(isConnectionCount(body), 2);

    // Taken before the refused Save, so that an unchanged time afterwards shows the file was left
    // alone.
    const auto written = std::filesystem::last_write_time(target);
    prompter.messages.clear();
    // The reply is queued first because Save asks while it runs. No has to stop the write and also
    // keep the prototype open for editing.
    prompter.addButtonReply(qwk::Prompter::Button::No);
    ASSERT_TRUE(commands.execute(kSaveScene));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], L"Warning. The Proto Interface field shininess does not have an IS "
                                    L"connection. Do you wish to continue?");
    EXPECT_TRUE(doc->isEditingProto());
    EXPECT_EQ(std::filesystem::last_write_time(target), written) << "nothing written";

    // The same question answered with Yes: the save goes through although shininess is
    // unconnected, and prototype editing ends with it.
    prompter.addButtonReply(qwk::Prompter::Button::Yes);
    ASSERT_TRUE(commands.execute(kSaveScene));
    EXPECT_FALSE(doc->isEditingProto());
    EXPECT_EQ(fromQString(frame.windowTitle()), L"box_fields.wrl - OrvelX3D");

    // The script is a local object, so the global pointer to it has to be replaced before the test
    // returns.
    setFieldEditScript(previousScript);
    exitProgram(*program);
}

} // namespace
