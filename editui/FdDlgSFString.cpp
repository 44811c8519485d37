/*
 * Two editors for a single string, one with many lines and one with a single line. The multi-line
 * editor keeps CR LF in m_text but LF in its control, converting on the way in and again on OK;
 * the one-line editor converts nothing.
 */
#include "editui/FdDlgSFString.h"

#include "appframe/QtText.h"
#include "base/WideText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

FdDlgSFString::FdDlgSFString(const std::wstring& label, const std::wstring& text) : m_text(text)
{
    setWindowTitle(QStringLiteral("SFString"));
    setMinimumDialogUnits(299, 236);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeLabel(5140, label));
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("5141"));
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Qt's text edit breaks lines at LF alone; a CR would make a second break.
    m_edit->setPlainText(toQString(qwk::replaceAll(text, L"\r\n", L"\n")));
    layout->addWidget(m_edit, 1);
    // Enter belongs to the edit: no default button.
    addOkCancel(layout, false);
}

void FdDlgSFString::accept()
{
    // The edit returns LF alone between lines, so each break becomes exactly one CR LF. Text that
    // came in with bare LF breaks therefore leaves with CR LF after OK.
    m_text = qwk::replaceAll(fromQString(m_edit->toPlainText()), L"\n", L"\r\n");
    QDialog::accept();
}

FdDlgSFString_1Line::FdDlgSFString_1Line(const std::wstring& label, const std::wstring& text) : m_text(text)
{
    setWindowTitle(QStringLiteral("SFString"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeLabel(5143, label));
    m_edit = makeEdit(5142);
    m_edit->setText(toQString(text));
    layout->addWidget(m_edit);
    addOkCancel(layout);
}

void FdDlgSFString_1Line::accept()
{
    m_text = fromQString(m_edit->text());
    QDialog::accept();
}
