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

// Whether fontconfig's shared configuration is loaded, loading it on first
// use. Shared, so that a program whose toolkit already loaded it for its own
// text (the editor) does not parse the configuration and scan the fonts a
// second time at start.
bool fontconfigReady()
{
    static const bool ready = FcInit() == FcTrue;
    return ready;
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
    if (!fontconfigReady())
        return std::nullopt;
    // A null configuration is the current one, read afresh at each lookup:
    // the toolkit may bring it up to date and replace it.
    FcConfig* const config = nullptr;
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
