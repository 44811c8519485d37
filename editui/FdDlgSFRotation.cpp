/*
 * Edits a rotation as four numbers and closes with OK only when all four can be read and the axis
 * is not zero.
 */
#include "editui/FdDlgSFRotation.h"

#include "appframe/QtText.h"
#include "editui/NumberExchange.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

FdDlgSFRotation::FdDlgSFRotation(const std::wstring& title, const float values[4])
    : m_values{values[0], values[1], values[2], values[3]}
{
    setWindowTitle(toQString(L"SFRotation - " + title));
    static const wchar_t* const kNames[4] = {L": Axis X", L": Axis Y", L": Axis Z", L": Angle"};
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(makeLabel(5130 + i, title + kNames[i]), i, 0);
        m_edits[i] = makeEdit(5134 + i);
        m_edits[i]->setText(toQString(floatFieldText(m_values[i])));
        grid->addWidget(m_edits[i], i, 1);
    }
    layout->addLayout(grid);
    addOkCancel(layout);
}

void FdDlgSFRotation::accept()
{
    // Read into a local array first, so that a bad field or a zero axis leaves m_values unchanged.
    float read[4];
    for (int i = 0; i < 4; ++i)
        if (!readFloatField(m_edits[i], read[i]))
            return;
    // The comparison is exact, so an axis of 0, 0, 0.001 passes. The angle is not tested and may
    // be 0.
    if (read[0] == 0.0f && read[1] == 0.0f && read[2] == 0.0f) {
        warn(L"Error! Axis cannot be the zero vector.");
        return;
    }
    // The axis is kept as typed, not normalised.
    for (int i = 0; i < 4; ++i)
        m_values[i] = read[i];
    QDialog::accept();
}
