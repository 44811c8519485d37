/*
 * Shows five grid values in edit boxes and hands them back only after OK. The constructor fills
 * the boxes from the members, accept checks them and stores them back, and runGridSettings wraps
 * both for callers that hold doubles. The getters therefore return the starting values until
 * accept has succeeded.
 */
#include "editor/view/DlgGridSetting.h"

#include "appframe/QtText.h"
#include "editui/NumberExchange.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

DlgGridSetting::DlgGridSetting(float centerX, float centerY, float centerZ, float spacing, int32_t lineCount)
    : m_center{centerX, centerY, centerZ}, m_spacing(spacing), m_lineCount(lineCount)
{
    setWindowTitle(QStringLiteral("Grid Setting"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Center"), this), 0, 0);
    // Box i belongs to m_center[i], so the ids must stay in x, y, z order.
    const int centerIds[3] = {kCenterX, kCenterY, kCenterZ};
    for (int i = 0; i < 3; ++i) {
        m_centerEdits[i] = makeEdit(centerIds[i]);
        m_centerEdits[i]->setText(toQString(floatFieldText(m_center[i])));
        grid->addWidget(m_centerEdits[i], 0, i + 1);
    }
    grid->addWidget(new QLabel(QStringLiteral("Spacing"), this), 1, 0);
    m_spacingEdit = makeEdit(kSpacing);
    m_spacingEdit->setText(toQString(floatFieldText(spacing)));
    grid->addWidget(m_spacingEdit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Number of lines"), this), 2, 0);
    m_lineCountEdit = makeEdit(kLineCount);
    m_lineCountEdit->setText(toQString(intFieldText(lineCount)));
    grid->addWidget(m_lineCountEdit, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("(each side of axis)"), this), 2, 2, 1, 2);
    layout->addLayout(grid);
    layout->addStretch(1);
    addOkCancel(layout);
    setMinimumDialogUnits(187, 105);
}

// Everything is read into locals first and the members are set only once all five boxes have
// passed. With a good centre and spacing but a line count of 0 or 1001, it returns early and no
// member has changed.
void DlgGridSetting::accept()
{
    float center[3];
    float spacing = 0;
    int32_t lineCount = 0;
    for (int i = 0; i < 3; ++i)
        if (!readFloatField(m_centerEdits[i], center[i]))
            return;
    if (!readFloatField(m_spacingEdit, spacing))
        return;
    if (!readIntFieldInRange(m_lineCountEdit, lineCount, 1, kMaxLineCount))
        return;
    std::copy(center, center + 3, m_center);
    m_spacing = spacing;
    m_lineCount = lineCount;
    QDialog::accept();
}

// Takes lineCount before spacing, while the constructor takes spacing first; both are numbers, so
// swapped arguments would still compile.
bool runGridSettings(double& centerX, double& centerY, double& centerZ, int& lineCount, double& spacing)
{
    // Narrowing to float means 0.1 goes in as about 0.1000000015. After OK the caller gets float
    // precision back, while Cancel leaves its doubles exact.
    DlgGridSetting dialog(static_cast<float>(centerX), static_cast<float>(centerY),
                          static_cast<float>(centerZ), static_cast<float>(spacing), lineCount);
    if (!runFieldDialog(dialog))
        return false;
    centerX = dialog.centerX();
    centerY = dialog.centerY();
    centerZ = dialog.centerZ();
    spacing = dialog.spacing();
    lineCount = dialog.lineCount();
    return true;
}
