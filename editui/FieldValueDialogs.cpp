/*
 * Edits one value at a time along a common path. An installed script answers first; otherwise a
 * dialog is built from the current value and run through runFieldDialog, and its results are
 * copied into the caller's variable only when that returns true. Because the dialogs work on their
 * own data, a cancelled edit needs no undoing. The text and image functions also convert the value
 * on its way in and out.
 */
#include "editui/FieldValueDialogs.h"

#include "base/Colors.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "editui/FdDlgDoubleFields.h"
#include "editui/FdDlgSFBool.h"
#include "editui/FdDlgSFColor3if.h"
#include "editui/FdDlgSFImage.h"
#include "editui/FdDlgSFInt32.h"
#include "editui/FdDlgSFRotation.h"
#include "editui/FdDlgSFString.h"
#include "editui/FieldEditScript.h"
#include "editui/LineBreaks.h"

bool editSFColorValue(const std::wstring& title, qwk::Color3F& value)
{
    // The script is asked before any dialog object exists, so a scripted run builds no window. Its
    // result is returned as it is, without the copying back below. The other functions here keep
    // the same order.
    if (FieldEditScript* script = fieldEditScript())
        return script->answer(title, value);
    // Shares its dialog class with editSFColorRGBAValue. The false turns the alpha row off, and
    // the 1.0 merely fills the alpha argument, as alpha is not read back here.
    FdDlgSFColor3if dialog(value.r, value.g, value.b, 1.0f, false);
    if (!runFieldDialog(dialog))
        return false;
    value.r = dialog.red();
    value.g = dialog.green();
    value.b = dialog.blue();
    return true;
}

bool editSFColorRGBAValue(const std::wstring& title, qwk::Color4F& value)
{
    if (FieldEditScript* script = fieldEditScript())
        return script->answer(title, value);
    FdDlgSFColor3if dialog(value.r, value.g, value.b, value.a, true);
    if (!runFieldDialog(dialog))
        return false;
    value.r = dialog.red();
    value.g = dialog.green();
    value.b = dialog.blue();
    value.a = dialog.alpha();
    return true;
}

bool editSFRotationValue(const std::wstring& title, qwk::Rotation3D& value)
{
    if (FieldEditScript* script = fieldEditScript())
        return script->answer(title, value);
    // The array order, axis x, y, z and then angle, must match the reading order below. Narrowing
    // to float costs digits even when the user changes nothing: a double 0.1 comes back as about
    // 0.1000000015 after OK.
    const float values[4] = {static_cast<float>(value.axis.x), static_cast<float>(value.axis.y),
                             static_cast<float>(value.axis.z), static_cast<float>(value.angle)};
    FdDlgSFRotation dialog(title, values);
    if (!runFieldDialog(dialog))
        return false;
    // values() gives a bare pointer, so the four numbers are copied out while the dialog still
    // exists.
    const float* edited = dialog.values();
    value.axis.x = edited[0];
    value.axis.y = edited[1];
    value.axis.z = edited[2];
    value.angle = edited[3];
    return true;
}

bool editSFBoolValue(const std::wstring& title, bool& value)
{
    if (FieldEditScript* script = fieldEditScript())
        return script->answer(title, value);
    FdDlgSFBool dialog(title, value);
    if (!runFieldDialog(dialog))
        return false;
    value = dialog.value();
    return true;
}

bool editSFDoubleValue(const std::wstring& title, double& value)
{
    if (FieldEditScript* script = fieldEditScript())
        return script->answer(title, value);
    FdDlgSFDouble dialog(title, value);
    if (!runFieldDialog(dialog))
        return false;
    // The number dialogs are read by field index; this one has a single field, index 0, while the
    // vector dialogs use 0 to 1 and 0 to 2.
    value = dialog.value(0);
    return true;
}

bool editSFInt32Value(const std::wstring& title, int32_t& value)
{
    if (FieldEditScript* script = fieldEditScript())
        return script->answer(title, value);
    FdDlgSFInt32 dialog(title, value);
    if (!runFieldDialog(dialog))
        return false;
    value = dialog.value();
    return true;
}

bool editSFVec2dValue(const std::wstring& title, qwk::Point2D& value)
{
    if (FieldEditScript* script = fieldEditScript())
        return script->answer(title, value);
    FdDlgSFVec2d dialog(title, value.x, value.y);
    if (!runFieldDialog(dialog))
        return false;
    value.x = dialog.value(0);
    value.y = dialog.value(1);
    return true;
}

bool editSFVec3dValue(const std::wstring& title, qwk::Point3D& value)
{
    if (FieldEditScript* script = fieldEditScript())
        return script->answer(title, value);
    FdDlgSFVec3d dialog(title, value.x, value.y, value.z);
    if (!runFieldDialog(dialog))
        return false;
    value.x = dialog.value(0);
    value.y = dialog.value(1);
    value.z = dialog.value(2);
    return true;
}

bool editSFStringValue(const std::wstring& title, std::wstring& value)
{
    if (FieldEditScript* script = fieldEditScript())
        return script->answer(title, value);
    // The text is converted on the way in and back again after OK. A value of "a", LF, "b" is
    // shown with CR LF and returns with LF. A lone CR is dropped in the process, so even an
    // unedited text can change on OK.
    FdDlgSFString dialog(title, toEditLineBreaks(value));
    if (!runFieldDialog(dialog))
        return false;
    value = fromEditLineBreaks(dialog.text());
    return true;
}

bool editSFStringLine(const std::wstring& title, std::wstring& value)
{
    if (FieldEditScript* script = fieldEditScript())
        return script->answer(title, value);
    // Unlike editSFStringValue, no line-break conversion takes place, in either direction.
    FdDlgSFString_1Line dialog(title, value);
    if (!runFieldDialog(dialog))
        return false;
    value = dialog.text();
    return true;
}

bool editSFImageValue(const std::wstring& title, qwk::ImageHandle* handle)
{
    // Tested before the script is asked, so a null handle uses up no scripted answer, and the
    // script branch can dereference the handle.
    if (!handle)
        return false;
    if (FieldEditScript* script = fieldEditScript())
        return script->answer(title, *handle);
    // Starting layout for a handle without an image: zero width and height, hence no pixel bytes,
    // with 4 components preset.
    ImageLayout layout{0, 0, 4};
    std::vector<uint8_t> pixels;
    if (const qwk::Image* image = handle->image()) {
        layout = {image->width(), image->height(), image->components()};
        // An image may have a size but no pixel data. The buffer is then filled with zeros to the
        // full length, 12 bytes for 2 x 2 pixels of 3 components, so that its length always agrees
        // with the layout given to the dialog.
        if (image->pixels())
            pixels.assign(image->pixels(), image->pixels() + pixelByteCount(layout));
        else
            pixels.assign(static_cast<size_t>(pixelByteCount(layout)), 0);
    }
    FdDlgSFImage dialog(title, layout, std::move(pixels));
    if (!runFieldDialog(dialog))
        return false;
    const ImageLayout& edited = dialog.layout();
    // An empty buffer is passed as an explicit null, since data() of an empty vector may or may
    // not be null.
    handle->setPixels(edited.width, edited.height, edited.components,
                      dialog.pixels().empty() ? nullptr : dialog.pixels().data());
    return true;
}
