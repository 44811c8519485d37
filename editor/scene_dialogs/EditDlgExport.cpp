/*
 * Edits one EXPORT of a scope, in add mode for index -1 and in change mode otherwise. The run
 * functions check the scope, the index and whether there is anything to export before they build
 * the dialog. The constructor offers the DEF names and the AS names of imports as local names, and
 * on OK accept() passes the entered texts through refusal() before one undoable call writes them.
 * The scope is borrowed and must outlive the dialog.
 */
#include "editor/scene_dialogs/EditDlgExport.h"

#include "appframe/QtText.h"
#include "editor/scene_dialogs/SortedChoices.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3ddoc/G3dBase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

using qwk::GenElem;
using vrml::G3dBase;

bool hasExportableNodes(GenElem* scope)
{
    if (!scope)
        return false;
    // getDefNodes rebuilds the named-node table, which loads, undo and
    // removals leave out of date.
    std::vector<GenElem*> named;
    G3dBase::getDefNodes(scope, named);
    // Imports count as well, because an imported node can be exported again under its AS name: one
    // import and no DEF gives 1 and is enough.
    return G3dBase::importCount(scope) + static_cast<int>(named.size()) > 0;
}

EditDlgExport::EditDlgExport(GenElem* scope, int index) : m_scope(scope), m_index(index)
{
    setWindowTitle(QStringLiteral("Add Export"));
    setMinimumDialogUnits(193, 93);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_localList = makeChoiceList(this, 6217);
    m_exportedName = makeEdit(6218);
    grid->addWidget(makeLabel(-1, L"Local Name"), 0, 0);
    grid->addWidget(m_localList, 0, 1);
    grid->addWidget(makeLabel(-1, L"Exported Name"), 1, 0);
    grid->addWidget(m_exportedName, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    addOkCancel(layout);

    std::vector<std::wstring> names;
    std::vector<GenElem*> named;
    G3dBase::getDefNodes(m_scope, named);
    for (const GenElem* node : named)
        if (node)
            names.push_back(G3dBase::getDef(node));
    const int imports = G3dBase::importCount(m_scope);
    for (int i = 0; i < imports; ++i)
        names.push_back(G3dBase::getAs(G3dBase::getImport(m_scope, i)));
    // Sorting mixes DEF names with import names, so a position in the list says nothing about the
    // node; the rest of the class works with the chosen text instead.
    setSortedChoices(*m_localList, std::move(names));
    if (const GenElem* exported = m_index >= 0 ? G3dBase::getExport(m_scope, m_index) : nullptr) {
        chooseText(*m_localList, G3dBase::getLocalDef(exported));
        m_exportedName->setText(toQString(G3dBase::getAs(exported)));
    }
}

// Checks run in order and the first that fails supplies the message.
std::wstring EditDlgExport::refusal(const std::wstring& localName, const std::wstring& exportedName) const
{
    if (exportedName.empty())
        return L"The exported name cannot be empty.";
    // An EXPORT statement without a local name or with a name a DEF may not
    // have cannot be read back.
    if (m_index < 0 && localName.empty())
        return L"Please select a local name.";
    if (vrml::isInvalidDefName(exportedName))
        return L"This name is not a valid exported name.\nPlease choose a different name.";
    const int count = G3dBase::exportCount(m_scope);
    for (int i = 0; i < count; ++i) {
        const GenElem* other = G3dBase::getExport(m_scope, i);
        // The export being changed is skipped, so OK with its name untouched passes. With exports
        // A and B and index 0, "A" is accepted and "B" is refused.
        if (i == m_index || G3dBase::getAs(other) != exportedName)
            continue;
        // Just the exported name has to be unique; the same local node may be exported twice under
        // different names. The local name merely decides which message a clash gets.
        if (G3dBase::getLocalDef(other) == localName)
            return L"This export already exists in the scene.";
        return L"This export name is already being used by another export.";
    }
    return {};
}

void EditDlgExport::accept()
{
    const std::wstring localName = chosenText(*m_localList);
    const std::wstring exportedName = fromQString(m_exportedName->text());
    // Returning here skips QDialog::accept(), which is what keeps the dialog open.
    if (const std::wstring refused = refusal(localName, exportedName); !refused.empty())
        return warn(refused);
    // A change renames the export only; its local node stays.
    if (m_index >= 0) {
        if (!G3dBase::setExportAsUndoable(m_scope, m_index, exportedName))
            warn(L"An error occurred while changing export.");
    } else if (!G3dBase::addExportUndoable(m_scope, localName, exportedName)) {
        warn(L"An error occurred while adding export.");
    }
    QDialog::accept();
}

namespace {

bool runExportEditor(GenElem* scope, int index)
{
    if (!scope)
        return false;
    if (!hasExportableNodes(scope)) {
        FieldDialog::warn(L"The current scene does not have any named nodes.");
        return false;
    }
    EditDlgExport dialog(scope, index);
    return runFieldDialog(dialog);
}

} // namespace

bool runAddExport(GenElem* scope)
{
    return runExportEditor(scope, -1);
}

bool runEditExport(int index, GenElem* scope)
{
    // A negative index must stop here, since -1 would open the editor in add mode.
    if (index < 0 || index >= G3dBase::exportCount(scope))
        return false;
    return runExportEditor(scope, index);
}
