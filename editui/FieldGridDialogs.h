// The entry functions of the value-grid dialog: lists of numbers, colours,
// rotations and vectors edited as grid rows, and the pixel grid of an image.
#pragma once

#include "base/FieldValueTypesFwd.h"

#include <cstdint>
#include <string>

// Each takes the title (shown as the caption) and the list by reference.
// True after OK, the edited list copied over the caller's; false on Cancel,
// Escape or the close box, the list untouched. MFFloat and MFTime callers
// pass double lists, MFVec2f and MFVec3f callers the double vector lists.
// With a FieldEditScript installed the next scripted answer stands in.
bool editMFBoolValues(const std::wstring& title, qwk::BoolList& values);
bool editMFColorValues(const std::wstring& title, qwk::Color3FList& values);
bool editMFColorRGBAValues(const std::wstring& title, qwk::Color4FList& values);
bool editMFDoubleValues(const std::wstring& title, qwk::DoubleList& values);
bool editMFInt32Values(const std::wstring& title, qwk::LongList& values);
bool editMFRotationValues(const std::wstring& title, qwk::Rotation3DList& values);
bool editMFVec2dValues(const std::wstring& title, qwk::Point2DList& values);
bool editMFVec3dValues(const std::wstring& title, qwk::Point3DList& values);

// The bytes of an image as the pixel grid edits them; what a scripted answer
// of editSFImagePixels receives.
struct ImagePixelBytes {
    uint8_t* bytes;
    int width;
    int height;
    int components;
};

// The pixel grid titled "SFImage - Pixels": one row per pixel, one
// hexadecimal cell per component. pixels holds width x height x components
// bytes; when that product is 0 or less it returns false without a dialog.
// After OK every byte holds its cell's low 8 bits; on Cancel nothing changes.
bool editSFImagePixels(uint8_t* pixels, int width, int height, int components);
