/*
 * Lets the user choose which prototypes or external prototypes of a file to import, by moving
 * names between an available and a selected list. Two string lists hold the real state, and the
 * widgets are rebuilt from them after each move, so row i of a widget is entry i of its list. One
 * class serves both kinds, differing only in its texts. The caller's result is written only after
 * OK with at least one selected name.
 */
#include "editor/proto/FileDlgSelProtos.h"

#include "appframe/QtText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

FileDlgSelProtos::FileDlgSelProtos(const qwk::StringList& names, const std::wstring& fileName,
                                   bool externProtos)
    : m_externProtos(externProtos), m_available(names)
{
    setWindowTitle(externProtos ? QStringLiteral("Select ExternProtos") : QStringLiteral("Select Protos"));
    setMinimumDialogUnits(320, 225);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeLabel(7153, L"Filename: " + fileName));
    auto* grid = new QGridLayout;
    grid->addWidget(makeLabel(7154, externProtos ? L"ExternProtos" : L"Protos"), 0, 0);
    grid->addWidget(makeLabel(7155, externProtos ? L"Selected ExternProtos" : L"Selected Protos"), 0, 2);
    m_availableList = new QListWidget(this);
    m_availableList->setObjectName(QStringLiteral("7156"));
    m_selectedList = new QListWidget(this);
    m_selectedList->setObjectName(QStringLiteral("7157"));
    // Extended selection lets one click on Add or Remove move several names together.
    for (QListWidget* list : {m_availableList, m_selectedList})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* middle = new QVBoxLayout;
    QPushButton* add = makeButton(7158, L"Add >>");
    QPushButton* remove = makeButton(7159, L"<< Remove");
    middle->addStretch(1);
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addStretch(1);
    grid->addWidget(m_availableList, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(m_selectedList, 1, 2);
    layout->addLayout(grid, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton* ok = makeButton(7160, L"OK");
    QPushButton* cancel = makeButton(7161, L"Cancel");
    ok->setDefault(true);
    ok->setAutoDefault(true);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    // Both directions use the same method with the lists swapped. The widget passed must be the
    // one that shows the source list, because its row numbers are used as indices there.
    connect(add, &QPushButton::clicked, this, [this] { move(m_availableList, m_available, m_selected); });
    connect(remove, &QPushButton::clicked, this, [this] { move(m_selectedList, m_selected, m_available); });
    // The pointer names the base method, but accept() is virtual, so the click still runs the
    // check in this class.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    refill();
}

void FileDlgSelProtos::refill()
{
    const auto fill = [](QListWidget* list, const qwk::StringList& names) {
        list->clear();
        for (int i = 0; i < names.count(); ++i)
            list->addItem(toQString(names.get(i)));
    };
    fill(m_availableList, m_available);
    fill(m_selectedList, m_selected);
}

void FileDlgSelProtos::move(QListWidget* fromList, qwk::StringList& from, qwk::StringList& to)
{
    std::vector<int> rows;
    // Rows are gathered in ascending order before either list changes; the copying and the removal
    // below both depend on these indices.
    for (int i = 0; i < fromList->count(); ++i)
        if (fromList->item(i)->isSelected())
            rows.push_back(i);
    // Names are copied while the source is still whole. With A, B, C, D and rows 1 and 3 selected,
    // B and D are added to the other list; then row 3 and row 1 are removed, leaving A and C.
    // Removing row 1 first would shift D to index 2, and index 3 would no longer exist.
    for (int row : rows)
        to.add(from.get(row));
    // From the back, so that the rows still to go keep their indices.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        from.removeAt(*it);
    // Rebuilding both widgets also drops the selection, so a second click does not move whatever
    // took the freed rows.
    refill();
}

void FileDlgSelProtos::accept()
{
    // Tests the string list, not the highlighted rows: names marked on the left but not yet added
    // do not count.
    if (m_selected.isEmpty()) {
        warn(m_externProtos ? L"Select at least one ExternProto." : L"Select at least one Proto.");
        return;
    }
    QDialog::accept();
}

namespace {

bool chooseToImport(const qwk::StringList& names, qwk::StringList& chosen, const std::wstring& fileName,
                    bool externProtos)
{
    FileDlgSelProtos dialog(names, fileName, externProtos);
    if (!runFieldDialog(dialog))
        return false;
    // Cancel returns before this, leaving the caller's list as it was.
    chosen = dialog.selectedNames();
    return true;
}

} // namespace

bool chooseProtosToImport(const qwk::StringList& names, qwk::StringList& chosen, const std::wstring& fileName)
{
    return chooseToImport(names, chosen, fileName, false);
}

bool chooseExternProtosToImport(const qwk::StringList& names, qwk::StringList& chosen,
                                const std::wstring& fileName)
{
    return chooseToImport(names, chosen, fileName, true);
}
