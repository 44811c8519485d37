// The field name a ROUTE end is written with in a scene file, shared by the
// classic and XML writers.
#pragma once

#include <string>

namespace qwk {
class GenElem;
}

namespace vrml {

// A Script's or prototype instance's field as it is declared (the declared
// name equal to the stored one with or without its set_/_changed affix); a
// built-in field through the catalogue's event-name conversion. The stored
// name as it stands when the node is null or declares nothing that fits.
std::wstring routeFieldNameForFile(qwk::GenElem* node, const std::wstring& storedName);

} // namespace vrml
