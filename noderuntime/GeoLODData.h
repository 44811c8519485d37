// Runtime data of GeoLOD: it holds its levels' fields and its base URL but
// selects no level, so the scene shows none of its children.
#pragma once

#include "noderuntime/GroupingBaseData.h"

#include <string>

namespace vrml {

class GeoLODData : public X3DGroupingData {
  public:
    using X3DGroupingData::X3DGroupingData;

    // The URL the node's relative child URLs would be resolved against.
    void setBaseUrl(const std::wstring& url);
    const std::wstring& baseUrl() const { return baseUrl_; }
    bool hasBaseUrl() const { return hasBaseUrl_; }

  private:
    std::wstring baseUrl_;
    bool hasBaseUrl_ = false;
};

} // namespace vrml
