// What a colour row of a grid shows: the swatch's fill and the component text.
// Kept apart from the painting so both rules are checked without pixels.
#pragma once

#include <QColor>
#include <string>

namespace qwk {
struct Color3F;
}

// Components in 0..1 scaled by 255 and truncated; when any is above 1 all
// three are taken as bytes. Clamped to 0..255.
QColor swatchFill(const qwk::Color3F& color);
// "R = " r ", G = " g ", B = " b, and " alpha = " a when shown; 3 decimals each.
std::wstring swatchText(const qwk::Color3F& color, float alpha, bool showAlpha);
