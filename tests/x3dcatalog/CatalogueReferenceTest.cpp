// Every node type of the catalogue against the X3D 3.2 object model: the same
// fields, each with the same access, type and default. The catalogue departs
// from it only where kDepartures says so and why; a listed departure that no
// longer holds fails as well, so the table stays exact.
#include "base/AbsDocument.h"
#include "base/WideText.h"
#include "base/XmlFile.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenValue.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dQueries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

using namespace vrml;

namespace {

// Why the catalogue says otherwise than the reference.
constexpr const char* kSettledDefault =
    "X3D 3.2 and VRML97 give beamWidth pi/2 and cutOffAngle pi/4; the reference has a later edition's values";
// Shows up as a default difference because both sides are compared as text at float precision.
// With pi/4 = 0.785398..., a reference that writes 0.7854 names another float, so the two texts
// still differ after the reference value has gone through GenValue.
constexpr const char* kRoundedPi =
    "the reference rounds a fraction of pi; the catalogue keeps the nearest float";
// Both sides mean the same image. Only the text differs, and compareNode compares texts.
constexpr const char* kEmptyImage = "the empty image: the reference writes its three zero numbers";
// Used where the union of the access bits of the matching reference fields is not the number the
// catalogue field carries.
constexpr const char* kOwnAccess = "the access the catalogue's node-type table gives";
// A field listed for its type gets no default entry as well, since compareNode compares defaults
// only when the types agree.
constexpr const char* kOwnType = "the type the catalogue's node-type table gives";
// A field spelled differently on the two sides makes two entries, one here and one under
// kNotDeclared: Polypoint2D.points is not in the reference, and Polypoint2D.point is not in the
// catalogue.
constexpr const char* kOwnField = "a field the catalogue declares under its own name or from VRML97";
constexpr const char* kNodeState = "state the catalogue keeps on the node";
// The other half of a renamed field also lands here, such as LoadSensor.timeOut beside the
// catalogue's LoadSensor.timeout.
constexpr const char* kNotDeclared =
    "a field the catalogue does not declare: a later edition's, or one it names otherwise";

// One accepted difference. A single field may need several entries, one per kind:
// Extrusion.creaseAngle is listed for its access and again for its type.
struct Departure {
    // Must equal the text key() builds, character for character, because the test matches entries
    // as whole strings. The node part is the catalogue's name, so it reads LinePicker and not
    // LinePickSensor.
    const char*
        what; // "Node.field: access", "type", "default", "not in the catalogue" or "not in the reference"
    const char* why;
};

// Every place where the catalogue departs from the reference.
// clang-format off
const Departure kDepartures[] = {
    {"SpotLight.beamWidth: default", kSettledDefault},
    {"SpotLight.cutOffAngle: default", kSettledDefault},
    {"ConeEmitter.angle: default", kRoundedPi},
    {"CylinderSensor.diskAngle: default", kRoundedPi},
    {"GeoViewpoint.fieldOfView: default", kRoundedPi},
    {"Viewpoint.fieldOfView: default", kRoundedPi},
    {"PixelTexture.image: default", kEmptyImage},
    {"ConeEmitter.mass: access", kOwnAccess},
    {"ExplosionEmitter.mass: access", kOwnAccess},
    {"Extrusion.beginCap: access", kOwnAccess},
    {"Extrusion.ccw: access", kOwnAccess},
    {"Extrusion.convex: access", kOwnAccess},
    {"Extrusion.creaseAngle: access", kOwnAccess},
    {"Extrusion.crossSection: access", kOwnAccess},
    {"Extrusion.endCap: access", kOwnAccess},
    {"Extrusion.orientation: access", kOwnAccess},
    {"Extrusion.scale: access", kOwnAccess},
    {"Extrusion.spine: access", kOwnAccess},
    {"FloatVertexAttribute.name: access", kOwnAccess},
    {"GeneratedCubeMapTexture.size: access", kOwnAccess},
    {"GeoOrigin.geoSystem: access", kOwnAccess},
    {"GeoProximitySensor.size: access", kOwnAccess},
    {"GeoViewpoint.orientation: access", kOwnAccess},
    {"GeoViewpoint.position: access", kOwnAccess},
    {"Layout.size: access", kOwnAccess},
    {"Matrix3VertexAttribute.name: access", kOwnAccess},
    {"PointEmitter.surfaceArea: access", kOwnAccess},
    {"PolylineEmitter.coordIndex: access", kOwnAccess},
    {"PolylineEmitter.mass: access", kOwnAccess},
    {"ProximitySensor.size: access", kOwnAccess},
    {"ReceiverPdu.rtpHeaderExpected: access", kOwnAccess},
    {"ShaderPart.type: access", kOwnAccess},
    {"ShaderProgram.type: access", kOwnAccess},
    {"SignalPdu.rtpHeaderExpected: access", kOwnAccess},
    {"SplinePositionInterpolator.closed: access", kOwnAccess},
    {"SplinePositionInterpolator2D.closed: access", kOwnAccess},
    {"SplineScalarInterpolator.closed: access", kOwnAccess},
    {"SurfaceEmitter.mass: access", kOwnAccess},
    {"TransformSensor.size: access", kOwnAccess},
    {"TransmitterPdu.rtpHeaderExpected: access", kOwnAccess},
    {"ViewpointGroup.size: access", kOwnAccess},
    {"VisibilitySensor.size: access", kOwnAccess},
    {"VolumeEmitter.coordIndex: access", kOwnAccess},
    {"VolumeEmitter.mass: access", kOwnAccess},
    {"EspduTransform.readInterval: type", kOwnType},
    {"EspduTransform.writeInterval: type", kOwnType},
    {"Extrusion.creaseAngle: type", kOwnType},
    {"GeoProximitySensor.geoCenter: type", kOwnType},
    {"GeoProximitySensor.geoCoord_changed: type", kOwnType},
    {"LinePicker.pickedTextureCoordinate: type", kOwnType},
    {"Matrix3VertexAttribute.value: type", kOwnType},
    {"Matrix4VertexAttribute.value: type", kOwnType},
    {"NavigationInfo.transitionTime: type", kOwnType},
    {"NurbsCurve2D.controlPoint: type", kOwnType},
    {"NurbsSurfaceInterpolator.set_fraction: type", kOwnType},
    {"NurbsTextureCoordinate.weight: type", kOwnType},
    {"ReceiverPdu.readInterval: type", kOwnType},
    {"ReceiverPdu.writeInterval: type", kOwnType},
    {"RigidBody.disableTime: type", kOwnType},
    {"RigidBodyCollection.disableTime: type", kOwnType},
    {"SignalPdu.readInterval: type", kOwnType},
    {"SignalPdu.writeInterval: type", kOwnType},
    {"TextureBackground.transparency: type", kOwnType},
    {"TransmitterPdu.readInterval: type", kOwnType},
    {"TransmitterPdu.writeInterval: type", kOwnType},
    {"BallJoint.mustOutput: not in the reference", kOwnField},
    {"Collision.collide: not in the reference", kOwnField},
    {"CollisionSensor.collidables: not in the reference", kOwnField},
    {"DoubleAxisHingeJoint.mustOutput: not in the reference", kOwnField},
    {"DoubleAxisHingeJoint.stopBounce1: not in the reference", kOwnField},
    {"DoubleAxisHingeJoint.stopConstantForceMix1: not in the reference", kOwnField},
    {"DoubleAxisHingeJoint.stopErrorCorrection1: not in the reference", kOwnField},
    {"EspduTransform.entitySubCategory: not in the reference", kOwnField},
    {"GeoLOD.addChildren: not in the reference", kOwnField},
    {"GeoLOD.removeChildren: not in the reference", kOwnField},
    {"GravityPhysicsModel.gravity: not in the reference", kOwnField},
    {"LoadSensor.timeout: not in the reference", kOwnField},
    {"MotorJoint.mustOutput: not in the reference", kOwnField},
    {"PolylineEmitter.coords: not in the reference", kOwnField},
    {"PolylineEmitter.set_coordinate: not in the reference", kOwnField},
    {"Polypoint2D.points: not in the reference", kOwnField},
    {"SingleAxisHingeJoint.mustOutput: not in the reference", kOwnField},
    {"SliderJoint.mustOutput: not in the reference", kOwnField},
    {"SurfaceEmitter.coordIndex: not in the reference", kOwnField},
    {"SurfaceEmitter.set_coordinate: not in the reference", kOwnField},
    {"UniversalJoint.mustOutput: not in the reference", kOwnField},
    {"VolumeEmitter.coords: not in the reference", kOwnField},
    {"VolumeEmitter.set_coordinate: not in the reference", kOwnField},
    {"Inline.absPath: not in the reference", kNodeState},
    {"Inline.foundUrl: not in the reference", kNodeState},
    {"Inline.loadSucceeded: not in the reference", kNodeState},
    {"Inline.loadTried: not in the reference", kNodeState},
    {"Script.fields: not in the reference", kNodeState},
    {"Script.xml:space: not in the reference", kNodeState},
    {"Background.transparency: not in the catalogue", kNotDeclared},
    {"BallJoint.forceOutput: not in the catalogue", kNotDeclared},
    {"CollisionCollection.bboxCenter: not in the catalogue", kNotDeclared},
    {"CollisionCollection.bboxSize: not in the catalogue", kNotDeclared},
    {"CollisionSensor.collider: not in the catalogue", kNotDeclared},
    {"ComposedShader.field: not in the catalogue", kNotDeclared},
    {"ComposedTexture3D.textureProperties: not in the catalogue", kNotDeclared},
    {"CylinderSensor.axisRotation: not in the catalogue", kNotDeclared},
    {"DoubleAxisHingeJoint.forceOutput: not in the catalogue", kNotDeclared},
    {"DoubleAxisHingeJoint.stop1Bounce: not in the catalogue", kNotDeclared},
    {"DoubleAxisHingeJoint.stop1ConstantForceMix: not in the catalogue", kNotDeclared},
    {"DoubleAxisHingeJoint.stop1ErrorCorrection: not in the catalogue", kNotDeclared},
    {"EaseInEaseOut.key: not in the catalogue", kNotDeclared},
    {"EspduTransform.entitySubcategory: not in the catalogue", kNotDeclared},
    {"EspduTransform.geoCoords: not in the catalogue", kNotDeclared},
    {"EspduTransform.geoSystem: not in the catalogue", kNotDeclared},
    {"GeneratedCubeMapTexture.textureProperties: not in the catalogue", kNotDeclared},
    {"GeoProximitySensor.center: not in the catalogue", kNotDeclared},
    {"GeoViewpoint.centerOfRotation: not in the catalogue", kNotDeclared},
    {"GeoViewpoint.retainUserOffsets: not in the catalogue", kNotDeclared},
    {"GravityPhysicsModel.force: not in the catalogue", kNotDeclared},
    {"ImageCubeMapTexture.textureProperties: not in the catalogue", kNotDeclared},
    {"ImageTexture.textureProperties: not in the catalogue", kNotDeclared},
    {"ImageTexture3D.textureProperties: not in the catalogue", kNotDeclared},
    {"LayoutGroup.bboxCenter: not in the catalogue", kNotDeclared},
    {"LayoutGroup.bboxSize: not in the catalogue", kNotDeclared},
    {"LinePicker.matchCriterion: not in the catalogue", kNotDeclared},
    {"LoadSensor.timeOut: not in the catalogue", kNotDeclared},
    {"MotorJoint.forceOutput: not in the catalogue", kNotDeclared},
    {"MovieTexture.textureProperties: not in the catalogue", kNotDeclared},
    {"PackagedShader.field: not in the catalogue", kNotDeclared},
    {"PixelTexture.textureProperties: not in the catalogue", kNotDeclared},
    {"PixelTexture3D.textureProperties: not in the catalogue", kNotDeclared},
    {"PlaneSensor.axisRotation: not in the catalogue", kNotDeclared},
    {"PointPicker.matchCriterion: not in the catalogue", kNotDeclared},
    {"PolylineEmitter.coord: not in the catalogue", kNotDeclared},
    {"Polypoint2D.point: not in the catalogue", kNotDeclared},
    {"PrimitivePicker.matchCriterion: not in the catalogue", kNotDeclared},
    {"ReceiverPdu.geoCoords: not in the catalogue", kNotDeclared},
    {"ReceiverPdu.geoSystem: not in the catalogue", kNotDeclared},
    {"Script.field: not in the catalogue", kNotDeclared},
    {"ShaderProgram.field: not in the catalogue", kNotDeclared},
    {"SignalPdu.geoCoords: not in the catalogue", kNotDeclared},
    {"SignalPdu.geoSystem: not in the catalogue", kNotDeclared},
    {"SingleAxisHingeJoint.forceOutput: not in the catalogue", kNotDeclared},
    {"SliderJoint.forceOutput: not in the catalogue", kNotDeclared},
    {"SliderJoint.sliderForce: not in the catalogue", kNotDeclared},
    {"Text.origin: not in the catalogue", kNotDeclared},
    {"TransmitterPdu.geoCoords: not in the catalogue", kNotDeclared},
    {"TransmitterPdu.geoSystem: not in the catalogue", kNotDeclared},
    {"UniversalJoint.forceOutput: not in the catalogue", kNotDeclared},
    {"Viewpoint.retainUserOffsets: not in the catalogue", kNotDeclared},
    {"VolumeEmitter.coord: not in the catalogue", kNotDeclared},
    {"VolumePicker.matchCriterion: not in the catalogue", kNotDeclared},
};
// clang-format on

// Node types the catalogue names otherwise than the reference does.
const std::map<std::wstring, std::wstring> kReferenceNames = {
    {L"GravityPhysicsModel", L"ForcePhysicsModel"}, {L"LinePicker", L"LinePickSensor"},
    {L"PointPicker", L"PointPickSensor"},           {L"PrimitivePicker", L"PrimitivePickSensor"},
    {L"VolumePicker", L"VolumePickSensor"},         {L"TexCoordDamper", L"TexCoordDamper2D"},
};

// Fields every reference node has that the catalogue keeps elsewhere: DEF and
// USE are bookkeeping attributes, IS is an element of its own.
const std::set<std::wstring> kStructuralFields = {L"DEF", L"USE", L"IS", L"class"};

// The version the catalogue gives its bookkeeping attributes.
constexpr int kBookkeepingVersion = 100;

// Turns the reference's access word into the bit set that GenAttrDef::access() uses: 1 for an
// initial value, 2 for an event in, 4 for an event out. The numbers have to stay those of the
// catalogue, because compareNode compares the two directly.
int accessBits(const std::wstring& accessType)
{
    if (accessType == L"initializeOnly")
        return 1;
    if (accessType == L"inputOnly")
        return 2;
    if (accessType == L"outputOnly")
        return 4;
    // All three bits together, 1 + 2 + 4 = 7.
    if (accessType == L"inputOutput")
        return 7;
    // An unknown or absent word adds no bits and asks for no default check, but compareNode still
    // records the field as present in the reference.
    return 0;
}

// Returns a copy of the attribute's value. A missing attribute and an empty one give the same
// empty string, so callers need no null check.
std::wstring attr(const qwk::AbsElem& e, const wchar_t* name)
{
    const qwk::AbsAttr* a = e.findAttr(name);
    return a ? a->value : std::wstring();
}

// Looks at direct children only and returns the first of that name, or null. The element stays
// owned by its parent, so the pointer is good only while the document lives.
const qwk::AbsElem* child(const qwk::AbsElem& e, const wchar_t* name)
{
    for (const auto& c : e.children)
        if (c->name == name)
            return c.get();
    return nullptr;
}

// Builds the one spelling that both the found differences and kDepartures use: SpotLight,
// beamWidth and "default" give "SpotLight.beamWidth: default".
std::string key(const std::wstring& node, const std::wstring& field, const char* what)
{
    return qwk::toNarrow(node) + "." + qwk::toNarrow(field) + ": " + what;
}

// The default as the catalogue's own text form, so that a single-precision
// number compares at the precision it is kept and written at.
std::wstring defaultText(int type, const qwk::AbsElem& field)
{
    // Without a default attribute the value stays as constructed for its type, so the catalogue's
    // default must then print the same as a fresh value.
    qwk::GenValue value(type);
    if (const qwk::AbsAttr* d = field.findAttr(L"default"))
        value.fromString(d->value);
    // Reading the text and writing it out again removes differences of spelling, so that only
    // differences of value remain.
    return value.toString();
}

// Tells whether a default can be compared at all. Only access words with bit 1 carry an initial
// value: initializeOnly (1) and inputOutput (7) pass, while inputOnly (2) and outputOnly (4) do
// not. Node-valued fields are left out whatever their access.
bool hasDefault(int access, int type)
{
    return (access & 1) != 0 && type != qwk::kTypeSFNode && type != qwk::kTypeMFNode;
}

// The catalogue's field for a reference field: the one of the same name, else
// the one named without the event affixes ("set_bind" and "fraction_changed"
// are kept as "bind" and "fraction"), since the catalogue keeps one field for
// an event beside its field and names its events bare.
const qwk::GenAttrDef* catalogueField(const qwk::GenElemDef& def, const std::wstring& name)
{
    // The exact name goes first, so an event that the catalogue declares under its full name is
    // not taken for the bare field beside it.
    for (const std::wstring& candidate : {name, qwk::stripEventAffixes(name)}) {
        const qwk::GenAttrDef* mine = def.findAttrDef(candidate);
        // A bookkeeping attribute that happens to share the name is no match, and the search goes
        // on with the stripped name.
        if (mine && mine->version() != kBookkeepingVersion)
            return mine;
    }
    return nullptr;
}

// Works in two passes. The first walks the reference fields, finds the catalogue field for each
// and collects its access bits; the second walks the catalogue fields and checks those bits.
// Access can be judged only after the first pass, since several reference fields may map to one
// catalogue field. Differences are added to found and are no test failure here; the test weighs
// them against kDepartures at the end.
void compareNode(const qwk::GenElemDef& def, const qwk::AbsElem& reference, std::set<std::string>& found)
{
    const std::wstring& node = def.getName();
    // The access bits of the reference fields that each catalogue field stands for.
    std::map<const qwk::GenAttrDef*, int> access;
    const qwk::AbsElem* interface = child(reference, L"InterfaceDefinition");
    // A failed ASSERT leaves only this function, so the caller carries on with the next node type.
    ASSERT_NE(interface, nullptr) << qwk::toNarrow(node);
    for (const auto& f : interface->children) {
        // The interface element may hold children of other kinds, which say nothing about fields.
        if (f->name != L"field")
            continue;
        const std::wstring name = attr(*f, L"name");
        // These would otherwise be reported as missing for node after node, because the catalogue
        // does not keep them as ordinary fields.
        if (kStructuralFields.count(name))
            continue;
        // From here on type, default and absence are reported under the reference's name, while
        // the second pass reports under the catalogue's. That is why the table has entries such as
        // NurbsSurfaceInterpolator.set_fraction: type.
        const qwk::GenAttrDef* mine = catalogueField(def, name);
        if (!mine) {
            found.insert(key(node, name, "not in the catalogue"));
            continue;
        }
        const int bits = accessBits(attr(*f, L"accessType"));
        // Gathers the bits instead of overwriting them. If the reference has x as initializeOnly
        // (1) and set_x as inputOnly (2), and the catalogue only x, both land on x and its access
        // must be 1 | 2 = 3. The entry is created even for zero bits, which marks the field as
        // seen.
        access[mine] |= bits;
        // Type comes first, since the text forms of two different types cannot be compared. The
        // default check uses the bits of this reference field alone, so the event half of a pair
        // is not asked for a default.
        if (qwk::fieldTypeName(mine->type()) != attr(*f, L"type"))
            found.insert(key(node, name, "type"));
        else if (hasDefault(bits, mine->type()) &&
                 mine->defaultValue().toString() != defaultText(mine->type(), *f))
            found.insert(key(node, name, "default"));
    }
    for (int i = 0; i < def.attrDefCount(); ++i) {
        const qwk::GenAttrDef* mine = def.attrDefAt(i);
        // catalogueField never matches these, so without this test each would be reported as not
        // in the reference.
        if (mine->version() == kBookkeepingVersion)
            continue;
        // Looks up by address: the definition found by name in the first pass and the one found by
        // index here must be the same object.
        auto it = access.find(mine);
        if (it == access.end())
            found.insert(key(node, mine->name(), "not in the reference"));
        else if (it->second != mine->access())
            found.insert(key(node, mine->name(), "access"));
    }
}

} // namespace

