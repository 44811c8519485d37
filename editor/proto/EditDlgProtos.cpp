/*
 * Manages the prototype and external prototype declarations of a scope through two dialogs that
 * share one base class. The base builds the list and buttons and routes clicks to virtual
 * handlers; each derived class fills the list and looks up the declaration for the selected row.
 * Unlike a dialog with OK and Cancel, it keeps no working copy: a handler acts at once and then
 * reads the list again from the scope.
 */
#include "editor/proto/EditDlgProtos.h"

#include "appframe/WListCtrl.h"
#include "base/StringList.h"
#include "editor/proto/ProtoImports.h"
#include "editor/proto/ProtoUseRefusals.h"
#include "editor/proto/UrlLinesEdit.h"
#include "editor/scene_dialogs/SceneLists.h"
#include "x3ddoc/G3dBase.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using vrml::G3dBase;

// Builds the widgets only. Filling and connecting are left to the derived constructors, because a
// virtual call made from here would not reach their overrides.
ProtoListDialog::ProtoListDialog(qwk::GenElem* scope, vrml::G3dDoc* doc, const wchar_t* title, int width,
                                 Ids ids)
    : m_scope(scope), m_doc(doc)
{
    setWindowTitle(QString::fromWCharArray(title));
    setMinimumDialogUnits(width, 230);
    auto* layout = new QVBoxLayout(this);
    m_list = new WListCtrl(this);
    m_list->setObjectName(QString::number(ids.list));
    layout->addWidget(m_list, 1);
    auto* row = new QHBoxLayout;
    QPushButton* add = makeButton(ids.add, L"Add");
    add->setDefault(true);
    row->addWidget(add);
    row->addWidget(makeButton(ids.change, L"Change"));
    row->addWidget(makeButton(ids.remove, L"Delete"));
    row->addStretch(1);
    QPushButton* exit = makeButton(2, L"Exit");
    row->addWidget(exit);
    layout->addLayout(row);
    // Changes have already been made when the user leaves, so rejecting the dialog loses nothing.
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void ProtoListDialog::connectButtons(Ids ids)
{
    // Buttons are found by object name, the id written as text, so these ids must be the ones the
    // base constructor built the buttons with.
    const auto button = [this](int id) { return findChild<QPushButton*>(QString::number(id)); };
    connect(button(ids.add), &QPushButton::clicked, this, [this] { onAdd(); });
    connect(button(ids.change), &QPushButton::clicked, this, [this] { onChange(); });
    connect(button(ids.remove), &QPushButton::clicked, this, [this] { onDelete(); });
}

// ---------------------------------------------------------------- Protos

namespace {

// The order is list, add, change, remove: here 6343 names the list and 6340 the Add button.
constexpr ProtoListDialog::Ids kProtoIds{6343, 6340, 6341, 6342};
constexpr ProtoListDialog::Ids kExternIds{6233, 6230, 6231, 6232};

} // namespace

EditDlgProtos::EditDlgProtos(qwk::GenElem* scope, vrml::G3dDoc* doc)
    : ProtoListDialog(scope, doc, L"Protos", 310, kProtoIds)
{
    connectButtons(kProtoIds);
    setProtoColumns(*m_list);
    refill();
}

void EditDlgProtos::refill()
{
    fillProtoList(*m_list, m_scope, false);
}

void EditDlgProtos::onAdd()
{
    importProtos(m_doc);
    // Runs whatever became of the import, since no result is looked at here.
    refill();
}

void EditDlgProtos::onChange()
{
    const int row = m_list->getSelectedRow();
    if (row < 0) {
        warn(L"Select a Proto to edit");
        return;
    }
    // The row is used as the declaration's index in the scope, so the list must keep the scope's
    // order. This handler changes nothing itself: the declaration goes to canChangeProto, and the
    // list is read again only when that answers true.
    if (qwk::GenElem* decl = G3dBase::getProtoDeclare(m_scope, row); decl && canChangeProto(decl, m_scope))
        refill();
}

void EditDlgProtos::onDelete()
{
    const int row = m_list->getSelectedRow();
    if (row < 0) {
        warn(L"Select a Proto to be deleted");
        return;
    }
    // As in onChange(), a row without a declaration is passed over silently, and a false answer
    // leaves the list as it is.
    if (qwk::GenElem* decl = G3dBase::getProtoDeclare(m_scope, row); decl && canRemoveProto(decl, m_scope))
        refill();
}

// ---------------------------------------------------------------- Extern Protos

EditDlgExternProtos::EditDlgExternProtos(qwk::GenElem* scope, vrml::G3dDoc* doc)
    : ProtoListDialog(scope, doc, L"Extern Protos", 430, kExternIds)
{
    connectButtons(kExternIds);
    setExternProtoColumns(*m_list);
    refill();
}

void EditDlgExternProtos::refill()
{
    fillExternProtoList(*m_list, m_scope, false);
}

void EditDlgExternProtos::onAdd()
{
    importExternProtos(m_doc);
    refill();
}

void EditDlgExternProtos::onChange()
{
    const int row = m_list->getSelectedRow();
    if (row < 0) {
        warn(L"Select an ExternProto to edit");
        return;
    }
    qwk::GenElem* decl = G3dBase::getExternProto(m_scope, row);
    if (!decl)
        return;
    // The URLs are edited in a local list, so cancelling the editor leaves the declaration
    // untouched.
    qwk::StringList urls;
    G3dBase::getExternProtoUrls(decl, urls);
    if (!editUrlLines(urls))
        return;
    // The declaration is passed on by its name and scope, not by the pointer found above.
    if (!G3dBase::setExternProtoUrlsUndoable(m_scope, G3dBase::getName(decl), urls))
        warn(L"The URLs of the ExternProto could not be set.");
    refill();
}

void EditDlgExternProtos::onDelete()
{
    const int row = m_list->getSelectedRow();
    if (row < 0) {
        warn(L"Select an ExternProto to be deleted");
        return;
    }
    if (qwk::GenElem* decl = G3dBase::getExternProto(m_scope, row);
        decl && canRemoveExternProto(decl, m_scope))
        refill();
}

void runProtos(qwk::GenElem* scope, vrml::G3dDoc* doc)
{
    EditDlgProtos dialog(scope, doc);
    // The result is ignored because the handlers have already done their work while the dialog was
    // open.
    runFieldDialog(dialog);
}

void runExternProtos(qwk::GenElem* scope, vrml::G3dDoc* doc)
{
    EditDlgExternProtos dialog(scope, doc);
    runFieldDialog(dialog);
}
