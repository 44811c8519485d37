/*
 * Lets the user pick one prototype declaration of a scope by name. The constructor lists the
 * names, accept() stores the selected one, and the runner hands it to the caller. A scope without
 * declarations gives an empty list, which can only be left by cancelling.
 */
#include "editor/proto/FileDlgSelProto.h"

#include "appframe/QtText.h"
#include "base/StringList.h"
#include "x3ddoc/G3dBase.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

FileDlgSelProto::FileDlgSelProto(qwk::GenElem* scope)
{
    setWindowTitle(QStringLiteral("Select Proto"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Select a proto declaration from the following list:"), this));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("7151"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_list, 1);
    addOkCancel(layout);
    qwk::StringList names;
    vrml::G3dBase::getProtoDeclareNames(scope, names);
    for (int i = 0; i < names.count(); ++i)
        m_list->addItem(toQString(names.get(i)));
}

void FileDlgSelProto::accept()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        warn(L"Select a Proto.");
        return;
    }
    // Single selection mode allows at most one entry, so the first is the whole choice. It is
    // stored before the dialog closes because the runner reads it afterwards.
    m_chosen = fromQString(selected.front()->text());
    QDialog::accept();
}

void FileDlgSelProto::reject()
{
    m_chosen.clear();
    QDialog::reject();
}

bool chooseProtoDeclaration(std::wstring& name, qwk::GenElem* scope)
{
    // Cleared before the dialog runs, so a cancelled choice leaves no earlier name behind.
    name.clear();
    FileDlgSelProto dialog(scope);
    if (!runFieldDialog(dialog))
        return false;
    name = dialog.chosenName();
    return true;
}
