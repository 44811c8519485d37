// The pieces a component's runtime rows are made of: the makers of a type's
// runtime data and render node, and the render update through its data.
#pragma once

#include "runtime/NodePrivData.h"
#include "runtime/NodeRuntimeRow.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"

#include <exception>

namespace vrml {

template <class Data> NodePrivData* makeData(PNode* owner)
{
    return new Data(owner);
}

template <class Render> RenderNode* makeRender(PNode* owner, RenderMan* manager)
{
    return new Render(owner, manager);
}

// The render update of the node's runtime data of class Data; false, and
// nothing done, for a node without it.
template <class Data> bool updateByData(PNode* owner, RenderNode* node, RUpdater&)
{
    auto* data = dynamic_cast<Data*>(owner->getPrivData());
    if (!data)
        return false;
    data->updateRenderNode(node);
    return true;
}

// The same for the data whose update links and updates the node's children.
template <class Data> bool updateByDataWithChildren(PNode* owner, RenderNode* node, RUpdater& updater)
{
    auto* data = dynamic_cast<Data*>(owner->getPrivData());
    if (!data)
        return false;
    data->updateRenderNode(node, updater);
    return true;
}

// The input handler of the runtime data of class Data. A failure inside it
// ends that input only: it is reported, and the event counts as handled.
template <class Data>
bool handleInput(NodePrivData* data, double time, const std::wstring& name, const qwk::GenValue& value,
                 FieldEvent* event)
{
    try {
        static_cast<Data*>(data)->processEvent(time, name, value, event);
    } catch (const std::exception& e) {
        PScope* scope = data->owner()->scope();
        reportDeliveryFailure(scope ? scope->findWorld() : nullptr, e);
    }
    return true;
}

template <class Data> void prefetchInput(const NodePrivData* data, int level)
{
    static_cast<const Data*>(data)->prefetchInput(level);
}

// The row of a type that has runtime data and nothing else.
template <class Data> constexpr NodeRuntimeRow dataRow(NodeType type)
{
    return {.type = type, .makeData = makeData<Data>};
}

// The row of a type with runtime data and a render node of its own.
template <class Data, class Render> constexpr NodeRuntimeRow renderRow(NodeType type)
{
    return {.type = type, .makeData = makeData<Data>, .makeRender = makeRender<Render>};
}

// The same, with the render update through the runtime data of class Updater.
template <class Data, class Render, class Updater = Data>
constexpr NodeRuntimeRow updatedRenderRow(NodeType type)
{
    return {.type = type,
            .makeData = makeData<Data>,
            .makeRender = makeRender<Render>,
            .updateRender = updateByData<Updater>};
}

// The row of a type whose data's render update links and updates the
// render node's children, the links of the kind given.
template <class Data, class Render>
constexpr NodeRuntimeRow parentRenderRow(NodeType type, RenderChildLinks children)
{
    return {.type = type,
            .makeData = makeData<Data>,
            .makeRender = makeRender<Render>,
            .updateRender = updateByDataWithChildren<Data>,
            .children = children};
}

// The row of a geometry type drawn by a render node of its own.
template <class Data, class Render> constexpr NodeRuntimeRow ownGeometryRow(NodeType type, GeometryKind kind)
{
    return {
        .type = type, .makeData = makeData<Data>, .makeGeometryRender = makeRender<Render>, .geometry = kind};
}

// The row of a geometry type drawn by the generic mesh.
template <class Data> constexpr NodeRuntimeRow geometryRow(NodeType type, GeometryKind kind)
{
    return {.type = type, .makeData = makeData<Data>, .geometry = kind};
}

// The row of a type whose runtime data (of class Handler) takes its inputs.
template <class Data, class Handler = Data> constexpr NodeRuntimeRow inputRow(NodeType type)
{
    return {.type = type, .makeData = makeData<Data>, .handleInput = handleInput<Handler>};
}

} // namespace vrml