TEST(CatalogueReference, FieldsAgreeWithTheObjectModel)
{
    const std::filesystem::path file =
        std::filesystem::path(ORVEL_REFERENCE_DIR) / "X3dUnifiedObjectModel-3.2.xml";
    // The object model is an outside file that may be absent on a machine; nothing below can run
    // without it.
    if (!std::filesystem::exists(file))
        ORVEL_ENV_MISSING() << "no object model at " << file;
    // Owns the whole element tree. The pointers in referenceNodes and concrete point into it, so
    // it has to outlive them.
    qwk::AbsDocument doc;
    ASSERT_TRUE(qwk::loadXmlFile(qwk::toWide(file.string()), doc, nullptr));
    // Indexed by the reference's own node names; the catalogue's differing names are translated at
    // the lookup.
    std::map<std::wstring, const qwk::AbsElem*> referenceNodes;
    const qwk::AbsElem* concrete = child(*doc.root, L"ConcreteNodes");
    ASSERT_NE(concrete, nullptr);
    // Takes only the concrete nodes, the ones a scene can contain, and skips any other children of
    // the list.
    for (const auto& n : concrete->children)
        if (n->name == L"ConcreteNode")
            referenceNodes[attr(*n, L"name")] = n.get();

    G3dElemFactory factory;
    // Fills the factory before definitions() is walked.
    factory.registerAll();
    std::set<std::string> found;
    int compared = 0;
    for (const qwk::GenElemDef* def : factory.definitions()) {
        // The factory also defines elements that are not nodes, such as Scene, and the comparison
        // does not cover them.
        if (!isNodeTypeId(def->typeId()))
            continue;
        // Only the lookup uses the alias. LinePicker is searched for as LinePickSensor, but its
        // differences are still reported as LinePicker.
        auto alias = kReferenceNames.find(def->getName());
        auto it = referenceNodes.find(alias != kReferenceNames.end() ? alias->second : def->getName());
        if (it == referenceNodes.end()) {
            // This key has no field part. kDepartures has no entry of that form, so a whole node
            // type missing from the reference fails the test.
            found.insert(qwk::toNarrow(def->getName()) + ": not in the reference");
            continue;
        }
        compareNode(*def, *it->second, found);
        ++compared;
    }
    // Pins how many node types were really compared, so a type that drops out of the catalogue or
    // the walk is noticed. A new node type has to raise this number.
    EXPECT_EQ(compared, 214);
    std::set<std::string> documented;
    // The insert fails on a repeated text, which catches a double entry that the set would
    // otherwise swallow.
    for (const Departure& d : kDepartures)
        EXPECT_TRUE(documented.insert(d.what).second) << "listed twice: " << d.what;
    // This loop and the next together require the two sets to be equal. Here a new difference
    // fails until it is removed or listed with its reason.
    for (const std::string& d : found)
        EXPECT_TRUE(documented.count(d)) << "undocumented departure " << d;
    // The opposite direction: if the catalogue took over the reference's SpotLight.beamWidth, its
    // entry would be found no more and would have to be deleted from the table.
    for (const std::string& d : documented)
        EXPECT_TRUE(found.count(d)) << "documented departure no longer holds: " << d;
}
