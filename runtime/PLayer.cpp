/*
 * Keeps one layer's binding, navigation and environment state and connects it to the locale's
 * view. Construction finds the world, builds the binding manager and the navigation state, and
 * then the main-world environment, whose first two layers become this layer's nested ones.
 * Navigation mode names sit in two parallel lists, screen and internal, and are translated by
 * position. The view is fetched through the locale on each call, so a layer also works without
 * one. Viewpoint descriptions are gathered from the binding manager on the first read after they
 * were marked stale.
 */
#include "runtime/PLayer.h"

#include "base/BoundingBox.h"
#include "base/Points.h"
#include "docmodel/GenViewState.h"
#include "render/RnScene.h"
#include "runtime/BindMan.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "view3d/EnvironScopeMan.h"
#include "view3d/G3dUserNav.h"
#include "view3d/SceneBox.h"
#include "view3d/View3D.h"

namespace vrml {

namespace {

// The standard view the render manager frames a changed layer from.
constexpr int kDefaultStandardView = 4;

// Serial numbers of layers; 0 stands for no layer.
int nextLayerSerial()
{
    // The increment comes before the return, so the first layer gets 1.
    static int last = 0;
    return ++last;
}

void copyList(const qwk::StringList& from, qwk::StringList& to)
{
    // The target is emptied first, so the two arguments must be different lists.
    to.clear();
    for (int i = 0; i < from.count(); ++i)
        to.add(from.get(i));
}

// The entry of `to` at the position of the first `name` in `from`.
std::wstring mapName(const qwk::StringList& from, const qwk::StringList& to, const std::wstring& name)
{
    // With from = {A, B, C} and to = {X, Y}, B gives Y, while C has no partner and comes back as
    // C.
    for (int i = 0; i < from.count(); ++i)
        if (from.get(i) == name)
            return i < to.count() ? to.get(i) : name;
    return name;
}

} // namespace

PLayer::PLayer(PNode* layerNode, Locale* locale, bool inEnvironment, bool mainWorld)
    : mainWorld_(mainWorld), layerNode_(layerNode), inEnvironment_(inEnvironment), locale_(locale),
      serial_(nextLayerSerial())
{
    world_ = layerNode && layerNode->scope() ? layerNode->scope()->findWorld() : nullptr;
    // initNavModes reads world_ and calls navState_, so the world lookup and init must both come
    // before it.
    init();
    initNavModes();
    createEnvironment();
}

PLayer::PLayer(PScope* scope, Locale* locale, bool inEnvironment, bool mainWorld)
    : mainWorld_(mainWorld), scope_(scope), inEnvironment_(inEnvironment), locale_(locale),
      serial_(nextLayerSerial())
{
    world_ = scope ? scope->findWorld() : nullptr;
    // This constructor does not call initNavModes; the mode name and lists are left to a later
    // initNavModes or setNavigationModes call.
    init();
    createEnvironment();
}

void PLayer::init()
{
    bindMan_ = std::make_unique<BindMan>(this);
    navState_ = std::make_unique<G3dUserNav>(this, &nav_);
    // The two navigation objects refer to each other: the state was given the address of nav_, and
    // nav_ now gets the state.
    nav_.setLayer(this, navState_.get());
}

PLayer::~PLayer()
{
    // Saved view items of this layer would outlive the element they restore.
    if (PWorld* current = locale_ ? locale_->currentWorld() : nullptr)
        current->viewState().removeItemsFor(navState_.get());
    // The layer's environment overlays are kept in its own world's list, which
    // need not be the current one.
    if (world_ && (!locale_ || world_ != locale_->currentWorld()))
        world_->viewState().removeItemsFor(navState_.get());
    // The nested layers are plain pointers into the environment scope's list, so they are dropped
    // before that scope is destroyed. The environment manager worked on the scope and goes before
    // it too.
    nestedLayers.clear();
    environMan_.reset();
    environScope_.reset();
    bindMan_.reset();
    navState_.reset();
}

void PLayer::createEnvironment()
{
    // The inEnvironment_ test keeps layers inside an environment from building a further one. A
    // second call finds the scope or the manager already set and leaves both as they are.
    if (!mainWorld_ || inEnvironment_ || environScope_ || environMan_ || !locale_)
        return;
    PScope* base = scope_ ? scope_ : (layerNode_ ? layerNode_->scope() : nullptr);
    EnvironScopeManFactory* factory = locale_->environScopeManFactory();
    if (!base || !factory)
        return;
    environScope_ = std::make_unique<FullPScope>(base->findWorld(), base->parent(), locale_, true);
    environMan_.reset(factory->create());
    if (environMan_)
        environMan_->createEnvironment(this, environScope_.get(), locale_);
    // The environment's default layer is drawn as this layer's nested scene
    // and its first layout layer as its companion.
    nestedLayers.clear();
    // The layers stay owned by the environment scope. With fewer than two of them, layoutSubLayer,
    // or subLayer as well, returns null; a third and later ones are not used here.
    PLayerList& layers = environScope_->layers();
    for (int i = 0; i < layers.count() && i < 2; ++i)
        nestedLayers.push_back(layers.at(i));
}

void PLayer::initNavModes()
{
    // Without a world the layer keeps its present mode and lists and just passes them on to the
    // navigation state.
    if (world_) {
        navMode_ = world_->navigationMode;
        copyList(world_->screenNavModes, screenModes_);
        copyList(world_->internalNavModes, internalModes_);
    }
    navState_->setModeLists(screenModes_, internalModes_);
    // screenNavModeName looks the mode up in the lists copied above, so this must come after them.
    navState_->setModeNames(screenNavModeName(navMode_), navMode_);
}

void PLayer::navModeLists(bool fromNavigationInfo, qwk::StringList& internalNames,
                          qwk::StringList& screenNames)
{
    internalNames.clear();
    screenNames.clear();
    // Either nav_ builds the names, or the layer's stored lists are copied.
    if (fromNavigationInfo) {
        nav_.buildScreenNavModes(internalNames, screenNames);
        return;
    }
    copyList(internalModes_, internalNames);
    copyList(screenModes_, screenNames);
}

std::wstring PLayer::internalNavModeName(const std::wstring& screenName) const
{
    return mapName(screenModes_, internalModes_, screenName);
}

std::wstring PLayer::screenNavModeName(const std::wstring& internalName) const
{
    return mapName(internalModes_, screenModes_, internalName);
}

void PLayer::setNavigationModes(const std::wstring& mode, const qwk::StringList& screen,
                                const qwk::StringList& internal)
{
    // Changes the layer's own copies alone; navState_ is not told here, as it is in initNavModes.
    navMode_ = mode;
    copyList(screen, screenModes_);
    copyList(internal, internalModes_);
}

void PLayer::setSceneBox(int standardView, const qwk::DBoundingBox& box)
{
    double step = 0.0;
    qwk::Point3D center;
    double r = 0.0;
    // The step grows with the box but has a flat middle: r = 0.4 gives 0.4, r = 50 gives 1, r =
    // 400 gives 2. The pieces meet at 1 and at 200, so there is no jump. A box that cannot be
    // framed gives a step of 0.
    if (sceneBoxFraming(box, center, r))
        step = r < 1.0 ? r : r < 200.0 ? 1.0 : r * 0.005;
    navState_->setForwardStepSize(step);
    nav_.viewFromDirection(standardView, box);
    // The view has just been framed, so a pending request is dropped; otherwise takeReframe would
    // still report it.
    reframe_ = false;
}

bool PLayer::collide(const qwk::Point3D& position, qwk::Point3D& move, bool collision, bool terrain,
                     bool& blocked, bool& stopped)
{
    if (View3D* view = locale_ ? locale_->view() : nullptr)
        return view->collide(position, move, collision, terrain, blocked, stopped, this);
    // Both results are written even without a view, so the caller reads no old values; the move
    // stays as it was.
    blocked = false;
    stopped = false;
    return false;
}

void PLayer::boundingBox(qwk::DBoundingBox& box)
{
    if (View3D* view = locale_ ? locale_->view() : nullptr)
        view->getLayerBounds(box, this);
}

qwk::Point2D PLayer::windowSize()
{
    if (View3D* view = locale_ ? locale_->view() : nullptr)
        return qwk::Point2D(view->getWindowWidth(), view->getWindowHeight());
    return qwk::Point2D(1, 1);
}

void PLayer::navigationVectors(qwk::Point3D& position, qwk::Point3D& direction) const
{
    position = navState_->getPosition();
    direction = navState_->getViewDirection();
}

void PLayer::setViewDirection(const qwk::Point3D& direction)
{
    // Writing only the Z axis would leave right and up where they were and
    // the matrices stale: the frame must turn as a whole.
    if (direction.length() <= qwk::kGeomTolerance)
        return;
    // From position (0, 0, 10), the direction (0, 0, -2) becomes a look at (0, 0, 8).
    nav_.lookAtPoint(navState_->getPosition() + direction);
}

RenderNode* PLayer::layerRenderScene() const
{
    // A layer made from a node has no scope_, so this choice follows the constructor used.
    if (scope_)
        return scope_->renderScene();
    return layerNode_ ? layerNode_->renderNode() : nullptr;
}

void setSceneBoxDefault(PLayer* layer, const qwk::DBoundingBox& box)
{
    if (layer)
        layer->setSceneBox(kDefaultStandardView, box);
}

} // namespace vrml

