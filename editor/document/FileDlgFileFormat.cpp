/*
 * Offers the save choices in a combo box and hands back a format code; chooseSaveFormat runs the
 * dialog and turns a cancel into -1, which makes OvDoc::save stop, as any code below 1 does.
 */
#include "editor/document/FileDlgFileFormat.h"

#include "x3ddoc/SceneFormats.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

FileDlgFileFormat::FileDlgFileFormat(int proposedCode) : m_fileFormat(proposedCode)
{
    setWindowTitle(QStringLiteral("File Format"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select a file format:"), this));
    m_list = new QComboBox(this);
    m_list->setObjectName(QString::number(kFormatList));
    // Each entry holds its code; a code the list does not offer selects the
    // default choice's entry.
    for (const vrml::SceneFormat* format : vrml::saveChoiceFormats())
        m_list->addItem(QString::fromLatin1(format->saveChoiceName), format->code);
    // findData gives -1 for a code that is not in the list, and the default's entry is then looked
    // up instead.
    const int proposed = m_list->findData(proposedCode);
    m_list->setCurrentIndex(proposed >= 0 ? proposed : m_list->findData(vrml::kDefaultSaveChoice));
    layout->addWidget(m_list);
    layout->addStretch(1);
    addOkCancel(layout);
    setMinimumDialogUnits(161, 83);
}

void FileDlgFileFormat::accept()
{
    if (m_list->currentIndex() < 0) {
        warn(L"Select a file format");
        return;
    }
    // The entry's data is the code, not its row, so the order of the list does not matter.
    m_fileFormat = m_list->currentData().toInt();
    QDialog::accept();
}

int chooseSaveFormat(int proposedCode)
{
    FileDlgFileFormat dialog(proposedCode);
    if (!runFieldDialog(dialog))
        return -1;
    return dialog.fileFormat();
}
