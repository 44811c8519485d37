/*
 * Turns cached field values into arguments for the curve and surface evaluators, replacing a
 * missing value or list with zero, false, a shared empty list or null, so callers can pass the
 * results on unchecked.
 */
#include "noderuntime/NurbsFields.h"

#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "runtime/PNode.h"

#include <string>

namespace vrml {

int intOf(const qwk::GenValue* value)
{
    return value ? value->getInt() : 0;
}

const qwk::DoubleList& weightsOf(const qwk::GenValue* value)
{
    static const qwk::DoubleList kNone;
    const qwk::DoubleList* list = value ? value->getDoubleList() : nullptr;
    return list ? *list : kNone;
}

const qwk::DoubleList* knotsOf(const qwk::GenValue* value)
{
    return value ? value->getDoubleList() : nullptr;
}

const qwk::Point2DList& planePointsOf(const qwk::GenValue* value)
{
    static const qwk::Point2DList kNone;
    const qwk::Point2DList* list = value ? value->getPoint2DList() : nullptr;
    return list ? *list : kNone;
}

bool isNodeOfKind(const PNode* node, const wchar_t* typeName, int typeId)
{
    // The cheap id comparison comes first, so the name string is built only for a node whose id
    // matches.
    if (!node || node->typeId() != typeId)
        return false;
    std::wstring name;
    node->typeName(name);
    return name == typeName;
}

} // namespace vrml
