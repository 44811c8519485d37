#include "runtime/Locale.h"

#include "docmodel/GenElemDef.h"
#include "runtime/FullPScope.h"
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

Locale* createLocale(qwk::QwkErrorHandler* errors)
{
    auto* locale = new Locale(errors);
    locale->recreateWorlds();
    return locale;
}

} // namespace vrml
