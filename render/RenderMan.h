// The rendering side of one 3D view: the renderer, the font manager and the
// dump of released render nodes, emptied after every frame.
#pragma once

#include "render/RNodeDump.h"

#include <memory>

namespace qwk {
struct Color3F;
}

namespace vrml {

class DrawingSurface;
class FontMan;
class OgRenderer;

class RenderMan {
  public:
    // The surface may be null (no drawing yet); the last argument is unused.
    explicit RenderMan(DrawingSurface* surface = nullptr, bool defaultFont = false, bool offScreen = false,
                       int unused = 0);
    RenderMan(const RenderMan&) = delete;
    RenderMan& operator=(const RenderMan&) = delete;
    // Empties the dump, then deletes the font manager and the renderer;
    // nodes released meanwhile are deleted last.
    virtual ~RenderMan();

    RNodeDump& dump() { return dump_; }
    FontMan& fontMan() { return *fontMan_; }
    OgRenderer& renderer() { return *renderer_; }
    bool defaultFontFlag() const { return defaultFont_; }

    void setBackgroundColor(const qwk::Color3F& color);
    qwk::Color3F getBackgroundColor() const;

    // After every tick, drawn or not: the queued OpenGL objects, then the
    // released render nodes are deleted.
    void afterFrame();

  private:
    bool defaultFont_;
    std::unique_ptr<FontMan> fontMan_;
    RNodeDump dump_;
    std::unique_ptr<OgRenderer> renderer_;
};

} // namespace vrml
