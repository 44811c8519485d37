/*
 * Turns the components of a colour into a swatch's fill and its text.
 */
#include "appframe/GridCellSwatch.h"

#include "base/Colors.h"
#include "base/NumberText.h"

#include <algorithm>

namespace {

int toByte(double component, bool asBytes)
{
    const double scaled = asBytes ? component : component * 255.0;
    // Written as a negated test so that NaN also gives 0 and never reaches the cast.
    if (!(scaled > 0.0))
        return 0;
    return static_cast<int>(std::min(scaled, 255.0));
}

} // namespace

QColor swatchFill(const qwk::Color3F& color)
{
    // One component above 1 changes the scale of all three: (1, 0.5, 0) gives 255, 127, 0, but (2,
    // 0.5, 0) gives 2, 0, 0.
    const bool asBytes = color.r > 1.0f || color.g > 1.0f || color.b > 1.0f;
    return QColor(toByte(color.r, asBytes), toByte(color.g, asBytes), toByte(color.b, asBytes));
}

std::wstring swatchText(const qwk::Color3F& color, float alpha, bool showAlpha)
{
    std::wstring text = L"R = " + qwk::floatToFixedText(color.r, 3) + L", G = " +
                        qwk::floatToFixedText(color.g, 3) + L", B = " + qwk::floatToFixedText(color.b, 3);
    if (showAlpha)
        text += L" alpha = " + qwk::floatToFixedText(alpha, 3);
    return text;
}
