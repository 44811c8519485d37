/*
 * Finds the named Inlines of a scope that offer exports and edits one IMPORT taken from them. The
 * run functions first scan the scope, which loads Inline scenes, and move the result into the
 * dialog. There the chosen Inline determines the exported names on offer, and accept() checks the
 * three names before one undoable call adds or renames the import. In edit mode the Inline and
 * exported name are fixed and just the imported name can change. Nodes and scenes are borrowed
 * pointers, so they must stay alive while the dialog runs.
 */
#include "editor/scene_dialogs/EditDlgImport.h"

#include "appframe/QtText.h"
#include "editor/scene_dialogs/SortedChoices.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using qwk::GenElem;
using vrml::G3dBase;

namespace {

// A wait cursor while Inline scenes load.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so this push needs exactly one matching restore; the
    // destructor supplies it on early returns too.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and pop an override that belongs to someone
    // else.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

const wchar_t* const kNoNamedInline = L"The current scene does not contain any named Inline nodes.";

// Shows a text fixed by the import being edited, whether or not the list offers it.
void showFixed(QComboBox& list, const std::wstring& text)
{
    chooseText(list, text);
    // The scan stops at the first Inline with exports, so the edited import's Inline may be
    // absent. If it found A and B while the import names C, C is appended and selected as the last
    // entry.
    if (list.currentIndex() < 0 && !text.empty()) {
        list.addItem(toQString(text));
        list.setCurrentIndex(list.count() - 1);
    }
}

} // namespace

bool collectImportableInlines(std::vector<ImportableInline>& out, GenElem* scope)
{
    std::vector<GenElem*> named;
    if (scope)
        G3dBase::getDefNodes(scope, named);
    if (named.empty()) {
        FieldDialog::warn(kNoNamedInline);
        return false;
    }
    const WaitCursor waiting;
    bool namedInline = false;
    bool withExports = false;
    for (GenElem* node : named) {
        if (!node || !G3dBase::isOfAbstractType(node, vrml::kInlineType) || G3dBase::getDef(node).empty())
            continue;
        // Set before the scene is fetched, so a named Inline whose scene is not available leads to
        // the message about missing exports, not the one about missing Inlines.
        namedInline = true;
        GenElem* scene = G3dBase::getInlineScene(node);
        if (!scene)
            continue;
        // Inlines without exports are kept too. For A without exports, B with one and C after
        // them, the result is A and B.
        out.push_back({node, scene});
        // The first Inline with exports ends the scan, so later ones stay unloaded.
        if (G3dBase::exportCount(scene) > 0) {
            withExports = true;
            break;
        }
    }
    if (!namedInline) {
        FieldDialog::warn(kNoNamedInline);
        return false;
    }
    if (!withExports) {
        FieldDialog::warn(L"None of the inlines have any exports.");
        return false;
    }
    return true;
}

bool hasImportableInlines(GenElem* scope)
{
    std::vector<ImportableInline> inlines;
    // Runs the full scan and drops its list, so a false result has already been explained to the
    // user.
    return collectImportableInlines(inlines, scope) && !inlines.empty();
}

