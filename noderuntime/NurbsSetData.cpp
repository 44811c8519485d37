/*
 * Passes the set's events to the shared list editor, which gets the two event names and the cached
 * list field they act on.
 */
#include "noderuntime/NurbsSetData.h"

#include "noderuntime/NodeFieldCache.h"
#include "noderuntime/NodeListEvents.h"

namespace vrml {

NurbsSetData::NurbsSetData(PNode* owner) : NodePrivData(owner), geometry_(cacheField(owner, L"geometry")) {}

void NurbsSetData::processEvent(double, const std::wstring& eventName, const qwk::GenValue& value,
                                FieldEvent* event)
{
    editNodeListOrAssign(owner(), geometry_, L"addGeometry", L"removeGeometry", eventName, value, event);
}

} // namespace vrml
