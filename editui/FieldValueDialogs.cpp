#include "editui/FieldValueDialogs.h"

#include "base/Colors.h"
#include "base/Rotation3D.h"
#include "editui/FdDlgSFColor3if.h"
#include "editui/FdDlgSFRotation.h"
#include "editui/FieldEditScript.h"

bool editSFColorValue(const std::wstring& title, qwk::Color3F& value)
{
    if (FieldEditScript* script = fieldEditScript())
        return script->answer(title, value);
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
    const float values[4] = {static_cast<float>(value.axis.x), static_cast<float>(value.axis.y),
                             static_cast<float>(value.axis.z), static_cast<float>(value.angle)};
    FdDlgSFRotation dialog(title, values);
    if (!runFieldDialog(dialog))
        return false;
    const float* edited = dialog.values();
    value.axis.x = edited[0];
    value.axis.y = edited[1];
    value.axis.z = edited[2];
    value.angle = edited[3];
    return true;
}
