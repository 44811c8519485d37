#include "editor/document/FileDlgFileFormat.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>
#include <array>

namespace {

struct FormatEntry {
    const char* text;
    int code;
};

// The list's entries in the order shown.
constexpr std::array<FormatEntry, 5> kFormats{{
    {"VRML 2.0", 20},
    {"X3DV 3.0", 30},
    {"X3DV 3.2", 32},
    {"X3D 3.0", 300},
    {"X3D 3.2", 302},
}};
constexpr int kFallbackEntry = 2; // "X3DV 3.2"

} // namespace

FileDlgFileFormat::FileDlgFileFormat(int proposedCode) : m_fileFormat(proposedCode)
{
    setWindowTitle(QStringLiteral("File Format"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select a file format:"), this));
    m_list = new QComboBox(this);
    m_list->setObjectName(QString::number(kFormatList));
    int selected = kFallbackEntry;
    for (size_t i = 0; i < kFormats.size(); ++i) {
        m_list->addItem(QString::fromLatin1(kFormats[i].text));
        if (kFormats[i].code == proposedCode)
            selected = static_cast<int>(i);
    }
    m_list->setCurrentIndex(selected);
    layout->addWidget(m_list);
    layout->addStretch(1);
    addOkCancel(layout);
    setMinimumDialogUnits(161, 83);
}

void FileDlgFileFormat::accept()
{
    const int entry = m_list->currentIndex();
    if (entry < 0 || entry >= static_cast<int>(kFormats.size())) {
        warn(L"Select a file format");
        return;
    }
    m_fileFormat = kFormats[static_cast<size_t>(entry)].code;
    QDialog::accept();
}

int chooseSaveFormat(int proposedCode)
{
    FileDlgFileFormat dialog(proposedCode);
    if (!runFieldDialog(dialog))
        return -1;
    return dialog.fileFormat();
}

bool isOfferedSaveFormat(int code)
{
    for (const FormatEntry& entry : kFormats)
        if (entry.code == code)
            return true;
    return false;
}
