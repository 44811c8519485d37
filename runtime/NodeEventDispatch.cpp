/*
 * Routes an input event to the handler in the row of a node type. Filtering and dispatch are
 * separate: takesInputEvent checks access and dropped inputs, while dispatchToRuntimeData checks
 * neither, and its false result leaves the assignment to the caller. Dispatch and prefetch look
 * the row up by the type of the data's owner, not of the addressed node, since the two can differ.
 */
#include "runtime/NodeEventDispatch.h"

#include "base/PWorldTime.h"
#include "runtime/FieldEvent.h"
#include "runtime/NodePrivData.h"
#include "runtime/NodeRuntimeRow.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"

namespace vrml {

namespace {

constexpr int kInputAccess = 2;

// The owner of a node's runtime data: the body's node for an instance, the
// node that does the work.
const PNode* workerOf(const NodePrivData* data)
{
    return data->owner();
}

} // namespace

bool dropsInputEvents(const PNode* node)
{
    const NodeRuntimeRow* row = node ? nodeRuntimeRowOf(node->typeId()) : nullptr;
    return row && row->dropsInputs;
}

bool takesInputEvent(const PNode* node, const std::wstring& name)
{
    if (!node || dropsInputEvents(node))
        return false;
    const PField* field = node->getFieldOrScriptField(name);
    // Access is a bit mask, so other bits may be set as well: an access of 3 passes, as 3 & 2 is
    // 2, and an access of 1 does not.
    return field && (field->access() & kInputAccess) != 0;
}

void prefetchInputTarget(const PNode* node, int level)
{
    const NodePrivData* data = node ? node->getPrivData() : nullptr;
    const PNode* worker = data ? workerOf(data) : nullptr;
    if (!worker)
        return;
    // The data's first line only: the smallest kinds are shorter than a line.
    if (level == 0) {
        __builtin_prefetch(data);
        return;
    }
    // Level 0 was the data itself, so the type's own levels are shifted by one: level 1 here is
    // level 0 of its prefetchInput.
    const NodeRuntimeRow* row = nodeRuntimeRowOf(worker->typeId());
    if (row && row->prefetchInput)
        row->prefetchInput(data, level - 1);
}

bool dispatchToRuntimeData(PNode* node, const std::wstring& name, const qwk::GenValue& value,
                           FieldEvent* event)
{
    NodePrivData* data = node ? node->getPrivData() : nullptr;
    const PNode* worker = data ? workerOf(data) : nullptr;
    if (!worker)
        return false;
    const NodeRuntimeRow* row = nodeRuntimeRowOf(worker->typeId());
    if (!row || !row->handleInput)
        return false;
    // An event brings its own time stamp, which may differ from the current time; only a call
    // without an event reads the clock.
    const double time = event ? event->timeStamp : qwk::PWorldTime::now();
    return row->handleInput(data, time, name, value, event);
}

} // namespace vrml
