/*
 * Records which node types a scene uses and judges them against a profile, its components and a
 * file version. collect fills the record from the document, setProfileAndComponents can replace
 * the declared part, and check and typesNewerThan then read it without changing it. Both walk the
 * used types through forEachUsedDef, so they agree on which types count.
 */
#include "x3ddoc/X3DNodeChecklist.h"

#include "base/ItemLists.h"
#include "base/StringList.h"
#include "docmodel/GenElemDef.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dX3D.h"

#include <cstring>

namespace vrml {

X3DNodeChecklist::X3DNodeChecklist()
    : componentNames_(std::make_unique<qwk::StringList>()),
      componentLevels_(std::make_unique<qwk::LongList>())
{
    std::memset(used_, 0, sizeof used_);
}

X3DNodeChecklist::~X3DNodeChecklist() = default;

namespace {

// Searches the whole subtree depth first and stops at the first hit; the element passed in is not
// itself tested.
bool holdsImportOrExport(const qwk::GenElem* e)
{
    for (int i = 0; i < e->childCount(); ++i) {
        const qwk::GenElem* child = e->getChild(i);
        if (child->typeId() == kImportType || child->typeId() == kExportType || holdsImportOrExport(child))
            return true;
    }
    return false;
}

} // namespace

void X3DNodeChecklist::collect(G3dDoc* document)
{
    std::memset(used_, 0, sizeof used_);
    importsOrExports_ = false;
    qwk::GenElem* root = document ? document->firstChild() : nullptr;
    qwk::GenElem* scene = G3dX3D::getScene(root);
    // Returning here keeps the profile and components of an earlier collect.
    if (!scene)
        return;
    scene->markTypesUsed(kTypeCount, used_);
    importsOrExports_ = holdsImportOrExport(scene);
    profile_ = G3dX3D::profile(root);
    if (profile_.empty())
        profile_ = L"Full";
    componentNames_->clear();
    componentLevels_->clear();
    qwk::GenElem* head = G3dX3D::getHead(root);
    for (int i = 0; head && i < head->childCount(); ++i) {
        const qwk::GenElem* component = head->getChild(i);
        if (component->typeId() != kComponentType)
            continue;
        // Names and levels are parallel lists: entry i of one belongs to entry i of the other, so
        // both must grow together.
        componentNames_->add(G3dBase::name(component));
        componentLevels_->add(G3dBase::level(component));
    }
}

void X3DNodeChecklist::setProfileAndComponents(const std::wstring& profile, const qwk::StringList& names,
                                               const qwk::LongList& levels)
{
    // The used flags stay, so the next check judges the same scene against the new declaration.
    profile_ = profile;
    *componentNames_ = names;
    *componentLevels_ = levels;
}

namespace {

// Calls f with the definition of every used node type, in type order.
template <typename F> void forEachUsedDef(const char* used, F f)
{
    qwk::GenElemFactory* factory = getElemFactory();
    for (int t = 1; t <= kLastNodeType; ++t) {
        // Types 128 to 130 are passed over even when used, so neither caller reports them.
        if (t >= 128 && t <= 130)
            continue;
        if (!used[t])
            continue;
        if (const qwk::GenElemDef* def = factory->findDefById(t))
            f(t, *def);
    }
}

} // namespace

void X3DNodeChecklist::typesNewerThan(int version, qwk::StringList& outNames) const
{
    outNames.clear();
    forEachUsedDef(used_, [&](int, const qwk::GenElemDef& def) {
        if (def.version() > version)
            outNames.add(def.getName());
    });
}

bool X3DNodeChecklist::check(qwk::StringList& outNames, int version, int& requiredVersion) const
{
    char allowed[kTypeCount];
    profileNodeMask(kTypeCount, allowed, profile_, componentNames_.get(), componentLevels_.get());
    outNames.clear();
    // Raises the result but never lowers it: with version 20 and requiredVersion 0, needs of 30,
    // 32 and 30 leave 32. If nothing exceeds version, the caller's value stays, so it must be set
    // beforehand.
    const auto need = [&](int needed) {
        if (needed > version && (requiredVersion <= version || requiredVersion < needed))
            requiredVersion = needed;
    };
    forEachUsedDef(used_, [&](int t, const qwk::GenElemDef& def) {
        need(def.version());
        if (!allowed[t])
            outNames.add(def.getName());
    });
    // A VRML97 file would leave the statements out.
    if (importsOrExports_)
        need(30);
    // Judges the profile alone; a raised requiredVersion can accompany true, so callers must look
    // at both.
    return outNames.isEmpty();
}

} // namespace vrml
