/*
 * Offers a boolean as two radio buttons and stores the choice only when the dialog is accepted, so
 * Cancel leaves value() at what the constructor was given.
 */
#include "editui/FdDlgSFBool.h"

#include "appframe/QtText.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

FdDlgSFBool::FdDlgSFBool(const std::wstring& label, bool value) : m_value(value)
{
    setWindowTitle(QStringLiteral("SFBool"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeLabel(5057, label));
    m_true = new QRadioButton(QStringLiteral("true"), this);
    m_true->setObjectName(QStringLiteral("5058"));
    auto* falseButton = new QRadioButton(QStringLiteral("false"), this);
    falseButton->setObjectName(QStringLiteral("5059"));
    (value ? m_true : falseButton)->setChecked(true);
    layout->addWidget(m_true);
    layout->addWidget(falseButton);
    addOkCancel(layout);
}

void FdDlgSFBool::accept()
{
    // The false button needs no member: both buttons share this parent, so Qt keeps them
    // exclusive.
    m_value = m_true->isChecked();
    QDialog::accept();
}
