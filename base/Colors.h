// Colour records: float RGB and RGBA in 0..1 and byte RGB in 0..255. Stored
// whole inside byte lists and binary value records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qwk {

struct Color3F {
    uint32_t reserved = 0;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;

    Color3F() = default;
    Color3F(float red, float green, float blue) : r(red), g(green), b(blue) {}

    bool operator==(const Color3F& c) const { return r == c.r && g == c.g && b == c.b; }

    // HSV colours are kept in the same record: hue in degrees in r,
    // saturation in g, value in b.
    void rgbToHsv(const Color3F& rgb);
    // A hue below 0 or from 720 on leaves this colour unchanged.
    void hsvToRgb(const Color3F& hsv);
    // Blends in HSV space, the hue going the shorter way round the circle.
    void interpolateHsv(const Color3F& a, const Color3F& b, float t);
};

struct Color4F {
    uint32_t reserved = 0;
    float r;
    float g;
    float b;
    float a;

    Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}

    bool operator==(const Color4F& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
};

struct Color3I {
    uint32_t reserved = 0;
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t padding = 0;

    Color3I() = default;
    Color3I(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}

    bool operator==(const Color3I& c) const { return r == c.r && g == c.g && b == c.b; }

    // Defined with the colour text of the document model (docmodel): three
    // bytes separated by blanks; reading needs three tokens, else no change.
    std::wstring toText() const;
    void fromText(const std::wstring& text);
};

static_assert(sizeof(Color3F) == 16 && offsetof(Color3F, r) == 4);
static_assert(sizeof(Color4F) == 20 && offsetof(Color4F, a) == 16);
static_assert(sizeof(Color3I) == 8 && offsetof(Color3I, r) == 4 && offsetof(Color3I, padding) == 7);

} // namespace qwk
