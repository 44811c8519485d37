/*
 * Asks for a new name and applies it either to a node or to a prototype declaration.
 * m_protoDeclare alone decides which: when it is set, the labels, the checks and the rename are
 * those for a prototype. On OK the chosen rename method checks the name and makes the change, and
 * the dialog closes only when that method returns true.
 */
#include "editor/scene_dialogs/EditDlgNodeName.h"

#include "appframe/QtText.h"
#include "editor/scene_dialogs/NodeNameRules.h"
#include "x3ddoc/G3dBase.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using vrml::G3dBase;

EditDlgNodeName::EditDlgNodeName(qwk::GenElem* scope, qwk::GenElem* node, qwk::GenElem* protoDeclare)
    : m_scope(scope), m_node(node), m_protoDeclare(protoDeclare)
{
    setWindowTitle(QStringLiteral("Change Node Name"));
    setMinimumDialogUnits(186, 78);
    const bool proto = m_protoDeclare != nullptr;
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(makeLabel(7103, proto ? L"Old Proto name" : L"Old node name"), 0, 0);
    // m_node is read only when there is no declaration, since runRenameProto passes null for it.
    grid->addWidget(makeLabel(7104, proto ? m_protoDeclare->getNameAttr() : G3dBase::getDef(m_node)), 0, 1);
    grid->addWidget(makeLabel(7105, proto ? L"New Proto name" : L"New node name"), 1, 0);
    m_newName = makeEdit(7106);
    grid->addWidget(m_newName, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    addOkCancel(layout);
}

void EditDlgNodeName::accept()
{
    const std::wstring name = fromQString(m_newName->text());
    if (m_protoDeclare ? renameProto(name) : renameNode(name))
        QDialog::accept();
}

bool EditDlgNodeName::renameNode(const std::wstring& name)
{
    // An empty name asks for the node's name to be removed, which has its own check; other text is
    // checked as a new name. An empty refusal means that the change may go ahead.
    const std::wstring refusal =
        name.empty() ? nameRemovalRefusal(m_scope, m_node) : newNodeNameRefusal(m_scope, m_node, name);
    if (!refusal.empty()) {
        warn(refusal);
        return false;
    }
    G3dBase::setNodeDefUndoable(m_scope, m_node, name);
    return true;
}

bool EditDlgNodeName::renameProto(const std::wstring& name)
{
    // Unlike a node, a prototype cannot go without a name, so empty input is refused instead of
    // being taken as a removal.
    if (name.empty()) {
        warn(L"Error! The Proto must have a name.");
        return false;
    }
    // Also refuses the declaration's own name.
    if (G3dBase::getProtoDeclareNamed(m_scope, name)) {
        warn(L"This new name is being used by another Proto.\nPlease choose a different name.");
        return false;
    }
    if (!G3dBase::renameProtoDeclareUndoable(m_scope, m_protoDeclare->getNameAttr(), name))
        warn(L"Warning! An error occurred while changing the Proto name.");
    return true;
}

bool runRenameNode(qwk::GenElem* node, qwk::GenElem* scope)
{
    if (!node)
        return false;
    EditDlgNodeName dialog(scope, node, nullptr);
    return runFieldDialog(dialog);
}

bool runRenameProto(qwk::GenElem* protoDeclare, qwk::GenElem* scope)
{
    if (!protoDeclare)
        return false;
    EditDlgNodeName dialog(scope, nullptr, protoDeclare);
    return runFieldDialog(dialog);
}
