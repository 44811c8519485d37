/*
 * Shows a book of node types with one tab per page and turns the user's pick into a name, the word
 * NULL or a named node. Each way of confirming writes m_choice before it closes the dialog, so the
 * choice is read only after the dialog has ended with OK. The list mirrors one page of m_book row
 * by row, which is how a row leads back to the value behind a label. The entry function at the end
 * gets the answer from an installed script or from this dialog.
 */
#include "editor/field_values/FdDlgSelNodeType.h"

#include "appframe/QtText.h"
#include "editor/field_values/EditDlgSelNamedNode.h"
#include "editor/field_values/NodeTypePictures.h"
#include "editui/FieldEditScript.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

FdDlgSelNodeType::FdDlgSelNodeType(X3DSnBook book, qwk::GenElem* root, const std::wstring& parentTypeName,
                                   const std::wstring& fieldName, bool nullAllowed, bool useAllowed)
    : m_book(std::move(book)), m_root(root), m_parentTypeName(parentTypeName), m_fieldName(fieldName)
{
    setWindowTitle(QStringLiteral("Select Node"));
    setMinimumDialogUnits(307, 180);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("7172"));
    m_tabs->setExpanding(false);
    for (const SnPage& page : m_book.pages)
        m_tabs->addTab(toQString(page.title));
    layout->addWidget(m_tabs);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("7175"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(32, 32));
    m_list->setWordWrap(true);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_list, 1);

    auto* row = new QHBoxLayout;
    QPushButton* select = makeButton(1, L"Select Node");
    QPushButton* setNull = makeButton(7170, L"Set NULL");
    QPushButton* useNamed = makeButton(7171, L"USE Named Node");
    QPushButton* cancel = makeButton(2, L"Cancel");
    select->setDefault(true);
    // Both buttons are built in either case and merely hidden when the caller does not allow their
    // answer.
    setNull->setVisible(nullAllowed);
    useNamed->setVisible(useAllowed);
    row->addWidget(select);
    row->addWidget(setNull);
    row->addWidget(useNamed);
    row->addStretch(1);
    row->addWidget(cancel);
    layout->addLayout(row);
    // QDialog::accept is virtual, so this click runs the override below with its check for a
    // selection.
    connect(select, &QPushButton::clicked, this, &QDialog::accept);
    connect(setNull, &QPushButton::clicked, this, [this] { onSetNull(); });
    connect(useNamed, &QPushButton::clicked, this, [this] { onUseNamedNode(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // An activated entry (double click, Enter) selects it.
    connect(m_list, &QListWidget::itemActivated, this, [this] { accept(); });

    // Filled by hand, because the first tab became current before the connection below existed;
    // later page changes arrive through the signal.
    showPage(0);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { showPage(index); });
}

void FdDlgSelNodeType::showPage(int index)
{
    m_list->clear();
    // Set before the range check: with an empty book it stays 0 although there is no page 0, so
    // accept tests it against the page count again.
    m_pageOnShow = index;
    if (index < 0 || index >= static_cast<int>(m_book.pages.size()))
        return;
    for (const SnItem& item : m_book.pages[static_cast<size_t>(index)].items)
        m_list->addItem(new QListWidgetItem(nodeTypePicture(item.iconId), toQString(item.label)));
}

void FdDlgSelNodeType::accept()
{
    const QListWidgetItem* current = m_list->currentItem();
    const int row = m_list->currentRow();
    // An item can be current without being selected, so having a current item is not enough.
    if (!current || !current->isSelected() || m_pageOnShow < 0 ||
        m_pageOnShow >= static_cast<int>(m_book.pages.size())) {
        warn(L"Select a node type.");
        return;
    }
    // Rows are added in item order and the list does not sort, so the row is also the index into
    // the page's items.
    m_choice = {m_book.pages[static_cast<size_t>(m_pageOnShow)].items[static_cast<size_t>(row)].value,
                nullptr};
    QDialog::accept();
}

void FdDlgSelNodeType::onSetNull()
{
    m_choice = {L"NULL", nullptr};
    QDialog::accept();
}

void FdDlgSelNodeType::onUseNamedNode()
{
    m_choice.name.clear();
    // Without a node from the chooser this dialog stays open, and the other buttons still work
    // because they rewrite both parts of the choice.
    if (qwk::GenElem* node = chooseNamedNode(m_root, m_parentTypeName, m_fieldName)) {
        m_choice.namedNode = node;
        QDialog::accept();
    }
}

bool chooseNodeType(std::wstring& name, qwk::GenElem*& namedNode, const std::wstring& parentTypeName,
                    const std::wstring& fieldName, bool allTypes, qwk::GenElem* root, bool nullAllowed,
                    bool useAllowed)
{
    NodeTypeChoice choice;
    // A script's answer is taken as it comes: no book is built, and nullAllowed and useAllowed are
    // not consulted.
    if (FieldEditScript* script = fieldEditScript()) {
        if (!script->answer(L"Select Node", choice))
            return false;
    } else {
        FdDlgSelNodeType dialog(allTypes ? fillBookWithAllPages(root)
                                         : fillBookForField(root, parentTypeName, fieldName),
                                root, parentTypeName, fieldName, nullAllowed, useAllowed);
        if (!runFieldDialog(dialog))
            return false;
        choice = dialog.choice();
    }
    name = choice.name;
    namedNode = choice.namedNode;
    return true;
}
