// Runtime data of MovieTexture: the per-step clock that would advance a movie's
// frames, its input handler and its render update. No movie ever opens here.
#pragma once

#include "noderuntime/TextureData.h"

#include <string>

namespace qwk {
class GenValue;
class ImageMovie;
} // namespace qwk

namespace vrml {

class FieldEvent;
class PWorld;

class MovieTextureData : public X3DTextureData {
  public:
    explicit MovieTextureData(PNode* owner);

    int getNumComponents() const override { return components_; }
    void setNumComponents(int count) override { components_ = count; }
    // Returns at once while no movie is open, leaving the node marked.
    void updateRenderNode(RenderNode* renderNode) override;
    // A new "url" forgets the movie and every frame counter.
    void onFieldChanged(const std::wstring& name);
    void setBaseUrl(const std::wstring& url);
    // "speed" is taken only while the movie is not playing; "url" asks for
    // a new load; everything goes to the default handling otherwise.
    void processEvent(double time, const std::wstring& name, const qwk::GenValue& value, FieldEvent* event);
    // One world step at world time now; false while there is no movie with
    // frames to play.
    bool step(double now, PWorld* world);

    const std::wstring& baseUrl() const { return baseUrl_; }
    bool baseChanged() const { return baseChanged_; }

  private:
    void releaseMovie();

    qwk::ImageMovie* movie_ = nullptr;
    std::wstring loadedUrl_;
    int currentFrame_ = 0;
    int shownFrame_ = 0;
    double lastFrameTime_ = 0.0;
    bool stateChanged_ = false;
    int components_ = 3;
    std::wstring baseUrl_;
    bool baseChanged_ = false;
    // Only what an inert movie reads or writes is cached: "speed", "url"
    // and "isActive".
    PField* speedField_;
    const qwk::GenValue* url_;
    const qwk::GenValue* isActive_;
};

} // namespace vrml
