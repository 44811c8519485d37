/*
 * Edits a colour as three or four numbers. m_rgba holds the components on the 0..1 scale whichever
 * range is shown; the fields are written from it and read back into it. The range button changes
 * only how red, green and blue appear, while the colour chart stores its pick and closes the
 * dialog as OK does. Accepting always reads the fields again, so code that changes m_rgba must
 * rewrite them before accept() runs.
 */
#include "editui/FdDlgSFColor3if.h"

#include "appframe/QtText.h"
#include "base/NumberText.h"
#include "editui/NumberExchange.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kLabelIds[4] = {5070, 5071, 5072, 5073};
constexpr int kEditIds[4] = {5074, 5075, 5076, 5077};

float clampUnit(float c)
{
    return c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c);
}

// Adding 0.5 before the cast rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
int toByte(float c)
{
    return static_cast<int>(c * 255.0f + 0.5f);
}

// The chooser's 16 custom colours start white in every run: Qt may have kept
// others in its own settings. After that they keep what the user set.
void whitenCustomColorsOnce()
{
    static bool done = false;
    if (done)
        return;
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(255, 255, 255));
    done = true;
}

} // namespace

FdDlgSFColor3if::FdDlgSFColor3if(float red, float green, float blue, float alpha, bool hasAlpha)
    : m_rgba{red, green, blue, alpha}, m_hasAlpha(hasAlpha)
{
    setWindowTitle(hasAlpha ? QStringLiteral("Color RGBA") : QStringLiteral("Color"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const wchar_t* alphaText = L"Alpha (1-transparency)";
    for (int i = 0; i < 4; ++i) {
        // The first three labels stay empty here because showRange() writes their text along with
        // the current range.
        m_labels[i] = makeLabel(kLabelIds[i], i == 3 ? alphaText : L"");
        m_edits[i] = makeEdit(kEditIds[i]);
        grid->addWidget(m_labels[i], i, 0);
        grid->addWidget(m_edits[i], i, 1);
    }
    // The alpha row is hidden rather than left out, so writeControls() can fill all four edits
    // without a check. readControls() skips it, which keeps the constructor's alpha.
    m_labels[3]->setVisible(hasAlpha);
    m_edits[3]->setVisible(hasAlpha);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    m_rangeButton = makeButton(5078, L"Range (0-255)");
    QPushButton* chart = makeButton(5079, L"Color chart");
    connect(m_rangeButton, &QPushButton::clicked, this, [this] { onRange(); });
    connect(chart, &QPushButton::clicked, this, [this] { onColorChart(); });
    buttons->addWidget(m_rangeButton);
    buttons->addWidget(chart);
    layout->addLayout(buttons);
    addOkCancel(layout);
    // Must come last: it writes to the labels, the edits and the range button created above.
    showRange();
}

void FdDlgSFColor3if::readControls()
{
    // Lenient on purpose: each field gives the number its text begins with
    // (0 for none), and the components are clamped without a message.
    for (int i = 0; i < 4; ++i) {
        if (i == 3 && !m_hasAlpha)
            break;
        const std::wstring text = fromQString(m_edits[i]->text());
        float c = 0.0f;
        // In the 0..255 range a typed 128 becomes 128 / 255, about 0.502, and 300 becomes about
        // 1.18, which is clamped to 1. Alpha is read as a 0..1 number in both ranges.
        if (m_range255 && i < 3)
            c = static_cast<float>(qwk::textToInt(text)) * (1.0f / 255.0f);
        else
            c = static_cast<float>(qwk::textToReal(text));
        m_rgba[i] = clampUnit(c);
    }
}

void FdDlgSFColor3if::writeControls()
{
    for (int i = 0; i < 3; ++i)
        m_edits[i]->setText(
            toQString(m_range255 ? intFieldText(toByte(m_rgba[i])) : floatFieldText(m_rgba[i])));
    m_edits[3]->setText(toQString(floatFieldText(m_rgba[3])));
}

void FdDlgSFColor3if::showRange()
{
    static const wchar_t* const kNames[3] = {L"Red", L"Green", L"Blue"};
    const std::wstring suffix = m_range255 ? L" (0-255)" : L" (0-1)";
    for (int i = 0; i < 3; ++i)
        m_labels[i]->setText(toQString(kNames[i] + suffix));
    // The button names the range a click switches to, not the one in use.
    m_rangeButton->setText(m_range255 ? QStringLiteral("Range (0-1)") : QStringLiteral("Range (0-255)"));
    writeControls();
}

void FdDlgSFColor3if::onRange()
{
    // Read before the flag flips, because m_range255 tells readControls() how to take the text:
    // flipped first, a field showing 1 for full red would be read as 1 / 255. A round trip can
    // shift a value, as 0.5 is shown as 128 and reads back as about 0.502.
    readControls();
    m_range255 = !m_range255;
    showRange();
}

void FdDlgSFColor3if::onColorChart()
{
    whitenCustomColorsOnce();
    // The chooser starts from the colour the dialog holds; the fields are
    // not read first.
    QColorDialog chooser(QColor(toByte(m_rgba[0]), toByte(m_rgba[1]), toByte(m_rgba[2])), this);
    chooser.setOptions(QColorDialog::DontUseNativeDialog);
    if (chooser.exec() != QDialog::Accepted)
        return;
    const QColor picked = chooser.selectedColor();
    // Each byte is rounded to thousandths: 128 / 255 * 1000 + 0.5 is about 502.46, which is cut to
    // 502 and stored as 0.502.
    const int bytes[3] = {picked.red(), picked.green(), picked.blue()};
    // Three decimals, as the components were shown when picked.
    for (int i = 0; i < 3; ++i)
        m_rgba[i] = static_cast<float>(static_cast<int>(bytes[i] / 255.0 * 1000.0 + 0.5)) / 1000.0f;
    // Without this rewrite accept() would read the old numbers from the fields and lose the picked
    // colour.
    showRange();
    accept();
}

void FdDlgSFColor3if::accept()
{
    readControls();
    QDialog::accept();
}