namespace vrml {

const qwk::StringList& PLayer::viewpointDescriptions() const
{
    if (descriptionsStale_) {
        // The flag is cleared before the gathering, so a mark set meanwhile survives until the
        // next read.
        descriptionsStale_ = false;
        if (bindMan_)
            bindMan_->viewpointDescriptions(viewpointDescriptions_);
        else
            viewpointDescriptions_.clear();
    }
    return viewpointDescriptions_;
}

std::wstring PLayer::bindViewpointByIndex(int& index)
{
    // Reading the descriptions refreshes them, so the index is checked against the current list:
    // with three entries, 3 and -2 both become -1. The caller sees the corrected index even when
    // there is no binding manager.
    if (index < 0 || index >= viewpointDescriptions().count())
        index = -1;
    if (!bindMan_)
        return std::wstring();
    // The bound viewpoint decides the view from here on, so a pending reframe is cancelled.
    reframe_ = false;
    std::wstring description;
    // The selection must come before goToBoundViewpoint, which moves to whatever is bound by then.
    bindMan_->selectViewpoint(description, index);
    boundViewpointIndex = index;
    nav_.goToBoundViewpoint();
    return description;
}

PNode* PLayer::boundBackground() const
{
    return bindMan_ ? bindMan_->boundBackground() : nullptr;
}

PNode* PLayer::boundFog() const
{
    return bindMan_ ? bindMan_->boundFog() : nullptr;
}

PNode* PLayer::boundNavigationInfo() const
{
    return bindMan_ ? bindMan_->boundNavigationInfo() : nullptr;
}

// Reads the manager's list directly, so asking for the count does not set off the gathering of
// descriptions.
int PLayer::viewpointCount() const
{
    return bindMan_ ? bindMan_->viewpointList.count() : 0;
}

} // namespace vrml
