// Runtime data of NurbsSet: its "addGeometry" and "removeGeometry" events edit
// the "geometry" list; the set's other fields have no runtime use.
#pragma once

#include "runtime/NodePrivData.h"

#include <string>

namespace qwk {
class GenValue;
}

namespace vrml {

class FieldEvent;
class PField;

class NurbsSetData : public NodePrivData {
  public:
    explicit NurbsSetData(PNode* owner);
    // Every other event takes the default assignment.
    void processEvent(double eventTime, const std::wstring& eventName, const qwk::GenValue& value,
                      FieldEvent* event);

  private:
    PField* geometry_;
};

} // namespace vrml
