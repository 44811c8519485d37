// Typed values read from and written as the bytes of an XML attribute, for the number
// lists that make up nearly all of a large scene file; no wide copy of the text is made.
#pragma once

#include <cstddef>
#include <string>

namespace qwk {

class GenValue;

// Fills the value from the bytes as GenValue::fromString fills it from the text of the
// same characters, for the number-list types (MFFloat, MFDouble, MFTime, MFInt32,
// MFVec2f/d, MFVec3f/d, MFColor, MFColorRGBA, MFRotation). False, and the value
// unchanged, for every other type; readsFromBytes tells the types served.
bool readsFromBytes(int type);
bool setValueFromBytes(GenValue& value, const char* text, size_t length);
// The same for the single values of those shapes but SFInt32: SFFloat, SFDouble and
// SFTime as one number is read (the line breaks and the ends trimmed first); SFVec2f/d,
// SFVec3f/d, SFColor, SFColorRGBA and SFRotation from the first numbers, the kind's
// default with fewer. readsItemFromBytes tells the types served.
bool readsItemFromBytes(int type);
bool setItemFromBytes(GenValue& value, const char* text, size_t length);

// For the same types with at least one item, and for the single values of those shapes
// (SFInt32, SFFloat, SFDouble, SFTime, SFVec2f/d, SFVec3f/d, SFColor, SFColorRGBA,
// SFRotation; writesAttrBytes tells the types served): appends the bytes of the value's
// saved text form (toSavedWrappedString (indent, maxLineLength), narrowed) as XML
// attribute text, each line break written "&#10;". False, appending nothing, otherwise.
bool writesAttrBytes(int type);
bool appendWrappedAttrText(std::string& out, const GenValue& value, const std::string& indent,
                           int maxLineLength);

} // namespace qwk
