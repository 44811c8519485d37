// The right-button select menu of the editor view: a pick at the cursor,
// then a popup of the frame's select commands, whose update rules enable
// only what the pick has.
#include "editor/view/OvlView.h"

#include "appframe/CommandRegistry.h"
#include "appframe/core/AppModifiers.h"
#include "appframe/core/SysView.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/frame/CMainFrame.h"
#include "runtime/DocNodeOfRuntimeNode.h"
#include "runtime/PNode.h"

#include <QMenu>
#include <QWidget>

// Preview mode is tested before the pick, so a right click there leaves the current pick alone.
// The menu's commands work on the pick made here, which is why it must succeed before the menu
// opens.
bool OvlView::onContextMenu(const std::wstring&, int x, int y)
{
    if (isPreviewMode())
        return false;
    if (!selectNodeAt(AppModifiers{}, x, y, true))
        return false;
    showSelectMenu(x, y);
    return false;
}

void OvlView::showSelectMenu(int x, int y)
{
    // The handle comes as an untyped pointer, so this cast holds only if the host passed a
    // QWidget.
    QWidget* window = sysView() ? static_cast<QWidget*>(sysView()->getWindowHandle()) : nullptr;
    auto* frame = window ? dynamic_cast<CMainFrame*>(window->window()) : nullptr;
    if (!frame)
        return;
    CommandRegistry& commands = frame->commands();
    // The menu lives on the stack, which works because exec blocks until it closes. The actions
    // added to it stay with their owner, as QMenu::addAction does not take ownership.
    QMenu menu(QStringLiteral("RMouse"), window);
    menu.setObjectName(QStringLiteral("RMouse"));
    for (const int id : {editorcmd::kSelectShape, editorcmd::kSelectGeometry, editorcmd::kSelectAppearance,
                         editorcmd::kSelectMaterial})
        if (QAction* action = commands.action(id))
            menu.addAction(action);
    commands.watchMenu(&menu);
    // The view's points are device pixels; the menu is placed in logical ones.
    const qreal ratio = window->devicePixelRatioF();
    // At a ratio of 1.5 the device point (300, 150) becomes the logical point (200, 100), which is
    // then mapped to the screen.
    menu.exec(window->mapToGlobal(QPoint(qRound(x / ratio), qRound(y / ratio))));
}

// Answers only when the picked node itself is a Shape; it does not search the path for one.
qwk::GenElem* OvlView::pickedShape(vrml::G3dDoc*) const
{
    vrml::PNode* node = pickedNode();
    return node && node->typeName() == L"Shape" ? vrml::docNodeOfRuntimeNode(node) : nullptr;
}

qwk::GenElem* OvlView::pickedGeometry(vrml::G3dDoc*) const
{
    return vrml::docNodeOfRuntimeNode(App3DView::pickedGeometry());
}

qwk::GenElem* OvlView::pickedAppearance(vrml::G3dDoc*) const
{
    return vrml::docNodeOfRuntimeNode(App3DView::pickedAppearance());
}

qwk::GenElem* OvlView::pickedMaterial(vrml::G3dDoc*) const
{
    return vrml::docNodeOfRuntimeNode(App3DView::pickedMaterial());
}

// Nodes without a document node are skipped, so the result can be shorter than the hit path. The
// stop test follows the push, which keeps the picked node itself in the path.
void OvlView::pickedPath(vrml::G3dDoc*, std::vector<qwk::GenElem*>& path) const
{
    path.clear();
    for (vrml::PNode* node : hitPath()) {
        if (qwk::GenElem* element = vrml::docNodeOfRuntimeNode(node))
            path.push_back(element);
        if (node == pickedNode())
            break;
    }
}
