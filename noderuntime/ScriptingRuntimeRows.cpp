// The runtime rows of the script node.
#include "noderuntime/RuntimeRowMakers.h"
#include "noderuntime/ScriptData.h"

namespace vrml {

namespace {

// Only data whose exact type is ScriptData is handled; null or another node's data gives false.
bool handleScriptInput(NodePrivData* data, double time, const std::wstring& name, const qwk::GenValue& value,
                       FieldEvent* event)
{
    if (ScriptData* script = asScriptData(data))
        return handleInput<ScriptData>(script, time, name, value, event);
    return false;
}

} // namespace

std::span<const NodeRuntimeRow> scriptingRuntimeRows()
{
    // The returned span points into this array, so it must be static to outlive the call.
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::Script, .makeData = makeData<ScriptData>, .handleInput = handleScriptInput},
    };
    return kRows;
}

} // namespace vrml
