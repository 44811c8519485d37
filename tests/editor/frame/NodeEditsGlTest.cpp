// End to end in the program's own window: a corpus scene edited through the
// tree's context menu, the real node-type picker, the rename dialog, the
// MFNode editor and Undo, with the drawn frame checked after each step.
#include "editor/commands/EditorCommandIds.h"
#include "editor/document/OvDoc.h"
#include "editor/field_values/FdDlgMFNode.h"
#include "editor/frame/CMainFrame.h"
#include "editor/frame/ProgramStartup.h"
#include "editor/panes/NodeTreeText.h"
#include "editor/panes/OvTreeCtrl.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/editor/EditedProgram.h"
#include "tests/editui/DialogDriver.h"

#include "appframe/CommandRegistry.h"
#include "appframe/GuiCtrlFields.h"
#include "appframe/GuiTreeItem.h"
#include "appframe/WnApp.h"
#include "appframe/WnCDocument.h"
#include "appframe/WnCView.h"
#include "base/Prompter.h"
#include "view3d/window/DockBarFields.h"
#include "view3d/window/DockBarTree.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"

#include <QAction>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QOpenGLContext>
#include <QSettings>
#include <QTabBar>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace editorcmd;
using qwk::GenElem;
using vrml::G3dBase;
using vrml::G3dField;

bool redDominant(const QColor& c)
{
    return c.red() > 120 && c.red() > 2 * c.green() && c.red() > 2 * c.blue();
}

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes of a plain document of the file after the edits the window test
// makes (what stays of them after its undo steps), in the file's format.
std::string plainEditedSave(const std::string& path)
{
    const std::wstring wide = qwk::toWide(path);
    vrml::G3dDoc doc(wide, nullptr, true);
    EXPECT_TRUE(doc.loadFile(wide));
    qwk::GenElem* scene = doc.getScene();
    GenElem* transform = G3dField(scene).nodeAt(0);
    GenElem* shape = G3dBase::findFieldByName(transform, "children").nodeAt(0);
    G3dBase::findFieldByName(shape, "geometry").setNewNodeUndoable(L"Sphere");
    G3dBase::setNodeDefUndoable(scene, transform, L"RedThing");
    G3dBase::deleteNodeUndoable(scene, G3dField(scene).nodeAt(1));
    EXPECT_TRUE(doc.copyNode(transform, scene));
    EXPECT_TRUE(doc.pasteUndoable(nullptr, scene));
    std::string bytes;
    EXPECT_TRUE(doc.saveToBytes(bytes, doc.getFileFormat(), nullptr));
    return bytes;
}

// Every item of the tree, made and listed depth first, as its label.
std::vector<std::wstring> treeLabels(OvTreeCtrl& tree)
{
    std::vector<std::wstring> labels;
    for (const auto& item : tree.items())
        labels.push_back(item->label.toStdWString());
    return labels;
}

void chooseInPicker(QWidget* dialog, const char* tab, const char* type)
{
    QTabBar* tabs = control<QTabBar>(dialog, 7172);
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QString::fromUtf8(tab))
            tabs->setCurrentIndex(i);
    QListWidget* list = control<QListWidget>(dialog, 7175);
    const QList<QListWidgetItem*> items = list->findItems(QString::fromUtf8(type), Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << type;
    list->setCurrentItem(items.front());
    click(dialog, 1);
}

