// The entry functions of the single-value field dialogs: each opens a modal
// dialog on a copy of the value and writes it back only after OK.
#pragma once

#include "base/FieldValueTypesFwd.h"

#include <cstdint>
#include <string>

// Each takes the title (callers pass the field's name; "" is allowed) and the
// value by reference. True after OK, the edited value written back; false on
// Cancel, Escape or the close box, the value untouched. With a FieldEditScript
// installed the next scripted answer stands in for the dialog.

// Caption "Color"; the title is shown nowhere.
bool editSFColorValue(const std::wstring& title, qwk::Color3F& value);
// Caption "Color RGBA", with the alpha row.
bool editSFColorRGBAValue(const std::wstring& title, qwk::Color4F& value);
// Caption "SFRotation - " + title; axis and angle come back through single
// precision, the axis not normalised.
bool editSFRotationValue(const std::wstring& title, qwk::Rotation3D& value);

// The title in the label, caption "SFBool".
bool editSFBoolValue(const std::wstring& title, bool& value);
// Every double-valued type (SFDouble, SFFloat, SFTime): caption "SFDouble",
// the title in the label; the number must be finite.
bool editSFDoubleValue(const std::wstring& title, double& value);
// Caption "SFInt32", the title in the label; the number must fit 32 bits.
bool editSFInt32Value(const std::wstring& title, int32_t& value);
// Captions "SFVec2d - " + title and "SFVec3d - " + title.
bool editSFVec2dValue(const std::wstring& title, qwk::Point2D& value);
bool editSFVec3dValue(const std::wstring& title, qwk::Point3D& value);
// Multi-line, caption "SFString", the title in the label; comes back with LF
// line breaks, whatever mix of CR LF, CR and LF it had.
bool editSFStringValue(const std::wstring& title, std::wstring& value);
// One line, caption "SFString", the title in the label; the text as typed.
bool editSFStringLine(const std::wstring& title, std::wstring& value);
// Caption "SFImage - " + title. False at once for a null handle. After OK the
// same handle holds the new size and pixels, its URL and base URL cleared, so
// every holder sees them; before OK it is not touched.
bool editSFImageValue(const std::wstring& title, qwk::ImageHandle* handle);
