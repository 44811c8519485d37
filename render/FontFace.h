// One font face opened with FreeType and closed with the object: the glyph
// advances that lay Text out, and later the outlines that draw it, come from it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct FT_FaceRec_;

namespace vrml {

struct FontFile;
class GlFont;

class FontFace {
  public:
    // Null when FreeType cannot read the file or the face has no outlines.
    static std::unique_ptr<FontFace> open(const FontFile& file);
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    FT_FaceRec_* handle() const { return face_; }
    // The family name the file gives, e.g. the face fontconfig substituted.
    std::string familyName() const;
    // The glyph's x and y advance for a character code, in em units; false
    // and both 0 for a code the face does not map.
    bool advance(uint32_t code, double& x, double& y) const;

  private:
    struct Library;
    FontFace(std::shared_ptr<Library> library, FT_FaceRec_* face);

    std::shared_ptr<Library> library_;
    FT_FaceRec_* face_;
};

// The font's advances for its glyph codes from the face, any value outside
// -10..10 stored as 0, and its column width from them.
void measureFont(const FontFace& face, GlFont& font);

} // namespace vrml
