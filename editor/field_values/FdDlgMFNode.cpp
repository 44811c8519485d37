/*
 * Lists the nodes of a multi-node field, or the nodes directly under the root when working without
 * a field, and edits them in place. A handler takes the selected row as a node position, makes its
 * undoable change in the field or the root form, and refills the list from the document. Row
 * numbers and node positions therefore have to agree, which nodes() and fillList() ensure by
 * keeping one order. Changes take effect at once, so there is nothing left to apply on closing.
 */
#include "editor/field_values/FdDlgMFNode.h"

#include "appframe/QtText.h"
#include "editor/field_values/EditDlgSelNamedNode.h"
#include "editor/field_values/FdDlgSelNodeType.h"
#include "editor/scene_dialogs/EditDlgNodeName.h"
#include "x3ddoc/G3dBase.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

using vrml::G3dBase;

namespace {

// Pads one-digit positions so that the type names line up up to 99: position 3 with a Box named B
// gives "[ 3] Box - B", position 12 with an unnamed Sphere gives "[12] Sphere".
std::wstring lineOf(int position, qwk::GenElem* node)
{
    std::wstring line = L"[";
    const std::wstring number = std::to_wstring(position);
    if (number.size() < 2)
        line += L' ';
    line += number + L"] " + G3dBase::getNodeTypeName(node);
    if (const std::wstring def = G3dBase::getDef(node); !def.empty())
        line += L" - " + def;
    return line;
}

} // namespace

FdDlgMFNode::FdDlgMFNode(const std::wstring& title, const std::wstring& parentTypeName,
                         const vrml::G3dField& field, qwk::GenElem* root)
    : m_parentTypeName(parentTypeName), m_field(field), m_root(root)
{
    setWindowTitle(toQString(title));
    setMinimumDialogUnits(278, 230);
    auto* layout = new QHBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QString::number(kList));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // One-line entries: measuring one row serves them all, which keeps long
    // node lists quick to refill.
    m_list->setUniformItemSizes(true);
    layout->addWidget(m_list, 1);
    auto* buttons = new QVBoxLayout;
    const auto addButton = [&](int id, const wchar_t* text, auto handler) {
        QPushButton* button = makeButton(id, text);
        // Qt makes buttons in a dialog auto-default, so Enter would press whichever has the focus.
        // Switching this off leaves Enter to OK, the one default button.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
        return button;
    };
    addButton(kInsert, L"Insert", [this] { onInsert(); });
    addButton(kAddNew, L"Add New", [this] { onAddNew(); });
    addButton(kDelete, L"Delete", [this] { onDelete(); });
    addButton(kMoveUp, L"Move Up", [this] { onMove(-1); });
    addButton(kMoveDown, L"Move Down", [this] { onMove(1); });
    addButton(kSetName, L"Set Name", [this] { onSetName(); });
    addButton(kAddByName, L"Add By Name", [this] { onAddByName(); });
    buttons->addStretch(1);
    QPushButton* ok = addButton(1, L"OK", [this] { accept(); });
    ok->setDefault(true);
    layout->addLayout(buttons);
    fillList();
}

// The one place where reading chooses between field and root; nodeCount(), nodes() and onSetName()
// go through it. The writing handlers choose for themselves, because the two forms use different
// calls.
vrml::G3dField FdDlgMFNode::nodeList() const
{
    return fieldMode() ? m_field : vrml::G3dField(m_root);
}

int FdDlgMFNode::nodeCount() const
{
    const vrml::G3dField list = nodeList();
    return list ? list.nodeCount() : 0;
}

// Empty when there is no field; the pickers receive it in that form.
std::wstring FdDlgMFNode::fieldName() const
{
    return m_field ? m_field.getName() : std::wstring();
}

// The position of a node in the result is its row in the list and the position the edit calls
// receive.
std::vector<qwk::GenElem*> FdDlgMFNode::nodes() const
{
    std::vector<qwk::GenElem*> found;
    const vrml::G3dField list = nodeList();
    if (!list)
        return found;
    const int end = list.endIndex();
    // Here i is a child index, not a node position: the walk goes from one node child to the next,
    // and a negative index ends it.
    for (int i = list.firstNodeIndex(); i >= 0 && i < end; i = list.nextNodeIndex(i))
        if (qwk::GenElem* node = list.childAt(i))
            found.push_back(node);
    return found;
}

// Rows are numbered from 0. Clearing also drops the selection, so a handler that wants to keep a
// row selected has to select it again afterwards.
void FdDlgMFNode::fillList()
{
    QStringList lines;
    const std::vector<qwk::GenElem*> listed = nodes();
    lines.reserve(static_cast<qsizetype>(listed.size()));
    for (size_t i = 0; i < listed.size(); ++i)
        lines.push_back(toQString(lineOf(static_cast<int>(i), listed[i])));
    m_list->clear();
    m_list->addItems(lines);
}

// Every edit is already in the document, so Escape or closing the window ends the dialog just as
// OK does.
void FdDlgMFNode::reject()
{
    accept();
}

