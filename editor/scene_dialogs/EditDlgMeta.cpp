/*
 * Edits one name and content pair in a small dialog and writes the result into two parallel string
 * lists. Content is CR LF text outside the dialog and LF text inside the edit, so it is converted
 * once on the way in and once on the way out. The two free functions run the dialog and touch the
 * lists only after it closed with OK.
 */
#include "editor/scene_dialogs/EditDlgMeta.h"

#include "appframe/QtText.h"
#include "base/StringList.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The edit shows lines; the stored content separates them with CR LF.
std::wstring shownLines(std::wstring content)
{
    std::erase(content, L'\r');
    return content;
}

// Puts a CR before each LF, so "a\nb" becomes "a\r\nb". A CR already standing before an LF would
// be doubled, so the input must have bare LF line ends, as toPlainText gives them.
std::wstring storedLines(const std::wstring& lines)
{
    std::wstring content;
    for (wchar_t c : lines) {
        if (c == L'\n')
            content += L'\r';
        content += c;
    }
    return content;
}

} // namespace

EditDlgMeta::EditDlgMeta(const std::wstring& name, const std::wstring& content)
{
    setWindowTitle(QStringLiteral("Meta Data"));
    setMinimumDialogUnits(342, 201);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_name = makeEdit(6290);
    m_name->setText(toQString(name));
    m_content = new QPlainTextEdit(this);
    m_content->setObjectName(QStringLiteral("6291"));
    m_content->setPlainText(toQString(shownLines(content)));
    grid->addWidget(makeLabel(-1, L"Name"), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(makeLabel(-1, L"Content"), 1, 0, Qt::AlignTop);
    grid->addWidget(m_content, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    layout->addLayout(grid, 1);
    // Enter belongs to the content's new lines.
    addOkCancel(layout, false);
}

std::wstring EditDlgMeta::name() const
{
    return fromQString(m_name->text());
}

std::wstring EditDlgMeta::content() const
{
    return storedLines(fromQString(m_content->toPlainText()));
}

void EditDlgMeta::accept()
{
    if (name().empty())
        return warn(L"The meta name cannot be empty.");
    QDialog::accept();
}

bool addMetaEntry(qwk::StringList& names, qwk::StringList& contents)
{
    EditDlgMeta dialog(L"", L"");
    // accept checks the name alone, so an empty content is caught here, after the dialog has
    // closed.
    if (!runFieldDialog(dialog) || dialog.name().empty() || dialog.content().empty())
        return false;
    names.add(dialog.name());
    contents.add(dialog.content());
    return true;
}

bool editMetaEntry(int index, qwk::StringList& names, qwk::StringList& contents)
{
    // The shorter list sets the bound: with 3 names and 2 contents, index 2 is refused.
    if (index < 0 || index >= std::min(names.count(), contents.count()))
        return false;
    EditDlgMeta dialog(names.get(index), contents.get(index));
    if (!runFieldDialog(dialog) || dialog.name().empty())
        return false;
    names.setAt(index, dialog.name());
    // Unlike addMetaEntry, an emptied content is stored.
    contents.setAt(index, dialog.content());
    return true;
}
