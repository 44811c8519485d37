/*
 * Runs the life of the worlds behind one 3D view: building, starting, pausing, resuming and
 * resetting them, and switching between main and preview. The work is done on current_, a plain
 * pointer to one of the two owned worlds, so it has to be moved before that world goes.
 * recreateWorlds makes the worlds; startWorld then files the nodes and binds the first ones
 * through initBindings, which acts in preview mode only. A load runs between prepareNewWorld and
 * finishWorldLoad, with halted_ keeping step idle meanwhile. Listeners learn of these changes
 * through raise.
 */
#include "runtime/Locale.h"

#include "base/ImageMan.h"
#include "base/PSoundMan.h"
#include "base/PWorldTime.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenValue.h"
#include "docmodel/GenViewState.h"
#include "render/RnScene.h"
#include "runtime/EventMan.h"
#include "runtime/FullPScope.h"
#include "runtime/PLayer.h"
#include "runtime/PNode.h"
#include "runtime/PNodeDef.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"
#include "runtime/ZScope.h"
#include "view3d/G3dView.h"
#include "view3d/View3D.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/IGFileMan.h"

#include <algorithm>
#include <vector>

namespace vrml {

namespace {

// The constructor makes one attribute per name and raise looks them up by the same text. A name
// without an attribute is passed over silently, so a new event has to be added here as well.
const wchar_t* const kWorldEvents[] = {
    L"afterStartWorld", L"afterResumeWorld", L"beforeStopWorld", L"afterResetWorld",      L"sensorActivated",
    L"worldEnabled",    L"worldHalted",      L"worldChanged",    L"worldWillBeDestroyed",
};

// What one live Locale gave the file manager: its download permission and collector.
struct FileManReports {
    const Locale* owner;
    bool downloadsAllowed;
    qwk::QwkErrorHandler* errors;
};

// The live Locales, oldest first. The file manager reports to the newest;
// when that one goes (a dialog's preview closing), the reads of the Locales
// left report to the newest of them again.
std::vector<FileManReports>& liveLocales()
{
    // Built on the first call, so the list is ready however early a Locale is made.
    static std::vector<FileManReports> live;
    return live;
}

} // namespace

Locale::Locale(bool downloadsAllowed, qwk::QwkErrorHandler* errors, bool mainWanted, bool previewWanted)
    : qwk::GenElem(kLocaleType, L"Locale", nullptr), errors_(errors), mainWanted_(mainWanted),
      previewWanted_(previewWanted)
{
    for (const wchar_t* name : kWorldEvents)
        addNewAttr(qwk::kTypeSFBool, name, nullptr);
    baseScope_ = std::make_unique<PScope>(nullptr, nullptr, L"LocaleBaseScope", nullptr, true);
    getFileMan()->setDownloadOptions(downloadsAllowed, errors);
    // The newest entry goes to the back, which is where the destructor looks for the Locale to
    // hand the file manager to.
    liveLocales().push_back({this, downloadsAllowed, errors});
    qwk::PSoundMan::instance()->setDownloadOptions(downloadsAllowed, nullptr);
    qwk::ImageMan::instance()->setDownloadOptions(downloadsAllowed, nullptr);
}

Locale::~Locale()
{
    // The file manager outlives every view: it must not keep reporting to a
    // collector that may go with this one, but to the newest Locale left.
    std::vector<FileManReports>& live = liveLocales();
    live.erase(
        std::remove_if(live.begin(), live.end(), [this](const FileManReports& r) { return r.owner == this; }),
        live.end());
    // There is something to hand on only while the manager still reports to this collector. With A
    // made first and B second, the end of B leaves [A], and A's permission and collector are set
    // again. If A ends first and B has a collector of its own, the comparison fails and B's
    // settings stay.
    if (IGFileMan* files = getFileMan(); files && files->errorHandler() == errors_) {
        if (live.empty())
            files->setErrorHandler(nullptr);
        else
            files->setDownloadOptions(live.back().downloadsAllowed, live.back().errors);
    }
    environFactory_ = nullptr;
    enabled_ = false;
    halted_ = false;
    destroyWorlds();
    // The view's render manager takes the worlds' render nodes, so it goes after them.
    view_.reset();
    // Both worlds were made with a plain pointer to this scope, so it goes after them.
    baseScope_.reset();
}

bool Locale::isPreviewMode() const
{
    return view_ && view_->getViewElem() && view_->getViewElem()->isPreviewMode();
}

View3D* Locale::attachView(DrawingSurface* surface, bool defaultFont)
{
    // Later calls return the first view and ignore their arguments.
    if (!view_)
        view_.reset(View3D::create(surface, this, defaultFont, false));
    return view_.get();
}

RenderMan* Locale::renderMan() const
{
    return view_ ? view_->getRenderMan() : nullptr;
}

void Locale::saveViewState(G3dView* element)
{
    if (current_)
        current_->saveViewState(element);
}

void Locale::setPreviewMode(bool preview)
{
    G3dView* element = view_ ? view_->getViewElem() : nullptr;
    // A request for the mode already set ends here, so the view state is not saved or applied a
    // second time.
    if (!element || element->isPreviewMode() == preview)
        return;
    if (preview) {
        if (!previewWorld_)
            return;
        // Saved while current_ is still the world being left; applyViewState below brings the
        // state back on the return to the main world.
        if (current_)
            current_->saveViewState(element);
        current_ = previewWorld_.get();
    } else {
        if (!mainWorld_)
            return;
        // Each entry builds the preview world afresh: on leaving, its nodes
        // and their render data go at once, not with the next preview.
        if (current_ == previewWorld_.get())
            emptyPreviewWorld();
        current_ = mainWorld_.get();
    }
    current_->changed = true;
    element->setPreviewMode(preview);
    current_->topScope()->layers().updateNavModes(preview);
    if (!preview)
        current_->applyViewState(element);
}

// Makes a new object on each call, a default one when there is no world, so the result is never
// null.
qwk::GenViewState* Locale::snapshotViewState()
{
    return current_ ? new qwk::GenViewState(current_->viewState()) : new qwk::GenViewState();
}

void Locale::restoreViewState(qwk::GenViewState* state)
{
    if (current_ && state)
        current_->viewState().assignFrom(*state);
}

// The attribute is not set back to FALSE afterwards, so a listener has to react to the setting
// itself, not to a change of value.
void Locale::raise(const wchar_t* name)
{
    qwk::GenValue on(qwk::kTypeSFBool);
    on.setBool(true);
    if (qwk::GenAttr* attr = findAttr(name))
        setAttrValue(*attr, on);
}

bool Locale::isRunning() const
{
    return current_ && current_->running;
}

bool Locale::isPaused() const
{
    return current_ && current_->paused;
}

// Hands back the old flag so that a caller can halt for a while and then restore it: a world
// halted before resetWorld is still halted after it.
bool Locale::setHalted(bool halted)
{
    const bool previous = halted_;
    halted_ = halted;
    return previous;
}

void Locale::setDocumentLocation(const std::wstring& worldUrl, const std::wstring& baseUrl)
{
    worldUrl_ = worldUrl;
    baseUrl_ = baseUrl;
}

void Locale::initBindings(PWorld* world, bool resetClock)
{
    EventMan* events = world ? world->eventMan() : nullptr;
    // Outside preview mode nothing is filed or bound and the clock is left alone, so startWorld
    // then comes down to setting flags and raising events.
    if (!isPreviewMode() || !events)
        return;
    events->eventStack().clear();
    events->busy = false;
    // A start sets the clock back. A load carried out by step passes false, so time runs on
    // through it.
    if (resetClock)
        qwk::PWorldTime::reset();
    // A world built or refiled since its last change is filed as it stands:
    // walking every node again would give the same sets.
    if (!events->rootsFiledAsIs()) {
        events->clearAllTypes();
        world->topScope()->registerRootNodes();
        events->markRootsFiled();
    }
    world->changed = true;
    world->topScope()->layers().selectDefaultLayer();
    // bindInitial works on the active layer, so the default layer has to be selected first.
    bindInitial(world);
    world->changed = true;
}

void Locale::startWorld()
{
    PWorld* world = current_;
    if (world && isPreviewMode()) {
        qwk::PWorldTime::clearOffset();
        if (world->eventMan())
            world->eventMan()->eventStack().clear();
        world->changed = true;
    }
    enabled_ = true;
    halted_ = false;
    raise(L"worldEnabled");
    initBindings(world, true);
    if (world) {
        world->running = true;
        world->paused = false;
    }
    raise(L"afterStartWorld");
    // A halt set while afterStartWorld was being raised is lifted here, so the world begins
    // unhalted.
    halted_ = false;
}

bool Locale::pauseWorld()
{
    PWorld* world = current_;
    // Worked out before the flags change below: a world that is already paused gives false.
    const bool wasRunning = world && world->running && !world->paused;
    // Raised while enabled_ is untouched, so listeners still find the state from before the stop.
    raise(L"beforeStopWorld");
    raise(L"worldHalted");
    enabled_ = false;
    halted_ = false;
    if (world && isPreviewMode()) {
        qwk::PWorldTime::pause();
        world->changed = true;
    }
    if (world) {
        // A paused world keeps running set, because resumeWorld asks for both flags. A world
        // paused without ever being started can therefore be resumed too.
        world->running = true;
        world->paused = true;
    }
    return wasRunning;
}

void Locale::resumeWorld()
{
    PWorld* world = current_;
    if (!world || !world->running || !world->paused)
        return;
    enabled_ = true;
    halted_ = false;
    raise(L"worldEnabled");
    resumeBindings(world);
    world->running = true;
    world->paused = false;
    raise(L"afterResumeWorld");
}

FullPScope* Locale::prepareNewWorld(bool& previousHalted)
{
    // resetWorld restores halted_ before it returns, so the flag read next is the one from before
    // the call. The caller builds into the returned scope, null without a world, and passes
    // previousHalted to finishWorldLoad; until then step does nothing.
    resetWorld();
    previousHalted = halted_;
    halted_ = true;
    return topScope();
}

void Locale::finishWorldLoad(bool halted)
{
    if (current_)
        current_->applyBaseUrl();
    // Raised while the world is still halted; the caller's flag comes back last, so no frame runs
    // before the load has been announced.
    raise(L"worldChanged");
    halted_ = halted;
}

void Locale::destroyWorlds()
{
    // Cleared first, so that nothing running during the teardown reaches a dying world through
    // current_.
    current_ = nullptr;
    previewWorld_.reset();
    mainWorld_.reset();
}

void Locale::recreateWorlds()
{
    destroyWorlds();
    enabled_ = false;
    halted_ = false;
    // The built-in types are defined before the worlds are made over the base scope.
    for (qwk::GenElemDef* def : getElemFactory()->definitions()) {
        auto* nodeDef = new PNodeDef(def->typeId(), def->name(), def, nullptr, false);
        nodeDef->buildFieldDefs();
        baseScope_->addNodeDef(nodeDef);
    }
    if (mainWanted_)
        mainWorld_ = std::make_unique<PWorld>(this, baseScope_.get(), true);
    if (previewWanted_)
        previewWorld_ = std::make_unique<PWorld>(this, baseScope_.get(), false);
    // With both worlds wanted the main one becomes current, and a view left in preview mode is
    // switched back. With the preview world alone, that one is current and an attached view is put
    // into preview mode to match. With neither, current_ is null.
    current_ = mainWorld_ ? mainWorld_.get() : previewWorld_.get();
    if (!mainWorld_) {
        setPreviewMode(true);
        return;
    }
    if (isPreviewMode())
        setPreviewMode(false);
}

FullPScope* Locale::topScope() const
{
    return current_ ? current_->topScope() : nullptr;
}

void Locale::topZScope(ZScope& out) const
{
    FullPScope* scope = topScope();
    out = scope ? ZScope(scope) : ZScope();
}

void Locale::resetWorld()
{
    PWorld* world = current_;
    if (!world)
        return;
    // Halted and marked as not running before anything is removed, so that no frame steps a
    // half-emptied world.
    const bool halted = setHalted(true);
    world->running = false;
    world->paused = false;
    // A load requested by the old content must not replace what is built next.
    dropPendingLoad();
    // Only the clearing runs with events suppressed. worldWillBeDestroyed is raised after it, when
    // the content is already gone.
    world->eventsSuppressed = true;
    if (EventMan* events = world->eventMan()) {
        events->eventStack().clear();
        events->clearAllTypes();
        events->busy = false;
    }
    world->topScope()->clearContent();
    world->eventsSuppressed = false;
    raise(L"worldWillBeDestroyed");
    halted_ = halted;
}

void Locale::emptyPreviewWorld()
{
    // resetWorld empties current_, so this has to run while the preview world is still the current
    // one; setPreviewMode calls it before switching.
    resetWorld();
    // The scene root still holds the render nodes of the roots it last drew.
    if (RnScene* scene = previewWorld_->topScope()->renderScene())
        scene->releaseChildren();
}

// Does the filing and layer selection of initBindings without its preview-mode check, clock reset
// and first bindings, so it works for the main world too.
void Locale::reregisterNodes()
{
    PWorld* world = current_;
    EventMan* events = world ? world->eventMan() : nullptr;
    if (!events)
        return;
    events->eventStack().clear();
    events->busy = false;
    // Nodes filed since the last change, as a world build leaves them, are
    // filed as they stand: walking every node again would give the same sets.
    if (!events->rootsFiledAsIs()) {
        events->clearAllTypes();
        world->topScope()->registerRootNodes();
        events->markRootsFiled();
    }
    world->changed = true;
    world->topScope()->layers().selectDefaultLayer();
    world->changed = true;
}

void Locale::setEnvironScopeManFactory(EnvironScopeManFactory* factory)
{
    environFactory_ = factory;
    // The factory is kept even when there is no world or layer yet. Only the layer at index 0 gets
    // its environment here.
    if (FullPScope* top = topScope(); top && top->layers().count() > 0)
        top->layers().at(0)->createEnvironment();
}

// Follows node, scope, world and Locale in turn, and a null at one step carries through to the
// result, so callers need to test only the view.
View3D* viewOfNode(const PNode* node)
{
    PScope* scope = node ? node->scope() : nullptr;
    PWorld* world = scope ? scope->findWorld() : nullptr;
    Locale* locale = world ? world->locale() : nullptr;
    return locale ? locale->view() : nullptr;
}

Locale* createLocale(bool downloadsAllowed, qwk::QwkErrorHandler* errors, bool mainWanted, bool previewWanted)
{
    return new Locale(downloadsAllowed, errors, mainWanted, previewWanted);
}

} // namespace vrml
