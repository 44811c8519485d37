/*
 * Edits a file name or URL that is typed or picked in a file chooser. Both ways end in accept(),
 * which takes the text from the edit.
 */
#include "editui/FdDlgSFString_File.h"

#include "appframe/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FdDlgSFString_File::FdDlgSFString_File(const std::wstring& title, const std::wstring& text,
                                       FileFilterKind kind)
    : m_kind(kind), m_text(text)
{
    setWindowTitle(toQString(title));
    setMinimumDialogUnits(284, 90);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Filename:"), this));
    auto* row = new QHBoxLayout;
    m_edit = makeEdit(5022);
    m_edit->setText(toQString(text));
    QPushButton* browse = makeButton(5023, L"Browse ...");
    connect(browse, &QPushButton::clicked, this, [this] { onBrowse(); });
    row->addWidget(m_edit, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    addOkCancel(layout);
}

void FdDlgSFString_File::onBrowse()
{
    std::wstring path;
    // Without a chosen file the typed text stays and the dialog remains open.
    if (!chooseFileOfKind(m_kind, path))
        return;
    // The path has to be in the edit before accept() reads it from there. Choosing a file thus
    // confirms the dialog without a click on OK.
    m_edit->setText(toQString(path));
    accept();
}

void FdDlgSFString_File::accept()
{
    m_text = fromQString(m_edit->text());
    QDialog::accept();
}
