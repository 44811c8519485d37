/*
 * Answers questions about profiles, components and node types from the definitions in the factory.
 * The two lists are built lazily: their accessors and the searches call build() first, and later
 * calls find the work done. Queries on a single component number or type name read the factory
 * directly and need no built lists. Without a factory the lists stay empty and lookups find
 * nothing.
 */
#include "x3dcatalog/G3dProfileRegistry.h"

#include "base/ItemLists.h"
#include "base/NumberText.h"
#include "base/StringList.h"
#include "base/WideText.h"
#include "docmodel/GenElemFactory.h"
#include "x3dcatalog/ComponentTable.h"
#include "x3dcatalog/G3dBasicNodeDef.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"

#include <algorithm>

namespace vrml {

namespace {

// Every level a component can have: the components are built with this bound.
constexpr int kAnyLevel = 32;

std::wstring levelLabel(const std::wstring& componentName, int level)
{
    return componentName + L" (Level " + qwk::intToText(level) + L")";
}

} // namespace

G3dSpec::G3dSpec(qwk::GenElemFactory* factory) : factory_(factory) {}

// The members go in reverse order: the components first, then the profiles.
G3dSpec::~G3dSpec() = default;

void G3dSpec::build()
{
    if (built_)
        return;
    // Set before the work, so a nested call returns at once. It is also set when there is no
    // factory, and the lists then remain empty for good.
    built_ = true;
    if (profiles_.isEmpty() && factory_) {
        const auto names = profileNames();
        for (size_t p = 0; p < names.size(); ++p) {
            auto profile = std::make_unique<G3dProfile>(qwk::toWide(names[p]));
            // Profile ids start at 1 while p starts at 0: names[0] is filled as profile 1, which
            // is bit 0 of the node types' masks.
            profile->fill(*factory_, static_cast<int>(p) + 1);
            profiles_.add(std::move(profile));
        }
    }
    if (components_.isEmpty() && factory_) {
        qwk::LongList ids;
        for (const ComponentRow& row : componentTable()) {
            // Each call empties ids first, so one list serves all rows. A component without node
            // types gets no entry, and findComponent returns null for it.
            if (nodeIdsOfComponent(row.number, ids, kAnyLevel) == 0)
                continue;
            auto component = std::make_unique<PG3dComponent>(qwk::toWide(row.name));
            for (int i = 0; i < ids.count(); ++i)
                if (const G3dBasicNodeDef* def = nodeTypeDef(factory_->findDefById(ids.get(i))))
                    component->addNode(def->getName(), def->typeId(), def->componentLevel());
            components_.add(std::move(component));
        }
    }
}

G3dProfiles& G3dSpec::profiles()
{
    build();
    return profiles_;
}

G3dComponents& G3dSpec::components()
{
    build();
    return components_;
}

void G3dSpec::listNodeNames(qwk::StringList& out)
{
    build();
    out.clear();
    if (!factory_)
        return;
    for (const qwk::GenElemDef* def : factory_->definitions())
        if (isNodeTypeId(def->typeId()))
            out.add(def->getName());
}

void G3dSpec::componentsOfProfile(const std::wstring& profileName, qwk::StringList& names,
                                  qwk::LongList& levels, qwk::StringList& labels)
{
    build();
    names.clear();
    levels.clear();
    labels.clear();
    const int profileId = profileIdOf(profileName.c_str());
    // Full holds every component at its highest level.
    if (profileId == 0 || profileId == 7)
        return;
    for (const ComponentRow& row : componentTable()) {
        const std::wstring name = qwk::toWide(row.name);
        // Profile 7 is Full, so its level is the upper bound for the component.
        const int highest = componentLevelInProfile(row.number, 7);
        // Starts one above the profile's own level: with 1 in the profile and 3 in Full, levels 2
        // and 3 are listed; with equal levels, none.
        for (int level = componentLevelInProfile(row.number, profileId) + 1; level <= highest; ++level) {
            names.add(name);
            levels.add(level);
            labels.add(levelLabel(name, level));
        }
    }
}

std::wstring G3dSpec::componentLabelOfNode(const std::wstring& nodeName, std::wstring& componentName,
                                           int& level)
{
    build();
    const G3dBasicNodeDef* def = factory_ ? nodeTypeDef(factory_->findDef(nodeName)) : nullptr;
    if (!def)
        return std::wstring();
    // Reached with a definition in hand, which is why the outputs keep their values for an unknown
    // name.
    componentName = def->componentName();
    level = def->componentLevel();
    return levelLabel(componentName, level);
}

G3dProfile* G3dSpec::findProfile(const std::wstring& name)
{
    build();
    for (int i = 0; i < profiles_.count(); ++i)
        if (profiles_.at(i)->getName() == name)
            return profiles_.at(i);
    return nullptr;
}

PG3dComponent* G3dSpec::findComponent(const std::wstring& name)
{
    build();
    for (int i = 0; i < components_.count(); ++i)
        if (components_.at(i)->getName() == name)
            return components_.at(i);
    return nullptr;
}

void G3dSpec::profileNodeMask(int n, char* allowed, const std::wstring& profileName,
                              const qwk::StringList* componentNames, const qwk::LongList* componentLevels)
{
    build();
    if (n <= 0 || !allowed)
        return;
    // Everything is cleared once, and the steps below can set entries but never reset them. The
    // result is therefore the union of the profile and the named components, and a component named
    // twice does no harm.
    std::fill(allowed, allowed + n, 0);
    auto admit = [&](int id) {
        // Keeps writes inside the caller's array: with n = 100, id 99 is marked and id 100 is
        // dropped.
        if (id >= 0 && id < n)
            allowed[id] = 1;
    };
    if (profileName.empty()) {
        // Marks all n entries, including ids that belong to no node type.
        std::fill(allowed, allowed + n, 1);
    } else if (const G3dProfile* profile = findProfile(profileName)) {
        for (int i = 0; i < profile->nodeIds().count(); ++i)
            admit(profile->nodeIds().get(i));
    }
    if (!componentNames)
        return;
    for (int i = 0; i < componentNames->count(); ++i) {
        const PG3dComponent* component = findComponent(componentNames->get(i));
        if (!component)
            continue;
        // A component statement without its level admits nothing of it.
        const int level = componentLevels && i < componentLevels->count() ? componentLevels->get(i) : 0;
        // Ids and levels are read at the same index k. A paired level of 2 admits the component's
        // nodes of levels 1 and 2 and leaves out those of level 3.
        for (int k = 0; k < component->nodeIds().count(); ++k)
            if (component->nodeLevels().get(k) <= level)
                admit(component->nodeIds().get(k));
    }
}

int G3dSpec::nodeIdsOfComponent(int componentNo, qwk::LongList& ids, int maxLevel)
{
    // Works on the factory without calling build(), which itself uses this method to gather each
    // component's nodes. Levels are cumulative: maxLevel 2 also returns the nodes of level 1.
    ids.clear();
    if (!factory_)
        return 0;
    for (qwk::GenElemDef* d : factory_->definitions()) {
        const G3dBasicNodeDef* def = nodeTypeDef(d);
        if (def && def->componentNumber() == componentNo && def->componentLevel() <= maxLevel)
            ids.add(def->typeId());
    }
    return ids.count();
}

bool G3dSpec::isSceneChildType(const std::wstring& typeName)
{
    const qwk::GenElemDef* def = factory_ ? factory_->findDef(typeName) : nullptr;
    if (!def)
        return false;
    // Comes after the lookup, so LayerSet too must be registered to count. It is accepted by name,
    // whatever abstract types it carries.
    if (typeName == L"LayerSet")
        return true;
    return def->isOfType(kChildNodeAbstract);
}

bool G3dSpec::needsExplicitContainerField(const std::wstring& parentTypeName,
                                          const std::wstring& childTypeName)
{
    // The humanoid counts on either side, as parent or as child; joint, site and segment count as
    // the child. An HAnimJoint parent with some other child gives false.
    return parentTypeName == L"HAnimHumanoid" || childTypeName == L"HAnimHumanoid" ||
           childTypeName == L"HAnimJoint" || childTypeName == L"HAnimSite" ||
           childTypeName == L"HAnimSegment";
}

} // namespace vrml
