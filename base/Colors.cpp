/*
 * Converts colours between RGB and HSV and blends two colours by hue, saturation and value.
 * interpolateHsv converts both ends into locals, blends them and hands the result to hsvToRgb.
 * Each conversion reads its input before writing r, g and b, so a colour may be converted in
 * place.
 */
#include "base/Colors.h"

#include <algorithm>
#include <cmath>

namespace qwk {

void Color3F::rgbToHsv(const Color3F& rgb)
{
    const float mx = std::max({rgb.r, rgb.g, rgb.b});
    const float mn = std::min({rgb.r, rgb.g, rgb.b});
    float h = 0.0f;
    float s = 0.0f;
    const float v = mx;
    if (mx > 0.0f)
        s = (mx - mn) / mx;
    // A nonzero saturation means mx and mn differ, so d is not 0; black and greys keep hue 0.
    if (s != 0.0f) {
        const float d = mx - mn;
        const float rc = (mx - rgb.r) / d;
        const float gc = (mx - rgb.g) / d;
        const float bc = (mx - rgb.b) / d;
        if (rgb.r == mx)
            h = bc - gc;
        else if (rgb.g == mx)
            h = 2.0f + rc - bc;
        else
            h = 4.0f + gc - rc;
        // RGB (1, 0.5, 0) gives 0.5, so 30 degrees; (1, 0, 0.5) gives -30, which wraps to 330.
        h *= 60.0f;
        if (h < 0.0f)
            h += 360.0f;
    }
    r = h;
    g = s;
    b = v;
}

void Color3F::hsvToRgb(const Color3F& hsv)
{
    float h = hsv.r;
    const float s = hsv.g;
    const float v = hsv.b;
    if (s == 0.0f) {
        r = v;
        g = v;
        b = v;
        return;
    }
    if (h >= 360.0f)
        h -= 360.0f;
    const float h6 = h / 60.0f;
    const float fi = std::floor(h6);
    // Hues outside one turn (and NaN) select no sector: the colour stays as it was.
    if (!(fi >= 0.0f && fi <= 5.0f))
        return;
    const int i = static_cast<int>(fi);
    // Hue 30 with s and v at 1 is sector 0 with f = 0.5, so t = 0.5 and the colour is (1, 0.5, 0).
    const float f = h6 - fi;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    const auto set = [this](float red, float green, float blue) {
        r = red;
        g = green;
        b = blue;
    };
    switch (i) {
    case 0:
        set(v, t, p);
        break;
    case 1:
        set(q, v, p);
        break;
    case 2:
        set(p, v, t);
        break;
    case 3:
        set(p, q, v);
        break;
    case 4:
        set(t, p, v);
        break;
    default:
        set(v, p, q);
        break;
    }
}

void Color3F::interpolateHsv(const Color3F& a, const Color3F& b, float t)
{
    Color3F ha;
    ha.rgbToHsv(a);
    Color3F hb;
    hb.rgbToHsv(b);
    // Hues 350 and 10 lie 340 apart, so 350 becomes -10; at t = 0.25 the blend is -5, which wraps
    // to 355.
    if (ha.r + 180.0f < hb.r)
        hb.r -= 360.0f;
    if (hb.r + 180.0f < ha.r)
        ha.r -= 360.0f;
    float h = (1.0f - t) * ha.r + t * hb.r;
    const float s = (1.0f - t) * ha.g + t * hb.g;
    const float v = (1.0f - t) * ha.b + t * hb.b;
    if (h < 0.0f)
        h += 360.0f;
    hsvToRgb(Color3F(h, s, v));
}

} // namespace qwk
