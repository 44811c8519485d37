#include "runtime/Locale.h"

#include "docmodel/GenElemDef.h"
#include "runtime/EventMan.h"
#include "runtime/FullPScope.h"
#include "runtime/PLayer.h"
#include "runtime/PNodeDef.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"

namespace vrml {

Locale::Locale(qwk::QwkErrorHandler* errors) : errors_(errors) {}

Locale::~Locale()
{
    destroyWorlds();
    baseScope_.reset();
}

void Locale::destroyWorlds()
{
    current_ = nullptr;
    previewWorld_.reset();
    mainWorld_.reset();
}

void Locale::recreateWorlds()
{
    destroyWorlds();
    baseScope_ = std::make_unique<PScope>(nullptr, nullptr, L"LocaleBaseScope", nullptr, true);
    for (qwk::GenElemDef* def : getElemFactory()->definitions()) {
        auto* nodeDef = new PNodeDef(def->typeId(), def->name(), def, nullptr, false);
        nodeDef->buildFieldDefs();
        baseScope_->addNodeDef(nodeDef);
    }
    mainWorld_ = std::make_unique<PWorld>(this, baseScope_.get(), true);
    previewWorld_ = std::make_unique<PWorld>(this, baseScope_.get(), false);
    current_ = mainWorld_.get();
}

FullPScope* Locale::topScope() const
{
    return current_ ? current_->topScope() : nullptr;
}

void Locale::resetWorld()
{
    PWorld* world = current_;
    if (!world)
        return;
    world->running = false;
    world->paused = false;
    world->eventsSuppressed = true;
    if (EventMan* events = world->eventMan()) {
        events->eventStack().clear();
        events->clearAllTypes();
        events->busy = false;
    }
    world->topScope()->clearContent();
    world->eventsSuppressed = false;
}

void Locale::reregisterNodes()
{
    PWorld* world = current_;
    EventMan* events = world ? world->eventMan() : nullptr;
    if (!events)
        return;
    events->eventStack().clear();
    events->clearAllTypes();
    events->busy = false;
    world->topScope()->registerRootNodes();
    world->changed = true;
    world->topScope()->layers().selectDefaultLayer();
    world->changed = true;
}

void Locale::setEnvironScopeManFactory(EnvironScopeManFactory* factory)
{
    environFactory_ = factory;
    if (FullPScope* top = topScope(); top && top->layers().count() > 0)
        top->layers().at(0)->createEnvironment();
}

Locale* createLocale(qwk::QwkErrorHandler* errors)
{
    auto* locale = new Locale(errors);
    locale->recreateWorlds();
    return locale;
}

} // namespace vrml
