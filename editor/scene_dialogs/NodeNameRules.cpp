#include "editor/scene_dialogs/NodeNameRules.h"

#include "editui/FieldDialog.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3ddoc/G3dBase.h"

#include <vector>

using vrml::G3dBase;

std::wstring nameRemovalRefusal(qwk::GenElem* scope, qwk::GenElem* node)
{
    const std::wstring name = G3dBase::getDef(node);
    if (name.empty())
        return {};
    for (int i = 0; i < G3dBase::routeCount(scope); ++i) {
        const qwk::GenElem* route = G3dBase::getRoute(scope, i);
        if (G3dBase::getFromNode(route) == name || G3dBase::getToNode(route) == name)
            return L"This node is being used in a route.\nThe route must be deleted before the name can be "
                   L"removed.";
    }
    // Clearing a name clears it on its USE elements too, which then name no
    // node: the view loses them and a saved file cannot be read back.
    vrml::DefElemMap defs;
    vrml::UseElemMap uses;
    G3dBase::collectDefsAndUsesOfNodes(scope, defs, uses);
    if (uses.count(name) > 0)
        return L"This node is being used by a USE node.\nThe USE node must be deleted before the name can be "
               L"removed.";
    return {};
}

std::wstring newNodeNameRefusal(qwk::GenElem* scope, qwk::GenElem* node, const std::wstring& name)
{
    // The document ignores a name it cannot write; say so rather than
    // closing as if the node had been renamed.
    if (vrml::isInvalidDefName(name))
        return L"This name is not a valid node name.\nPlease choose a different name.";
    const std::wstring taken =
        L"This new name is being used by another node.\nPlease choose a different name.";
    std::vector<qwk::GenElem*> named;
    G3dBase::getDefNodes(scope, named);
    for (qwk::GenElem* other : named)
        if (other != node && G3dBase::getDef(other) == name)
            return taken;
    for (int i = 0; i < G3dBase::importCount(scope); ++i) {
        const qwk::GenElem* import = G3dBase::getImport(scope, i);
        if (G3dBase::getAs(import) == name && G3dBase::findNodeByDef(scope, name) != node)
            return taken;
    }
    return {};
}

bool removeNodeName(qwk::GenElem* node, qwk::GenElem* scope)
{
    if (!node)
        return false;
    const std::wstring refusal = nameRemovalRefusal(scope, node);
    if (!refusal.empty()) {
        FieldDialog::warn(refusal);
        return false;
    }
    return G3dBase::setNodeDefUndoable(scope, node, std::wstring());
}
