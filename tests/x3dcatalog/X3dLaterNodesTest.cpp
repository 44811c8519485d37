/*
 * Checks the tables of X3D 3.1 and 3.2 node types against fixed expectations. Small helpers join
 * the two tables into one list, look up rows and fields in it by name, and copy their id and text
 * lists into vectors that compare by content. The first group of tests loops over the joined list
 * and checks rules that hold for the whole table: order, numbering, field words, defaults and menu
 * data. The later tests pin the fields, defaults and accepted nodes of single types, grouped by
 * subject. The tests share no changing state, so they can run in any order.
 */
#include "docmodel/GenValue.h"
#include "tests/x3dcatalog/NodeRowLookup.h"
#include "x3dcatalog/ComponentTable.h"
#include "x3dcatalog/NodeTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace vrml;

namespace {

// The X3D 3.1 rows, then the X3D 3.2 rows.
std::vector<const NodeTypeRow*> laterRows()
{
    // Holds pointers to the rows instead of copies, so the rows must outlive this call. The list
    // itself is rebuilt on each call.
    std::vector<const NodeTypeRow*> rows;
    for (const NodeTypeRow& row : x3d31NodeRows())
        rows.push_back(&row);
    for (const NodeTypeRow& row : x3d32NodeRows())
        rows.push_back(&row);
    return rows;
}

// Finds a 3.1 or 3.2 row by its name. An unknown name records a failure and yields an empty row,
// so the calling test goes on instead of dereferencing null.
const NodeTypeRow& row(std::string_view name)
{
    if (const NodeTypeRow* r = noderows::findRow(laterRows(), name))
        return *r;
    // ADD_FAILURE does not return. The fatal ASSERT macros can't be used here, because they need a
    // function that returns void.
    ADD_FAILURE() << "no node type " << name;
    // Static because the caller gets a reference to it. Its type id 0 and empty lists match
    // nothing a test expects, and loops over its fields do nothing.
    static const NodeTypeRow kMissing{0, "", 0, 0, 0, 0, {}, 0, "", 0, 0, {}};
    return kMissing;
}

using noderows::findField;

// Finds one field of one later node by both names. The joined list is a temporary that dies on
// return, so the reference has to lead into the tables and not into that list.
const FieldRow& field(std::string_view node, std::string_view name)
{
    return noderows::fieldOf(laterRows(), node, name);
}

// Lists the field names in table order. Comparing the result with a literal list therefore pins
// the set of fields and their order at once, and an added, dropped or moved field fails the test.
std::vector<std::string> fieldNames(std::string_view node)
{
    std::vector<std::string> names;
    for (const FieldRow& f : row(node).fields)
        names.emplace_back(f.name);
    return names;
}

// Copies an id list into a vector, which has the operator== that an initializer_list lacks, and
// widens the 16-bit ids to int. The comparison is by position, so the order of accepted and
// abstract ids counts too.
std::vector<int> ids(std::initializer_list<int16_t> list)
{
    return {list.begin(), list.end()};
}

// Turns C strings into std::string so that equality looks at the characters. Comparing the
// pointers would depend on where the literals happen to be stored.
std::vector<std::string> texts(std::initializer_list<const char*> list)
{
    return {list.begin(), list.end()};
}

// Gives the key for the ordering test, with letters folded one by one to lower case and other
// characters such as the underscore left alone.
std::string lowered(std::string_view name)
{
    std::string out(name);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Covers single and multiple node fields, the two types that must carry a list of accepted ids.
bool isNodeType(int32_t type)
{
    return type == qwk::kTypeSFNode || type == qwk::kTypeMFNode;
}

// Covers the two string types, the ones on which a list of enumerated values may stand.
bool isTextType(int32_t type)
{
    return type == qwk::kTypeSFString || type == qwk::kTypeMFString;
}

// The number a Double or Float default stands for, as the builder stores it.
double defaultNumber(const FieldRow& f)
{
    // Stays 0 when the text can't be parsed, since std::from_chars leaves its output alone in that
    // case. The caller then gets 0 along with the recorded failure.
    double value = 0;
    // A field without a default is read as empty text, which from_chars rejects, so it fails the
    // check below instead of passing null to strlen.
    const char* text = f.defaultValue ? f.defaultValue : "";
    const auto [end, ec] = std::from_chars(text, text + std::strlen(text), value);
    // The end pointer must reach the terminator, so trailing text as in "1.0 2.0" is an error.
    // from_chars ignores the locale and accepts neither leading blanks nor a plus sign.
    EXPECT_TRUE(ec == std::errc() && *end == '\0') << f.name << ": " << text;
    // A Float default is rounded to single precision and widened again. The text "0.2" thus gives
    // 0.20000000298023224 as Float but 0.2 as Double, and tests that compare exactly can tell the
    // two kinds apart.
    return f.defaultKind == DefaultKind::Float ? static_cast<double>(static_cast<float>(value)) : value;
}

// A node fits a field when the field lists its type id or one of its abstract ids.
bool fits(const FieldRow& f, const NodeTypeRow& node)
{
    // An empty accept list matches no node, so fields that don't hold nodes give false. For
    // example, LayerSet.layers accepts 171 and 382: Layer matches by its own type id 171, while
    // LayoutLayer, whose type id is 176, has to match through the abstract id 382.
    const auto accepts = ids(f.accepts);
    if (std::find(accepts.begin(), accepts.end(), node.typeId) != accepts.end())
        return true;
    for (int abstractId : node.abstractTypes)
        if (std::find(accepts.begin(), accepts.end(), abstractId) != accepts.end())
            return true;
    return false;
}

// The data the child-node test reads: LayerSet by name, every other type by 331.
bool listsChildType(const NodeTypeRow& node)
{
    const auto types = ids(node.abstractTypes);
    return std::string_view(node.name) == "LayerSet" ||
           std::find(types.begin(), types.end(), 331) != types.end();
}

// clang-format off
const char* const kX3d31Names[] = {
    "FogCoordinate", "LocalFog", "ComposedShader", "FloatVertexAttribute", "Matrix3VertexAttribute",
    "Matrix4VertexAttribute", "PackagedShader", "ProgramShader", "ShaderPart", "ShaderProgram",
    "CADAssembly", "CADFace", "CADLayer", "CADPart", "IndexedQuadSet", "QuadSet", "ComposedTexture3D",
    "ImageTexture3D", "PixelTexture3D", "TextureCoordinate3D", "TextureCoordinate4D",
    "TextureTransformMatrix3D", "TextureTransform3D", "ComposedCubeMapTexture", "GeneratedCubeMapTexture",
    "ImageCubeMapTexture"};

// The order matters: RowsRunInTypeIdOrder derives each type id from the position here. ClipPlane
// at index 0 is 157, CollidableShape at index 24 is 181, and CollisionCollection at index 25 is
// 183.
const char* const kX3d32Names[] = {
    "ClipPlane", "TwoSidedMaterial", "TextureProperties", "EaseInEaseOut", "SplinePositionInterpolator",
    "SplinePositionInterpolator2D", "SplineScalarInterpolator", "SquadOrientationInterpolator",
    "TransformSensor", "OrthoViewpoint", "ViewpointGroup", "GeoProximitySensor", "DISEntityManager",
    "DISEntityTypeMapping", "Layer", "LayerSet", "Viewport", "Layout", "LayoutGroup", "LayoutLayer",
    "ScreenFontStyle", "ScreenGroup", "BallJoint", "CollidableOffset", "CollidableShape",
    "CollisionCollection", "CollisionSensor", "CollisionSpace", "Contact", "DoubleAxisHingeJoint",
    "MotorJoint", "RigidBody", "RigidBodyCollection", "SingleAxisHingeJoint", "SliderJoint",
    "UniversalJoint", "LinePicker", "PickableGroup", "PointPicker", "PrimitivePicker", "VolumePicker",
    "ColorDamper", "CoordinateDamper", "OrientationChaser", "OrientationDamper", "PositionChaser",
    "PositionChaser2D", "PositionDamper", "PositionDamper2D", "ScalarChaser", "TexCoordDamper",
    "BoundedPhysicsModel", "ConeEmitter", "ExplosionEmitter", "GravityPhysicsModel", "ParticleSystem",
    "PointEmitter", "PolylineEmitter", "SurfaceEmitter", "VolumeEmitter", "WindPhysicsModel"};
// clang-format on

} // namespace

// ---- Invariants over all 87 rows ------------------------------------------

TEST(X3dLaterNodes, RowsRunInTypeIdOrder)
{
    const auto v31 = x3d31NodeRows();
    // Fatal on purpose, as the loop indexes the name array with the table's row number and would
    // read past its end if the table were longer.
    ASSERT_EQ(v31.size(), std::size(kX3d31Names));
    for (size_t i = 0; i < v31.size(); ++i) {
        // The 26 rows take the ids 131 to 156 without a gap, so the 3.2 rows can go on at 157.
        EXPECT_EQ(v31[i].typeId, 131 + static_cast<int>(i));
        EXPECT_STREQ(v31[i].name, kX3d31Names[i]);
        EXPECT_EQ(v31[i].version, 31) << v31[i].name;
    }
    const auto v32 = x3d32NodeRows();
    ASSERT_EQ(v32.size(), std::size(kX3d32Names));
    for (size_t i = 0; i < v32.size(); ++i) {
        // The id the row would have without the gap. Index 24 gives 181 and stays; index 25 gives
        // 182 and moves up to 183; the last index, 60, gives 217 and becomes 218.
        const int id = 157 + static_cast<int>(i);
        EXPECT_EQ(v32[i].typeId, id < 182 ? id : id + 1); // 182 is not used
        EXPECT_STREQ(v32[i].name, kX3d32Names[i]);
        EXPECT_EQ(v32[i].version, 32) << v32[i].name;
    }
    EXPECT_STREQ(v32.back().name, "WindPhysicsModel");

    // Names must be unique across both versions together, because row() and field() look nodes up
    // by name alone in the joined list.
    std::set<std::string> names;
    for (const NodeTypeRow* r : laterRows())
        EXPECT_TRUE(names.insert(r->name).second) << r->name;
}

TEST(X3dLaterNodes, ComponentsAndProfileMasks)
{
    std::set<std::string> maskZero;
    for (const NodeTypeRow* r : laterRows()) {
        // Fatal, so the level and mask checks run only for a component that is known.
        ASSERT_NE(componentRow(r->component), nullptr) << r->name;
        EXPECT_GE(r->level, 1) << r->name;
        // The mask stored in the row must equal the one computed from component and level. Whoever
        // changes a row's level has to update its mask as well.
        EXPECT_EQ(r->profileMask, profileMaskFor(r->component, r->level)) << r->name;
        if (r->profileMask == 0)
            maskZero.insert(r->name);
    }
    // The fifteen types whose level exceeds their component's level in every profile.
    const std::set<std::string> expected = {"FogCoordinate",
                                            "LocalFog",
                                            "ClipPlane",
                                            "TwoSidedMaterial",
                                            "EaseInEaseOut",
                                            "SplinePositionInterpolator",
                                            "SplinePositionInterpolator2D",
                                            "SplineScalarInterpolator",
                                            "SquadOrientationInterpolator",
                                            "TransformSensor",
                                            "OrthoViewpoint",
                                            "ViewpointGroup",
                                            "GeoProximitySensor",
                                            "DISEntityManager",
                                            "DISEntityTypeMapping"};
    // Comparing whole sets catches both directions: a type that lost its last profile and one that
    // gained its first.
    EXPECT_EQ(maskZero, expected);
    // Fixed numbers back up the loop above, which compares stored masks only with profileMaskFor
    // and would not notice if both changed in the same way.
    EXPECT_EQ(row("TextureProperties").profileMask, 118);
    EXPECT_EQ(row("ComposedShader").profileMask, 96);
    EXPECT_EQ(row("QuadSet").profileMask, 96);
    EXPECT_EQ(row("ClipPlane").level, 5); // above Rendering's Full level 4
}

TEST(X3dLaterNodes, FieldsStandInCaseInsensitiveOrder)
{
    for (const NodeTypeRow* r : laterRows()) {
        // Starts empty for each node, so the first field passes with any name that isn't empty.
        std::string previous;
        for (const FieldRow& f : r->fields) {
            // Folding case changes the order. In LinePicker, pickingGeometry comes before
            // pickTarget because 'i' sorts before 't', whereas by raw ASCII the capital 'T' would
            // come first.
            const std::string key = lowered(f.name);
            // The strict comparison also rules out two fields of one node whose names differ only
            // in case.
            EXPECT_LT(previous, key) << r->name << "." << f.name;
            previous = key;
        }
    }
}

TEST(X3dLaterNodes, FieldWordsAreWellFormed)
{
    for (const NodeTypeRow* r : laterRows()) {
        // Counted per node, so that a missing metadata field and a repeated one both fail after
        // the field loop.
        int metadataCount = 0;
        for (const FieldRow& f : r->fields) {
            const std::string where = std::string(r->name) + "." + f.name;
            // A field carries the same version as its node; no row in these tables mixes fields
            // from two versions.
            EXPECT_EQ(f.version, r->version) << where;
            EXPECT_TRUE(f.access == kInitializeOnly || f.access == kInputOnly || f.access == kOutputOnly ||
                        f.access == kInputOutput)
                << where;
            EXPECT_TRUE(f.flags == kFlagsPlain || f.flags == kFlagsShape || f.flags == kFlagsLook) << where;
            EXPECT_TRUE(f.type >= qwk::kTypeSFBool && f.type <= qwk::kTypeMFMatrix4f) << where;
            // The two URL types lie outside what these tables use. Fields named url are typed as
            // string lists, as the shader test confirms.
            EXPECT_NE(f.type, qwk::kTypeSFUrl) << where;
            EXPECT_NE(f.type, qwk::kTypeMFUrl) << where;
            // Holds both ways: a node field must say what it accepts, and a field of another type
            // must not list any ids.
            EXPECT_EQ(isNodeType(f.type), f.accepts.size() > 0) << where;
            EXPECT_TRUE(f.enumValues.size() == 0 || isTextType(f.type)) << where;
            // 0x02 marks enumerated text; the file-chooser bits belong to string lists.
            EXPECT_TRUE(f.uiFlags == 0 || f.uiFlags == 0x02 || f.uiFlags == 0x40 || f.uiFlags == 0x80)
                << where;
            // One direction only. A field may have enumerated values without the 0x02 flag, as
            // ComposedShader.language does. As the flags are compared as whole values,
            // combinations such as 0x42 have already been refused above.
            EXPECT_TRUE(f.uiFlags != 0x02 || f.enumValues.size() > 0) << where;
            EXPECT_TRUE((f.uiFlags != 0x40 && f.uiFlags != 0x80) || f.type == qwk::kTypeMFString) << where;
            if (std::string_view(f.name) == "metadata") {
                ++metadataCount;
                EXPECT_EQ(f.access, kInputOutput) << where;
                EXPECT_EQ(f.type, qwk::kTypeSFNode) << where;
                EXPECT_EQ(f.flags, kFlagsPlain) << where;
                EXPECT_EQ(ids(f.accepts), std::vector<int>{332}) << where;
            }
        }
        EXPECT_EQ(metadataCount, 1) << r->name;
    }
}

TEST(X3dLaterNodes, DefaultKindsMatchFieldTypes)
{
    for (const NodeTypeRow* r : laterRows()) {
        for (const FieldRow& f : r->fields) {
            const std::string where = std::string(r->name) + "." + f.name;
            // Kind and text must agree: None goes with a null pointer and every other kind with
            // some text, which the cases below then read.
            EXPECT_EQ(f.defaultKind == DefaultKind::None, f.defaultValue == nullptr) << where;
            // There is no default label, so a kind added to DefaultKind gets no type check here
            // until it has its own case.
            switch (f.defaultKind) {
            case DefaultKind::None:
                break;
            case DefaultKind::Bool:
                EXPECT_EQ(f.type, qwk::kTypeSFBool) << where;
                EXPECT_TRUE(std::string_view(f.defaultValue) == "TRUE" ||
                            std::string_view(f.defaultValue) == "FALSE")
                    << where;
                break;
            case DefaultKind::Int:
                EXPECT_EQ(f.type, qwk::kTypeSFInt32) << where;
                break;
            case DefaultKind::Double:
            case DefaultKind::Float:
                // Either number kind may stand on any of the three types. What the kind decides is
                // the precision, through defaultNumber.
                EXPECT_TRUE(f.type == qwk::kTypeSFFloat || f.type == qwk::kTypeSFDouble ||
                            f.type == qwk::kTypeSFTime)
                    << where;
                // Called for the parse check inside it; the returned number isn't needed here.
                defaultNumber(f);
                break;
            case DefaultKind::String:
                EXPECT_EQ(f.type, qwk::kTypeSFString) << where;
                break;
            case DefaultKind::Text:
                // Text serves the types made of several values, such as vectors and lists. Single
                // strings and booleans have kinds of their own, and a node field can't have a text
                // default. An MFString default like that of mustOutput is therefore Text, not
                // String.
                EXPECT_FALSE(isNodeType(f.type) || f.type == qwk::kTypeSFString || f.type == qwk::kTypeSFBool)
                    << where;
                break;
            }
        }
    }
}

TEST(X3dLaterNodes, AcceptedIdsNameNodeTypesOrAbstractTypes)
{
    // Collected in a pass of its own because a field may accept a type that comes later in the
    // table: BallJoint, id 179, has body fields that accept RigidBody, id 189.
    std::set<int> laterIds;
    for (const NodeTypeRow* r : laterRows())
        laterIds.insert(r->typeId);
    for (const NodeTypeRow* r : laterRows()) {
        std::set<int> abstractIds;
        for (int id : r->abstractTypes) {
            EXPECT_TRUE(id >= 328 && id <= 395) << r->name << " " << id;
            // Inserting into a set that is new for each row reveals an id listed twice.
            EXPECT_TRUE(abstractIds.insert(id).second) << r->name << " lists " << id << " twice";
        }
        EXPECT_EQ(abstractIds.count(328), 1u) << r->name;
        // These two are the only rows without 333. ChildNodeTypesListTheChildType checks that both
        // still list 331.
        const bool withoutNodeId =
            std::string_view(r->name) == "ViewpointGroup" || std::string_view(r->name) == "Viewport";
        EXPECT_EQ(abstractIds.count(333), withoutNodeId ? 0u : 1u) << r->name;
        // An accepted id must fall into one of three separate groups: 1 to 127, the ids of the
        // later rows, or the abstract range 328 to 395. The unused 182 fails, since no row carries
        // it.
        for (const FieldRow& f : r->fields)
            for (int id : f.accepts)
                EXPECT_TRUE((id >= 1 && id <= 127) || laterIds.count(id) || (id >= 328 && id <= 395))
                    << r->name << "." << f.name << " accepts " << id;
    }
}

TEST(X3dLaterNodes, MenuHelpAndIcons)
{
    // Collects the used palette indexes per group, so that the checks after the loop can look for
    // gaps.
    std::map<int, std::set<int>> sections;
    std::set<int> icons;
    for (const NodeTypeRow* r : laterRows()) {
        const bool v31 = r->version == 31;
        EXPECT_EQ(r->paletteGroup, v31 ? 6 : 7) << r->name;
        // An index must be unique only within its group, so groups 6 and 7 can both start at 1.
        EXPECT_TRUE(sections[r->paletteGroup].insert(r->paletteIndex).second) << r->name;
        const bool generated = std::string_view(r->name) == "GeneratedCubeMapTexture";
        // GeneratedCubeMapTexture is the one exception with category 0; the other rows get 12 or
        // 13 by version.
        EXPECT_EQ(r->uiCategory, generated ? 0 : (v31 ? 12 : 13)) << r->name;
        EXPECT_GT(std::strlen(r->displayName), 0u) << r->name;
        EXPECT_TRUE(icons.insert(nodeResourceId(r->typeId)).second) << r->name;
    }
    // Help sections run from 1 without gaps: 26 in group 6, 61 in group 7.
    for (const auto& [group, used] : sections) {
        // Fatal, since begin and rbegin of an empty set must not be dereferenced.
        ASSERT_FALSE(used.empty());
        EXPECT_EQ(*used.begin(), 1) << group;
        // Distinct integers that start at 1 have no gap exactly when the largest equals their
        // count. Indexes 1, 2 and 4 would fail, with a largest value of 4 but a size of 3.
        EXPECT_EQ(*used.rbegin(), static_cast<int>(used.size())) << group;
    }
    EXPECT_EQ(sections[6].size(), 26u);
    EXPECT_EQ(sections[7].size(), 61u);
    // Icons run on across the unused id 182.
    EXPECT_EQ(icons.size(), 87u);
    // With 87 distinct ids between 7731 and 7817, each number in that range is used once.
    EXPECT_EQ(*icons.begin(), 7731);
    EXPECT_EQ(*icons.rbegin(), 7817);
    // The distance from type id to resource id shrinks by one at the gap: 181 gives 7781 (plus
    // 7600), while 183 gives 7782 (plus 7599).
    EXPECT_EQ(nodeResourceId(row("CollidableShape").typeId), 7781);
    EXPECT_EQ(nodeResourceId(row("CollisionCollection").typeId), 7782);
    EXPECT_EQ(nodeResourceId(row("WindPhysicsModel").typeId), 7817);
}

// ---- Defaults that follow the X3D standard ---------------------------------

TEST(X3dLaterNodes, StandardDefaults)
{
    // Each case gives node, field, default kind and the literal default text, so a change in kind
    // counts even when the text still reads the same.
    const noderows::DefaultCase cases[] = {
        {"PixelTexture3D", "image", DefaultKind::Text, "0 0 0 0"},
        {"GeneratedCubeMapTexture", "update", DefaultKind::String, "NONE"},
        {"OrthoViewpoint", "position", DefaultKind::Text, "0 0 10"},
        {"DISEntityManager", "applicationID", DefaultKind::Int, "0"},
        {"DISEntityManager", "address", DefaultKind::String, "localhost"},
        {"Viewport", "clipBoundary", DefaultKind::Text, "0 1 0 1"},
        {"RigidBody", "finiteRotationAxis", DefaultKind::Text, "0 1 0"},
        {"ColorDamper", "initialDestination", DefaultKind::Text, "0.8 0.8 0.8"},
        {"ColorDamper", "initialValue", DefaultKind::Text, "0.8 0.8 0.8"},
        {"CoordinateDamper", "initialDestination", DefaultKind::Text, "0 0 0"},
        {"CoordinateDamper", "initialValue", DefaultKind::Text, "0 0 0"},
        {"OrientationDamper", "initialDestination", DefaultKind::Text, "0 1 0 0"},
        {"OrientationDamper", "initialValue", DefaultKind::Text, "0 1 0 0"},
        {"OrientationChaser", "initialDestination", DefaultKind::Text, "0 1 0 0"},
        {"OrientationChaser", "initialValue", DefaultKind::Text, "0 1 0 0"},
        {"WindPhysicsModel", "direction", DefaultKind::Text, "1 0 0"},
    };
    noderows::expectDefaults(laterRows(), cases);

    // Rounded to single precision, pi is 3.1415927410125732. The joint limits must equal this
    // widened float exactly, and a limit kept as a full double would fail.
    const float pi = 3.14159265358979f;
    EXPECT_EQ(defaultNumber(field("DoubleAxisHingeJoint", "maxAngle1")), 3.1415927410125732);
    EXPECT_EQ(defaultNumber(field("DoubleAxisHingeJoint", "minAngle1")), -3.1415927410125732);
    EXPECT_EQ(defaultNumber(field("SingleAxisHingeJoint", "maxAngle")), static_cast<double>(pi));
    EXPECT_EQ(defaultNumber(field("SingleAxisHingeJoint", "minAngle")), -static_cast<double>(pi));

    for (const char* damper : {"ColorDamper", "CoordinateDamper", "OrientationDamper", "PositionDamper",
                               "PositionDamper2D", "TexCoordDamper"}) {
        const FieldRow& order = field(damper, "order");
        EXPECT_EQ(order.defaultKind, DefaultKind::Int) << damper;
        // Compared as text because order is an Int default, while defaultNumber is meant for the
        // Double and Float kinds.
        EXPECT_STREQ(order.defaultValue, "3") << damper;
        // Here the value must be the double 0.3. Stored as Float it would widen to about
        // 0.3000000119 and fail.
        EXPECT_EQ(defaultNumber(field(damper, "tau")), 0.3) << damper;
        EXPECT_EQ(defaultNumber(field(damper, "tolerance")), -1.0) << damper;
    }
    for (const char* chaser : {"OrientationChaser", "PositionChaser", "PositionChaser2D", "ScalarChaser"})
        EXPECT_EQ(defaultNumber(field(chaser, "duration")), 1.0) << chaser;
}

// Values that differ from the standard's only in single precision keep the widened float.
TEST(X3dLaterNodes, SinglePrecisionDefaults)
{
    struct Case {
        const char* node;
        const char* field;
        double value;
    };
    // The comparison is exact, so these cases pin the precision as well as the number. Values such
    // as 1, 0, -1, 5 and 12 are the same in both precisions and pin the number alone.
    const Case cases[] = {
        {"TwoSidedMaterial", "ambientIntensity", 0.20000000298023224},
        {"TwoSidedMaterial", "backShininess", 0.20000000298023224},
        {"DoubleAxisHingeJoint", "stopConstantForceMix1", 0.0010000000474974513},
        {"MotorJoint", "stop3ErrorCorrection", 0.800000011920929},
        {"SingleAxisHingeJoint", "stopErrorCorrection", 0.800000011920929},
        {"SliderJoint", "stopErrorCorrection", 1.0},
        {"CollisionCollection", "minBounceSpeed", 0.10000000149011612},
        {"CollisionCollection", "softnessConstantForceMix", 0.00009999999747378752},
        {"Contact", "minBounceSpeed", 0.0},
        {"RigidBody", "angularDampingFactor", 0.0010000000474974513},
        {"RigidBodyCollection", "maxCorrectionSpeed", -1.0},
        {"ConeEmitter", "angle", 0.785398006439209},
        {"WindPhysicsModel", "gustiness", 0.10000000149011612},
        {"WindPhysicsModel", "speed", 0.10000000149011612},
        {"ParticleSystem", "particleLifetime", 5.0},
        {"ScreenFontStyle", "pointSize", 12.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(defaultNumber(field(c.node, c.field)), c.value) << c.node << "." << c.field;
}

// ---- Fog and shaders --------------------------------------------------------

TEST(X3dLaterNodes, FogAndShaders)
{
    EXPECT_EQ(fieldNames("LocalFog"), texts({"color", "enabled", "fogType", "metadata", "visibilityRange"}));
    EXPECT_EQ(texts(field("LocalFog", "fogType").enumValues), texts({"LINEAR", "EXPONENTIAL"}));
    for (const char* shader : {"ComposedShader", "PackagedShader", "ProgramShader"}) {
        const FieldRow& language = field(shader, "language");
        EXPECT_EQ(texts(language.enumValues), texts({"CG", "GLSL", "HLSL"})) << shader;
        // The language has a list of choices but no default, so kind None applies although
        // enumerated values exist.
        EXPECT_EQ(language.defaultKind, DefaultKind::None) << shader;
    }
    // Both fields offer the same three values, yet only ProgramShader sets the enumerated-text
    // flag. The difference is pinned, so don't level the two rows.
    EXPECT_EQ(field("ProgramShader", "language").uiFlags, 0x02);
    EXPECT_EQ(field("ComposedShader", "language").uiFlags, 0);
    for (const char* part : {"ShaderPart", "ShaderProgram"}) {
        const FieldRow& type = field(part, "type");
        EXPECT_EQ(texts(type.enumValues), texts({"VERTEX", "FRAGMENT"})) << part;
        EXPECT_EQ(type.defaultKind, DefaultKind::String) << part;
        EXPECT_STREQ(type.defaultValue, "VERTEX") << part;
    }
    for (const char* node : {"PackagedShader", "ShaderPart", "ShaderProgram"}) {
        EXPECT_EQ(field(node, "url").uiFlags, 0x80) << node; // script files
        EXPECT_EQ(field(node, "url").type, qwk::kTypeMFString) << node;
    }
    // The two kinds of part are not interchangeable: ShaderPart goes into parts and ShaderProgram
    // into programs, and each is refused by the other field.
    EXPECT_TRUE(fits(field("ComposedShader", "parts"), row("ShaderPart")));
    EXPECT_FALSE(fits(field("ComposedShader", "parts"), row("ShaderProgram")));
    EXPECT_TRUE(fits(field("ProgramShader", "programs"), row("ShaderProgram")));
    EXPECT_FALSE(fits(field("ProgramShader", "programs"), row("ShaderPart")));
    EXPECT_EQ(field("Matrix3VertexAttribute", "value").type, qwk::kTypeMFMatrix3d);
    EXPECT_EQ(field("Matrix4VertexAttribute", "value").type, qwk::kTypeMFMatrix4d);
    // The name fields of the two matrix attributes differ in access, so neither row can be copied
    // from the other unchanged.
    EXPECT_EQ(field("Matrix4VertexAttribute", "name").access, kInputOutput);
    EXPECT_EQ(field("Matrix3VertexAttribute", "name").access, kInitializeOnly);
}

// ---- CAD geometry -------------------------------------------------------------

TEST(X3dLaterNodes, CadGeometry)
{
    EXPECT_EQ(fieldNames("CADPart"),
              texts({"addChildren", "bboxCenter", "bboxSize", "center", "children", "metadata", "name",
                     "removeChildren", "rotation", "scale", "scaleOrientation", "translation"}));
    const auto quads = fieldNames("IndexedQuadSet");
    // Fixes the size of the list from which the QuadSet fields are derived below.
    EXPECT_EQ(quads.size(), 13u);
    const FieldRow& index = field("IndexedQuadSet", "index");
    // The index is split over two fields: index can only be set at creation, and set_index only
    // receives events. Their flags differ as well.
    EXPECT_EQ(index.access, kInitializeOnly);
    EXPECT_EQ(index.flags, kFlagsLook);
    const FieldRow& setIndex = field("IndexedQuadSet", "set_index");
    EXPECT_EQ(setIndex.access, kInputOnly);
    EXPECT_EQ(setIndex.flags, kFlagsShape);
    EXPECT_EQ(setIndex.type, qwk::kTypeMFInt32);

    // QuadSet must have the fields of IndexedQuadSet without the two index fields, which leaves 11
    // of 13. copy_if keeps the order, so the comparison covers order too. A field added to one
    // node has to be added to the other.
    std::vector<std::string> plain;
    std::copy_if(quads.begin(), quads.end(), std::back_inserter(plain),
                 [](const std::string& n) { return n != "index" && n != "set_index"; });
    EXPECT_EQ(fieldNames("QuadSet"), plain);
    EXPECT_EQ(ids(field("CADFace", "shape").accepts), (std::vector<int>{352, 63}));
    // Id 131 is FogCoordinate, the first row of the 3.1 table.
    EXPECT_EQ(ids(field("QuadSet", "fogCoord").accepts), std::vector<int>{131});
    EXPECT_EQ(row("QuadSet").level, 1);
    EXPECT_EQ(row("CADLayer").level, 2);
}

// ---- 3D and cube-map textures -----------------------------------------------

TEST(X3dLaterNodes, Texturing3DAndCubeMaps)
{
    EXPECT_EQ(fieldNames("GeneratedCubeMapTexture"), texts({"metadata", "size", "update"}));
    const FieldRow& size = field("GeneratedCubeMapTexture", "size");
    EXPECT_EQ(size.defaultKind, DefaultKind::Int);
    // Integer defaults are kept as text in the row, hence the string comparison.
    EXPECT_STREQ(size.defaultValue, "128");
    const FieldRow& update = field("GeneratedCubeMapTexture", "update");
    EXPECT_EQ(texts(update.enumValues), texts({"NONE", "NEXT_FRAME_ONLY", "ALWAYS"}));
    EXPECT_EQ(update.uiFlags, 0x02);
    // The 4 by 4 identity matrix, written as 16 numbers.
    EXPECT_STREQ(field("TextureTransformMatrix3D", "matrix").defaultValue, "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1");
    // All six faces must agree in what they accept and in their flags.
    for (const char* face : {"back", "bottom", "front", "left", "right", "top"}) {
        EXPECT_EQ(ids(field("ComposedCubeMapTexture", face).accepts), std::vector<int>{359}) << face;
        EXPECT_EQ(field("ComposedCubeMapTexture", face).flags, kFlagsLook) << face;
    }
    EXPECT_EQ(field("ImageTexture3D", "url").uiFlags, 0x40); // image files
    EXPECT_EQ(field("ImageCubeMapTexture", "url").uiFlags, 0x40);
    // Pins 338 to the second place in the list, not merely its presence. An initializer_list has
    // no operator[], so the element is reached through begin().
    EXPECT_EQ(row("ImageTexture3D").abstractTypes.begin()[1], 338);
    EXPECT_EQ(row("ImageCubeMapTexture").abstractTypes.begin()[1], 338);
}

// ---- X3D 3.2 additions to older components -------------------------------------

TEST(X3dLaterNodes, X3d32Additions)
{
    EXPECT_EQ(fieldNames("EaseInEaseOut"),
              texts({"easeInEaseOut", "metadata", "modifiedFraction_changed", "set_fraction"}));
    // Absent fields are checked with findField, which returns null for them. A misspelt node name
    // can't pass unnoticed, because row() has already recorded a failure.
    EXPECT_EQ(findField(row("EaseInEaseOut"), "key"), nullptr);
    EXPECT_EQ(findField(row("EaseInEaseOut"), "fraction"), nullptr);
    EXPECT_EQ(fieldNames("SplineScalarInterpolator"),
              texts({"closed", "key", "keyValue", "keyVelocity", "metadata", "normalizeVelocity",
                     "set_fraction", "value_changed"}));
    EXPECT_EQ(field("SplineScalarInterpolator", "value_changed").type, qwk::kTypeSFFloat);

    const FieldRow& boundary = field("TextureProperties", "boundaryModeS");
    // The default is a plain string here, with no list of values to choose from.
    EXPECT_EQ(boundary.enumValues.size(), 0u);
    EXPECT_EQ(boundary.defaultKind, DefaultKind::String);
    EXPECT_STREQ(boundary.defaultValue, "REPEAT");

    // The output is called orientation, without the _changed ending that other output fields such
    // as value_changed have.
    EXPECT_EQ(findField(row("GeoProximitySensor"), "orientation_changed"), nullptr);
    EXPECT_EQ(field("GeoProximitySensor", "orientation").access, kOutputOnly);
    EXPECT_EQ(field("GeoProximitySensor", "orientation").type, qwk::kTypeSFRotation);
    const FieldRow& geoCenter = field("GeoProximitySensor", "geoCenter");
    // The three coordinates are typed as a list of doubles, so the type itself doesn't fix their
    // number.
    EXPECT_EQ(geoCenter.type, qwk::kTypeMFDouble);
    EXPECT_STREQ(geoCenter.defaultValue, "0 0 0");
    // The quotes belong to the stored text and separate the two strings of the list.
    EXPECT_STREQ(field("GeoProximitySensor", "geoSystem").defaultValue, "\"GD\" \"WE\"");

    EXPECT_EQ(ids(field("TransformSensor", "targetObject").accepts), (std::vector<int>{340, 352}));
    // Id 170 is DISEntityTypeMapping, at index 13 of the 3.2 names: 157 + 13.
    EXPECT_EQ(ids(field("DISEntityManager", "mapping").accepts), std::vector<int>{170});
    EXPECT_EQ(field("DISEntityTypeMapping", "url").uiFlags, 0x80);
}

// X3D 3.2 makes these four child nodes; a viewpoint group may hold another.
TEST(X3dLaterNodes, ChildNodeTypesListTheChildType)
{
    for (const char* node : {"EaseInEaseOut", "Layout", "Viewport", "ViewpointGroup"})
        EXPECT_TRUE(listsChildType(row(node))) << node;
    const FieldRow& children = field("ViewpointGroup", "children");
    // A viewpoint group may hold another group or a viewpoint, but the third check shows that not
    // every grouping node will do.
    EXPECT_TRUE(fits(children, row("ViewpointGroup")));
    EXPECT_TRUE(fits(children, row("OrthoViewpoint")));
    EXPECT_FALSE(fits(children, row("LayoutGroup")));
    EXPECT_TRUE(fits(field("LayoutGroup", "children"), row("Viewport")));

    // LayerSet passes through the name test in listsChildType, so its entry here says nothing
    // about its abstract ids. The others must really list 331.
    for (const char* node : {"LayerSet", "LayoutGroup", "ScreenGroup", "CollidableOffset", "CollidableShape",
                             "CollisionCollection", "CollisionSensor", "RigidBodyCollection"})
        EXPECT_TRUE(listsChildType(row(node))) << node;
    // The counterpart to the lists above: adding 331 to one of these rows would make it count as a
    // child node.
    for (const char* node :
         {"Layer", "LayoutLayer", "ScreenFontStyle", "CollisionSpace", "Contact", "RigidBody"})
        EXPECT_FALSE(listsChildType(row(node))) << node;
}

// ---- Layering and layout ------------------------------------------------------------

TEST(X3dLaterNodes, LayeringAndLayout)
{
    EXPECT_EQ(fieldNames("Layout"),
              texts({"align", "metadata", "offset", "offsetUnits", "scaleMode", "size", "sizeUnits"}));
    // CENTER appears twice because the list joins the horizontal choices LEFT, CENTER, RIGHT with
    // the vertical ones BOTTOM, CENTER, TOP. The default likewise holds two values. Removing the
    // duplicate would break the second triple.
    EXPECT_EQ(texts(field("Layout", "align").enumValues),
              texts({"LEFT", "CENTER", "RIGHT", "BOTTOM", "CENTER", "TOP"}));
    EXPECT_EQ(texts(field("Layout", "scaleMode").enumValues),
              texts({"NONE", "FRACTION", "STRETCH", "PIXEL"}));
    EXPECT_EQ(texts(field("Layout", "sizeUnits").enumValues), texts({"WORLD", "FRACTION", "PIXEL"}));
    EXPECT_STREQ(field("Layout", "align").defaultValue, "\"CENTER\" \"CENTER\"");
    EXPECT_EQ(texts(field("ScreenFontStyle", "justify").enumValues),
              texts({"BEGIN", "END", "FIRST", "MIDDLE", "@"}));
    EXPECT_EQ(texts(field("ScreenFontStyle", "style").enumValues),
              texts({"PLAIN", "BOLD", "ITALIC", "BOLDITALIC", "@"}));

    const FieldRow& layers = field("LayerSet", "layers");
    // Layer is accepted by its own id 171 and LayoutLayer through 382. Viewport has neither and is
    // refused.
    EXPECT_EQ(ids(layers.accepts), (std::vector<int>{171, 382}));
    EXPECT_TRUE(fits(layers, row("Layer")));
    EXPECT_TRUE(fits(layers, row("LayoutLayer")));
    EXPECT_FALSE(fits(layers, row("Viewport")));
    for (const char* node : {"Layer", "LayoutGroup", "LayoutLayer"})
        EXPECT_TRUE(fits(field(node, "viewport"), row("Viewport"))) << node;
    EXPECT_TRUE(fits(field("LayoutLayer", "layout"), row("Layout")));
    // The same field name has different flags on the two layer types, and both are pinned.
    EXPECT_EQ(field("Layer", "isPickable").flags, kFlagsPlain);
    EXPECT_EQ(field("LayoutLayer", "isPickable").flags, kFlagsShape);
}

// ---- Rigid-body physics -----------------------------------------------------------

TEST(X3dLaterNodes, RigidBodyJoints)
{
    struct Case {
        const char* joint;
        size_t fields;
    };
    // Field counts per joint, a quick guard against a dropped or added field where the names
    // aren't listed in full.
    const Case cases[] = {{"BallJoint", 7},    {"DoubleAxisHingeJoint", 26},
                          {"MotorJoint", 27},  {"SingleAxisHingeJoint", 14},
                          {"SliderJoint", 11}, {"UniversalJoint", 15}};
    for (const Case& c : cases) {
        EXPECT_EQ(row(c.joint).fields.size(), c.fields) << c.joint;
        EXPECT_EQ(ids(row(c.joint).abstractTypes), (std::vector<int>{387, 328, 333})) << c.joint;
        const FieldRow& mustOutput = field(c.joint, "mustOutput");
        EXPECT_EQ(mustOutput.type, qwk::kTypeMFString) << c.joint;
        // MFString defaults have kind Text, and this one is stored without quotes, unlike the
        // align default of Layout.
        EXPECT_EQ(mustOutput.defaultKind, DefaultKind::Text) << c.joint;
        EXPECT_STREQ(mustOutput.defaultValue, "NONE") << c.joint;
        EXPECT_EQ(texts(mustOutput.enumValues), texts({"ALL", "NONE"})) << c.joint;
        for (const char* body : {"body1", "body2"}) {
            // Id 189 is RigidBody: index 31 gives 188, and the gap at 182 adds one. Only bodies
            // can be joined, so a joint is refused as a body.
            EXPECT_EQ(ids(field(c.joint, body).accepts), std::vector<int>{189}) << c.joint;
            EXPECT_FALSE(fits(field(c.joint, body), row("BallJoint"))) << c.joint;
        }
    }
    EXPECT_STREQ(field("SliderJoint", "axis").defaultValue, "0 1 0");
    EXPECT_EQ(field("BallJoint", "anchorPoint").flags, kFlagsShape);
    EXPECT_EQ(field("UniversalJoint", "anchorPoint").flags, kFlagsPlain);
    EXPECT_EQ(field("MotorJoint", "autoCalc").defaultKind, DefaultKind::None);
}

TEST(X3dLaterNodes, RigidBodiesAndCollision)
{
    const NodeTypeRow& body = row("RigidBody");
    // Also keeps the loop below from passing on an empty list, which is what row() returns for an
    // unknown name.
    EXPECT_EQ(body.fields.size(), 24u);
    for (const FieldRow& f : body.fields)
        EXPECT_EQ(f.access, kInputOutput) << f.name;
    // The 3 by 3 identity matrix, written as nine numbers.
    EXPECT_STREQ(field("RigidBody", "inertia").defaultValue, "1 0 0 0 1 0 0 0 1");
    const FieldRow& model = field("RigidBody", "massDensityModel");
    EXPECT_EQ(ids(model.accepts), (std::vector<int>{105, 12, 18}));
    // Built by hand because row() searches only the 3.1 and 3.2 tables. Neither its type id 25 nor
    // its abstract ids 347, 328 and 333 are among 105, 12 and 18, so the mass density field must
    // refuse it.
    const NodeTypeRow cylinder{25, "Cylinder", 20, 13, 1, 94, {347, 328, 333}, 2, "Cylinder", 1, 5, {}};
    EXPECT_FALSE(fits(model, cylinder));

    const auto collection = fieldNames("RigidBodyCollection");
    EXPECT_EQ(collection.size(), 17u);
    // The list is sorted without regard to case, so set_contacts has to remain the last name.
    EXPECT_EQ(collection.back(), "set_contacts");
    // Contacts enter the collection only through set_contacts, while the sensor offers its own
    // contacts as output.
    EXPECT_EQ(findField(row("RigidBodyCollection"), "contacts"), nullptr);
    EXPECT_EQ(field("CollisionSensor", "contacts").access, kOutputOnly);
    // Id 183 is CollisionCollection, the first type after the unused 182.
    EXPECT_EQ(ids(field("CollisionSensor", "collidables").accepts), std::vector<int>{183});

    const FieldRow& applied = field("CollisionCollection", "appliedParameters");
    EXPECT_STREQ(applied.defaultValue, "BOUNCE");
    EXPECT_EQ(applied.enumValues.size(), 0u);

    // Both collidable types must fit wherever a collidable is expected, including inside a
    // CollidableOffset.
    for (const char* collidable : {"CollidableOffset", "CollidableShape"}) {
        const NodeTypeRow& c = row(collidable);
        EXPECT_TRUE(fits(field("CollidableOffset", "collidable"), c)) << collidable;
        EXPECT_TRUE(fits(field("RigidBody", "geometry"), c)) << collidable;
        EXPECT_TRUE(fits(field("Contact", "geometry1"), c)) << collidable;
        EXPECT_TRUE(fits(field("CollisionSensor", "intersections"), c)) << collidable;
        EXPECT_TRUE(fits(field("CollisionSpace", "collidables"), c)) << collidable;
    }
    // A collection may hold collision spaces but not another collection, and a body's geometry
    // takes single collidables but no space.
    EXPECT_TRUE(fits(field("CollisionCollection", "collidables"), row("CollisionSpace")));
    EXPECT_FALSE(fits(field("CollisionCollection", "collidables"), row("CollisionCollection")));
    EXPECT_FALSE(fits(field("RigidBody", "geometry"), row("CollisionSpace")));
}

// ---- Picking sensors --------------------------------------------------------------

TEST(X3dLaterNodes, PickingSensors)
{
    EXPECT_EQ(fieldNames("LinePicker"),
              texts({"enabled", "intersectionType", "isActive", "metadata", "objectType", "pickedGeometry",
                     "pickedNormal", "pickedPoint", "pickedTextureCoordinate", "pickingGeometry",
                     "pickTarget", "sortOrder"}));
    for (const char* sensor : {"LinePicker", "PointPicker", "PrimitivePicker", "VolumePicker"}) {
        const FieldRow& type = field(sensor, "intersectionType");
        EXPECT_EQ(texts(type.enumValues), texts({"GEOMETRY", "BOUNDS"})) << sensor;
        EXPECT_EQ(type.defaultKind, DefaultKind::String) << sensor;
        // The default is the second entry of the list, so code must not take the first enumerated
        // value as the default.
        EXPECT_STREQ(type.defaultValue, "BOUNDS") << sensor;
        EXPECT_STREQ(field(sensor, "sortOrder").defaultValue, "CLOSEST") << sensor;
        EXPECT_EQ(texts(field(sensor, "sortOrder").enumValues), texts({"CLOSEST", "ALL", "ALL_SORTED"}))
            << sensor;
        EXPECT_EQ(field(sensor, "objectType").uiFlags, 0) << sensor;
        EXPECT_EQ(ids(field(sensor, "pickTarget").accepts), (std::vector<int>{340, 352})) << sensor;
    }
    // The order of the ids is part of the check. RigidBody.massDensityModel holds three of the
    // same ids in another order and leaves out 25.
    EXPECT_EQ(ids(field("PrimitivePicker", "pickingGeometry").accepts), (std::vector<int>{18, 25, 105, 12}));
    EXPECT_EQ(ids(field("LinePicker", "pickingGeometry").accepts), (std::vector<int>{52, 61}));
    // VolumePicker accepts by the abstract id 347 instead of naming types, so any node listing 347
    // fits.
    EXPECT_EQ(ids(field("VolumePicker", "pickingGeometry").accepts), std::vector<int>{347});
    EXPECT_EQ(texts(field("PickableGroup", "objectType").enumValues), texts({"ALL", "NONE", "TERRAIN"}));
}

// ---- Followers ----------------------------------------------------------------------

TEST(X3dLaterNodes, Followers)
{
    // Counted so that the loop can't pass without having checked anything, for instance if the
    // component number changed.
    int followers = 0;
    for (const NodeTypeRow* r : laterRows()) {
        if (r->component != 39)
            continue;
        ++followers;
        const NodeTypeRow& follower = *r;
        // Followers split these values into an input and an output field, so the plain names must
        // be absent.
        EXPECT_EQ(findField(follower, "destination"), nullptr) << follower.name;
        EXPECT_EQ(findField(follower, "value"), nullptr) << follower.name;
        EXPECT_EQ(findField(follower, "set_destination")->access, kInputOnly) << follower.name;
        EXPECT_EQ(findField(follower, "value_changed")->access, kOutputOnly) << follower.name;
    }
    // Six dampers and four chasers, the same ones that StandardDefaults goes through by name.
    EXPECT_EQ(followers, 10);
    // A chaser is timed by a single duration, whereas the damper below has order, tau and
    // tolerance instead. The remaining seven fields are common to both.
    EXPECT_EQ(fieldNames("ScalarChaser"),
              texts({"duration", "initialDestination", "initialValue", "isActive", "metadata",
                     "set_destination", "set_value", "value_changed"}));
    EXPECT_EQ(fieldNames("TexCoordDamper"),
              texts({"initialDestination", "initialValue", "isActive", "metadata", "order", "set_destination",
                     "set_value", "tau", "tolerance", "value_changed"}));
    EXPECT_EQ(field("TexCoordDamper", "value_changed").type, qwk::kTypeMFVec2f);
    // Chasers and dampers differ only in the first abstract id, 390 against 391. The other four
    // ids and their order are the same.
    EXPECT_EQ(ids(row("ScalarChaser").abstractTypes), (std::vector<int>{390, 328, 392, 331, 333}));
    EXPECT_EQ(ids(row("TexCoordDamper").abstractTypes), (std::vector<int>{391, 328, 392, 331, 333}));
}

// ---- Particle systems ---------------------------------------------------------------

TEST(X3dLaterNodes, ParticleSystems)
{
    EXPECT_EQ(row("ParticleSystem").fields.size(), 19u);
    const FieldRow& geometryType = field("ParticleSystem", "geometryType");
    EXPECT_EQ(geometryType.defaultKind, DefaultKind::String);
    EXPECT_STREQ(geometryType.defaultValue, "QUAD");
    EXPECT_EQ(texts(geometryType.enumValues),
              texts({"LINE", "POINT", "QUAD", "SPRITE", "TRIANGLE", "GEOMETRY"}));
    // The flag 0x02 goes with the value list checked just above; FieldWordsAreWellFormed refuses
    // the flag without one.
    EXPECT_EQ(geometryType.uiFlags, 0x02);
    EXPECT_STREQ(field("ParticleSystem", "maxParticles").defaultValue, "200");
    EXPECT_EQ(ids(field("ParticleSystem", "texCoordRamp").accepts), std::vector<int>{113});
    for (const char* emitter : {"PolylineEmitter", "VolumeEmitter"}) {
        // These emitters use the names coords and set_coordinate, so the similar names coord and
        // set_coordIndex must not appear.
        EXPECT_EQ(findField(row(emitter), "coord"), nullptr) << emitter;
        EXPECT_EQ(findField(row(emitter), "set_coordIndex"), nullptr) << emitter;
        EXPECT_EQ(field(emitter, "coords").type, qwk::kTypeSFNode) << emitter;
        // The input takes a single integer and not a list, unlike set_index of IndexedQuadSet.
        EXPECT_EQ(field(emitter, "set_coordinate").type, qwk::kTypeSFInt32) << emitter;
        EXPECT_EQ(field(emitter, "set_coordinate").access, kInputOnly) << emitter;
    }
    // The mass of a PointEmitter can change at run time, while that of a ConeEmitter is fixed at
    // creation.
    EXPECT_EQ(field("PointEmitter", "mass").access, kInputOutput);
    EXPECT_EQ(field("ConeEmitter", "mass").access, kInitializeOnly);
    for (const char* emitter : {"ConeEmitter", "ExplosionEmitter", "PointEmitter", "PolylineEmitter",
                                "SurfaceEmitter", "VolumeEmitter"})
        EXPECT_TRUE(fits(field("ParticleSystem", "emitter"), row(emitter))) << emitter;
    // Physics models fit the physics field but not the emitter field, so the two accept lists must
    // stay apart.
    for (const char* model : {"BoundedPhysicsModel", "GravityPhysicsModel", "WindPhysicsModel"}) {
        EXPECT_TRUE(fits(field("ParticleSystem", "physics"), row(model))) << model;
        EXPECT_FALSE(fits(field("ParticleSystem", "emitter"), row(model))) << model;
    }
}
