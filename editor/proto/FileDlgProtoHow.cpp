/*
 * Asks whether imported prototypes become declarations or external declarations, and with which
 * URLs. The dialog works on its own URL list and keeps a second copy of the starting list for
 * Reset. The radio buttons decide whether the URL controls are enabled, and the caller's values
 * are replaced only after OK.
 */
#include "editor/proto/FileDlgProtoHow.h"

#include "appframe/QtText.h"
#include "editor/proto/UrlLinesEdit.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FileDlgProtoHow::FileDlgProtoHow(bool asExtern, const qwk::StringList& urls) : m_urls(urls), m_startUrls(urls)
{
    setWindowTitle(QStringLiteral("Import Proto as Proto or ExternProto"));
    setMinimumDialogUnits(342, 222);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("When a Proto is imported, either a Proto or an ExternProto can "
                                           "be created in the current scene."),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    m_asProto = new QRadioButton(QStringLiteral("Import Proto as Proto"), this);
    m_asProto->setObjectName(QStringLiteral("7121"));
    m_asExtern = new QRadioButton(QStringLiteral("Import Proto as ExternProto"), this);
    m_asExtern->setObjectName(QStringLiteral("7122"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_asProto);
    group->addButton(m_asExtern);
    layout->addWidget(m_asProto);
    layout->addWidget(m_asExtern);
    layout->addWidget(makeLabel(7125, L"Url:"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("7124"));
    layout->addWidget(m_list, 1);
    auto* row = new QHBoxLayout;
    QPushButton* edit = makeButton(7123, L"Edit Url ...");
    QPushButton* reset = makeButton(7126, L"Reset Url");
    row->addWidget(edit);
    row->addWidget(reset);
    row->addStretch(1);
    layout->addLayout(row);
    addOkCancel(layout);
    // addOkCancel() has to run first, as it creates the button with the id 2 that is renamed here.
    findChild<QPushButton*>(QStringLiteral("2"))->setText(QStringLiteral("Cancel Import"));

    (asExtern ? m_asExtern : m_asProto)->setChecked(true);
    refill();
    // The radio button was set before the signal below is connected, so the starting state of the
    // controls must be applied by hand.
    enableUrlControls();
    // One signal is enough: the two radio buttons exclude each other, so each switch toggles this
    // one too.
    connect(m_asProto, &QRadioButton::toggled, this, [this] { enableUrlControls(); });
    connect(edit, &QPushButton::clicked, this, [this] {
        if (editUrlLines(m_urls))
            refill();
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        // Goes back to the list the dialog was opened with, however many edits were made since.
        m_urls = m_startUrls;
        refill();
    });
}

bool FileDlgProtoHow::asExtern() const
{
    return !m_asProto->isChecked();
}

void FileDlgProtoHow::refill()
{
    m_list->clear();
    for (int i = 0; i < m_urls.count(); ++i)
        m_list->addItem(toQString(m_urls.get(i)));
}

void FileDlgProtoHow::enableUrlControls()
{
    const bool on = m_asExtern->isChecked();
    // The label, the list and both URL buttons follow the external choice. Disabling them keeps
    // the URLs, so switching back shows the same list.
    for (int id : {7125, 7124, 7123, 7126})
        if (auto* control = findChild<QWidget*>(QString::number(id)))
            control->setEnabled(on);
}

bool askProtoImportMode(bool& asExtern, qwk::StringList& urls)
{
    FileDlgProtoHow dialog(asExtern, urls);
    if (!runFieldDialog(dialog))
        return false;
    asExtern = dialog.asExtern();
    // The URLs are handed back for either choice, including edits made before switching to a plain
    // Proto.
    urls = dialog.urls();
    return true;
}
