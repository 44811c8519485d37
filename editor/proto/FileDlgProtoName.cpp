/*
 * Collects what a new prototype declaration needs: a name, a root node type and its interface
 * fields. Name and type stay in the widgets until OK, when accept() checks them and the runner
 * copies them out. The fields take another path: the shared field buttons write them directly into
 * the caller's container while the dialog is open. The caller must therefore keep the container
 * alive for that time, and after Cancel it can still hold changed fields.
 */
#include "editor/proto/FileDlgProtoName.h"

#include "appframe/QtText.h"
#include "appframe/WListCtrl.h"
#include "base/StringList.h"
#include "editor/field_values/FdDlgSelNodeType.h"
#include "editor/proto/FieldListButtons.h"
#include "editor/proto/ProtoNameRules.h"
#include "x3dcatalog/G3dQueries.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

FileDlgProtoName::FileDlgProtoName(const std::wstring& name, const std::wstring& baseType,
                                   qwk::GenElem* container, qwk::GenElem* scope)
    : m_scope(scope)
{
    setWindowTitle(QStringLiteral("Proto Declaration Name"));
    setMinimumDialogUnits(329, 241);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_name = makeEdit(6633);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("6631"));
    grid->addWidget(new QLabel(QStringLiteral("Proto Name"), this), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Root Node Type"), this), 1, 0);
    grid->addWidget(m_type, 1, 1);
    QPushButton* select = makeButton(6637, L"Select Node Type...");
    grid->addWidget(select, 1, 2);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("External Fields"), this));
    auto* list = new WListCtrl(this);
    list->setObjectName(QStringLiteral("6636"));
    layout->addWidget(list, 1);
    auto* row = new QHBoxLayout;
    const std::pair<int, const wchar_t*> buttons[] = {
        {6640, L"Add"}, {6639, L"Edit"}, {6641, L"Delete"}, {6642, L"Up"}, {6643, L"Down"}};
    for (const auto& [id, text] : buttons)
        row->addWidget(makeButton(id, text));
    row->addStretch(1);
    layout->addLayout(row);
    addOkCancel(layout);

    // The catalogue's order, not sorted.
    qwk::StringList types;
    vrml::listAllNodeNames(types);
    for (int i = 0; i < types.count(); ++i)
        m_type->addItem(toQString(types.get(i)));
    m_name->setText(toQString(name));
    // The types must be in the box before this search. A base type that is not found gives index
    // -1, so nothing is selected and accept() asks for a type.
    m_type->setCurrentIndex(m_type->findText(toQString(baseType), Qt::MatchExactly));
    // The ids stand for add, edit, remove, up and down, in that order; the dialog owns the new
    // object.
    new FieldListButtons(this, list, container, {6640, 6639, 6641, 6642, 6643});
    connect(select, &QPushButton::clicked, this, [this] { onSelectNodeType(); });
}

std::wstring FileDlgProtoName::protoName() const
{
    return fromQString(m_name->text());
}

std::wstring FileDlgProtoName::baseType() const
{
    // An empty string stands for no selection, which is what accept() tests for.
    return m_type->currentIndex() < 0 ? std::wstring() : fromQString(m_type->currentText());
}

void FileDlgProtoName::onSelectNodeType()
{
    std::wstring chosen;
    qwk::GenElem* named = nullptr;
    // Cancelling the chooser or getting no type name back leaves the current selection alone.
    if (!chooseNodeType(chosen, named, L"", L"", true, nullptr, false, false) || chosen.empty())
        return;
    // The list holds every type once, so the entry equal to the choice is
    // the one a search by its beginning from the top would find.
    const int index = m_type->findText(toQString(chosen), Qt::MatchExactly);
    // The search by beginning is only a fallback for a choice without an exact entry. If that
    // fails too, the index becomes -1 and the selection is cleared.
    m_type->setCurrentIndex(index >= 0 ? index : m_type->findText(toQString(chosen), Qt::MatchStartsWith));
}

void FileDlgProtoName::accept()
{
    const std::wstring name = protoName();
    if (name.empty()) {
        warn(L"Please enter a name for the Proto.");
        return;
    }
    if (baseType().empty()) {
        warn(L"Please enter a base node type for the Proto.");
        return;
    }
    // The scope check comes last, so it always gets a name that is not empty. An empty answer
    // means the name may be used; otherwise the text is the message to show.
    if (const std::wstring refusal = newProtoNameRefusal(m_scope, name); !refusal.empty()) {
        warn(refusal);
        return;
    }
    QDialog::accept();
}

bool askProtoNameAndType(std::wstring& name, std::wstring& baseType, qwk::GenElem* container,
                         qwk::GenElem* scope)
{
    FileDlgProtoName dialog(name, baseType, container, scope);
    if (!runFieldDialog(dialog))
        return false;
    // Reached only after accept() has let the values through, so both are non-empty here.
    name = dialog.protoName();
    baseType = dialog.baseType();
    return true;
}
