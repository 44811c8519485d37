/*
 * Supplies the shared frame of the field dialogs. A derived constructor creates its controls with
 * the make functions and adds the OK row, and runFieldDialog() then shows the finished dialog.
 * Controls are children of the dialog, so Qt deletes them with it. OK calls the virtual accept(),
 * which lets a derived class store its value or keep the dialog open.
 */
#include "editui/FieldDialog.h"

#include "appframe/QtText.h"
#include "base/Prompter.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FieldDialog::FieldDialog() : QDialog(QApplication::activeWindow()) {}

void FieldDialog::warn(const std::wstring& text)
{
    qwk::prompter().messageBox(text, L"OrvelX3D", qwk::Prompter::Buttons::Ok, qwk::Prompter::Icon::Warning);
}

// Any result other than OK counts as a refusal.
bool FieldDialog::confirm(const std::wstring& text)
{
    return qwk::prompter().messageBox(text, L"OrvelX3D", qwk::Prompter::Buttons::OkCancel,
                                      qwk::Prompter::Icon::Warning) == qwk::Prompter::Button::Ok;
}

void FieldDialog::setMinimumDialogUnits(int width, int height)
{
    const QFontMetrics metrics(font());
    // Multiplying before the integer division keeps the fraction: with an average character width
    // of 7, 299 units give 2093 / 4 = 523 pixels, while 299 * (7 / 4) would give 299.
    setMinimumSize(width * metrics.averageCharWidth() / 4, height * metrics.height() / 8);
}

void FieldDialog::addOkCancel(QBoxLayout* layout, bool okIsDefault)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton* ok = makeButton(1, L"OK");
    QPushButton* cancel = makeButton(2, L"Cancel");
    ok->setDefault(okIsDefault);
    ok->setAutoDefault(okIsDefault);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
}

QLabel* FieldDialog::makeLabel(int id, const std::wstring& text)
{
    auto* label = new QLabel(toQString(text), this);
    label->setObjectName(QString::number(id));
    return label;
}

QLineEdit* FieldDialog::makeEdit(int id)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::number(id));
    return edit;
}

QPushButton* FieldDialog::makeButton(int id, const std::wstring& text)
{
    auto* button = new QPushButton(toQString(text), this);
    button->setObjectName(QString::number(id));
    // A push button in a QDialog starts out as auto-default, so Enter could press it in place of
    // OK. addOkCancel() turns this on again for OK alone.
    button->setAutoDefault(false);
    return button;
}

bool runFieldDialog(QDialog& dialog)
{
    // The caption fits the dialog's width, with room for the title bar's
    // icon and buttons.
    const QFontMetrics metrics(dialog.font());
    const int captionWidth = metrics.horizontalAdvance(dialog.windowTitle()) + 6 * metrics.height();
    // The minimum width is only ever raised, so a larger one from setMinimumDialogUnits() stays.
    // The caption must be set before this call to be measured.
    if (dialog.minimumWidth() < captionWidth)
        dialog.setMinimumWidth(captionWidth);
    dialog.setModal(true);
    return dialog.exec() == QDialog::Accepted;
}
