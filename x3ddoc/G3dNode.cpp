#include "x3ddoc/G3dNode.h"

#include "docmodel/GenAttr.h"

#include <string_view>

namespace vrml {

using namespace std::string_view_literals;

G3dNode::G3dNode(int typeId, const std::wstring& name, qwk::GenElemDef* def) : G3dNodes(typeId, name, def) {}

G3dNode::~G3dNode()
{
    qwk::GenAttrListener::detachAll();
}

// An untouched DEF cannot change: the attribute is made before any change reaches it.
void G3dNode::onAttrMade(qwk::GenAttr& attr)
{
    if (std::wstring_view(attr.getName()) == L"DEF"sv)
        attach(&attr);
}

} // namespace vrml
