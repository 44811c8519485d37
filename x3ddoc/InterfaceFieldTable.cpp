/*
 * Answers field lookups from a map of maps, filled for a declaration the first time it is asked
 * about and reused from then on.
 */
#include "x3ddoc/InterfaceFieldTable.h"

#include "docmodel/GenElem.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"

namespace vrml {

qwk::GenElem* InterfaceFieldTable::find(qwk::GenElem* declaration, const std::wstring& name)
{
    // The entry is made even for a null declaration or one without an interface holder; it stays
    // empty, so those lookups give null.
    auto [at, added] = fields_.try_emplace(declaration);
    std::unordered_map<std::wstring, qwk::GenElem*>& fields = at->second;
    if (added && declaration) {
        const qwk::GenElem* holder = G3dBase::interfaceFieldsHolder(declaration);
        for (int i = 0; holder && i < holder->childCount(); ++i) {
            qwk::GenElem* child = holder->getChild(i);
            if (child->typeId() == kFieldType)
                fields.emplace(G3dBase::name(child), child); // the first of a name
        }
    }
    const auto found = fields.find(name);
    return found == fields.end() ? nullptr : found->second;
}

} // namespace vrml
