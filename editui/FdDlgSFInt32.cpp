/*
 * Edits one 32-bit integer in a line of text.
 */
#include "editui/FdDlgSFInt32.h"

#include "appframe/QtText.h"
#include "editui/NumberExchange.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

FdDlgSFInt32::FdDlgSFInt32(const std::wstring& label, int32_t value) : m_value(value)
{
    setWindowTitle(QStringLiteral("SFInt32"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeLabel(5125, label));
    m_edit = makeEdit(5126);
    m_edit->setText(toQString(intFieldText(value)));
    layout->addWidget(m_edit);
    addOkCancel(layout);
}

void FdDlgSFInt32::accept()
{
    // When the text cannot be read the dialog stays open, so the user can correct it or cancel.
    if (readIntField(m_edit, m_value))
        QDialog::accept();
}
