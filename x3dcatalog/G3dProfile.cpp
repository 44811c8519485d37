/*
 * Collects the node types of a profile by walking the factory's definitions, and keeps the
 * finished profiles in an owning list. Names and ids are stored side by side in two lists.
 */
#include "x3dcatalog/G3dProfile.h"

#include "docmodel/GenElemFactory.h"
#include "x3dcatalog/G3dBasicNodeDef.h"
#include "x3dcatalog/G3dQueries.h"

namespace vrml {

G3dProfile::G3dProfile(const std::wstring& name) : name_(name) {}

G3dProfile::~G3dProfile() = default;

void G3dProfile::fill(qwk::GenElemFactory& factory, int profileId)
{
    for (qwk::GenElemDef* def : factory.definitions()) {
        // Must come before the static_cast: structural elements are registered too and are not
        // G3dBasicNodeDef objects.
        if (!isNodeTypeId(def->typeId()))
            continue;
        if (static_cast<const G3dBasicNodeDef*>(def)->inProfile(profileId))
            addNode(def->getName(), def->typeId());
    }
}

void G3dProfile::addNode(const std::wstring& nodeName, int typeId)
{
    // Returning before either add keeps both lists at equal length.
    if (nodeNames_.contains(nodeName))
        return;
    nodeNames_.add(nodeName);
    nodeIds_.add(typeId);
}

G3dProfiles::~G3dProfiles() = default;

G3dProfile* G3dProfiles::at(int index) const
{
    return index >= 0 && index < count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

void G3dProfiles::add(std::unique_ptr<G3dProfile> profile)
{
    items_.push_back(std::move(profile));
}

} // namespace vrml
