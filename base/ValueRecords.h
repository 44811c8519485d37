// The document model's own value records: rectangles, lengths with a unit and
// named colours. Stored whole as typed values, in byte lists and binary records.
#pragma once

#include "base/Colors.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qwk {

// Every reserved word and padding byte stays zero, so that equal values are
// equal byte for byte (values are compared and written as their bytes).

// Four doubles kept in order; nothing gives them a geometric meaning.
struct Rect2D {
    uint32_t reserved = 0;
    uint32_t padding = 0;
    double v[4] = {};
};

// Four 32-bit integers kept in order.
struct Rect2I {
    uint32_t reserved = 0;
    int32_t v[4] = {};
};

// Unit codes of a length; the text forms write and read the suffixes
// "%", "em", "ex", "px", "cm", "mm", "in", "pt", "pc" of codes 2 to 10.
enum LengthUnit : int32_t {
    kUnitUnknown = 0, // an unrecognised suffix
    kUnitNone = 1,    // a plain number
    kUnitPercent = 2,
    kUnitEm = 3,
    kUnitEx = 4,
    kUnitPx = 5,
    kUnitCm = 6,
    kUnitMm = 7,
    kUnitIn = 8,
    kUnitPt = 9,
    kUnitPc = 10,
};

struct Length {
    uint32_t reserved = 0;
    uint32_t padding = 0;
    double value = 0.0;
    int32_t unit = kUnitUnknown;
    uint32_t padding2 = 0;

    Length() = default;
    Length(double v, int32_t u) : value(v), unit(u) {}

    bool operator==(const Length& o) const { return value == o.value && unit == o.unit; }

    // The text forms live with the value text routines (docmodel), not in
    // this header's library: the value as doubleToText writes it followed by
    // the unit's suffix; reading sets value and unit from such a text.
    std::wstring toText() const;
    void fromText(const std::wstring& text);
};

// Index of "none" in the colour-name table (1 to 147 are the colour keywords).
inline constexpr int32_t kColorNameNone = 148;

// A colour that names an entry of the colour-name table (index 1 to 148) or,
// with an index below 1, is given by its bytes alone.
struct NColor3I {
    uint32_t reserved = 0;
    int32_t index = kColorNameNone;
    Color3I color;

    NColor3I() = default;
    NColor3I(int32_t i, const Color3I& c) : index(i), color(c) {}

    bool operator==(const NColor3I& o) const { return index == o.index && color == o.color; }

    // Defined with the colour-name table (docmodel): the name for an index of
    // 1 or more, else "rgb(r,g,b)"; reading takes a name or an "rgb(" form.
    std::wstring toText() const;
    void fromText(const std::wstring& text);
};

static_assert(sizeof(Rect2D) == 40 && offsetof(Rect2D, v) == 8);
static_assert(sizeof(Rect2I) == 20 && offsetof(Rect2I, v) == 4);
static_assert(sizeof(Length) == 24 && offsetof(Length, value) == 8 && offsetof(Length, unit) == 16);
static_assert(sizeof(NColor3I) == 16 && offsetof(NColor3I, index) == 4 && offsetof(NColor3I, color) == 8);

} // namespace qwk
