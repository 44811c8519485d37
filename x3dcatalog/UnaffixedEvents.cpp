// The input and output events of the X3D node types that carry no "set_" or
// "_changed" affix in the standard, by node type. The route-name conversion
// leaves these names as they stand.
#include "x3dcatalog/UnaffixedEvents.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vrml {

namespace {

// Answers whether an event of a node type goes without an affix, by binary search in a constant
// table of name pairs. isUnaffixedEvent finds the first row not below the wanted pair and then
// tests that row for equality. The search depends on the table order, so isSorted checks it while
// compiling and a misplaced row stops the build. Two comparisons have to agree on byte order:
// compareText, between two table names for the check, and compareNames, between a table name and a
// wide name for the search. Nothing is changed at run time.
struct NodeEvent {
    // The first sort key. Byte order puts capitals before small letters, so GeoLOD stands before
    // GeoLocation and LOD before Layer.
    const char* node;
    // The second sort key, compared only between rows of the same node. A node has one row per
    // event, so TimeSensor takes five rows.
    const char* event;
};

// Sorted by node type, then event name (byte order). Extrusion is absent on
// purpose: X3D marks its set_crossSection ... events with the prefix, and the
// catalogue's Extrusion fields take their "set_" inputs as access 3.
// clang-format off
constexpr NodeEvent kEvents[] = {
    {"Anchor", "addChildren"},
    {"Anchor", "removeChildren"},
    {"AudioClip", "elapsedTime"},
    {"AudioClip", "isActive"},
    {"AudioClip", "isPaused"},
    {"Background", "bindTime"},
    {"Background", "isBound"},
    {"BallJoint", "body1AnchorPoint"},
    {"BallJoint", "body2AnchorPoint"},
    {"Billboard", "addChildren"},
    {"Billboard", "removeChildren"},
    {"BooleanFilter", "inputFalse"},
    {"BooleanFilter", "inputNegate"},
    {"BooleanFilter", "inputTrue"},
    {"BooleanSequencer", "next"},
    {"BooleanSequencer", "previous"},
    {"BooleanTrigger", "triggerTrue"},
    {"CADAssembly", "addChildren"},
    {"CADAssembly", "removeChildren"},
    {"CADLayer", "addChildren"},
    {"CADLayer", "removeChildren"},
    {"CADPart", "addChildren"},
    {"CADPart", "removeChildren"},
    {"Collision", "addChildren"},
    {"Collision", "collideTime"},
    {"Collision", "isActive"},
    {"Collision", "removeChildren"},
    {"CollisionSensor", "contacts"},
    {"CollisionSensor", "intersections"},
    {"CollisionSensor", "isActive"},
    {"ColorDamper", "isActive"},
    {"ComposedShader", "activate"},
    {"ComposedShader", "isSelected"},
    {"ComposedShader", "isValid"},
    {"Contour2D", "addChildren"},
    {"Contour2D", "removeChildren"},
    {"CoordinateDamper", "isActive"},
    {"CylinderSensor", "isActive"},
    {"CylinderSensor", "isOver"},
    {"DISEntityManager", "addedEntities"},
    {"DISEntityManager", "removedEntities"},
    {"DoubleAxisHingeJoint", "body1AnchorPoint"},
    {"DoubleAxisHingeJoint", "body1Axis"},
    {"DoubleAxisHingeJoint", "body2AnchorPoint"},
    {"DoubleAxisHingeJoint", "body2Axis"},
    {"DoubleAxisHingeJoint", "hinge1Angle"},
    {"DoubleAxisHingeJoint", "hinge1AngleRate"},
    {"DoubleAxisHingeJoint", "hinge2Angle"},
    {"DoubleAxisHingeJoint", "hinge2AngleRate"},
    {"EspduTransform", "addChildren"},
    {"EspduTransform", "collideTime"},
    {"EspduTransform", "detonateTime"},
    {"EspduTransform", "firedTime"},
    {"EspduTransform", "isActive"},
    {"EspduTransform", "isCollided"},
    {"EspduTransform", "isDetonated"},
    {"EspduTransform", "isNetworkReader"},
    {"EspduTransform", "isNetworkWriter"},
    {"EspduTransform", "isRtpHeaderHeard"},
    {"EspduTransform", "isStandAlone"},
    {"EspduTransform", "removeChildren"},
    {"EspduTransform", "timestamp"},
    {"Fog", "bindTime"},
    {"Fog", "isBound"},
    {"GeoLOD", "children"},
    {"GeoLocation", "addChildren"},
    {"GeoLocation", "removeChildren"},
    {"GeoProximitySensor", "enterTime"},
    {"GeoProximitySensor", "exitTime"},
    {"GeoProximitySensor", "isActive"},
    {"GeoTouchSensor", "isActive"},
    {"GeoTouchSensor", "isOver"},
    {"GeoTouchSensor", "touchTime"},
    {"GeoViewpoint", "bindTime"},
    {"GeoViewpoint", "isBound"},
    {"Group", "addChildren"},
    {"Group", "removeChildren"},
    {"HAnimJoint", "addChildren"},
    {"HAnimJoint", "removeChildren"},
    {"HAnimSegment", "addChildren"},
    {"HAnimSegment", "removeChildren"},
    {"HAnimSite", "addChildren"},
    {"HAnimSite", "removeChildren"},
    {"IntegerSequencer", "next"},
    {"IntegerSequencer", "previous"},
    {"IntegerTrigger", "triggerValue"},
    {"KeySensor", "actionKeyPress"},
    {"KeySensor", "actionKeyRelease"},
    {"KeySensor", "altKey"},
    {"KeySensor", "controlKey"},
    {"KeySensor", "isActive"},
    {"KeySensor", "keyPress"},
    {"KeySensor", "keyRelease"},
    {"KeySensor", "shiftKey"},
    {"LOD", "addChildren"},
    {"LOD", "removeChildren"},
    {"Layer", "addChildren"},
    {"Layer", "removeChildren"},
    {"LayoutGroup", "addChildren"},
    {"LayoutGroup", "removeChildren"},
    {"LayoutLayer", "addChildren"},
    {"LayoutLayer", "removeChildren"},
    {"LinePicker", "isActive"},
    {"LinePicker", "pickedGeometry"},
    {"LinePicker", "pickedNormal"},
    {"LinePicker", "pickedPoint"},
    {"LinePicker", "pickedTextureCoordinate"},
    {"LoadSensor", "isActive"},
    {"LoadSensor", "isLoaded"},
    {"LoadSensor", "loadTime"},
    {"LoadSensor", "progress"},
    {"MotorJoint", "motor1Angle"},
    {"MotorJoint", "motor1AngleRate"},
    {"MotorJoint", "motor2Angle"},
    {"MotorJoint", "motor2AngleRate"},
    {"MotorJoint", "motor3Angle"},
    {"MotorJoint", "motor3AngleRate"},
    {"MovieTexture", "elapsedTime"},
    {"MovieTexture", "isActive"},
    {"MovieTexture", "isPaused"},
    {"NavigationInfo", "bindTime"},
    {"NavigationInfo", "isBound"},
    {"NavigationInfo", "transitionComplete"},
    {"NurbsSet", "addGeometry"},
    {"NurbsSet", "removeGeometry"},
    {"NurbsTrimmedSurface", "addTrimmingContour"},
    {"NurbsTrimmedSurface", "removeTrimmingContour"},
    {"OrientationChaser", "isActive"},
    {"OrientationDamper", "isActive"},
    {"OrthoViewpoint", "bindTime"},
    {"OrthoViewpoint", "isBound"},
    {"PackagedShader", "activate"},
    {"PackagedShader", "isSelected"},
    {"PackagedShader", "isValid"},
    {"ParticleSystem", "isActive"},
    {"PickableGroup", "addChildren"},
    {"PickableGroup", "removeChildren"},
    {"PlaneSensor", "isActive"},
    {"PlaneSensor", "isOver"},
    {"PointPicker", "isActive"},
    {"PointPicker", "pickedGeometry"},
    {"PointPicker", "pickedPoint"},
    {"PositionChaser", "isActive"},
    {"PositionChaser2D", "isActive"},
    {"PositionDamper", "isActive"},
    {"PositionDamper2D", "isActive"},
    {"PrimitivePicker", "isActive"},
    {"PrimitivePicker", "pickedGeometry"},
    {"ProgramShader", "activate"},
    {"ProgramShader", "isSelected"},
    {"ProgramShader", "isValid"},
    {"ProximitySensor", "enterTime"},
    {"ProximitySensor", "exitTime"},
    {"ProximitySensor", "isActive"},
    {"ReceiverPdu", "isActive"},
    {"ReceiverPdu", "isNetworkReader"},
    {"ReceiverPdu", "isNetworkWriter"},
    {"ReceiverPdu", "isRtpHeaderHeard"},
    {"ReceiverPdu", "isStandAlone"},
    {"ReceiverPdu", "timestamp"},
    {"ScalarChaser", "isActive"},
    {"ScreenGroup", "addChildren"},
    {"ScreenGroup", "removeChildren"},
    {"SignalPdu", "isActive"},
    {"SignalPdu", "isNetworkReader"},
    {"SignalPdu", "isNetworkWriter"},
    {"SignalPdu", "isRtpHeaderHeard"},
    {"SignalPdu", "isStandAlone"},
    {"SignalPdu", "timestamp"},
    {"SingleAxisHingeJoint", "angle"},
    {"SingleAxisHingeJoint", "angleRate"},
    {"SingleAxisHingeJoint", "body1AnchorPoint"},
    {"SingleAxisHingeJoint", "body2AnchorPoint"},
    {"SliderJoint", "separation"},
    {"SliderJoint", "separationRate"},
    {"SphereSensor", "isActive"},
    {"SphereSensor", "isOver"},
    {"StringSensor", "enteredText"},
    {"StringSensor", "finalText"},
    {"StringSensor", "isActive"},
    {"Switch", "addChildren"},
    {"Switch", "removeChildren"},
    {"TexCoordDamper", "isActive"},
    {"Text", "lineBounds"},
    {"Text", "origin"},
    {"Text", "textBounds"},
    {"TextureBackground", "bindTime"},
    {"TextureBackground", "isBound"},
    {"TimeSensor", "cycleTime"},
    {"TimeSensor", "elapsedTime"},
    {"TimeSensor", "isActive"},
    {"TimeSensor", "isPaused"},
    {"TimeSensor", "time"},
    {"TimeTrigger", "triggerTime"},
    {"TouchSensor", "isActive"},
    {"TouchSensor", "isOver"},
    {"TouchSensor", "touchTime"},
    {"Transform", "addChildren"},
    {"Transform", "removeChildren"},
    {"TransformSensor", "enterTime"},
    {"TransformSensor", "exitTime"},
    {"TransformSensor", "isActive"},
    {"TransmitterPdu", "isActive"},
    {"TransmitterPdu", "isNetworkReader"},
    {"TransmitterPdu", "isNetworkWriter"},
    {"TransmitterPdu", "isRtpHeaderHeard"},
    {"TransmitterPdu", "isStandAlone"},
    {"TransmitterPdu", "timestamp"},
    {"UniversalJoint", "body1AnchorPoint"},
    {"UniversalJoint", "body1Axis"},
    {"UniversalJoint", "body2AnchorPoint"},
    {"UniversalJoint", "body2Axis"},
    {"Viewpoint", "bindTime"},
    {"Viewpoint", "isBound"},
    {"Viewport", "addChildren"},
    {"Viewport", "removeChildren"},
    {"VisibilitySensor", "enterTime"},
    {"VisibilitySensor", "exitTime"},
    {"VisibilitySensor", "isActive"},
    {"VolumePicker", "isActive"},
    {"VolumePicker", "pickedGeometry"},
};
// clang-format on

constexpr int compareText(const char* a, const char* b)
{
    // Stops at the first difference or at the end of a. If b ends first, its zero differs from the
    // character in a, so neither text is read past its end. Written by hand because std::strcmp
    // cannot be used in a constant expression.
    for (; *a != 0 && *a == *b; ++a, ++b) {
    }
    // The casts make bytes above 127 sort after ASCII even where char is signed. "LOD" against
    // "Layer" gives 79 - 97 = -18, and "PositionDamper" against "PositionDamper2D" gives 0 - 50 =
    // -50, so a prefix comes first.
    return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
}

// Compares each row with the one before it, which is enough to prove the order of the whole table.
constexpr bool isSorted()
{
    // Starts at 1 because row i is compared with row i - 1.
    for (size_t i = 1; i < std::size(kEvents); ++i) {
        // Zero means that both rows belong to the same node, and only then does the event name
        // count.
        const int byNode = compareText(kEvents[i - 1].node, kEvents[i].node);
        // Equal nodes are allowed but equal events under one node are not, so the >= also rejects
        // a duplicate row. For the two Anchor rows byNode is 0 and addChildren against
        // removeChildren gives 97 - 114 = -17, which passes.
        if (byNode > 0 || (byNode == 0 && compareText(kEvents[i - 1].event, kEvents[i].event) >= 0))
            return false;
    }
    return true;
}
// A new row must go in its sorted place. Out of order, std::lower_bound could step past a row that
// is there and the event would be reported as not listed.
static_assert(isSorted(), "the lookup is a binary search");

// Byte order of a narrow name against a wide name whose characters are bytes.
int compareNames(const char* a, const std::wstring& b)
{
    // The index outlives the loop, because the tests after it need to know where the comparison
    // stopped.
    size_t i = 0;
    for (; a[i] != 0 && i < b.size(); ++i) {
        // Both sides are compared as unsigned numbers, in the same order as compareText. The wide
        // character is not cut down to a byte: 0x141 stays 321 and does not match 'A', which is
        // 65.
        const unsigned ca = static_cast<unsigned char>(a[i]);
        const unsigned cb = static_cast<unsigned>(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // The narrow name has ended. If the wide one ended too they are equal, otherwise the narrow
    // one is a prefix and sorts first: "Text" against "TextureBackground" gives -1.
    if (a[i] == 0)
        return i == b.size() ? 0 : -1;
    // Only the wide name has ended, so the narrow one is longer and sorts after it, as
    // "TextureBackground" does against "Text".
    return 1;
}

} // namespace

// Both names must match a row exactly, including case; an unknown node, an unknown event or an
// empty name gives false. TimeSensor with "time" gives true, but with "fraction" it gives false,
// because the standard calls that event fraction_changed.
bool isUnaffixedEvent(const std::wstring& nodeTypeName, const std::wstring& eventName)
{
    // The wanted names are captured by reference, and the int parameter is there only because
    // std::lower_bound passes a value to its comparison.
    const auto less = [&](const NodeEvent& e, int) {
        const int byNode = compareNames(e.node, nodeTypeName);
        // Has to express the same order that isSorted checks: node first, event only when the
        // nodes are equal.
        return byNode < 0 || (byNode == 0 && compareNames(e.event, eventName) < 0);
    };
    // The 0 is a placeholder that the comparison ignores. For TimeSensor and "fraction" the rows
    // up to elapsedTime are less, so the search stops at the isActive row.
    const NodeEvent* it = std::lower_bound(std::begin(kEvents), std::end(kEvents), 0, less);
    // The end test comes first because a node name after the last row, such as "WorldInfo", leaves
    // nothing to read. The two comparisons are needed since the search also stops at a neighbour
    // when the pair is absent: isActive is not "fraction", so that lookup gives false.
    return it != std::end(kEvents) && compareNames(it->node, nodeTypeName) == 0 &&
           compareNames(it->event, eventName) == 0;
}

} // namespace vrml
