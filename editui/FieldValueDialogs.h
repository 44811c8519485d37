// The entry functions of the single-value field dialogs: each opens a modal
// dialog on a copy of the value and writes it back only after OK.
#pragma once

#include <string>

namespace qwk {
struct Color3F;
struct Color4F;
struct Rotation3D;
} // namespace qwk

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