EditDlgImport::EditDlgImport(GenElem* scope, std::vector<ImportableInline> inlines, int index)
    : m_scope(scope), m_inlines(std::move(inlines)), m_index(index)
{
    setMinimumDialogUnits(194, 103);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_inlineList = makeChoiceList(this, 6250);
    m_exportedList = makeChoiceList(this, 6251);
    m_importedName = makeEdit(6252);
    grid->addWidget(makeLabel(-1, L"Inline Name"), 0, 0);
    grid->addWidget(m_inlineList, 0, 1);
    grid->addWidget(makeLabel(-1, L"Exported Name"), 1, 0);
    grid->addWidget(m_exportedList, 1, 1);
    grid->addWidget(makeLabel(-1, L"Imported Name"), 2, 0);
    grid->addWidget(m_importedName, 2, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    addOkCancel(layout);

    std::vector<std::wstring> names;
    for (const ImportableInline& candidate : m_inlines)
        names.push_back(G3dBase::getDef(candidate.node));
    // The sorted list no longer matches the order of m_inlines, which is why fillExportedNames
    // finds the Inline by its DEF name and not by position.
    setSortedChoices(*m_inlineList, std::move(names));
    const GenElem* import = m_index >= 0 ? G3dBase::getImport(m_scope, m_index) : nullptr;
    if (import) {
        setWindowTitle(QStringLiteral("Edit Import"));
        // The order matters: fillExportedNames reads the Inline shown in the first list, and it
        // replaces the choices of the second, so the fixed exported name can be put in place just
        // after it.
        showFixed(*m_inlineList, G3dBase::getInlineDef(import));
        fillExportedNames();
        showFixed(*m_exportedList, G3dBase::getExportedDef(import));
        m_importedName->setText(toQString(G3dBase::getAs(import)));
        m_inlineList->setEnabled(false);
        m_exportedList->setEnabled(false);
    } else {
        setWindowTitle(QStringLiteral("Add Import"));
        fillExportedNames();
    }
    // Connected last, so the selections made above do not trigger another refill while the dialog
    // is being set up.
    connect(m_inlineList, &QComboBox::currentIndexChanged, this, [this] { onInlineChosen(); });
}

void EditDlgImport::fillExportedNames()
{
    std::vector<std::wstring> names;
    const std::wstring inlineName = chosenText(*m_inlineList);
    for (const ImportableInline& candidate : m_inlines) {
        // With no Inline chosen, or one that the scan did not reach, nothing matches and the
        // exported list ends up empty.
        if (inlineName.empty() || G3dBase::getDef(candidate.node) != inlineName)
            continue;
        const int count = G3dBase::exportCount(candidate.scene);
        for (int i = 0; i < count; ++i) {
            const GenElem* statement = G3dBase::getExport(candidate.scene, i);
            const std::wstring as = G3dBase::getAs(statement);
            // An EXPORT of Box1 AS Lid is offered as "Lid"; with an empty AS it is offered as
            // "Box1".
            names.push_back(as.empty() ? G3dBase::getLocalDef(statement) : as);
        }
        break;
    }
    setSortedChoices(*m_exportedList, std::move(names));
}

void EditDlgImport::onInlineChosen()
{
    fillExportedNames();
}

// Expects the names that would be written: in edit mode accept() passes the import's own Inline
// and exported name, so the tests for a missing choice apply to add mode alone.
std::wstring EditDlgImport::refusal(const std::wstring& inlineName, const std::wstring& exportedName,
                                    const std::wstring& importedName) const
{
    if (importedName.empty())
        return L"The imported name cannot be empty.";
    // An IMPORT statement without these names or with a name a DEF may not
    // have cannot be read back.
    if (m_index < 0 && inlineName.empty())
        return L"Please select an Inline node.";
    if (m_index < 0 && exportedName.empty())
        return L"Please select an exported name.";
    if (vrml::isInvalidDefName(importedName))
        return L"This name is not a valid imported name.\nPlease choose a different name.";
    const int count = G3dBase::importCount(m_scope);
    for (int i = 0; i < count; ++i) {
        const GenElem* other = G3dBase::getImport(m_scope, i);
        // The import being edited is skipped, so it may keep its own name.
        if (i == m_index || G3dBase::getAs(other) != importedName)
            continue;
        // Imported names must be unique in the scope. If node X of Inline A is already imported as
        // Y, importing X of B as Y is told the name is taken, while repeating X of A as Y is told
        // the import exists.
        if (G3dBase::getInlineDef(other) != inlineName || G3dBase::getExportedDef(other) != exportedName)
            return L"This import name is already being used by another import.";
        return L"This import already exists in the scene.";
    }
    return {};
}

void EditDlgImport::accept()
{
    // Null in add mode; this pointer selects both where the names come from and which undoable
    // call runs below.
    const GenElem* import = m_index >= 0 ? G3dBase::getImport(m_scope, m_index) : nullptr;
    // In edit mode the Inline and the exported name stay the import's own.
    const std::wstring inlineName = import ? G3dBase::getInlineDef(import) : chosenText(*m_inlineList);
    const std::wstring exportedName = import ? G3dBase::getExportedDef(import) : chosenText(*m_exportedList);
    const std::wstring importedName = fromQString(m_importedName->text());
    if (const std::wstring refused = refusal(inlineName, exportedName, importedName); !refused.empty())
        return warn(refused);
    // A clash with a DEF name is told but does not stop the import.
    std::vector<GenElem*> named;
    // This comes after the refusals, so the notice appears just for names that will be written,
    // and the break limits it to one message however many nodes share the name.
    G3dBase::getDefNodes(m_scope, named);
    for (const GenElem* node : named) {
        if (node && G3dBase::getDef(node) == importedName) {
            warn(L"This import name is already being used by a named node.");
            break;
        }
    }
    if (import) {
        if (!G3dBase::setImportAsUndoable(m_scope, m_index, importedName))
            warn(L"An error occurred while changing import.");
    } else if (!G3dBase::importNodeUndoable(m_scope, inlineName, exportedName, importedName)) {
        warn(L"An error occurred while adding import.");
    }
    QDialog::accept();
}

namespace {

bool runImportEditor(GenElem* scope, int index)
{
    std::vector<ImportableInline> inlines;
    // The scan runs anew for each editor, since the dialog needs the Inline scenes themselves;
    // when it fails it has already shown its message.
    if (!scope || !collectImportableInlines(inlines, scope))
        return false;
    EditDlgImport dialog(scope, std::move(inlines), index);
    return runFieldDialog(dialog);
}

} // namespace

bool runAddImport(GenElem* scope)
{
    return runImportEditor(scope, -1);
}

bool runEditImport(int index, GenElem* scope)
{
    // A negative index is refused here because the dialog would take -1 for add mode.
    if (index < 0 || index >= G3dBase::importCount(scope))
        return false;
    return runImportEditor(scope, index);
}