// Returns the selected row, or -1 after showing the refusal text; callers just stop on a negative
// value. A row that is current but not selected is refused too.
int FdDlgMFNode::selectedPosition(const std::wstring& refusal) const
{
    const int row = m_list->currentRow();
    if (row < 0 || !m_list->currentItem()->isSelected()) {
        warn(refusal);
        return -1;
    }
    return row;
}

// Positions outside the list are ignored.
void FdDlgMFNode::select(int position)
{
    if (position >= 0 && position < m_list->count())
        m_list->setCurrentRow(position);
}

void FdDlgMFNode::removeAt(int position)
{
    if (fieldMode())
        m_field.deleteNodeAtUndoable(position);
    else
        G3dBase::deleteNthNodeUndoable(m_root, position);
}

void FdDlgMFNode::onInsert()
{
    const int p = selectedPosition(L"Please select a position for insertion.");
    if (p < 0)
        return;
    std::wstring type;
    qwk::GenElem* named = nullptr;
    if (!chooseNodeType(type, named, m_parentTypeName, fieldName(), false, m_root, true, true))
        return;
    // Three outcomes: a named node goes in as a USE of its DEF name, a type as a new node, and
    // "NULL" takes the branch that removes the entry.
    if (named) {
        const std::wstring def = G3dBase::getDef(named);
        if (fieldMode())
            m_field.insertUseNodeAtUndoable(p, def);
        else
            G3dBase::insertUseNodeUndoable(m_root, p, def);
    } else if (type != L"NULL") {
        if (fieldMode())
            m_field.insertNewNodeAtUndoable(p, type);
        else
            G3dBase::insertNewNodeUndoable(m_root, p, type);
    } else {
        // Picking "NULL" deletes the node at the selected position; nothing is inserted in its
        // place.
        removeAt(p);
    }
    fillList();
}

void FdDlgMFNode::onAddNew()
{
    std::wstring type;
    qwk::GenElem* named = nullptr;
    if (!chooseNodeType(type, named, m_parentTypeName, fieldName(), false, m_root, false, true))
        return;
    if (named) {
        appendUse(G3dBase::getDef(named));
    } else if (type != L"NULL") {
        if (fieldMode())
            m_field.appendNewNodeUndoable(type);
        else
            G3dBase::createNodeUndoable(m_root, type);
    } else {
        // Here "NULL" changes nothing, so the list needs no refill and the selection survives.
        return;
    }
    fillList();
}

// Shared by Add New and Add By Name, so that both append a USE in the same way.
void FdDlgMFNode::appendUse(const std::wstring& defName)
{
    if (fieldMode())
        m_field.appendUseNodeUndoable(defName);
    else
        G3dBase::addUseNodeUndoable(m_root, defName);
}

void FdDlgMFNode::onDelete()
{
    const int p = selectedPosition(L"Please select an item to delete.");
    if (p < 0)
        return;
    removeAt(p);
    fillList();
}

// Swaps the selected node with its neighbour; step is -1 for up and 1 for down.
void FdDlgMFNode::onMove(int step)
{
    const int p = selectedPosition(L"Please select a position to move.");
    if (p < 0)
        return;
    const int q = p + step;
    // At the ends the line stays where it is, and so does the selection.
    if (q < 0 || q >= nodeCount())
        return;
    // Both directions become one move of the upper node down by one. From p = 3, up gives q = 2
    // and moves 2 to 3; down gives q = 4 and moves 3 to 4.
    const int first = std::min(p, q);
    if (fieldMode())
        m_field.moveNodeUndoable(first, first + 1);
    else
        G3dBase::moveNodeChildUndoable(m_root, first, first + 1);
    fillList();
    // The refill dropped the selection; selecting q lets the user press the button repeatedly to
    // carry one node along.
    select(q);
}

void FdDlgMFNode::onSetName()
{
    const int p = selectedPosition(L"Please select a node.");
    // The row is checked against the document's own count before nodeAt() is asked for it.
    if (p < 0 || p >= nodeCount())
        return;
    runRenameNode(nodeList().nodeAt(p), m_root);
    // The rename dialog may have changed a name even when it ended otherwise.
    fillList();
}

// Appends a USE of an existing named node. The chooser gets the same parent type and field name as
// the type picker, and null from it ends the method without a change.
void FdDlgMFNode::onAddByName()
{
    qwk::GenElem* named = chooseNamedNode(m_root, m_parentTypeName, fieldName());
    if (!named)
        return;
    // The node itself may not be listed twice; a USE of it is another element.
    const std::vector<qwk::GenElem*> listed = nodes();
    // Compares elements, not names: only the defining node itself is refused. If the list holds
    // just a USE of it, another USE may be added.
    if (std::find(listed.begin(), listed.end(), named) != listed.end()) {
        warn(L"This node is already in the list.");
        return;
    }
    appendUse(G3dBase::getDef(named));
    fillList();
}
