// Runtime data of the node types that have no behaviour of their own: the
// owner and the lifetime of the base, under the name of their node type.
#pragma once

#include "noderuntime/NodePrivData.h"

namespace vrml {

#define ORVEL_BASE_ONLY_DATA(Name)                                                                           \
    class Name : public NodePrivData {                                                                       \
      public:                                                                                                \
        using NodePrivData::NodePrivData;                                                                    \
    };

ORVEL_BASE_ONLY_DATA(MetadataDoubleData)
ORVEL_BASE_ONLY_DATA(MetadataFloatData)
ORVEL_BASE_ONLY_DATA(MetadataIntegerData)
ORVEL_BASE_ONLY_DATA(MetadataSetData)
ORVEL_BASE_ONLY_DATA(MetadataStringData)
ORVEL_BASE_ONLY_DATA(GeoMetadataData)
ORVEL_BASE_ONLY_DATA(StaticGroupData)
ORVEL_BASE_ONLY_DATA(Contour2DData)
ORVEL_BASE_ONLY_DATA(FillPropertiesData)
ORVEL_BASE_ONLY_DATA(LinePropertiesData)
ORVEL_BASE_ONLY_DATA(ReceiverPduData)
ORVEL_BASE_ONLY_DATA(SignalPduData)
ORVEL_BASE_ONLY_DATA(TransmitterPduData)

#undef ORVEL_BASE_ONLY_DATA

} // namespace vrml
