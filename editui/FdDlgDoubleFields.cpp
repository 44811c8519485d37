/*
 * Builds a dialog as a grid of labels and number edits from a table of rows, and hands the numbers
 * back once OK has read them. The constructor fills m_edits and m_values in step, so one row index
 * serves both; the three subclasses supply only captions, control ids and starting values.
 */
#include "editui/FdDlgDoubleFields.h"

#include "appframe/QtText.h"
#include "editui/NumberExchange.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

FdDlgDoubleFields::FdDlgDoubleFields(const std::wstring& caption, const std::vector<Row>& rows)
{
    setWindowTitle(toQString(caption));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (const Row& row : rows) {
        const int r = static_cast<int>(m_edits.size());
        grid->addWidget(makeLabel(row.labelId, row.label), r, 0);
        QLineEdit* edit = makeEdit(row.editId);
        edit->setText(toQString(doubleFieldText(row.value)));
        grid->addWidget(edit, r, 1);
        m_edits.push_back(edit);
        m_values.push_back(row.value);
    }
    layout->addLayout(grid);
    addOkCancel(layout);
}

void FdDlgDoubleFields::accept()
{
    // Reads into a scratch vector first: when one edit fails, value() keeps its old number for
    // every row, and the dialog stays open because QDialog::accept is not reached.
    std::vector<double> read(m_values.size());
    for (size_t i = 0; i < m_edits.size(); ++i)
        if (!readDoubleField(m_edits[i], read[i]))
            return;
    m_values = read;
    QDialog::accept();
}

FdDlgSFDouble::FdDlgSFDouble(const std::wstring& label, double value)
    : FdDlgDoubleFields(L"SFDouble", {{5090, label, 5091, value}})
{
}

FdDlgSFVec2d::FdDlgSFVec2d(const std::wstring& title, double x, double y)
    : FdDlgDoubleFields(L"SFVec2d - " + title, {{5150, L"X", 5152, x}, {5151, L"Y", 5153, y}})
{
}

FdDlgSFVec3d::FdDlgSFVec3d(const std::wstring& title, double x, double y, double z)
    : FdDlgDoubleFields(L"SFVec3d - " + title,
                        {{5170, L"X", 5173, x}, {5171, L"Y", 5174, y}, {5172, L"Z", 5175, z}})
{
}
