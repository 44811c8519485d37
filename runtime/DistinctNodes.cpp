/*
 * Gathers the nodes that field values hold, the table overload passing each node-valued field to
 * the value overload, which relies on add to drop repeats and nulls.
 */
#include "runtime/DistinctNodes.h"

#include "runtime/FieldValue.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PFieldList.h"

namespace vrml {

void DistinctNodes::addHeldBy(const FieldValue& value)
{
    if (PNode* node = value.sfNode()) {
        add(node);
    } else if (const PNodeList* list = value.mfNode()) {
        for (PNode* node : list->items())
            add(node);
    }
}

void DistinctNodes::addHeldBy(const PFieldList& table)
{
    for (auto it = table.begin(); !it.atEnd(); it.next()) {
        const int type = it.value()->type();
        // The type is tested first, so other values are not asked for nodes.
        if (type == qwk::kTypeSFNode || type == qwk::kTypeMFNode)
            addHeldBy(it.value()->value());
    }
}

} // namespace vrml
