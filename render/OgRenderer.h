// The OpenGL renderer of one 3D view: its clear colour and the display lists
// and textures waiting to be deleted with the context current.
#pragma once

#include "base/Colors.h"

#include <cstdint>
#include <vector>

namespace vrml {

class DrawingSurface;
class FontMan;

class OgRenderer {
  public:
    OgRenderer(FontMan* fonts, DrawingSurface* surface, bool defaultFont, bool offScreen);
    OgRenderer(const OgRenderer&) = delete;
    OgRenderer& operator=(const OgRenderer&) = delete;
    virtual ~OgRenderer();

    const qwk::Color3F& clearColor() const { return clearColor_; }
    void setClearColor(const qwk::Color3F& color) { clearColor_ = color; }

    void queueDisplayListDeletion(uint32_t name) { displayListQueue_.push_back(name); }
    void queueTextureDeletion(uint32_t name) { textureQueue_.push_back(name); }
    const std::vector<uint32_t>& displayListQueue() const { return displayListQueue_; }
    const std::vector<uint32_t>& textureQueue() const { return textureQueue_; }

    // Deletes the queued OpenGL objects with the context current. Without a
    // context nothing was ever compiled on it, so the names stay queued.
    void deleteQueuedObjects();
    // Set by the render manager's teardown: the context is not made current again.
    void setClosing() { closing_ = true; }
    bool isClosing() const { return closing_; }

  private:
    // What the context is created from once drawing exists.
    FontMan* fonts_;
    [[maybe_unused]] DrawingSurface* surface_;
    bool defaultFont_;
    [[maybe_unused]] bool offScreen_;
    bool closing_ = false;
    qwk::Color3F clearColor_;
    std::vector<uint32_t> displayListQueue_;
    std::vector<uint32_t> textureQueue_;
};

} // namespace vrml
