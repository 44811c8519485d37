/*
 * Translates between the numbers kept in a file's records and the names they stand for, and tells
 * which type bytes the value storage has a row for. A name becomes its position in kNames through
 * indexOf, which searches a map built from that array on first use. In the other direction nameAt
 * reads the array directly, so it works whether or not the map has been filled. Element names take
 * a separate path: ov3dElementName treats the masked number as a type id and asks an element
 * factory for the definition. The type check stands apart from both and reads a table computed
 * once during start-up.
 */
#include "formats/Ov3dCode.h"

#include "docmodel/AgvElemDef.h"
#include "docmodel/AgvElemFactory.h"
#include "docmodel/GenValueStorage.h"
#include "docmodel/HashKeys.h"
#include "docmodel/HashMap.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"

#include <array>

namespace vrml {

namespace {

// Index 0 stands for any name outside the dictionary; 6 to 9 are never written; from 10 on
// the names run in alphabetical order without regard to letter case.
// clang-format off
constexpr const wchar_t* kNames[Ov3dCode::kNameCount] = {
    /*   0 */ L"Unknown", L"DEF", L"USE", L"containerField", L"CDATA", L"XText", L"", L"", L"", L"",
    /*  10 */ L"absPath", L"accessType", L"actionKeyPress", L"actionKeyRelease", L"activate", L"activeLayer",
              L"addChildren", L"addedEntities", L"addGeometry", L"address",
    /*  20 */ L"addTrimmingContour", L"align", L"alpha", L"altKey", L"ambientIntensity", L"anchorPoint",
              L"angle", L"angleRate", L"angularDampingFactor", L"angularVelocity",
    /*  30 */ L"anisotropicDegree", L"antennaLocation", L"antennaPatternLength", L"antennaPatternType",
              L"appearance", L"appInfo", L"applicationID", L"applied", L"appliedParameters",
              L"articulationParameterArray",
    /*  40 */ L"articulationParameterChangeIndicatorArray", L"articulationParameterCount",
              L"articulationParameterDesignatorArray", L"articulationParameterIdPartAttachedToArray",
              L"articulationParameterTypeArray", L"articulationParameterValue0",
              L"articulationParameterValue1", L"articulationParameterValue2", L"articulationParameterValue3",
              L"articulationParameterValue4",
    /*  50 */ L"articulationParameterValue5", L"articulationParameterValue6", L"articulationParameterValue7",
              L"AS", L"attenuation", L"attrib", L"autoCalc", L"autoDamp", L"autoDisable", L"autoOffset",
    /*  60 */ L"avatarSize", L"axis", L"axis1", L"axis1Angle", L"axis1Torque", L"axis2", L"axis2Angle",
              L"axis2Torque", L"axis3Angle", L"axis3Torque",
    /*  70 */ L"axisOfRotation", L"back", L"backAmbientIntensity", L"backDiffuseColor", L"backEmissiveColor",
              L"backShininess", L"backSpecularColor", L"backTexture", L"backTransparency", L"backUrl",
    /*  80 */ L"bboxCenter", L"bboxSize", L"beamWidth", L"beginCap", L"bind", L"bindTime", L"bodies",
              L"body1", L"body1AnchorPoint", L"body1Axis",
    /*  90 */ L"body2", L"body2AnchorPoint", L"body2Axis", L"boolean", L"borderColor", L"borderWidth",
              L"bottom", L"bottomRadius", L"bottomTexture", L"bottomUrl",
    /* 100 */ L"bounce", L"boundaryModeR", L"boundaryModeS", L"boundaryModeT", L"category", L"ccw", L"center",
              L"centerOfMass", L"centerOfRotation", L"centerOfRotation_changed",
    /* 110 */ L"child1Url", L"child2Url", L"child3Url", L"child4Url", L"children", L"clipBoundary", L"closed",
              L"closureType", L"collidable", L"collidables",
    /* 120 */ L"collide", L"collider", L"collideTime", L"collisionType", L"color", L"colorIndex", L"colorKey",
              L"colorPerVertex", L"colorRamp", L"component",
    /* 130 */ L"connect", L"constantForceMix", L"contactNormal", L"contacts", L"contactSurfaceThickness",
              L"content", L"controlKey", L"controlPoint", L"convex", L"coord",
    /* 140 */ L"coordIndex", L"coords", L"country", L"creaseAngle", L"createParticles", L"crossSection",
              L"crossSectionCurve", L"cryptoKeyID", L"cryptoSystem", L"cutOffAngle",
    /* 150 */ L"cycleInterval", L"cycleTime", L"data", L"dataLength", L"deadReckoning", L"deletionAllowed",
              L"depth", L"description", L"desiredAngularVelocity1", L"desiredAngularVelocity2",
    /* 160 */ L"detonateTime", L"detonationLocation", L"detonationRelativeLocation", L"detonationResult",
              L"diffuseColor", L"dir", L"direction", L"directOutput", L"disableAngularSpeed",
              L"disableLinearSpeed",
    /* 170 */ L"disableTime", L"diskAngle", L"displacements", L"displacers", L"displayed", L"documentation",
              L"domain", L"duration", L"easeInEaseOut", L"elapsedTime",
    /* 180 */ L"emissiveColor", L"emitter", L"enabled", L"enabledAxes", L"encoding", L"encodingScheme",
              L"endAngle", L"endCap", L"enteredText", L"enterTime",
    /* 190 */ L"entityCategory", L"entityCountry", L"entityDomain", L"entityExtra", L"entityID",
              L"entityKind", L"entitySpecific", L"entitySubCategory", L"errorCorrection",
              L"eventApplicationID",
    /* 200 */ L"eventEntityID", L"eventNumber", L"eventSiteID", L"exitTime", L"export", L"exportedDEF",
              L"externProtoDeclare", L"extra", L"family", L"fanCount",
    /* 210 */ L"field", L"fieldOfView", L"fields", L"fieldValue", L"fileFormat", L"filename", L"filled",
              L"fillProperties", L"finalText", L"finiteRotationAxis",
    /* 220 */ L"fired1", L"fired2", L"firedTime", L"fireMissionIndex", L"firingRange", L"firingRate",
              L"fixed", L"fogCoord", L"fogType", L"fontStyle",
    /* 230 */ L"forceID", L"forces", L"forceTransitions", L"foundUrl", L"fraction", L"frequency",
              L"frictionCoefficients", L"frictionDirection", L"fromField", L"fromNode",
    /* 240 */ L"front", L"frontTexture", L"frontUrl", L"function", L"fuse", L"g3dview", L"generateMipMaps",
              L"geoCenter", L"geoCoord_changed", L"geoCoords",
    /* 250 */ L"geoGridOrigin", L"geometry", L"geometry1", L"geometry2", L"geometryType", L"geoOrigin",
              L"geoSystem", L"geovalue", L"global", L"gravity",
    /* 260 */ L"groundAngle", L"groundColor", L"gustiness", L"hatchColor", L"hatched", L"hatchStyle", L"head",
              L"headlight", L"height", L"hinge1Angle",
    /* 270 */ L"hinge1AngleRate", L"hinge2Angle", L"hinge2AngleRate", L"hitGeoCoord", L"hitNormal",
              L"hitPoint", L"hitTexCoord", L"horizontal", L"http-equiv", L"image",
    /* 280 */ L"import", L"index", L"inertia", L"info", L"initialDestination", L"initialValue", L"InlineDEF",
              L"innerRadius", L"inputFalse", L"inputNegate",
    /* 290 */ L"inputSource", L"inputTrue", L"integerKey", L"intensity", L"internal", L"intersections",
              L"intersectionType", L"is", L"isActive", L"isBound",
    /* 300 */ L"isCollided", L"isDetonated", L"isLoaded", L"isNetworkReader", L"isNetworkWriter", L"isOver",
              L"isPaused", L"isPickable", L"isProtoDoc", L"isRtpHeaderHeard",
    /* 310 */ L"isSelected", L"isStandAlone", L"isValid", L"iterations", L"joints", L"jump", L"justify",
              L"key", L"keyPress", L"keyRelease",
    /* 320 */ L"keyValue", L"keyVelocity", L"kind", L"knot", L"language", L"layers", L"layout", L"left",
              L"leftTexture", L"leftToRight",
    /* 330 */ L"leftUrl", L"length", L"lengthOfModulationParameters", L"level", L"level_changed",
              L"lifetimeVariation", L"limitOrientation", L"linearAcceleration", L"linearDampingFactor",
              L"linearVelocity",
    /* 340 */ L"lineBounds", L"lineProperties", L"lineSegments", L"linetype", L"linewidthScaleFactor",
              L"llimit", L"load", L"loadSucceeded", L"loadTime", L"loadTried",
    /* 350 */ L"localDEF", L"location", L"loop", L"magnificationFilter", L"mapping", L"marking", L"mass",
              L"massDensityModel", L"material", L"matrix",
    /* 360 */ L"maxAngle", L"maxAngle1", L"maxBack", L"maxCorrectionSpeed", L"maxExtent", L"maxFront",
              L"maxParticles", L"maxPosition", L"maxSeparation", L"maxTorque1",
    /* 370 */ L"maxTorque2", L"meta", L"metadata", L"minAngle", L"minAngle1", L"minBack", L"minBounceSpeed",
              L"minFront", L"minificationFilter", L"minPosition",
    /* 380 */ L"minSeparation", L"mode", L"modifiedFraction_changed", L"modulationTypeDetail",
              L"modulationTypeMajor", L"modulationTypeSpreadSpectrum", L"modulationTypeSystem",
              L"momentsOfInertia", L"motor1Angle", L"motor1AngleRate",
    /* 390 */ L"motor1Axis", L"motor2Angle", L"motor2AngleRate", L"motor2Axis", L"motor3Angle",
              L"motor3AngleRate", L"motor3Axis", L"multicastRelayHost", L"multicastRelayPort",
              L"munitionApplicationID",
    /* 400 */ L"munitionEndPoint", L"munitionEntityID", L"munitionQuantity", L"munitionSiteID",
              L"munitionStartPoint", L"mustEvaluate", L"mustOutput", L"name", L"navType", L"networkMode",
    /* 410 */ L"next", L"nodeField", L"nodeType", L"normal", L"normalIndex", L"normalizeVelocity",
              L"normalPerVertex", L"numComponents", L"objectType", L"offset",
    /* 420 */ L"offsetUnits", L"on", L"order", L"orientation", L"orientation_changed", L"outerRadius",
              L"parameter", L"particleLifetime", L"particleSize", L"parts",
    /* 430 */ L"pauseTime", L"physics", L"pickable", L"pickedGeometry", L"pickedNormal", L"pickedPoint",
              L"pickedTextureCoordinate", L"pickingGeometry", L"pickTarget", L"pitch",
    /* 440 */ L"plane", L"point", L"points", L"pointSize", L"port", L"position", L"position_changed",
              L"power", L"preferAccuracy", L"previous",
    /* 450 */ L"priority", L"profile", L"profileCurve", L"programs", L"progress", L"protoBody",
              L"protoDeclare", L"protoField", L"protoInterface", L"proxy",
    /* 460 */ L"proxyNodeType", L"radioEntityTypeCategory", L"radioEntityTypeCountry",
              L"radioEntityTypeDomain", L"radioEntityTypeKind", L"radioEntityTypeNomenclature",
              L"radioEntityTypeNomenclatureVersion", L"radioID", L"radius", L"range",
    /* 470 */ L"readInterval", L"receivedPower", L"receiverState", L"reference", L"relativeAntennaLocation",
              L"removeChildren", L"removedEntities", L"removeGeometry", L"removeTrimmingContour", L"repeatR",
    /* 480 */ L"repeatS", L"repeatT", L"resumeTime", L"retainUserOffsets", L"right", L"rightTexture",
              L"rightUrl", L"rootNode", L"rootUrl", L"rotateYUp",
    /* 490 */ L"rotation", L"route", L"rtpHeaderExpected", L"sampleRate", L"samples", L"scale", L"scaleMode",
              L"scaleOrientation", L"scene", L"scheme",
    /* 500 */ L"segments", L"separateBackColor", L"separation", L"separationRate", L"set_bind",
              L"set_contacts", L"set_coordinate", L"set_destination", L"set_fraction", L"set_index",
    /* 510 */ L"set_value", L"shaders", L"shape", L"shiftKey", L"shininess", L"side", L"siteID", L"sites",
              L"size", L"sizeUnits",
    /* 520 */ L"skeleton", L"skin", L"skinCoord", L"skinCoordIndex", L"skinCoordWeight", L"skinNormal",
              L"skyAngle", L"skyColor", L"slipCoefficients", L"slipFactors",
    /* 530 */ L"softnessConstantForceMix", L"softnessErrorCorrection", L"solid", L"sortOrder", L"source",
              L"spacing", L"spatialize", L"specific", L"specularColor", L"speed",
    /* 540 */ L"speedFactor", L"spine", L"startAngle", L"startTime", L"stiffness", L"stop1Bounce",
              L"stop1ErrorCorrection", L"stop2Bounce", L"stop2ErrorCorrection", L"stop3Bounce",
    /* 550 */ L"stop3ErrorCorrection", L"stopBounce", L"stopBounce1", L"stopConstantForceMix1",
              L"stopErrorCorrection", L"stopErrorCorrection1", L"stopTime", L"string", L"stripCount",
              L"style",
    /* 560 */ L"subcategory", L"summary", L"surface", L"surfaceArea", L"surfaceSpeed",
              L"suspensionErrorCorrection", L"suspensionForce", L"targetObject", L"tau", L"tdlType",
    /* 570 */ L"tessellation", L"tessellationScale", L"texCoord", L"texCoordIndex", L"texCoordKey",
              L"texCoordRamp", L"textBounds", L"texture", L"textureCompression", L"texturePriority",
    /* 580 */ L"textureTransform", L"theField", L"time", L"timeout", L"timestamp", L"title", L"toField",
              L"toggle", L"tolerance", L"toNode",
    /* 590 */ L"top", L"topTexture", L"topToBottom", L"topUrl", L"torques", L"touchTime", L"trackPoint",
              L"trajectoryCurve", L"transitionComplete", L"transitionTime",
    /* 600 */ L"transitionType", L"translation", L"transmitFrequencyBandwidth", L"transmitState",
              L"transmitterApplicationID", L"transmitterEntityID", L"transmitterRadioID",
              L"transmitterSiteID", L"transparency", L"triggerTime",
    /* 610 */ L"triggerTrue", L"triggerValue", L"trimmingContour", L"turbulence", L"type", L"uClosed",
              L"uDimension", L"uKnot", L"ulimit", L"uOrder",
    /* 620 */ L"update", L"url", L"useFiniteRotation", L"useGeometry", L"useGlobalGravity", L"uTessellation",
              L"value", L"value_changed", L"variation", L"vClosed",
    /* 630 */ L"vDimension", L"vector", L"version", L"vertexCount", L"vertices", L"viewpoints", L"viewport",
              L"visibilityLimit", L"visibilityRange", L"visible",
    /* 640 */ L"vKnot", L"vOrder", L"vTessellation", L"warhead", L"watchList", L"weight", L"whichChoice",
              L"whichGeometry", L"wireframe", L"worldURL",
    /* 650 */ L"writeInterval", L"x3d", L"xDimension", L"xml:lang", L"xml:space", L"xmlns:xsd",
              L"xsd:noNamespaceSchemaLocation", L"xSpacing", L"yScale", L"zDimension",
    /* 660 */ L"zSpacing",
};
// clang-format on

// A type is one byte in the file. The storage table is scanned once, at start-up, for every
// byte, so the check per record is a look-up (the table is constant data, ready before any
// dynamic initialisation).
constexpr int kTypeByteCount = 256;
// The lambda is called on the spot, which lets the array be const although a loop fills it.
// Nothing writes to it afterwards, so later reads need no locking. Position equals type code:
// entry 5 is true exactly when codeRow(5) found a row.
const std::array<bool, kTypeByteCount> kStoredTypes = [] {
    std::array<bool, kTypeByteCount> stored{};
    // The counter is an int because it has to reach 256 to end the loop; a counter one byte wide
    // would wrap from 255 back to 0 and never stop. Codes without a row are asked for as well, and
    // their null answer becomes false.
    for (int code = 0; code < kTypeByteCount; ++code)
        stored[static_cast<size_t>(code)] = qwk::valuestore::codeRow(code) != nullptr;
    return stored;
}();

} // namespace

// Gives access to the one shared dictionary. It is built by the first call rather than at program
// start, so code that runs during another file's static initialisation can already use it.
Ov3dCode& Ov3dCode::instance()
{
    // A local static is destroyed at exit in the reverse order of construction. A static object
    // that needs the dictionary in its own destructor must therefore have called instance() before
    // its own constructor finished, or the dictionary is gone first.
    static Ov3dCode code;
    return code;
}

// Creates the map without any names; they go in at the first indexOf, so a run that only turns
// numbers into names never pays for filling it. The hash and the comparison passed here belong
// together: two names that compare equal must also hash equal, or a lookup searches in the wrong
// place.
Ov3dCode::Ov3dCode()
    : map_(std::make_unique<qwk::hash_map<std::wstring, int>>(0, 500, qwk::hashWStringKey, qwk::equalWString))
{
}

// Empties the map and takes back the flag together, so that filled_ is not left true over an empty
// map. The map object itself is freed afterwards, when the unique_ptr member is destroyed.
Ov3dCode::~Ov3dCode()
{
    map_->clear();
    filled_ = false;
}

// Builds the reverse of kNames, from name to position: "DEF" gets 1, "absPath" 10 and "zSpacing"
// 660. Because the position is the code, a name put in before "absPath" would move that one to 11
// and shift all that follow, and numbers stored earlier would then read as other names. The array
// length is kNameCount, so a count larger than the list would leave null pointers at its end, from
// which no string can be made here or in nameAt.
void Ov3dCode::fill()
{
    // In index order, so that of the repeated empty names the last one holds the entry.
    for (int i = 0; i < kNameCount; ++i)
        map_->insert(kNames[i], i);
    // Set only after the whole loop has run. If an insertion throws, the flag stays false and the
    // next indexOf starts the fill again instead of searching a half-filled map.
    filled_ = true;
}

// Finds the code for a name, the inverse of nameAt for names in the dictionary: "DEF" gives 1, and
// nameAt(1) gives "DEF" again.
int Ov3dCode::indexOf(const std::wstring& name)
{
    // The map must be complete before the search. Without this test the first lookups would find
    // nothing and report known names as unknown.
    if (!filled_)
        fill();
    // The 0 is the answer for a name that is not in the map, the same index that "Unknown" has. A
    // caller that gets 0 has to keep the name's own text if it still needs it, since nameAt(0)
    // gives back only "Unknown".
    return map_->lookup(name, 0);
}

// Turns the code in a record word into its dictionary name. It must be used only on words whose
// code is a dictionary position; the same number in an element word is a type id and belongs to
// ov3dElementName.
std::wstring Ov3dCode::nameAt(int word)
{
    // Bits outside the mask are dropped here, so a caller that needs them must take them from the
    // word itself. Two words that differ only in those bits give the same name.
    const int index = word & Ov3dCode::kCodeMask;
    // A code past the end of the table gives an empty string instead of a read beyond the array:
    // 660 still gives "zSpacing", while kNameCount and above give nothing. Only the upper end is
    // tested, so the mask must leave a value of zero or more.
    return index < kNameCount ? std::wstring(kNames[index]) : std::wstring();
}

// Looks up the element name for the type id in a record word. The result comes back in two parts,
// the name as return value and the id through typeId, so that a caller can still tell which id was
// met when no name is found.
std::wstring ov3dElementName(int word, int& typeId, qwk::AgvElemFactory* factory)
{
    // Assigned before anything can fail, so typeId holds the masked id on every return, also when
    // the name is empty.
    typeId = word & Ov3dCode::kCodeMask;
    // Only a null factory is replaced by the global one. A factory passed by the caller is the
    // sole source for the lookup; an id it does not know is not tried in the global one
    // afterwards.
    if (!factory)
        factory = getElemFactory();
    // Id 0 is treated as no element and never reaches the factory. Any other id may still have no
    // definition, which leaves def null as well.
    qwk::AgvElemDef* def = typeId != 0 ? factory->findDefById(typeId) : nullptr;
    // An empty name covers both cases, id 0 and an id without a definition; typeId tells them
    // apart.
    return def ? def->getName() : std::wstring();
}

// Tells whether a type code read from a record has a row in the storage table. The answer rests on
// kStoredTypes, which is filled during start-up, so it should be called only after this file's
// statics are initialised; before that the entries may still read as false.
bool ov3dTypeHasStorage(int type)
{
    // The range tests must stand before the array access, since the && chain stops at the first
    // false one. Type 255 is looked up and 256 is refused; a negative type such as -1 would
    // otherwise become a huge index in the cast to size_t.
    return type >= 0 && type < kTypeByteCount && kStoredTypes[static_cast<size_t>(type)];
}

} // namespace vrml
