/*
 * Keeps a layer's roots alive by counted references and owns the records nested in it. The three
 * root setters share one replacement routine, which the destructor also uses, with null, to let
 * go.
 */
#include "render/RnLayerData.h"

#include "render/LayeringNodes.h"
#include "render/RnScene.h"

namespace vrml {

namespace {

template <class T> void replaceRoot(T*& slot, T* root)
{
    if (slot == root)
        return;
    T* old = slot;
    slot = root;
    // The new root is referenced before the old one is released, since the old one may hold the
    // last other reference on it.
    if (root)
        root->addRef();
    if (old)
        old->release();
}

} // namespace

RnLayerData::RnLayerData(PLayer* key) : key_(key) {}

RnLayerData::~RnLayerData()
{
    subLayer_.reset();
    layoutLayer_.reset();
    setSceneRoot(nullptr);
    setLayerRoot(nullptr);
    setLayoutLayerRoot(nullptr);
}

void RnLayerData::setSceneRoot(RnScene* root)
{
    replaceRoot(sceneRoot_, root);
}

void RnLayerData::setLayerRoot(RnLayer* root)
{
    replaceRoot(layerRoot_, root);
}

void RnLayerData::setLayoutLayerRoot(RnLayoutLayer* root)
{
    replaceRoot(layoutLayerRoot_, root);
}

RenderNode* RnLayerData::getRoot() const
{
    if (sceneRoot_)
        return sceneRoot_;
    if (layerRoot_)
        return layerRoot_;
    return layoutLayerRoot_;
}

RnLayerData* RnLayerData::makeSubLayerData(PLayer* key)
{
    // The new record is built before the previous one is destroyed.
    subLayer_ = std::make_unique<RnLayerData>(key);
    return subLayer_.get();
}

RnLayerData* RnLayerData::makeLayoutLayerData(PLayer* key)
{
    layoutLayer_ = std::make_unique<RnLayerData>(key);
    return layoutLayer_.get();
}

} // namespace vrml
