/*
 * Works out a child's rectangle and scale from its parent's. The result starts as a copy of the
 * parent's, and size, alignment, offset and scale mode are then applied in that order, because
 * alignment needs the final size and the scale may be taken from it. A field with too few entries
 * for an axis leaves that axis as it was.
 */
#include "render/RnLayout.h"

#include <string>

namespace vrml {

namespace {

// A length along one axis by its unit: WORLD and FRACTION are parts of the
// parent's extent (WORLD also scaled by the parent's scale), PIXEL is absolute.
// An unknown unit leaves the current value.
double byUnit(const std::wstring& unit, double value, double parentExtent, double parentScale, double current)
{
    // With a parent extent of 800, a value of 0.5 and a parent scale of 2, WORLD gives 800,
    // FRACTION 400 and PIXEL 0.5.
    if (unit == L"WORLD")
        return parentExtent * value * parentScale;
    if (unit == L"FRACTION")
        return parentExtent * value;
    if (unit == L"PIXEL")
        return value;
    return current;
}

double alignedStart(const std::wstring& keyword, const wchar_t* low, const wchar_t* high, double origin,
                    double parentExtent, double extent, double current)
{
    if (keyword == low)
        return origin;
    // For origin 10, parent extent 100 and extent 40, CENTER starts at 40 and the high keyword at
    // 70.
    if (keyword == L"CENTER")
        return origin + (parentExtent - extent) * 0.5;
    if (keyword == high)
        return origin + (parentExtent - extent);
    return current;
}

double scaleByMode(const std::wstring& mode, double parentScale, double extent)
{
    if (mode == L"NONE")
        return parentScale;
    // FRACTION takes the computed extent itself as the scale, not a ratio to the parent.
    if (mode == L"FRACTION")
        return extent;
    if (mode == L"PIXEL")
        return 1.0;
    return parentScale; // STRETCH and unknown keywords
}

} // namespace

RnLayout::RnLayout(PNode* owner, RenderMan* manager) : RenderNode(owner, manager, kRnLayout, 0) {}

LayoutRect RnLayout::computeRectangle(const LayoutRect& parent) const
{
    // Both axes measure against the parent's extents, not the sizes written into r below.
    const double w0 = parent.width;
    const double h0 = parent.height;
    LayoutRect r = parent;

    if (size.count() >= 1 && sizeUnits.count() >= 1)
        r.width = byUnit(sizeUnits.get(0), size.get(0), w0, parent.scaleX, r.width);
    if (size.count() >= 2 && sizeUnits.count() >= 2)
        r.height = byUnit(sizeUnits.get(1), size.get(1), h0, parent.scaleY, r.height);

    if (align.count() >= 1)
        r.x = alignedStart(align.get(0), L"LEFT", L"RIGHT", parent.x, w0, r.width, r.x);
    if (align.count() >= 2)
        r.y = alignedStart(align.get(1), L"BOTTOM", L"TOP", parent.y, h0, r.height, r.y);

    // An offset moves the aligned position; PIXEL offsets are added as they stand.
    if (offset.count() >= 1 && offsetUnits.count() >= 1)
        r.x += byUnit(offsetUnits.get(0), offset.get(0), w0, parent.scaleX, 0.0);
    // Passing 0.0 as the current value makes an unknown unit add nothing.
    if (offset.count() >= 2 && offsetUnits.count() >= 2)
        r.y += byUnit(offsetUnits.get(1), offset.get(1), h0, parent.scaleY, 0.0);

    // Both entries are required: with a single one, both axes keep the parent's scale.
    if (scaleMode.count() >= 2) {
        const std::wstring modeX = scaleMode.get(0);
        const std::wstring modeY = scaleMode.get(1);
        r.scaleX = scaleByMode(modeX, parent.scaleX, r.width);
        r.scaleY = scaleByMode(modeY, parent.scaleY, r.height);
        const bool stretchX = modeX == L"STRETCH";
        const bool stretchY = modeY == L"STRETCH";
        if (stretchX && stretchY) {
            // Stretching both axes gives them one common scale: a 640 by 480 rectangle gets 640
            // for each.
            const double larger = r.width >= r.height ? r.width : r.height;
            r.scaleX = larger;
            r.scaleY = larger;
        } else if (stretchY) {
            // A single stretched axis copies the scale the other axis has just been given, which
            // keeps the proportions.
            r.scaleY = r.scaleX;
        } else if (stretchX) {
            r.scaleX = r.scaleY;
        }
    }
    return r;
}

void RnLayout::computeRectangle(double& x, double& y, double& width, double& height, double& scaleX,
                                double& scaleY, double parentX, double parentY, double parentWidth,
                                double parentHeight, double parentScaleX, double parentScaleY) const
{
    // The parent's values arrive as copies, so the caller may pass the same variables as results.
    const LayoutRect r =
        computeRectangle(LayoutRect{parentX, parentY, parentWidth, parentHeight, parentScaleX, parentScaleY});
    x = r.x;
    y = r.y;
    width = r.width;
    height = r.height;
    scaleX = r.scaleX;
    scaleY = r.scaleY;
}

} // namespace vrml
