// Test set-up: a font source of the test's own for the life of one object,
// the previous source put back afterwards.
#pragma once

#include "render/FontSource.h"

#include <optional>
#include <utility>

namespace vrml::test {

class ScopedFontSource {
  public:
    explicit ScopedFontSource(FontSource source) : previous_(setFontSource(std::move(source))) {}
    ScopedFontSource(const ScopedFontSource&) = delete;
    ScopedFontSource& operator=(const ScopedFontSource&) = delete;
    ~ScopedFontSource() { setFontSource(std::move(previous_)); }

    // A source that finds no face at all.
    static FontSource none()
    {
        return [](const std::wstring&, int, bool) -> std::optional<FontFile> { return std::nullopt; };
    }

  private:
    FontSource previous_;
};

} // namespace vrml::test
