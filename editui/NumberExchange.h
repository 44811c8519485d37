// The text of a number in a field-value dialog and its reading back: one
// locale-free form for every dialog field, whatever the user's locale.
#pragma once

#include <cstdint>
#include <string>

class QLineEdit;

// Doubles with 15 significant digits, floats with 6, integers in decimal.
std::wstring doubleFieldText(double value);
std::wstring floatFieldText(float value);
std::wstring intFieldText(int32_t value);

// Reads the whole text as one number, blanks around it allowed. False for
// anything else and for a number the value type cannot hold: a double must be
// finite, a float finite in single precision, an integer within 32 bits.
bool parseDoubleField(const std::wstring& text, double& value);
bool parseFloatField(const std::wstring& text, float& value);
bool parseIntField(const std::wstring& text, int32_t& value);

// Whether a number a node-dialog panel took from an edit or a spin may be
// written into a field: finite, and for a single-precision field within the
// float range. A panel that gets false writes nothing and shows the field's
// value again, so no field ever holds a number its scene file cannot carry.
bool fitsDoubleField(double value);
bool fitsFloatField(double value);

// The dialogs' field exchange: reads the edit; on failure tells the user
// ("Please enter a number." or "Please enter an integer."), puts the focus
// back into the edit and returns false, the value untouched.
bool readDoubleField(QLineEdit* edit, double& value);
bool readFloatField(QLineEdit* edit, float& value);
bool readIntField(QLineEdit* edit, int32_t& value);
// An integer from low to high; a number outside them is refused with
// "Please enter an integer between <low> and <high>.".
bool readIntFieldInRange(QLineEdit* edit, int32_t& value, int32_t low, int32_t high);
