/*
 * Lets the user pick one of a scope's named nodes that fit a given field. chooseNamedNode() is the
 * way in: an installed script answers at once, otherwise the candidates are gathered, and only a
 * non-empty set reaches the dialog. The dialog keeps the candidates beside its list and translates
 * the selected row back into a node, so both must stay in the same order.
 */
#include "editor/field_values/EditDlgSelNamedNode.h"

#include "appframe/QtText.h"
#include "editui/FieldEditScript.h"
#include "x3ddoc/G3dBase.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

using vrml::G3dBase;

std::vector<qwk::GenElem*> namedNodeCandidates(qwk::GenElem* root, const std::wstring& parentTypeName,
                                               const std::wstring& fieldName)
{
    std::vector<qwk::GenElem*> named;
    G3dBase::getDefNodes(root, named);
    // Without a parent type and a field name there is nothing to fit, so all named nodes qualify.
    if (parentTypeName.empty() && fieldName.empty())
        return named;
    // The answer depends on the type alone, and a question can scan the
    // whole scope for prototypes: ask once per type.
    std::map<std::wstring, bool> fitsByType;
    std::vector<qwk::GenElem*> fitting;
    for (qwk::GenElem* node : named) {
        const std::wstring type = G3dBase::getNodeTypeName(node);
        // The false is only a placeholder that a new entry overwrites below. For three Box and two
        // Sphere nodes, isNew is true twice, so two questions are asked instead of five.
        auto [known, isNew] = fitsByType.try_emplace(type, false);
        if (isNew)
            known->second = parentTypeName.empty()
                                ? G3dBase::isChildNodeType(root, type)
                                : G3dBase::getTypeAcceptsNodeType(root, parentTypeName, fieldName, type);
        if (known->second)
            fitting.push_back(node);
    }
    return fitting;
}

std::wstring namedNodeLabel(qwk::GenElem* node)
{
    return G3dBase::getDef(node) + L" - " + G3dBase::getNodeTypeName(node);
}

EditDlgSelNamedNode::EditDlgSelNamedNode(std::vector<qwk::GenElem*> candidates)
    : m_candidates(std::move(candidates))
{
    setWindowTitle(QStringLiteral("Select Named Node"));
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("7180"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // One-line labels: measuring one row serves them all, which keeps a
    // scene with tens of thousands of names quick to show.
    m_list->setUniformItemSizes(true);
    // Row i shows m_candidates[i]. Sorting or filtering the list widget alone would make accept()
    // return the wrong node.
    for (qwk::GenElem* node : m_candidates)
        m_list->addItem(toQString(namedNodeLabel(node)));
    layout->addWidget(m_list);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton* select = makeButton(1, L"Select");
    QPushButton* cancel = makeButton(2, L"Cancel");
    select->setDefault(true);
    connect(select, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(select);
    row->addWidget(cancel);
    layout->addLayout(row);
}

// Without a valid selection the dialog warns and stays open.
void EditDlgSelNamedNode::accept()
{
    const int row = m_list->currentRow();
    // In Qt the current row and the selection are separate: a row can be current without being
    // selected, and that must not count as a choice.
    if (row < 0 || !m_list->currentItem()->isSelected() || row >= static_cast<int>(m_candidates.size())) {
        warn(L"Select a node.");
        return;
    }
    // The result is stored before the base call ends the dialog, since chooseNamedNode() reads it
    // right afterwards.
    m_chosen = m_candidates[static_cast<size_t>(row)];
    m_chosenName = G3dBase::getDef(m_chosen);
    QDialog::accept();
}

// Clears the result so that chosen() is null after a cancel.
void EditDlgSelNamedNode::reject()
{
    m_chosen = nullptr;
    m_chosenName.clear();
    QDialog::reject();
}

qwk::GenElem* chooseNamedNode(qwk::GenElem* root, const std::wstring& parentTypeName,
                              const std::wstring& fieldName)
{
    // The script comes before the candidates are gathered, so its node is not matched against the
    // parent type or field name here.
    if (FieldEditScript* script = fieldEditScript()) {
        qwk::GenElem* node = nullptr;
        return script->answer(L"Select Named Node", node) ? node : nullptr;
    }
    std::vector<qwk::GenElem*> candidates = namedNodeCandidates(root, parentTypeName, fieldName);
    if (candidates.empty()) {
        FieldDialog::warn(L"This scene does not contain any appropriate named nodes.");
        return nullptr;
    }
    // The move hands the list over to the dialog, so the emptiness test has to come first.
    EditDlgSelNamedNode dialog(std::move(candidates));
    return runFieldDialog(dialog) ? dialog.chosen() : nullptr;
}
