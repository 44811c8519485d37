// The node types of the DIS component (28) by type id: the entity transform,
// the three PDU types, and the entity manager and type mapping of X3D 3.2. No
// socket is opened for them; the rows only name and type their fields.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

namespace {

using enum qwk::GenValueType;

// The default `address`: a fixed name of the local machine. It needs no system
// call while the catalogue is built, and saved files mean the same on every
// machine, which a machine's own host name would not give.
constexpr const char* kLocalHost = "localhost";

} // namespace

// Supplies the DIS node types as constant rows, with fields in alphabetical order ignoring case.
// The ids 30, 98, 103, 120, 169 and 170 have gaps, so a row cannot be found by subtracting a base
// id. Level 1 types carry mask 64, as only profile 7 has component 28; the level 2 types carry 0,
// since that profile stops at level 1. Older rows take their address default from kLocalHost, but
// DISEntityManager repeats the literal, so change both together. Its mapping field accepts id 170,
// the row after it. The table is static, so the span stays valid.
std::span<const NodeTypeRow> disNodeRows()
{
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {30, "EspduTransform", 30, 28, 1, 64, {kGroupingNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 11, "Espdu Transform", 4, 14, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kChildNodeAbstract}},
            {"address", kInputOutput, kTypeSFString, kFlagsPlain, 30, DefaultKind::String, kLocalHost},
            {"applicationID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},  // X3D default
            {"articulationParameterArray", kInputOutput, kTypeMFFloat, kFlagsPlain, 30},
            {"articulationParameterChangeIndicatorArray", kInputOutput, kTypeMFInt32, kFlagsPlain, 30},
            {"articulationParameterCount", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"articulationParameterDesignatorArray", kInputOutput, kTypeMFInt32, kFlagsPlain, 30},
            {"articulationParameterIdPartAttachedToArray", kInputOutput, kTypeMFInt32, kFlagsPlain, 30},
            {"articulationParameterTypeArray", kInputOutput, kTypeMFInt32, kFlagsPlain, 30},
            {"articulationParameterValue0", kInputOnlyOutputOnly, kTypeSFFloat, kFlagsPlain, 30},
            {"articulationParameterValue1", kInputOnlyOutputOnly, kTypeSFFloat, kFlagsPlain, 30},
            {"articulationParameterValue2", kInputOnlyOutputOnly, kTypeSFFloat, kFlagsPlain, 30},
            {"articulationParameterValue3", kInputOnlyOutputOnly, kTypeSFFloat, kFlagsPlain, 30},
            {"articulationParameterValue4", kInputOnlyOutputOnly, kTypeSFFloat, kFlagsPlain, 30},
            {"articulationParameterValue5", kInputOnlyOutputOnly, kTypeSFFloat, kFlagsPlain, 30},
            {"articulationParameterValue6", kInputOnlyOutputOnly, kTypeSFFloat, kFlagsPlain, 30},
            {"articulationParameterValue7", kInputOnlyOutputOnly, kTypeSFFloat, kFlagsPlain, 30},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "-1 -1 -1"},
            {"center", kInputOutput, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kChildNodeAbstract}},
            {"collideTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 30},
            {"collisionType", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"deadReckoning", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"detonateTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 30},
            {"detonationLocation", kInputOutput, kTypeSFVec3f, kFlagsPlain, 30, DefaultKind::Text, "0 0 0"},
            {"detonationRelativeLocation", kInputOutput, kTypeSFVec3f, kFlagsPlain, 30, DefaultKind::Text, "0 0 0"},
            {"detonationResult", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 31, DefaultKind::Bool, "TRUE"},
            {"entityCategory", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"entityCountry", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"entityDomain", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"entityExtra", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"entityID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"entityKind", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"entitySpecific", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"entitySubCategory", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"eventApplicationID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"eventEntityID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"eventNumber", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},  // X3D default
            {"eventSiteID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"fired1", kInputOutput, kTypeSFBool, kFlagsPlain, 30, DefaultKind::Bool, "FALSE"},
            {"fired2", kInputOutput, kTypeSFBool, kFlagsPlain, 30, DefaultKind::Bool, "FALSE"},
            {"firedTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 30},
            {"fireMissionIndex", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"firingRange", kInputOutput, kTypeSFFloat, kFlagsPlain, 30},
            {"firingRate", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"forceID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"fuse", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isCollided", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isDetonated", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isNetworkReader", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isNetworkWriter", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isRtpHeaderHeard", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isStandAlone", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"linearAcceleration", kInputOutput, kTypeSFVec3f, kFlagsPlain, 30, DefaultKind::Text, "0 0 0"},
            {"linearVelocity", kInputOutput, kTypeSFVec3f, kFlagsPlain, 30, DefaultKind::Text, "0 0 0"},
            {"marking", kInputOutput, kTypeSFString, kFlagsPlain, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"multicastRelayHost", kInputOutput, kTypeSFString, kFlagsPlain, 30},
            {"multicastRelayPort", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"munitionApplicationID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"munitionEndPoint", kInputOutput, kTypeSFVec3f, kFlagsPlain, 30, DefaultKind::Text, "0 0 0"},
            {"munitionEntityID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"munitionQuantity", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"munitionSiteID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"munitionStartPoint", kInputOutput, kTypeSFVec3f, kFlagsPlain, 30, DefaultKind::Text, "0 0 0"},
            {"networkMode", kInputOutput, kTypeSFString, kFlagsPlain, 30, DefaultKind::String, "standAlone"},
            {"port", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"readInterval", kInputOutput, kTypeSFFloat, kFlagsPlain, 30, DefaultKind::Double, "0.10000000149011612"},  // 0.1 rounded to single precision
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kChildNodeAbstract}},
            {"rotation", kInputOutput, kTypeSFRotation, kFlagsShape, 30, DefaultKind::Text, "0 0 1 0"},
            {"rtpHeaderExpected", kInitializeOnly, kTypeSFBool, kFlagsPlain, 30, DefaultKind::Bool, "FALSE"},
            {"scale", kInputOutput, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "1 1 1"},
            {"scaleOrientation", kInputOutput, kTypeSFRotation, kFlagsShape, 30, DefaultKind::Text, "0 0 1 0"},
            {"siteID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"timestamp", kOutputOnly, kTypeSFTime, kFlagsPlain, 30},
            {"translation", kInputOutput, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"warhead", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"writeInterval", kInputOutput, kTypeSFFloat, kFlagsPlain, 30, DefaultKind::Double, "1"},
        }},
        {98, "ReceiverPdu", 30, 28, 1, 64, {kChildNodeAbstract, kBoundedObjectAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 11, "Receiver Pdu", 4, 41, {
            {"address", kInputOutput, kTypeSFString, kFlagsPlain, 30, DefaultKind::String, kLocalHost},
            {"applicationID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},  // X3D default
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "-1 -1 -1"},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 31, DefaultKind::Bool, "TRUE"},
            {"entityID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isNetworkReader", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isNetworkWriter", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isRtpHeaderHeard", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isStandAlone", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"multicastRelayHost", kInputOutput, kTypeSFString, kFlagsPlain, 30},
            {"multicastRelayPort", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"networkMode", kInputOutput, kTypeSFString, kFlagsPlain, 30, DefaultKind::String, "standAlone"},  // X3D default
            {"port", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"radioID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"readInterval", kInputOutput, kTypeSFFloat, kFlagsPlain, 30, DefaultKind::Double, "0.10000000149011612"},  // 0.1 rounded to single precision
            {"receivedPower", kInputOutput, kTypeSFFloat, kFlagsPlain, 30, DefaultKind::Double, "0"},
            {"receiverState", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"rtpHeaderExpected", kInputOutput, kTypeSFBool, kFlagsPlain, 30, DefaultKind::Bool, "FALSE"},
            {"siteID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"timestamp", kOutputOnly, kTypeSFTime, kFlagsPlain, 30},
            {"transmitterApplicationID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"transmitterEntityID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"transmitterRadioID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"transmitterSiteID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"whichGeometry", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "1"},
            {"writeInterval", kInputOutput, kTypeSFFloat, kFlagsPlain, 30, DefaultKind::Double, "1"},
        }},
        {103, "SignalPdu", 30, 28, 1, 64, {kChildNodeAbstract, kBoundedObjectAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 11, "Signal Pdu", 4, 45, {
            {"address", kInputOutput, kTypeSFString, kFlagsPlain, 30, DefaultKind::String, kLocalHost},
            {"applicationID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},  // X3D default
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "-1 -1 -1"},
            {"data", kInputOutput, kTypeMFInt32, kFlagsPlain, 30},
            {"dataLength", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 31, DefaultKind::Bool, "TRUE"},
            {"encodingScheme", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"entityID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isNetworkReader", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isNetworkWriter", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isRtpHeaderHeard", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isStandAlone", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"multicastRelayHost", kInputOutput, kTypeSFString, kFlagsPlain, 30},
            {"multicastRelayPort", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"networkMode", kInputOutput, kTypeSFString, kFlagsPlain, 30, DefaultKind::String, "standAlone"},
            {"port", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"radioID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"readInterval", kInputOutput, kTypeSFFloat, kFlagsPlain, 30, DefaultKind::Double, "0.10000000149011612"},  // 0.1 rounded to single precision
            {"rtpHeaderExpected", kInputOutput, kTypeSFBool, kFlagsPlain, 30, DefaultKind::Bool, "FALSE"},
            {"sampleRate", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"samples", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"siteID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"tdlType", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"timestamp", kOutputOnly, kTypeSFTime, kFlagsPlain, 30},
            {"whichGeometry", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "1"},
            {"writeInterval", kInputOutput, kTypeSFFloat, kFlagsPlain, 30, DefaultKind::Double, "1"},
        }},
        {120, "TransmitterPdu", 30, 28, 1, 64, {kChildNodeAbstract, kBoundedObjectAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 11, "Transmitter Pdu", 4, 57, {
            {"address", kInputOutput, kTypeSFString, kFlagsPlain, 30, DefaultKind::String, kLocalHost},
            {"antennaLocation", kInputOutput, kTypeSFVec3f, kFlagsPlain, 30, DefaultKind::Text, "0 0 0"},
            {"antennaPatternLength", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"antennaPatternType", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"applicationID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},  // X3D default
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "-1 -1 -1"},
            {"cryptoKeyID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"cryptoSystem", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 31, DefaultKind::Bool, "TRUE"},
            {"entityID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"frequency", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"inputSource", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isNetworkReader", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isNetworkWriter", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isRtpHeaderHeard", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isStandAlone", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"lengthOfModulationParameters", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"modulationTypeDetail", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"modulationTypeMajor", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"modulationTypeSpreadSpectrum", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"modulationTypeSystem", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"multicastRelayHost", kInputOutput, kTypeSFString, kFlagsPlain, 30},
            {"multicastRelayPort", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"networkMode", kInputOutput, kTypeSFString, kFlagsPlain, 30, DefaultKind::String, "standAlone"},
            {"port", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"power", kInputOutput, kTypeSFFloat, kFlagsPlain, 30},
            {"radioEntityTypeCategory", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"radioEntityTypeCountry", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"radioEntityTypeDomain", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"radioEntityTypeKind", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"radioEntityTypeNomenclature", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"radioEntityTypeNomenclatureVersion", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"radioID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"readInterval", kInputOutput, kTypeSFFloat, kFlagsPlain, 30, DefaultKind::Double, "0.10000000149011612"},  // 0.1 rounded to single precision
            {"relativeAntennaLocation", kInputOutput, kTypeSFVec3f, kFlagsPlain, 30, DefaultKind::Text, "0 0 0"},
            {"rtpHeaderExpected", kInputOutput, kTypeSFBool, kFlagsPlain, 30, DefaultKind::Bool, "FALSE"},
            {"siteID", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "0"},
            {"timestamp", kOutputOnly, kTypeSFTime, kFlagsPlain, 30},
            {"transmitFrequencyBandwidth", kInputOutput, kTypeSFFloat, kFlagsPlain, 30},
            {"transmitState", kInputOutput, kTypeSFInt32, kFlagsPlain, 30},
            {"whichGeometry", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "1"},
            {"writeInterval", kInputOutput, kTypeSFFloat, kFlagsPlain, 30, DefaultKind::Double, "1"},
        }},

        // X3D 3.2
        {169, "DISEntityManager", 32, 28, 2, 0, {kChildNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "DISEntity Manager", 7, 13, {
            {"addedEntities", kOutputOnly, kTypeMFNode, kFlagsPlain, 32, DefaultKind::None, nullptr, {kChildNodeAbstract}},
            {"address", kInputOutput, kTypeSFString, kFlagsPlain, 32, DefaultKind::String, "localhost"},
            {"applicationID", kInputOutput, kTypeSFInt32, kFlagsPlain, 32, DefaultKind::Int, "0"},
            {"mapping", kInputOutput, kTypeMFNode, kFlagsPlain, 32, DefaultKind::None, nullptr, {170}}, // DISEntityTypeMapping
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"port", kInputOutput, kTypeSFInt32, kFlagsPlain, 32, DefaultKind::Int, "0"},
            {"removedEntities", kOutputOnly, kTypeMFNode, kFlagsPlain, 32, DefaultKind::None, nullptr, {kChildNodeAbstract}},
            {"siteID", kInputOutput, kTypeSFInt32, kFlagsPlain, 32, DefaultKind::Int, "0"},
        }},
        {170, "DISEntityTypeMapping", 32, 28, 2, 0, {kInfoNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "DISEntity TypeMapping", 7, 14, {
            {"category", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, DefaultKind::Int, "0"},
            {"country", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, DefaultKind::Int, "0"},
            {"domain", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, DefaultKind::Int, "0"},
            {"extra", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, DefaultKind::Int, "0"},
            {"kind", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, DefaultKind::Int, "0"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"specific", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, DefaultKind::Int, "0"},
            {"subcategory", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, DefaultKind::Int, "0"},
            {"url", kInputOutput, kTypeMFString, kFlagsPlain, 32, DefaultKind::None, nullptr, {}, {}, 0x80},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
