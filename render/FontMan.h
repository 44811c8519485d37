// The fonts of one render manager: the list of fonts made so far (the first
// is the default font) and the search for the font a Text's FontStyle names.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qwk {
class StringList;
}

namespace vrml {

class GlFont;

class FontMan {
  public:
    FontMan();
    FontMan(const FontMan&) = delete;
    FontMan& operator=(const FontMan&) = delete;
    virtual ~FontMan();

    // The first font made, or null.
    GlFont* defaultFont() const;
    // The font for a FontStyle's family list and style (the language is not
    // used): an exact match of face, weight and italic flag, else the
    // nearest font of a listed face, else the default font.
    GlFont* findFont(const qwk::StringList& families, const std::wstring& style,
                     const std::wstring& language) const;
    // Appends a font; the first one added becomes the default font.
    GlFont* addFont(std::unique_ptr<GlFont> font);

    const std::vector<std::unique_ptr<GlFont>>& fonts() const { return fonts_; }

    // The face a FontStyle family stands for: "SERIF", "SANS" and
    // "TYPEWRITER" map to platform faces, any other family is used as named.
    static std::wstring faceOfFamily(const std::wstring& family);
    // 700 for "BOLD" and "BOLDITALIC", else 400; italic for "ITALIC" and
    // "BOLDITALIC". Exact, case-sensitive.
    static int weightOfStyle(const std::wstring& style);
    static bool italicOfStyle(const std::wstring& style);

  private:
    std::vector<std::unique_ptr<GlFont>> fonts_;
};

} // namespace vrml
