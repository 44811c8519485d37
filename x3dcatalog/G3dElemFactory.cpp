/*
 * Fills the element catalogue on demand and serves it to new documents and to the editor's menus.
 * Registration runs once, guarded by a flag, and its order is the order in which later walks over
 * the definitions meet them.
 */
#include "x3dcatalog/G3dElemFactory.h"

#include "base/ItemLists.h"
#include "base/StringList.h"
#include "docmodel/GenElem.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3dcatalog/NodeTypeBuilder.h"
#include "x3dcatalog/StructuralElements.h"

namespace vrml {

G3dElemFactory::G3dElemFactory() : qwk::GenElemFactory(300) {}

G3dElemFactory::~G3dElemFactory() = default;

void G3dElemFactory::registerAll()
{
    if (isRegistered())
        return;
    // The flag goes first: every registerDef below would otherwise start
    // the sequence again.
    setRegistered();
    defineXmlElements(this);
    defineVrml97Nodes(this);
    defineX3d31Nodes(this);
    defineX3d32Nodes(this);
}

void G3dElemFactory::createRootContent(qwk::GenElem& document)
{
    // The X3D definition has to be registered before a child of that type is added below.
    registerAll();
    document.addChild(kX3dType, L"X3D", document.childCount(), L"", L"", L"", L"");
}

void G3dElemFactory::nodesOfCategory(int category, qwk::StringList& names, qwk::StringList& displayNames,
                                     qwk::LongList& icons)
{
    for (const qwk::GenElemDef* def : definitions()) {
        if (def->uiCategory() != category)
            continue;
        // The three lists grow in step, so additions from one call stay aligned.
        names.add(def->getName());
        displayNames.add(def->getDisplayName());
        icons.add(def->resourceId());
    }
}

} // namespace vrml
