// The running program in its own window over a copy of a corpus scene, for
// the end-to-end tests that drive it through its commands, its node tree and
// its drawn frames.
#pragma once

#include "editor/document/OvDoc.h"
#include "editor/frame/CMainFrame.h"
#include "editor/frame/ProgramStartup.h"
#include "editor/panes/NodeTreeText.h"
#include "editor/panes/OvTreeCtrl.h"
#include "tests/common/NextFrame.h"
#include "tests/common/ScratchFolder.h"

#include "appframe/WnCDocument.h"
#include "appframe/WnCView.h"
#include "base/Prompter.h"
#include "base/WideText.h"
#include "view3d/window/DockBarTree.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QOpenGLContext>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// The running program over a copy of a corpus scene.
class EditedProgram {
  public:
    explicit EditedProgram(const std::filesystem::path& scene)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path()));
        path = folder.file(scene.filename().string());
        std::filesystem::copy_file(scene, path);
        program = startProgram();
        frame()->resize(900, 600);
    }
    ~EditedProgram()
    {
        if (!program)
            return;
        // The edited scene is not saved: No to the question on closing.
        qwk::ScriptedPrompter answers;
        answers.addButtonReply(qwk::Prompter::Button::No);
        qwk::Prompter* previous = qwk::setPrompter(&answers);
        exitProgram(*program);
        qwk::setPrompter(previous);
    }
    bool drawing()
    {
        if (!QTest::qWaitForWindowExposed(frame()) || !program->view->context() ||
            !program->view->context()->isValid())
            return false;
        // The panes come with the first activation, which a bare X server may not give.
        frame()->activateWindow();
        if (!QTest::qWaitForWindowActive(frame(), 2000) || !frame()->treePane()) {
            frame()->onToggleNodes();
            frame()->onToggleFields();
        }
        return true;
    }
    // Reads the copied file into the document and builds it into the view.
    bool open()
    {
        if (!doc()->document()->loadFile(qwk::toWide(path)))
            return false;
        doc()->attachWorld(doc()->view());
        frame()->refreshPanes(nullptr, nullptr);
        return panesSettled();
    }
    // Opens the file with Ctrl+O, the file chooser answered with its path.
    bool openWithKeys(const std::string& file, qwk::ScriptedPrompter& prompter)
    {
        prompter.addFileNameReply(qwk::toWide(file));
        key(Qt::Key_O, Qt::ControlModifier);
        return QTest::qWaitFor(
                   [&] { return frame()->treePane() && tree()->root() && doc()->getEditScope() && root(0); },
                   3000) &&
               panesSettled();
    }
    // A new world reaches the panes at the next drawn frame, which rebuilds
    // the tree with nothing selected: a selection made before that frame is
    // dropped. Draws until that refresh has run (a frame that never heard of
    // the world, its first activation missing, keeps the flag: no failure).
    bool panesSettled()
    {
        (void)QTest::qWaitFor(
            [&] {
                frame()->updateActiveViews();
                return !frame()->isSceneRefreshPending();
            },
            3000);
        return true;
    }
    // A frame drawn after the last change.
    QImage drawn()
    {
        frame()->updateActiveViews();
        testsupport::waitForFrames(*program->view, 1);
        return program->view->grabFramebuffer();
    }
    CMainFrame* frame() { return program->frame.data(); }
    OvDoc* doc() { return static_cast<OvDoc*>(program->document->appDoc()); }
    OvTreeCtrl* tree() { return static_cast<OvTreeCtrl*>(frame()->treePane()->tree()); }
    qwk::GenElem* root(int n) { return vrml::G3dField(doc()->getEditScope()).nodeAt(n); }
    void select(qwk::GenElem* node)
    {
        tree()->selectElement(fieldPartOf(vrml::G3dBase::getContainingField(node)), node);
        QApplication::processEvents();
    }
    // Right-clicks the node's item and takes the action of the menu's (or a
    // submenu's) item with the text; the menu is closed before it runs.
    QAction* menuItem(qwk::GenElem* node, const QString& submenu, const QString& text)
    {
        select(node);
        const QRect rect = tree()->visualRect(tree()->currentIndex());
        QAction* found = nullptr;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QMenu* items = menu;
            for (QAction* a : menu->actions())
                if (!submenu.isEmpty() && a->text() == submenu)
                    items = a->menu();
            for (QAction* a : items ? items->actions() : QList<QAction*>())
                if (a->text() == text)
                    found = a;
            menu->close();
        });
        QTest::mouseClick(tree()->viewport(), Qt::RightButton, {}, rect.center());
        EXPECT_NE(found, nullptr) << text.toStdString();
        return found;
    }
    std::wstring selectedLabel()
    {
        return nodeTreeLabel(frame()->getSelectedNode(), frame()->getSelectedNodeField());
    }
    void key(int key, Qt::KeyboardModifiers modifiers)
    {
        frame()->activateWindow();
        // A modal dialog that just closed hands the activation back later.
        (void)QTest::qWaitForWindowActive(frame(), 1000);
        QTest::keyClick(frame(), static_cast<Qt::Key>(key), modifiers);
        QApplication::processEvents();
    }

    ScratchFolder folder;
    std::string path;
    std::unique_ptr<OrvelProgram> program;
};
