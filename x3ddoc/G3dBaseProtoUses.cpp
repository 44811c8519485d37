// Where a prototype is in use: the walk that finds every instance of a
// declaration below a scope, for the in-use refusals and the instance update.
#include "x3ddoc/G3dBase.h"

#include <unordered_map>

namespace vrml {

namespace {

class InstanceWalk {
  public:
    InstanceWalk(const std::wstring& protoName, const qwk::GenElem* declaration,
                 std::vector<qwk::GenElem*>& out)
        : protoName_(protoName), declaration_(declaration), out_(out)
    {
    }

    void collectBelow(qwk::GenElem* e)
    {
        for (int i = 0; i < e->childCount(); ++i) {
            qwk::GenElem* child = e->getChild(i);
            // Every child is entered: nodes, the field values of instances, the
            // field defaults and bodies of declarations can all hold instances.
            collectBelow(child);
            // A nested declaration of the same name hides the outer one; the
            // instances that see it are not the outer one's.
            if (G3dBase::isProtoInstance(child) && child->getNodeType() == protoName_ &&
                declarationSeenFrom(G3dBase::getScope(child)) == declaration_)
                out_.push_back(child);
        }
    }

  private:
    // What an instance in the scope resolves its name to, looked up once per
    // scope: a scope may hold thousands of instances.
    const qwk::GenElem* declarationSeenFrom(qwk::GenElem* scope)
    {
        const auto found = seen_.find(scope);
        if (found != seen_.end())
            return found->second;
        return seen_[scope] = G3dBase::findProtoInScopes(scope, protoName_);
    }

    const std::wstring& protoName_;
    const qwk::GenElem* declaration_;
    std::vector<qwk::GenElem*>& out_;
    std::unordered_map<const qwk::GenElem*, const qwk::GenElem*> seen_;
};

} // namespace

void G3dBase::collectProtoInstances(qwk::GenElem* e, const std::wstring& protoName,
                                    std::vector<qwk::GenElem*>& out)
{
    out.clear();
    if (!e || protoName.empty())
        return;
    InstanceWalk(protoName, findProtoInScopes(e, protoName), out).collectBelow(e);
}

} // namespace vrml
