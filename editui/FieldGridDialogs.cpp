/*
 * Passes value lists and image bytes through the grid dialog. Each list function only chooses a
 * kind number and the matching grid list, and runGrid() does the work. The two must belong
 * together, or the values would go into a list of another kind. Image bytes take a separate path,
 * since they are widened to integers for the grid and narrowed again after OK.
 */
#include "editui/FieldGridDialogs.h"

#include "appframe/CtrlGridMF.h"
#include "base/ItemLists.h"
#include "editui/FdDlgMFGrid.h"
#include "editui/FieldEditScript.h"

#include <vector>

namespace {

// Runs the grid dialog of the kind on a copy of the list: the grid's list of
// that kind (picked by member) is filled from the caller's and copied back
// after OK.
template <class List>
bool runGrid(const std::wstring& title, int32_t kind, List& values, List& (CtrlGridMF::*gridList)())
{
    // A scripted edit works on the caller's list directly, without the copies made below.
    if (FieldEditScript* script = fieldEditScript())
        return script->answer(title, values);
    FdDlgMFGrid dialog(title, kind);
    (dialog.grid().*gridList)() = values;
    // The list was filled directly, so the grid is refreshed only once the values are in place.
    dialog.refreshGrid();
    if (!runFieldDialog(dialog))
        return false;
    values = (dialog.grid().*gridList)();
    return true;
}

} // namespace

bool editMFBoolValues(const std::wstring& title, qwk::BoolList& values)
{
    return runGrid(title, 1, values, &CtrlGridMF::boolValues);
}

bool editMFColorValues(const std::wstring& title, qwk::Color3FList& values)
{
    return runGrid(title, 3, values, &CtrlGridMF::color3Values);
}

bool editMFColorRGBAValues(const std::wstring& title, qwk::Color4FList& values)
{
    return runGrid(title, 5, values, &CtrlGridMF::color4Values);
}

bool editMFDoubleValues(const std::wstring& title, qwk::DoubleList& values)
{
    return runGrid(title, 7, values, &CtrlGridMF::doubleValues);
}

bool editMFInt32Values(const std::wstring& title, qwk::LongList& values)
{
    return runGrid(title, 13, values, &CtrlGridMF::longValues);
}

bool editMFRotationValues(const std::wstring& title, qwk::Rotation3DList& values)
{
    return runGrid(title, 17, values, &CtrlGridMF::rotationValues);
}

bool editMFVec2dValues(const std::wstring& title, qwk::Point2DList& values)
{
    return runGrid(title, 25, values, &CtrlGridMF::vec2Values);
}

bool editMFVec3dValues(const std::wstring& title, qwk::Point3DList& values)
{
    return runGrid(title, 29, values, &CtrlGridMF::vec3Values);
}

bool editSFImagePixels(uint8_t* pixels, int width, int height, int components)
{
    // Widening the first factor makes the whole product 64-bit: 40000 x 40000 x 3 is
    // 4,800,000,000, more than a 32-bit int holds.
    const int64_t count = int64_t(width) * height * components;
    // Each factor is tested by itself because two negative ones give a positive product. The test
    // precedes the script, so an empty image uses up no scripted answer.
    if (width <= 0 || height <= 0 || components <= 0)
        return false;
    if (FieldEditScript* script = fieldEditScript()) {
        // This wraps the caller's own buffer, so a scripted edit changes the bytes in place.
        ImagePixelBytes bytes{pixels, width, height, components};
        return script->answer(L"SFImage - Pixels", bytes);
    }
    FdDlgMFGrid dialog(L"SFImage - Pixels", 13);
    dialog.setPixelMode(components);
    // Each byte becomes one 32-bit value: a 2 x 2 image with 3 components gives 12 of them.
    std::vector<int32_t> values(pixels, pixels + count);
    dialog.grid().longValues().addValues(static_cast<int>(count), values.data());
    dialog.refreshGrid();
    if (!runFieldDialog(dialog))
        return false;
    dialog.copyPixelBytes(pixels, count);
    return true;
}
