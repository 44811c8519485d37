// The fonts of one render manager: the list of fonts made so far (the first
// is the default font), making a font's metrics, and the search for the font
// a Text's FontStyle names.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qwk {
class StringList;
}

namespace vrml {

class GlFont;
class OpenGl;

class FontMan {
  public:
    FontMan();
    FontMan(const FontMan&) = delete;
    FontMan& operator=(const FontMan&) = delete;
    virtual ~FontMan();

    // Stores the OpenGL wrapper (which may be null: metrics need no
    // context); with the flag, makes the default font, plain "Times New
    // Roman". False when that font cannot be made.
    bool init(bool makeDefaultFont, OpenGl* gl);
    // As init, but with the flag the default font is made on first need
    // (defaultFont, findFont, createFont or fonts), still ahead of every
    // other font: a scene without text never opens a font.
    void initDeferred(bool makeDefaultFont, OpenGl* gl);
    // A font of the face, weight and italic flag, size 12 and extrusion 0.01,
    // whose advances FreeType measures from the face the font source finds.
    // Appended and returned without display lists; null, and recorded as
    // failed, when no face is found or opened; null at once for a font that
    // failed before.
    GlFont* createFont(const std::wstring& face, int weight, bool italic, OpenGl* gl);
    OpenGl* openGl() const { return gl_; }

    // The first font made, or null.
    GlFont* defaultFont();
    // The font for a FontStyle's family list and style (the language is not
    // used): an exact match of face, weight and italic flag; else the first
    // font that can be made for a listed face; else the nearest font of a
    // listed face; else the default font.
    GlFont* findFont(const qwk::StringList& families, const std::wstring& style,
                     const std::wstring& language);
    // Appends a font; the first one added becomes the default font.
    GlFont* addFont(std::unique_ptr<GlFont> font);

    // Builds, with the context made current, the display lists of every font
    // that has none yet and has not failed; a font whose lists cannot be
    // built is recorded as failed. Called before each render draws.
    void processRequests(OpenGl* gl);
    // Whether making a font of the face, weight and italic flag, or building
    // its lists, failed before: such a font is never tried again.
    bool hasFailed(const std::wstring& face, int weight, bool italic) const;

    const std::vector<std::unique_ptr<GlFont>>& fonts();

    // The face a FontStyle family stands for: "SERIF", "SANS" and
    // "TYPEWRITER" map to platform faces, any other family is used as named.
    static std::wstring faceOfFamily(const std::wstring& family);
    // 700 for "BOLD" and "BOLDITALIC", else 400; italic for "ITALIC" and
    // "BOLDITALIC". Exact, case-sensitive.
    static int weightOfStyle(const std::wstring& style);
    static bool italicOfStyle(const std::wstring& style);

  private:
    struct FontRequest {
        std::wstring face;
        int weight;
        bool italic;
    };
    void recordFailure(const std::wstring& face, int weight, bool italic);
    // Makes the default font when it was deferred and is not made yet.
    void makeDeferredDefault();
    GlFont* makeFont(const std::wstring& face, int weight, bool italic);

    OpenGl* gl_ = nullptr;
    bool defaultDeferred_ = false;
    std::vector<std::unique_ptr<GlFont>> fonts_;
    std::vector<FontRequest> failed_;
};

} // namespace vrml
