/*
 * Shows the document's nodes as a tree and opens a context menu for the selected one. Labels,
 * pictures and children come from the nodeTree functions, while the roots come from a list that
 * getRootCount stores and getRoot reads. A right press first moves the selection, then builds the
 * menu, which reads the selected node's fields for its submenu. The submenu's names and
 * getChildField use the same field list, so an entry's position is also the index of its field.
 */
#include "editor/panes/OvTreeCtrl.h"

#include "appframe/BitmapSource.h"
#include "appframe/CommandRegistry.h"
#include "appframe/GuiTreeItem.h"
#include "appframe/KeyTranslation.h"
#include "appframe/QtText.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/commands/TreeMenuCommands.h"
#include "editor/field_values/NodePictures.h"
#include "editor/panes/NodeTreeText.h"
#include "editor/panes/SettableFields.h"
#include "x3ddoc/G3dField.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

OvTreeCtrl::OvTreeCtrl(CommandRegistry* commands, QWidget* menuOwner, QWidget* parent)
    : OvTreeCtrl(commands, menuOwner, nodePictures(), parent)
{
}

OvTreeCtrl::OvTreeCtrl(CommandRegistry* commands, QWidget* menuOwner, const BitmapSource& bitmaps,
                       QWidget* parent)
    : GuiTreeCtrl(kNodeBitmapFirst, kNodeBitmapLast, bitmaps, parent), commands_(commands),
      menuOwner_(menuOwner)
{
}

OvTreeCtrl::~OvTreeCtrl() = default;

// deleteLater puts the deletion off until control is back in the event loop, so calls still
// running on this tree can finish.
void OvTreeCtrl::destroy()
{
    deleteLater();
}

void OvTreeCtrl::getItemLabel(std::wstring& text, qwk::GenElem* element, qwk::GenSubBase* parentField)
{
    text = nodeTreeLabel(element, parentField);
}

int OvTreeCtrl::getItemImage(qwk::GenElem* element)
{
    return nodeTreeImage(element);
}

void OvTreeCtrl::getChildren(qwk::GenElem* element, std::vector<qwk::GenSubBase*>& fields,
                             std::vector<qwk::GenElem*>& children)
{
    nodeTreeChildren(element, fields, children);
}

bool OvTreeCtrl::hasAnyChildren(qwk::GenElem* element)
{
    return nodeTreeHasChildren(element);
}

// roots_ is refreshed only here, so after the root's nodes change the count has to be asked for
// again before getRoot is used. A null root empties the list and gives 0.
int OvTreeCtrl::getRootCount(qwk::GenElem* root)
{
    rootsOf_ = root;
    roots_.clear();
    if (root)
        vrml::G3dField(root).appendNodes(roots_);
    return static_cast<int>(roots_.size());
}

qwk::GenElem* OvTreeCtrl::getRoot(qwk::GenElem* root, int index)
{
    if (!root)
        return nullptr;
    if (root == rootsOf_ && index >= 0 && index < static_cast<int>(roots_.size()))
        return roots_[static_cast<size_t>(index)];
    // Reached for a root other than the one counted last, or for an index outside its list.
    return vrml::G3dField(root).nodeAt(index);
}

void OvTreeCtrl::onRightButtonDown(unsigned, int x, int y)
{
    onContextMenu(QPoint(x, y));
}

qwk::GenSubBase* OvTreeCtrl::getChildField(qwk::GenElem* element, int index)
{
    std::vector<vrml::G3dField> fields;
    collectChildFields(element, fields);
    if (index < 0 || index >= static_cast<int>(fields.size()))
        return nullptr;
    return fieldPartOf(fields[static_cast<size_t>(index)]);
}

void OvTreeCtrl::nodeFieldNames(qwk::GenElem* node, std::vector<std::wstring>& names)
{
    names.clear();
    std::vector<vrml::G3dField> fields;
    collectChildFields(node, fields);
    for (const vrml::G3dField& field : fields)
        names.push_back(field.getName());
}

// The caller's unique_ptr deletes the menu ahead of its Qt parent. The registry's actions are not
// deleted with it, since adding an existing QAction to a menu does not pass ownership. Without a
// registry the menu comes back empty.
std::unique_ptr<QMenu> OvTreeCtrl::buildContextMenu()
{
    QWidget* owner = menuOwner_ ? menuOwner_ : window();
    auto menu = std::make_unique<QMenu>(owner);
    if (!commands_) {
        qWarning("The node tree has no commands for its menu.");
        return menu;
    }
    std::vector<std::wstring> names;
    nodeFieldNames(selectedElement(), names);
    // With 13 node fields shown is 10, so id + n below runs from the first child-field id to the
    // ninth after it.
    const int shown = std::min(static_cast<int>(names.size()), kMaxChildFieldItems);

    int count = 0;
    const TreeMenuEntry* entries = treeMenuEntries(count);
    for (int i = 0; i < count; ++i) {
        const int id = entries[i].id;
        if (id == 0) {
            menu->addSeparator();
            continue;
        }
        if (id == editorcmd::kTreeChildFieldFirst) {
            // A node without node fields loses the whole submenu.
            if (shown == 0)
                continue;
            QMenu* children = menu->addMenu(QString::fromLatin1(kChildNodeMenuText));
            for (int n = 0; n < shown; ++n) {
                if (QAction* action = commands_->action(id + n)) {
                    // The action belongs to the registry and is reused, so its text is set anew
                    // for the selected node each time the menu is built.
                    action->setText(toQString(names[static_cast<size_t>(n)]));
                    children->addAction(action);
                }
            }
            commands_->watchMenu(children);
            continue;
        }
        if (QAction* action = commands_->action(id))
            menu->addAction(action);
        else
            qWarning("The node tree's menu has no command %d.", id);
    }
    commands_->watchMenu(menu.get());
    return menu;
}

void OvTreeCtrl::onContextMenu(const QPoint& point)
{
    std::unique_ptr<QMenu> menu = buildContextMenu();
    // exec returns only when the menu has closed, so the local unique_ptr keeps it alive for as
    // long as it is shown.
    menu->exec(viewport()->mapToGlobal(point));
}

void OvTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        GuiTreeCtrl::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (const GuiTreeItem* item = itemOf(index)) {
        setCurrentIndex(index);
        // The record follows at once, also when the item was current already.
        setSelection(item->element, item->parentField, item->parentElement);
    }
    // The menu comes last because buildContextMenu reads selectedElement(), which the selection
    // above may just have changed.
    onRightButtonDown(keyStateOf(event->buttons(), event->modifiers()), at.x(), at.y());
}