TEST(NodeEditsEndToEnd, TreeMenuPickerDialogsAndUndoReachTheView)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        ORVEL_ENV_MISSING() << "needs the xcb platform";
    const auto scene =
        std::filesystem::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest/Appearance/app-02-material.wrl";
    if (!std::filesystem::exists(scene))
        ORVEL_ENV_MISSING() << "no corpus";
    EditedProgram p(scene);
    if (!p.drawing())
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
    RecordingPrompter prompter;
    ASSERT_TRUE(p.openWithKeys(p.path, prompter));

    // Where the red box is drawn, and the background, once the panes have
    // settled the view's size.
    QImage picture = p.drawn();
    for (int tries = 0; tries < 20; ++tries) {
        QTest::qWait(50);
        const QImage next = p.drawn();
        const bool settled = next.size() == picture.size();
        picture = next;
        if (settled)
            break;
    }
    const QColor background = picture.pixelColor(3, 3);
    QRect red, green;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // The axes marker in the lower right corner has a red and a green arm too.
            if (x >= picture.width() * 3 / 4 && y >= picture.height() * 3 / 4)
                continue;
            const QColor c = picture.pixelColor(x, y);
            if (redDominant(c))
                red |= QRect(x, y, 1, 1);
            else if (c.green() > c.red() && c.green() > c.blue() && !near(c, background))
                green |= QRect(x, y, 1, 1);
        }
    ASSERT_FALSE(red.isEmpty()) << "the red box is drawn";
    ASSERT_FALSE(green.isEmpty()) << "the green box is drawn";
    // Below the red box, inside the green one.
    const QPoint greenPoint(green.center().x(), green.bottom() - 3);
    ASSERT_FALSE(near(picture.pixelColor(greenPoint), background));
    const QPoint corner = red.topLeft() + QPoint(2, 2);
    const QPoint centre = red.center();
    ASSERT_TRUE(redDominant(picture.pixelColor(corner)));

    // Add / Edit Child Node > geometry > Sphere: the sphere leaves the box's corner.
    GenElem* transform = p.root(0);
    GenElem* redShape = G3dBase::findFieldByName(transform, "children").nodeAt(0);
    QAction* geometry =
        p.menuItem(redShape, QStringLiteral("Add / Edit Child Node"), QStringLiteral("geometry"));
    ASSERT_NE(geometry, nullptr);
    whenModalOpens([](QWidget* dialog) { chooseInPicker(dialog, "Geometry", "Sphere"); });
    geometry->trigger();
    EXPECT_EQ(p.selectedLabel(), L" (geometry) Sphere");
    GuiCtrlFields* fields = p.frame()->fieldsPane()->grid();
    bool radiusRow = false;
    for (int row = 0; row < fields->rowCount(); ++row)
        radiusRow = radiusRow || fields->getRowField(row).getName() == L"radius";
    EXPECT_TRUE(radiusRow) << "the Fields pane shows the sphere";
    picture = p.drawn();
    ASSERT_EQ(picture.size(), p.drawn().size());
    EXPECT_TRUE(near(picture.pixelColor(corner), background)) << "the corner shows the background";
    EXPECT_TRUE(redDominant(picture.pixelColor(centre))) << "the centre stays red";

    // Name the Transform.
    QAction* name = p.menuItem(transform, QString(), QStringLiteral("Name"));
    ASSERT_NE(name, nullptr);
    whenModalOpens([](QWidget* dialog) {
        typeText(dialog, 7106, "RedThing");
        click(dialog, 1);
    });
    name->trigger();
    EXPECT_EQ(nodeTreeLabel(transform, nullptr), L"Transform: Name=RedThing");

    // Remove Root on the green box, then Undo and Redo: the view follows each step.
    GenElem* greenShape = p.root(1);
    QAction* removeRoot = p.menuItem(greenShape, QString(), QStringLiteral("Remove Root"));
    ASSERT_NE(removeRoot, nullptr);
    prompter.addButtonReply(qwk::Prompter::Button::Ok);
    removeRoot->trigger();
    EXPECT_EQ(prompter.messages.back(), L"Do you want to remove this node and all its children");
    const auto rootCount = [&p] { return G3dField(p.doc()->getEditScope()).nodeCount(); };
    EXPECT_EQ(rootCount(), 1);
    EXPECT_TRUE(near(p.drawn().pixelColor(greenPoint), background)) << "the green box is gone";
    p.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rootCount(), 2) << "Ctrl+Z brings it back";
    EXPECT_FALSE(near(p.drawn().pixelColor(greenPoint), background)) << "the green box is back";
    p.key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(rootCount(), 1) << "Redo removes it again";
    EXPECT_TRUE(near(p.drawn().pixelColor(greenPoint), background)) << "the green box is gone again";

    // Copy and Paste To Root make a USE root; Go To DEF goes back to the Transform.
    p.menuItem(transform, QString(), QStringLiteral("Copy"))->trigger();
    p.menuItem(transform, QString(), QStringLiteral("Paste To Root"))->trigger();
    GenElem* use = p.root(1);
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(nodeTreeLabel(use, nullptr), L"USE RedThing");
    EXPECT_EQ(nodeTreeImage(use), 130);
    p.menuItem(use, QString(), QStringLiteral("Go To DEF"))->trigger();
    EXPECT_EQ(p.frame()->getSelectedNode(), transform);

    // The Transform's children cell: Add New Group in the MFNode editor, then Undo.
    p.select(transform);
    int childrenRow = -1;
    for (int row = 0; row < fields->rowCount(); ++row)
        if (fields->getRowField(row).getName() == L"children")
            childrenRow = row;
    ASSERT_GE(childrenRow, 0);
    std::wstring added;
    whenModalOpens([&added](QWidget* dialog) {
        whenModalOpens([](QWidget* picker) { chooseInPicker(picker, "Grouping", "Group"); });
        click(dialog, FdDlgMFNode::kAddNew);
        QListWidget* list = control<QListWidget>(dialog, FdDlgMFNode::kList);
        if (list->count() > 1)
            added = fromQString(list->item(1)->text());
        click(dialog, 1);
    });
    fields->editInDialog(childrenRow, 1);
    EXPECT_EQ(added, L"[ 1] Group");
    const G3dField children = G3dBase::findFieldByName(transform, "children");
    EXPECT_EQ(children.nodeCount(), 2);
    p.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(children.nodeCount(), 1);

    // Ctrl+S, in the file's own format: the bytes of the same edits made on
    // a plain document of the original file; reopened with Ctrl+O, the tree
    // lists the same nodes under the same labels.
    const std::vector<std::wstring> labels = treeLabels(*p.tree());
    p.key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readAll(p.path), plainEditedSave(scene.string()));
    const std::string copy = p.folder.file("saved-copy.wrl");
    std::filesystem::copy_file(p.path, copy);
    ASSERT_TRUE(p.openWithKeys(copy, prompter));
    EXPECT_EQ(treeLabels(*p.tree()), labels);
}

} // namespace
