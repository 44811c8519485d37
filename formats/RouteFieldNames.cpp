#include "formats/RouteFieldNames.h"

#include "docmodel/GenElem.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"
#include "x3ddoc/G3dProtoDeclare.h"

namespace vrml {

namespace {

// The name of the declared field child of holder that the stored name means:
// the exact name first, then one equal to it once both lose their set_ and
// _changed affixes. "" when none fits.
std::wstring declaredName(const qwk::GenElem* holder, const std::wstring& storedName)
{
    if (!holder)
        return std::wstring();
    const std::wstring stripped = qwk::stripEventAffixes(storedName);
    std::wstring loose;
    for (int i = 0; i < holder->childCount(); ++i) {
        const qwk::GenElem* field = holder->getChild(i);
        if (field->typeId() != kFieldType)
            continue;
        const std::wstring name = G3dBase::name(field);
        if (name == storedName)
            return name;
        if (loose.empty() && qwk::stripEventAffixes(name) == stripped)
            loose = name;
    }
    return loose;
}

} // namespace

std::wstring routeFieldNameForFile(qwk::GenElem* node, const std::wstring& storedName)
{
    if (node && G3dBase::isUse(node))
        node = G3dBase::resolvedNode(node);
    if (!node)
        return storedName;
    const std::wstring typeName = G3dBase::nodeTypeName(node);
    if (G3dBase::isProtoInstance(node)) {
        // As the prototype's interface declares it.
        qwk::GenElem* decl = G3dBase::findProtoInScopes(node, typeName);
        const qwk::GenElem* holder =
            decl && G3dBase::isProtoDeclare(decl) ? G3dProtoDeclare::getProtoInterface(decl) : decl;
        const std::wstring declared = declaredName(holder, storedName);
        return declared.empty() ? storedName : declared;
    }
    if (typeName == L"Script") {
        const std::wstring declared = declaredName(node, storedName);
        if (!declared.empty())
            return declared;
    }
    // A field the node lacks keeps the name it was read with: without its
    // affixes it might be no name at all ("set_").
    const G3dField field = G3dBase::findField(node, storedName);
    if (!field)
        return storedName;
    return x3dToVrml97EventName(storedName, field.accessType(), typeName);
}

} // namespace vrml
