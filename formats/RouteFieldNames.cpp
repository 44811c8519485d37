#include "formats/RouteFieldNames.h"

namespace vrml {

std::wstring routeFieldNameForFile(qwk::GenElem*, const std::wstring& storedName)
{
    return storedName;
}

} // namespace vrml
