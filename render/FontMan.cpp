#include "render/FontMan.h"

#include "base/StringList.h"
#include "render/GlFont.h"

namespace vrml {

namespace {

struct FamilyFace {
    const wchar_t* family;
    const wchar_t* face;
};

const FamilyFace kFamilyFaces[] = {
    {L"SERIF", L"Times New Roman"},
    {L"SANS", L"Arial"},
    {L"TYPEWRITER", L"Courier New"},
};

} // namespace

FontMan::FontMan() = default;

FontMan::~FontMan() = default;

GlFont* FontMan::defaultFont() const
{
    return fonts_.empty() ? nullptr : fonts_.front().get();
}

GlFont* FontMan::addFont(std::unique_ptr<GlFont> font)
{
    GlFont* added = font.get();
    if (font)
        fonts_.push_back(std::move(font));
    return added;
}

std::wstring FontMan::faceOfFamily(const std::wstring& family)
{
    for (const FamilyFace& entry : kFamilyFaces)
        if (family == entry.family)
            return entry.face;
    return family;
}

int FontMan::weightOfStyle(const std::wstring& style)
{
    return style == L"BOLD" || style == L"BOLDITALIC" ? 700 : 400;
}

bool FontMan::italicOfStyle(const std::wstring& style)
{
    return style == L"ITALIC" || style == L"BOLDITALIC";
}

GlFont* FontMan::findFont(const qwk::StringList& families, const std::wstring& style,
                          const std::wstring&) const
{
    if (families.isEmpty())
        return defaultFont();
    const int weight = weightOfStyle(style);
    const bool italic = italicOfStyle(style);

    // Exact match first; then, when no font can be made for the request, the
    // nearest existing font of a listed face: same italic flag and weight,
    // same italic flag, any style. Fonts are made for a request once the
    // outline builder exists; until then the search goes straight on.
    enum Match { kExact, kSameItalic, kSameFace };
    for (Match match : {kExact, kSameItalic, kSameFace}) {
        for (int i = 0; i < families.count(); ++i) {
            const std::wstring face = faceOfFamily(families.get(i));
            for (const auto& font : fonts_) {
                if (font->faceName != face)
                    continue;
                if (match != kSameFace && font->italic != italic)
                    continue;
                if (match == kExact && font->weight != weight)
                    continue;
                return font.get();
            }
        }
    }
    return defaultFont();
}

} // namespace vrml
