/*
 * Lets the user connect a field of a prototype's interface to a field of a node in its body. The
 * choices are checked for existence and equal type before anything is written. The dialog then
 * ends in one of two ways: given lists, it overwrites one row of them and leaves the document
 * alone; without lists, it adds the connection to the body as an undoable step, unless the same
 * one is already there.
 */
#include "editor/proto/EditDlgIsLink.h"

#include "appframe/QtText.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "x3ddoc/G3dBase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using vrml::G3dBase;

namespace {

// Without a selection the text is empty, which refusal turns into a request to choose a field.
std::wstring comboText(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? std::wstring() : fromQString(combo->currentText());
}

} // namespace

EditDlgIsLink::EditDlgIsLink(qwk::GenElem* body, qwk::GenElem* node, const std::wstring& externalName,
                             const std::wstring& internalName, const IsLinkLists* lists, int row)
    : m_body(body), m_node(node), m_lists(lists), m_row(row)
{
    setWindowTitle(QStringLiteral("Proto Declaration IS Connection"));
    setMinimumDialogUnits(184, 158);
    auto* layout = new QVBoxLayout(this);
    std::wstring description = L"Internal Node:  " + G3dBase::getNodeTypeName(node);
    if (const std::wstring def = G3dBase::getDef(node); !def.empty())
        description += L" [" + def + L"]";
    layout->addWidget(makeLabel(6270, description));
    auto* grid = new QGridLayout;
    m_external = new QComboBox(this);
    m_external->setObjectName(QStringLiteral("6271"));
    m_internal = new QComboBox(this);
    m_internal->setObjectName(QStringLiteral("6272"));
    grid->addWidget(new QLabel(QStringLiteral("Proto Declaration External Field:"), this), 0, 0);
    grid->addWidget(m_external, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("InternalField:"), this), 1, 0);
    grid->addWidget(m_internal, 1, 1);
    layout->addLayout(grid);
    addOkCancel(layout);

    // Every field is offered, whatever its access or type.
    qwk::GenElem* interface = G3dBase::getBodyInterface(body);
    for (int i = 0; i < G3dBase::fieldElemCount(interface); ++i)
        m_external->addItem(toQString(G3dBase::getName(G3dBase::getFieldElem(interface, i))));
    // The node's own fields come first, then the fields declared in a script, all in one list.
    // Pairs of different type can be picked here and are turned down by refusal at OK.
    for (int i = 0; i < G3dBase::getFieldCount(node); ++i)
        m_internal->addItem(toQString(G3dBase::getFieldAt(node, i).getName()));
    for (int i = 0; i < G3dBase::scriptFieldCount(node); ++i)
        m_internal->addItem(toQString(G3dBase::getName(G3dBase::getScriptField(node, i))));
    // A name that is not in the list gives index -1 and so no selection. For a new connection both
    // names are empty, which also undoes the automatic choice of the first item that filling a
    // combo box makes.
    m_external->setCurrentIndex(m_external->findText(toQString(externalName), Qt::MatchExactly));
    m_internal->setCurrentIndex(m_internal->findText(toQString(internalName), Qt::MatchExactly));
}

// The external name is looked up in the body's interface and the internal one in the node. The
// type codes must be equal, so an SFNode field cannot be connected to an MFNode field. An empty
// result means that the pair can be accepted.
std::wstring EditDlgIsLink::refusal(const std::wstring& external, const std::wstring& internal) const
{
    if (external.empty())
        return L"Please select an external field.";
    if (internal.empty())
        return L"Please select an internal field.";
    qwk::GenElem* externalField = G3dBase::getFieldElemNamed(G3dBase::getBodyInterface(m_body), external);
    if (!externalField)
        return L"Cannot find external field.";
    const vrml::G3dField internalField = G3dBase::findField(m_node, internal);
    if (!internalField)
        return L"Cannot find internal field.";
    const int externalType = G3dBase::type(externalField);
    const int internalType = internalField.type();
    if (externalType != internalType)
        return L"The field types do not match.\n" + external + L" is of type " +
               qwk::fieldTypeName(externalType) + L"\n" + internal + L" is of type " +
               qwk::fieldTypeName(internalType) + L"\n";
    return L"";
}

void EditDlgIsLink::accept()
{
    const std::wstring external = comboText(m_external);
    const std::wstring internal = comboText(m_internal);
    if (const std::wstring text = refusal(external, internal); !text.empty()) {
        warn(text);
        return;
    }
    // The three lists are parallel, with one connection per row, so all three are written at the
    // same index. Neither the document nor the other rows are consulted on this path.
    if (m_lists) {
        m_lists->externalNames->setAt(m_row, external);
        (*m_lists->nodes)[static_cast<size_t>(m_row)] = m_node;
        m_lists->internalNames->setAt(m_row, internal);
        QDialog::accept();
        return;
    }
    qwk::StringList externals;
    std::vector<qwk::GenElem*> nodes;
    qwk::StringList internals;
    G3dBase::getIsConnections(m_body, externals, nodes, internals);
    // A duplicate has to match in all three parts. One external field may therefore be connected
    // to several internal fields, or to the same field name in different nodes.
    for (int i = 0; i < externals.count(); ++i)
        if (externals.get(i) == external && nodes[static_cast<size_t>(i)] == m_node &&
            internals.get(i) == internal) {
            warn(L"This IS connection already exists in the Proto declaration");
            return;
        }
    G3dBase::addIsConnectionUndoable(m_body, external, m_node, internal);
    QDialog::accept();
}

bool runAddIsConnection(qwk::GenElem* node, qwk::GenElem* body)
{
    if (!node || !body)
        return false;
    // No lists are passed, so accept writes to the body itself.
    EditDlgIsLink dialog(body, node, L"", L"");
    return runFieldDialog(dialog);
}

bool runEditIsConnection(int row, const IsLinkLists& lists, qwk::GenElem* body)
{
    // The row is tested against each list because their lengths are separate: row 2 needs at least
    // three entries in all of them.
    if (row < 0 || row >= lists.externalNames->count() || row >= static_cast<int>(lists.nodes->size()) ||
        row >= lists.internalNames->count())
        return false;
    qwk::GenElem* node = (*lists.nodes)[static_cast<size_t>(row)];
    if (!node)
        return false;
    // The dialog keeps the address of lists, not a copy. That holds because the dialog is a local
    // and is gone before the caller's reference ends.
    EditDlgIsLink dialog(body, node, lists.externalNames->get(row), lists.internalNames->get(row), &lists,
                         row);
    return runFieldDialog(dialog);
}
