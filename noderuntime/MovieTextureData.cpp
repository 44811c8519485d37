#include "noderuntime/MovieTextureData.h"

#include "base/ImageMan.h"
#include "base/StringList.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "noderuntime/NodeFieldCache.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"

namespace vrml {

MovieTextureData::MovieTextureData(PNode* owner)
    : X3DTextureData(owner), speedField_(cacheField(owner, L"speed")), url_(cacheValue(owner, L"url")),
      isActive_(cacheValue(owner, L"isActive"))
{
}

void MovieTextureData::releaseMovie()
{
    // The image manager opens no movie, so there is never one to give back.
    movie_ = nullptr;
}

void MovieTextureData::onFieldChanged(const std::wstring& name)
{
    if (name != L"url")
        return;
    baseUrl_.clear();
    releaseMovie();
    loadedUrl_.clear();
    lastFrameTime_ = 0.0;
    currentFrame_ = 0;
    shownFrame_ = 0;
    components_ = 3;
    stateChanged_ = false;
}

void MovieTextureData::setBaseUrl(const std::wstring& url)
{
    baseUrl_ = url;
    baseChanged_ = true;
    if (owner())
        owner()->urlLoadAttempted = false;
}

void MovieTextureData::processEvent(double, const std::wstring& name, const qwk::GenValue& value,
                                    FieldEvent* event)
{
    const std::wstring base = qwk::stripEventAffixes(name);
    if (base == L"speed") {
        // A playing movie keeps its speed.
        if (!(isActive_ && isActive_->getBool()) && speedField_)
            speedField_->setDouble(value.getDouble(), nullptr);
        return;
    }
    if (base == L"url")
        owner()->urlLoadAttempted = false;
    owner()->setFieldFromEvent(name, value, event);
}

bool MovieTextureData::step(double, PWorld*)
{
    qwk::StringList urls;
    stringListOf(url_, urls);
    if (stateChanged_ && owner())
        owner()->urlLoadAttempted = false;
    if (!movie_ && !urls.isEmpty()) {
        const std::wstring base = resolveBaseUrl(owner(), baseUrl_);
        std::wstring loaded;
        movie_ = qwk::ImageMan::instance()->openMovie(urls, base, loaded);
        if (movie_)
            loadedUrl_ = loaded;
    }
    // Movies are not decoded here: the image manager opens none, so there are
    // no frames to play, "duration" stays unwritten and isActive FALSE.
    return false;
}

void MovieTextureData::updateRenderNode(RenderNode*)
{
    // No movie is ever open (see step): there is no frame to show, and the
    // render node keeps its marks as a texture still waiting for its image.
}

} // namespace vrml
