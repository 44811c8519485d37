// Where a prototype is in use: the walk that finds every instance of a
// declaration below a scope, for the in-use refusals and the instance update.
#include "x3ddoc/G3dBase.h"

namespace vrml {

namespace {

void collectBelow(qwk::GenElem* e, const std::wstring& protoName, const qwk::GenElem* declaration,
                  std::vector<qwk::GenElem*>& out)
{
    for (int i = 0; i < e->childCount(); ++i) {
        qwk::GenElem* child = e->getChild(i);
        // Every child is entered: nodes, the field values of instances, the
        // field defaults and bodies of declarations can all hold instances.
        collectBelow(child, protoName, declaration, out);
        // A nested declaration of the same name hides the outer one; the
        // instances that see it are not the outer one's.
        if (G3dBase::isProtoInstance(child) && child->getNodeType() == protoName &&
            G3dBase::findProtoOfInstance(child) == declaration)
            out.push_back(child);
    }
}

} // namespace

void G3dBase::collectProtoInstances(qwk::GenElem* e, const std::wstring& protoName,
                                    std::vector<qwk::GenElem*>& out)
{
    out.clear();
    if (!e || protoName.empty())
        return;
    collectBelow(e, protoName, findProtoInScopes(e, protoName), out);
}

} // namespace vrml
