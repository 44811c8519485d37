/*
 * Edits the fields of a prototype interface or a Script node away from the document. The
 * constructor copies the source's fields into a detached element owned by the dialog, and the
 * shared field buttons work on that element alone. Once OK is pressed, the runner replaces the
 * fields of the real target with those of the copy.
 */
#include "editor/proto/FileDlgExternFields.h"

#include "appframe/WListCtrl.h"
#include "editor/proto/FieldListButtons.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dProtoDeclare.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

using vrml::G3dBase;

namespace {

const wchar_t* const kSetFieldsFailed = L"An error occured while setting the fields.";

} // namespace

FileDlgExternFields::FileDlgExternFields(bool isProto, const std::wstring& name, qwk::GenElem* source)
    : m_copy(vrml::newProtoInterfaceElem())
{
    // A prototype called Lamp gives "Proto Fields [ Lamp ] ", a Script called Lamp gives "Script
    // fields Lamp", and a Script without a name gives just "Script fields".
    std::wstring title = isProto ? L"Proto Fields [ " + name + L" ] " : L"Script fields";
    if (!name.empty() && !isProto)
        title += L" " + name;
    setWindowTitle(QString::fromStdWString(title));
    setMinimumDialogUnits(360, 201);
    const bool script = !isProto;
    // Script fields and interface fields are counted and fetched by different calls, so the same
    // choice must be made for both. The copy has to be complete before the buttons object below
    // first fills the list.
    for (int i = 0; i < (script ? G3dBase::scriptFieldCount(source) : G3dBase::fieldElemCount(source)); ++i)
        G3dBase::appendFieldUndoable(m_copy.get(), script ? G3dBase::getScriptField(source, i)
                                                          : G3dBase::getFieldElem(source, i));

    auto* layout = new QVBoxLayout(this);
    auto* list = new WListCtrl(this);
    list->setObjectName(QStringLiteral("6602"));
    layout->addWidget(list, 1);
    auto* row = new QHBoxLayout;
    const std::pair<int, const wchar_t*> buttons[] = {
        {6603, L"Add"}, {6600, L"Edit"}, {6601, L"Delete"}, {6604, L"Up"}, {6605, L"Down"}};
    for (const auto& [id, text] : buttons)
        row->addWidget(makeButton(id, text));
    row->addStretch(1);
    layout->addLayout(row);
    addOkCancel(layout);
    // The ids follow the order add, edit, remove, up, down, which is not their numeric order.
    new FieldListButtons(this, list, m_copy.get(), {6603, 6600, 6601, 6604, 6605});
}

bool runProtoFields(qwk::GenElem* body)
{
    qwk::GenElem* interface = G3dBase::getBodyInterface(body);
    if (!interface)
        return false;
    FileDlgExternFields dialog(true, G3dBase::getProtoNameOfBody(body), interface);
    if (!runFieldDialog(dialog))
        return false;
    if (!G3dBase::replaceInterfaceUndoable(body, dialog.workingCopy()))
        FieldDialog::warn(kSetFieldsFailed);
    return true;
}

bool runScriptFields(qwk::GenElem* node, qwk::GenElem*)
{
    FileDlgExternFields dialog(false, G3dBase::getDef(node), node);
    if (!runFieldDialog(dialog))
        return false;
    if (!G3dBase::replaceFieldsUndoable(node, dialog.workingCopy()))
        FieldDialog::warn(kSetFieldsFailed);
    return true;
}
