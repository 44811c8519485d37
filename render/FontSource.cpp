#include "render/FontSource.h"

#include "base/WideText.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <utility>

namespace vrml {

namespace {

FontSource& currentSource()
{
    static FontSource source;
    return source;
}

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The project's own fontconfig configuration, loaded on first use and freed
// at exit; the library's shared default one is never freed.
FcConfig* fontconfig()
{
    struct Owner {
        FcConfig* config = FcInitLoadConfigAndFonts();
        ~Owner()
        {
            if (config)
                FcConfigDestroy(config);
        }
    };
    static Owner owner;
    return owner.config;
}

} // namespace

std::optional<FontFile> findFontFile(const std::wstring& face, int weight, bool italic)
{
    const FontSource& source = currentSource();
    return source ? source(face, weight, italic) : fontconfigFontFile(face, weight, italic);
}

FontSource setFontSource(FontSource source)
{
    return std::exchange(currentSource(), std::move(source));
}

std::optional<FontFile> fontconfigFontFile(const std::wstring& face, int weight, bool italic)
{
    FcConfig* config = fontconfig();
    if (!config)
        return std::nullopt;
    Pattern pattern(FcPatternCreate());
    if (!pattern)
        return std::nullopt;
    const std::string family = qwk::toNarrow(face);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Text is drawn from outlines, so only scalable faces are wanted.
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    if (FcConfigSubstitute(config, pattern.get(), FcMatchPattern) != FcTrue)
        return std::nullopt;
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config, pattern.get(), &result));
    if (!match || result != FcResultMatch)
        return std::nullopt;
    FcChar8* path = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch || !path)
        return std::nullopt;
    FontFile file;
    file.path = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.index) != FcResultMatch)
        file.index = 0;
    return file;
}

} // namespace vrml
