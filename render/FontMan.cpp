/*
 * Keeps the list of fonts and finds, or makes, the one that best fits a request for families and
 * style. A font comes about in two stages: makeFont finds the file, opens the face and measures it
 * without OpenGL, and processRequests later has OpenGl build those whose listBase is still 0. Both
 * stages share one list of failures, so a face, weight and slant that failed in either is not
 * tried again. The list owns the fonts and callers get plain pointers. A deferred default font is
 * made before the list is read or added to by a caller, which puts it at the front.
 */
#include "render/FontMan.h"

#include "base/StringList.h"
#include "render/CurrentScope.h"
#include "render/FontFace.h"
#include "render/FontSource.h"
#include "render/GlFont.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace vrml {

namespace {

struct FamilyFace {
    const wchar_t* family;
    const wchar_t* face;
};

constexpr int kFontSize = 12;
constexpr float kExtrusion = 0.01f;
constexpr const wchar_t* kDefaultFace = L"Times New Roman";

const FamilyFace kFamilyFaces[] = {
    {L"SERIF", L"Times New Roman"},
    {L"SANS", L"Arial"},
    {L"TYPEWRITER", L"Courier New"},
};

} // namespace

FontMan::FontMan() = default;

FontMan::~FontMan() = default;

// The default font is made at once rather than deferred, so that the result can report whether it
// succeeded.
bool FontMan::init(bool makeDefaultFont, OpenGl* gl)
{
    initDeferred(false, gl);
    return !makeDefaultFont || makeFont(kDefaultFace, 400, false) != nullptr;
}

void FontMan::initDeferred(bool makeDefaultFont, OpenGl* gl)
{
    gl_ = gl;
    defaultDeferred_ = makeDefaultFont;
}

void FontMan::makeDeferredDefault()
{
    if (!defaultDeferred_)
        return;
    // Cleared before the font is made, because makeFont ends in addFont, which calls back here;
    // with the flag still set the two would recurse without end. It also means a failed default is
    // not tried again.
    defaultDeferred_ = false;
    makeFont(kDefaultFace, 400, false);
}

GlFont* FontMan::createFont(const std::wstring& face, int weight, bool italic, OpenGl*)
{
    makeDeferredDefault();
    return makeFont(face, weight, italic);
}

GlFont* FontMan::makeFont(const std::wstring& face, int weight, bool italic)
{
    if (hasFailed(face, weight, italic))
        return nullptr;
    const std::optional<FontFile> file = findFontFile(face, weight, italic);
    const std::unique_ptr<FontFace> opened = file ? FontFace::open(*file) : nullptr;
    if (!opened) {
        recordFailure(face, weight, italic);
        return nullptr;
    }
    // The font carries the requested face name, not the name of the file found, so findFont
    // matches it on the next request even if another face was substituted. The opened face is
    // closed on return; only its measurements stay.
    auto font = std::make_unique<GlFont>(face, kFontSize, weight, italic, kExtrusion);
    measureFont(*opened, *font);
    return addFont(std::move(font));
}

GlFont* FontMan::defaultFont()
{
    makeDeferredDefault();
    // The front is the default font if that was made, otherwise whichever font was added first.
    return fonts_.empty() ? nullptr : fonts_.front().get();
}

const std::vector<std::unique_ptr<GlFont>>& FontMan::fonts()
{
    makeDeferredDefault();
    return fonts_;
}

// A null font adds nothing and comes back as null. The pointer returned stays valid as the list
// grows, since the list moves only the owning pointers.
GlFont* FontMan::addFont(std::unique_ptr<GlFont> font)
{
    makeDeferredDefault();
    GlFont* added = font.get();
    if (font)
        fonts_.push_back(std::move(font));
    return added;
}

void FontMan::processRequests(OpenGl* gl)
{
    if (!gl)
        return;
    CurrentScope scope(*gl);
    if (!scope.ok())
        return;
    for (const auto& font : fonts_) {
        if (font->listBase != 0 || hasFailed(font->faceName, font->weight, font->italic))
            continue;
        // A font that fails here stays in the list, so findFont can still return it for its
        // metrics.
        if (!gl->buildFont(*font))
            recordFailure(font->faceName, font->weight, font->italic);
    }
}

bool FontMan::hasFailed(const std::wstring& face, int weight, bool italic) const
{
    return std::any_of(failed_.begin(), failed_.end(), [&](const FontRequest& r) {
        return r.face == face && r.weight == weight && r.italic == italic;
    });
}

void FontMan::recordFailure(const std::wstring& face, int weight, bool italic)
{
    if (!hasFailed(face, weight, italic))
        failed_.push_back({face, weight, italic});
}

// The match is exact and case-sensitive: "SANS" gives Arial, while "sans" is passed on unchanged
// as a face name.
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

GlFont* FontMan::findFont(const qwk::StringList& families, const std::wstring& style, const std::wstring&)
{
    makeDeferredDefault();
    if (families.isEmpty())
        return defaultFont();
    const int weight = weightOfStyle(style);
    const bool italic = italicOfStyle(style);
    // Family order outranks list order: every font is checked against the first family before the
    // second is considered.
    const auto nearest = [&](bool sameItalic, bool sameWeight) -> GlFont* {
        for (int i = 0; i < families.count(); ++i) {
            const std::wstring face = faceOfFamily(families.get(i));
            for (const auto& font : fonts_) {
                if (font->faceName != face)
                    continue;
                if (sameItalic && font->italic != italic)
                    continue;
                if (sameWeight && font->weight != weight)
                    continue;
                return font.get();
            }
        }
        return nullptr;
    };
    // An exact match for any listed family is taken before a new font is made, even if an earlier
    // family has no font yet.
    if (GlFont* exact = nearest(true, true))
        return exact;
    // Making a font needs no OpenGL context: its metrics come from the face.
    for (int i = 0; i < families.count(); ++i)
        if (GlFont* made = createFont(faceOfFamily(families.get(i)), weight, italic, gl_))
            return made;
    // Reached when no listed family could be made. Weight is given up before slant, so a
    // BOLDITALIC request takes an italic of weight 400 ahead of an upright bold.
    for (const auto& [sameItalic, sameWeight] : {std::pair{true, true}, {true, false}, {false, false}})
        if (GlFont* found = nearest(sameItalic, sameWeight))
            return found;
    return defaultFont();
}

} // namespace vrml
