#include "render/FontFace.h"

#include "render/FontSource.h"
#include "render/GlFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <utility>

namespace vrml {

// One FreeType library for every face; each face keeps it alive, so it is
// closed only after the last face, whatever the order of teardown.
struct FontFace::Library {
    FT_Library handle = nullptr;
    ~Library()
    {
        if (handle)
            FT_Done_FreeType(handle);
    }
};

namespace {

constexpr double kAdvanceLimit = 10.0;

} // namespace

FontFace::FontFace(std::shared_ptr<Library> library, FT_FaceRec_* face)
    : library_(std::move(library)), face_(face)
{
}

FontFace::~FontFace()
{
    FT_Done_Face(face_);
}

std::unique_ptr<FontFace> FontFace::open(const FontFile& file)
{
    static std::weak_ptr<Library> shared;
    std::shared_ptr<Library> library = shared.lock();
    if (!library) {
        library = std::make_shared<Library>();
        if (FT_Init_FreeType(&library->handle) != 0) {
            library->handle = nullptr;
            return nullptr;
        }
        shared = library;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library->handle, file.path.c_str(), file.index, &face) != 0)
        return nullptr;
    // Advances are divided by the units per em, which a face without outlines lacks.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    return std::unique_ptr<FontFace>(new FontFace(std::move(library), face));
}

std::string FontFace::familyName() const
{
    return face_->family_name ? face_->family_name : "";
}

bool FontFace::advance(uint32_t code, double& x, double& y) const
{
    x = 0.0;
    y = 0.0;
    const FT_UInt glyph = FT_Get_Char_Index(face_, code);
    if (glyph == 0)
        return false;
    FT_Fixed horizontal = 0;
    if (FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &horizontal) != 0)
        return false;
    // Lines are laid out horizontally and the glyphs drawn so, where the pen
    // moves along x only; a face's vertical metrics would push every glyph of
    // a right-to-left or column line down by an em, so y stays 0.
    x = static_cast<double>(horizontal) / face_->units_per_EM;
    return true;
}

void measureFont(const FontFace& face, GlFont& font)
{
    for (float& a : font.advanceX)
        a = 0.0f;
    for (float& a : font.advanceY)
        a = 0.0f;
    const int end = std::min(font.firstChar + font.glyphCount, GlFont::kCodeCount);
    for (int code = std::max(font.firstChar, 0); code < end; ++code) {
        double x = 0.0;
        double y = 0.0;
        face.advance(static_cast<uint32_t>(code), x, y);
        font.advanceX[code] = x < -kAdvanceLimit || x > kAdvanceLimit ? 0.0f : static_cast<float>(x);
        font.advanceY[code] = y < -kAdvanceLimit || y > kAdvanceLimit ? 0.0f : static_cast<float>(y);
    }
    font.updateColumnWidth();
}

} // namespace vrml
