// Runtime data of the node types that have no behaviour of their own: the
// owner and the lifetime of the base, under the name of their node type.
#pragma once

#include "runtime/NodePrivData.h"

namespace vrml {

class MetadataDoubleData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;
};

class MetadataFloatData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;
};

class MetadataIntegerData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;
};

class MetadataSetData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;
};

class MetadataStringData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;
};

class GeoMetadataData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;
};

class StaticGroupData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;
};

class Contour2DData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;
};

class FillPropertiesData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;
};

class LinePropertiesData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;
};

class ReceiverPduData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;
};

class SignalPduData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;
};

class TransmitterPduData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;
};

} // namespace vrml
