// The Locale's frame step with its load requests, world replacement and the
// binding operations it offers the view and the bindable nodes.
#include "runtime/Locale.h"

#include "base/PWorldTime.h"
#include "base/QwkErrorHandler.h"
#include "runtime/BindMan.h"
#include "runtime/EventMan.h"
#include "runtime/FullPScope.h"
#include "runtime/PLayer.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "runtime/WorldBuild.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/EMsgs.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dX3D.h"
#include "x3ddoc/IGFileMan.h"

namespace vrml {

namespace {

constexpr int kMsgUrlLoadFailed = 1202;

} // namespace

PLayer* Locale::activeLayer() const
{
    FullPScope* top = topScope();
    return top ? top->layers().active() : nullptr;
}

void Locale::dropPendingLoad()
{
    pendingUrls_.clear();
    pendingParams_.clear();
}

void Locale::requestLoadUrl(const qwk::StringList& urls, const qwk::StringList& params)
{
    pendingUrls_ = urls;
    pendingParams_ = params;
}

void Locale::step()
{
    // A queued load waits as well while the world is disabled or halted, and is tried in the first
    // frame after that.
    if (!enabled_ || halted_)
        return;
    PWorld* world = current_;
    // A frame either steps the world or carries out the load, not both.
    if (pendingUrls_.count() == 0) {
        if (world)
            world->step(qwk::PWorldTime::now());
        return;
    }
    std::wstring url, base, fragment, param;
    bool local = false;
    IGFileMan* files = getFileMan();
    G3dDoc* document = files ? files->loadFromUrlList(pendingUrls_, pendingParams_, baseUrl_, url, base,
                                                      fragment, param, local)
                             : nullptr;
    // No document with local set is not a failure: the present world stays, and only its bindings
    // and the fragment are dealt with below.
    if (!document && !local) {
        // Tried once: a request that fails is dropped and reported, so a
        // missing target never blocks every following frame.
        const std::wstring first = pendingUrls_.get(0);
        // The URL for the message is copied out first, because this empties the list it comes
        // from.
        dropPendingLoad();
        if (errors_)
            errors_->addError(messageText1(kMsgUrlLoadFailed, first));
        return;
    }
    // Read now because replaceWorld resets the world and clears the flag. It is put back at the
    // end, so a running world goes on running after the load.
    const bool running = world && world->running;
    dropPendingLoad();
    if (document && !local && !url.empty()) {
        replaceWorld(G3dX3D::getScene(document->getChild(0)));
        worldUrl_ = url;
        baseUrl_ = base;
    }
    initBindings(current_, false);
    // Comes after initBindings, whose bindInitial would otherwise bind the first viewpoint over
    // the one the URL names.
    if (!fragment.empty())
        bindViewpointByName(fragment);
    if (current_)
        current_->running = running;
}

void Locale::replaceWorld(qwk::GenElem* scene)
{
    if (!isPreviewMode() || !current_)
        return;
    resetWorld();
    // resetWorld has already restored the flag, so it is set again for the build: step must not
    // run on a half-built world.
    const bool halted = setHalted(true);
    buildScopeWithoutBridge(scene, current_->topScope());
    current_->applyBaseUrl();
    raise(L"worldChanged");
    halted_ = halted;
}

void Locale::bindViewpointByName(const std::wstring& name)
{
    // A name that is not found changes nothing and raises no event. A node can be found only
    // through the current world's scope, so current_ is not null further down.
    FullPScope* top = topScope();
    PNode* node = top ? top->findNamedNode(name) : nullptr;
    if (!node)
        return;
    if (PLayer* layer = activeLayer(); layer && layer->bindMan())
        layer->bindMan()->setBindViewpoint(node, true, nullptr);
    current_->changed = true;
    raise(L"worldChanged");
}

std::wstring Locale::bindViewpointByIndex(int& index)
{
    PLayer* layer = current_ ? activeLayer() : nullptr;
    if (!layer) {
        index = -1;
        return std::wstring();
    }
    return layer->bindViewpointByIndex(index);
}

bool Locale::activeLayerHasLights() const
{
    PLayer* layer = activeLayer();
    return layer && layer->bindMan() && layer->bindMan()->hasLights();
}

void Locale::bindInitial(PWorld* world)
{
    // activeLayer looks at the current world, so for another world the layer is taken as null and
    // nothing is bound.
    PLayer* layer = world == current_ ? activeLayer() : nullptr;
    BindMan* bind = layer ? layer->bindMan() : nullptr;
    if (!bind)
        return;
    bind->bindFirstViewpoint();
    // boundViewpoint fills in the path that the announcement needs; with no viewpoint bound,
    // nothing is announced.
    PNodePath path;
    if (bind->boundViewpoint(&path))
        bind->announceBoundViewpoint(path);
    if (PNode* fog = bind->fogSet.first())
        fog->receiveBool(L"set_bind", true, nullptr);
    if (PNode* background = bind->backgroundSet.first())
        background->receiveBool(L"set_bind", true, nullptr);
    bind->bindFirstNavigationInfo(true);
}

void Locale::resumeBindings(PWorld* world)
{
    if (!world || !isPreviewMode())
        return;
    // Undoes the clock pause made by pauseWorld, before the nodes get their event.
    qwk::PWorldTime::resume();
    PLayer* layer = world == current_ ? activeLayer() : nullptr;
    if (BindMan* bind = layer ? layer->bindMan() : nullptr) {
        // These are the nodes bound when the world was paused, not the first of each kind as in
        // bindInitial, so a viewpoint chosen meanwhile is kept. A kind with nothing bound gives
        // null and is skipped.
        for (PNode* node :
             {bind->boundViewpoint(), bind->boundFog(), bind->boundBackground(), bind->boundNavigationInfo()})
            if (node)
                node->receiveBool(L"set_bind", true, nullptr);
    }
    world->changed = true;
}

} // namespace vrml
