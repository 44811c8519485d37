/*
 * Keeps a flag beside the base URL, so an empty URL still counts as set.
 */
#include "noderuntime/GeoLODData.h"

namespace vrml {

void GeoLODData::setBaseUrl(const std::wstring& url)
{
    baseUrl_ = url;
    hasBaseUrl_ = true;
}

} // namespace vrml
