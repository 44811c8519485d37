/*
 * Checks the static node type tables from MetadataDouble to TextureBackground against expected
 * literals and against rules that hold across the rows. coreToEffectsRows() joins the component
 * tables into one list of row pointers, and the small helpers look up rows and fields in it or
 * turn their lists into comparable vectors. One group of tests walks the whole list for order,
 * unique ids, field words and defaults. The other group pins single node types, versions, flags
 * and enumerated values. The tests change no shared state, so they can run in any order.
 */
#include "docmodel/GenValue.h"
#include "tests/x3dcatalog/NodeRowLookup.h"
#include "x3dcatalog/ComponentTable.h"
#include "x3dcatalog/NodeTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace vrml;

namespace {

using noderows::RowList;

// The VRML97 and X3D 3.0 rows of components 7 (Core) to 24 (EnvironmentalEffects),
// in registration order; the tables also hold the later editions' rows.
const RowList& coreToEffectsRows()
{
    // Built on the first call and shared by the tests afterwards. The list holds pointers into the
    // tables, not copies, so the rows have to stay in place for the whole run.
    static const RowList rows = [] {
        // The order of these calls is the order RegistrationOrderByComponent expects, so a table
        // has to be added at its component's place and not at the end.
        const std::span<const NodeTypeRow> tables[] = {
            coreNodeRows(),
            timeNodeRows(),
            networkingNodeRows(),
            groupingNodeRows(),
            renderingNodeRows(),
            shapeNodeRows(),
            geometry3DNodeRows(),
            geometry2DNodeRows(),
            textNodeRows(),
            soundNodeRows(),
            lightingNodeRows(),
            texturingNodeRows(),
            interpolationNodeRows(),
            pointingDeviceSensorNodeRows(),
            keyDeviceSensorNodeRows(),
            environmentalSensorNodeRows(),
            navigationNodeRows(),
            environmentalEffectsNodeRows(),
        };
        RowList all;
        // The version limit applies to rows, not to fields. A row of version 31 is dropped, but a
        // version 20 or 30 row keeps its fields of version 31 and 32, and the tests below meet
        // them.
        for (const auto& table : tables)
            for (const NodeTypeRow& row : table)
                if (row.version <= 30)
                    all.push_back(&row);
        return all;
    }();
    return rows;
}

// Gives null for a name that is not in the filtered list, which includes a node type dropped for
// its version. Tests that dereference the result directly rely on the name being present.
const NodeTypeRow* findRow(const char* name)
{
    return noderows::findRow(coreToEffectsRows(), name);
}

using noderows::findField;

// Returns a reference, so a caller has no null to test for. Where a field is expected to be
// absent, use findField, which returns a pointer.
const FieldRow& field(const char* node, const char* name)
{
    return noderows::fieldOf(coreToEffectsRows(), node, name);
}

// Keeps the stored order, so comparing the result with a literal list checks the order as well as
// the names.
std::vector<std::string> fieldNames(const NodeTypeRow& row)
{
    std::vector<std::string> names;
    for (const FieldRow& f : row.fields)
        names.emplace_back(f.name);
    return names;
}

// Widens the stored 16-bit ids to int and copies them, so they can be compared with a plain vector
// of int literals.
std::vector<int> ids(std::initializer_list<int16_t> list)
{
    return std::vector<int>(list.begin(), list.end());
}

// Copies the C strings into std::string so that == compares characters. Comparing the pointers
// would depend on where the literals are stored.
std::vector<std::string> texts(std::initializer_list<const char*> list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

// The whole text has to be one number: "1.5x" parses as 1.5 but stops before the x and is
// reported. A failure is recorded without stopping the test, and the result then may be 0.
// from_chars ignores the locale, so the decimal point is read the same way everywhere.
double numberOf(const char* text)
{
    double value = 0;
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, value);
    EXPECT_TRUE(ec == std::errc() && ptr == end) << text;
    return value;
}

// Tells Inline's four extra attributes from its X3D fields. The node name is part of the test, so
// a field of the same name on another node type is treated as an ordinary field.
bool isInlineBookkeeping(const NodeTypeRow& row, const FieldRow& f)
{
    static const char* const names[] = {"absPath", "foundUrl", "loadSucceeded", "loadTried"};
    return std::strcmp(row.name, "Inline") == 0 &&
           std::any_of(std::begin(names), std::end(names),
                       [&](const char* n) { return std::strcmp(n, f.name) == 0; });
}

// Folds the ASCII letters alone and does not depend on the locale. 'T' is 84, so 84 - 65 + 97
// gives 116, which is 't'; digits and underscores stay as they are.
std::string lowered(const char* name)
{
    std::string s(name);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Single and multiple node fields are treated alike: both need accepted types and neither may
// carry a default.
bool isNodeType(int type)
{
    return type == qwk::kTypeSFNode || type == qwk::kTypeMFNode;
}
bool isTextType(int type)
{
    return type == qwk::kTypeSFString || type == qwk::kTypeMFString;
}

// The part of a field that expectFields compares. The access is written as a number in the lists:
// 0 is kAccessNone, 1 kInitializeOnly, 3 kInitializeOnlyInputOnly and 7 kInputOutput.
struct FieldShape {
    const char* name;
    uint8_t access;
    int32_t type;
};

// Compares a node type's whole field list by name, access and type.
void expectFields(const char* node, std::initializer_list<FieldShape> expected)
{
    const NodeTypeRow* row = findRow(node);
    // A fatal failure leaves this helper but not the test that called it, so the lists of the
    // other node types are still compared.
    ASSERT_NE(row, nullptr) << node;
    // The size has to match before the loop, because f advances with the expected list and would
    // otherwise run past the end of a shorter row.
    ASSERT_EQ(row->fields.size(), expected.size()) << node;
    auto f = row->fields.begin();
    for (const FieldShape& e : expected) {
        EXPECT_STREQ(f->name, e.name) << node;
        EXPECT_EQ(f->access, e.access) << node << "." << e.name;
        EXPECT_EQ(f->type, e.type) << node << "." << e.name;
        ++f;
    }
}

} // namespace

// Compares the joined list with the full list of names, position by position, and checks that the
// component numbers rise from 7 to 24 along the way.
TEST(Vrml97CoreToEffectsNodes, RegistrationOrderByComponent)
{
    const char* const expected[] = {"MetadataDouble",
                                    "MetadataFloat",
                                    "MetadataInteger",
                                    "MetadataSet",
                                    "MetadataString",
                                    "TimeSensor",
                                    "Anchor",
                                    "Inline",
                                    "LoadSensor",
                                    "Group",
                                    "StaticGroup",
                                    "Switch",
                                    "Transform",
                                    "WorldInfo",
                                    "Color",
                                    "ColorRGBA",
                                    "Coordinate",
                                    "IndexedLineSet",
                                    "IndexedTriangleFanSet",
                                    "IndexedTriangleSet",
                                    "IndexedTriangleStripSet",
                                    "LineSet",
                                    "Normal",
                                    "PointSet",
                                    "TriangleFanSet",
                                    "TriangleSet",
                                    "TriangleStripSet",
                                    "Appearance",
                                    "FillProperties",
                                    "LineProperties",
                                    "Material",
                                    "Shape",
                                    "Box",
                                    "Cone",
                                    "Cylinder",
                                    "ElevationGrid",
                                    "Extrusion",
                                    "IndexedFaceSet",
                                    "Sphere",
                                    "Arc2D",
                                    "ArcClose2D",
                                    "Circle2D",
                                    "Disk2D",
                                    "Polyline2D",
                                    "Polypoint2D",
                                    "Rectangle2D",
                                    "TriangleSet2D",
                                    "FontStyle",
                                    "Text",
                                    "AudioClip",
                                    "Sound",
                                    "DirectionalLight",
                                    "PointLight",
                                    "SpotLight",
                                    "ImageTexture",
                                    "MovieTexture",
                                    "MultiTexture",
                                    "MultiTextureCoordinate",
                                    "MultiTextureTransform",
                                    "PixelTexture",
                                    "TextureCoordinate",
                                    "TextureCoordinateGenerator",
                                    "TextureTransform",
                                    "ColorInterpolator",
                                    "CoordinateInterpolator",
                                    "CoordinateInterpolator2D",
                                    "NormalInterpolator",
                                    "OrientationInterpolator",
                                    "PositionInterpolator",
                                    "PositionInterpolator2D",
                                    "ScalarInterpolator",
                                    "CylinderSensor",
                                    "PlaneSensor",
                                    "SphereSensor",
                                    "TouchSensor",
                                    "KeySensor",
                                    "StringSensor",
                                    "ProximitySensor",
                                    "VisibilitySensor",
                                    "Billboard",
                                    "Collision",
                                    "LOD",
                                    "NavigationInfo",
                                    "Viewpoint",
                                    "Background",
                                    "Fog",
                                    "TextureBackground"};
    const RowList& rows = coreToEffectsRows();
    // Fatal because the loop uses one index for both lists.
    ASSERT_EQ(rows.size(), std::size(expected));
    // Holds the component of the row before. A row may keep or raise it, so a row placed in the
    // table of an earlier component makes the next comparison fail.
    int component = 7;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_STREQ(rows[i]->name, expected[i]) << "row " << i;
        // Components come one after the other, each table holding only its own.
        EXPECT_GE(rows[i]->component, component) << rows[i]->name;
        component = rows[i]->component;
    }
    // The last row has to belong to component 24. Together with the rising order this keeps each
    // component number within 7 to 24.
    EXPECT_EQ(component, 24);
}

// Type ids and names both serve as lookup keys, so a repeated one would make a row ambiguous. The
// sets find repeats across tables, not just within one.
TEST(Vrml97CoreToEffectsNodes, TypeIdsAndNamesAreUnique)
{
    std::set<int> typeIds;
    std::set<std::string> names;
    for (const NodeTypeRow* row : coreToEffectsRows()) {
        // The node types in this list use ids 1 to 127. The abstract types checked further down
        // start at 328, so the two kinds of id cannot collide.
        EXPECT_TRUE(row->typeId >= 1 && row->typeId <= 127) << row->name;
        // insert() reports false in its second member when the value is already there, so the
        // failure names the later of two rows with the same id.
        EXPECT_TRUE(typeIds.insert(row->typeId).second) << row->name;
        EXPECT_TRUE(names.insert(row->name).second) << row->name;
    }
}

TEST(Vrml97CoreToEffectsNodes, NodeDataAgreesWithComponentTable)
{
    for (const NodeTypeRow* row : coreToEffectsRows()) {
        SCOPED_TRACE(row->name);
        // Fatal because the next line reads the component's row through this pointer.
        ASSERT_NE(componentRow(row->component), nullptr);
        EXPECT_TRUE(row->level >= 1 && row->level <= componentRow(row->component)->levels[6]);
        // The mask is stored in the row but follows from the component and the level. Whoever
        // changes a row's level has to bring the stored mask into line with profileMaskFor.
        EXPECT_EQ(row->profileMask, profileMaskFor(row->component, row->level));
        EXPECT_TRUE(row->version == 20 || row->version == 30);
        // Resource ids are derived from type ids by a fixed offset. The row of type 16 has
        // resource 7616, the number the Interpolators test expects for ColorInterpolator.
        EXPECT_EQ(nodeResourceId(row->typeId), 7600 + row->typeId);
        EXPECT_TRUE(row->uiCategory >= 1 && row->uiCategory <= 6);
        EXPECT_GT(std::strlen(row->displayName), 0u);
        // Every node type is an X3DNode (328) and, here, carries the unnamed 333.
        const std::vector<int> abstract = ids(row->abstractTypes);
        // Tests membership only, since the position of 328 and 333 differs between node types: Box
        // lists them second and third, Collision third and fifth.
        EXPECT_NE(std::find(abstract.begin(), abstract.end(), 328), abstract.end());
        EXPECT_NE(std::find(abstract.begin(), abstract.end(), 333), abstract.end());
        for (int id : abstract)
            EXPECT_TRUE(id >= 328 && id <= 395) << id;
    }
}

// A help topic is the pair of group and section. Section 3 may occur once in group 1 and again in
// group 2, but not twice in the same group.
TEST(Vrml97CoreToEffectsNodes, HelpSectionsAreUniqueWithinEachGroup)
{
    std::set<std::pair<int, int>> topics;
    for (const NodeTypeRow* row : coreToEffectsRows()) {
        EXPECT_TRUE(row->paletteGroup >= 1 && row->paletteGroup <= 5) << row->name;
        EXPECT_GE(row->paletteIndex, 1) << row->name;
        // emplace() reports false when the pair is already present, so the message names the
        // second row that claims the section.
        EXPECT_TRUE(topics.emplace(row->paletteGroup, row->paletteIndex).second)
            << row->name << " repeats section " << row->paletteIndex << " of group " << row->paletteGroup;
    }
}

// Walks each field list once, comparing a name with the one before it in lower case. Inline needs
// a second run of the order, because its extra attributes start again at "absPath" after "url".
TEST(Vrml97CoreToEffectsNodes, FieldsFollowInCaseInsensitiveOrder)
{
    for (const NodeTypeRow* row : coreToEffectsRows()) {
        SCOPED_TRACE(row->name);
        // Starts empty, and an empty string sorts before any name, so the first field passes
        // without a special case.
        std::string previous;
        bool inBookkeeping = false;
        std::set<std::string> seen;
        for (const FieldRow& f : row->fields) {
            // The names are folded before they are stored, so two fields that differ in case alone
            // count as a repeat.
            EXPECT_TRUE(seen.insert(lowered(f.name)).second) << f.name << " twice";
            // Inline's bookkeeping attributes follow its X3D fields as a block of their own.
            if (isInlineBookkeeping(*row, f) && !inBookkeeping) {
                inBookkeeping = true;
                // Restarts the ordering at the first bookkeeping attribute. Without it "absPath"
                // would be compared with "url" and fail.
                previous.clear();
            }
            // The flag is not reset within a row. Once the block has begun, an ordinary field
            // behind it fails here, which keeps the bookkeeping attributes together at the end.
            EXPECT_EQ(isInlineBookkeeping(*row, f), inBookkeeping) << f.name;
            EXPECT_LT(previous, lowered(f.name)) << f.name;
            previous = lowered(f.name);
        }
    }
    EXPECT_EQ(fieldNames(*findRow("Inline")), texts({"bboxCenter", "bboxSize", "load", "metadata", "url",
                                                     "absPath", "foundUrl", "loadSucceeded", "loadTried"}));
}

// The metadata field is the one field shared by each row in the list, with the same type, access,
// flags and accepted type throughout.
TEST(Vrml97CoreToEffectsNodes, EveryNodeTypeHasMetadataAcceptingOnlyMetadataNodes)
{
    for (const NodeTypeRow* row : coreToEffectsRows()) {
        const FieldRow* metadata = findField(*row, "metadata");
        ASSERT_NE(metadata, nullptr) << row->name;
        EXPECT_EQ(metadata->type, qwk::kTypeSFNode) << row->name;
        EXPECT_EQ(metadata->access, kInputOutput) << row->name;
        EXPECT_EQ(metadata->flags, kFlagsPlain) << row->name;
        // The version is not a constant: the field is as old as its node type, so it is 20 on a
        // version 20 row and 30 on a version 30 row.
        EXPECT_EQ(metadata->version, row->version) << row->name;
        EXPECT_EQ(ids(metadata->accepts), std::vector<int>{332}) << row->name;
    }
}

// Checks the rules that tie the columns of a field to each other. A new field row that breaks one
// of them fails here, under a trace such as "Text.string", even if no test names that field.
TEST(Vrml97CoreToEffectsNodes, FieldWordsAreConsistent)
{
    for (const NodeTypeRow* row : coreToEffectsRows()) {
        for (const FieldRow& f : row->fields) {
            SCOPED_TRACE(std::string(row->name) + "." + f.name);
            if (isInlineBookkeeping(*row, f)) {
                // Bookkeeping attributes have flags and an access value of their own, which no
                // ordinary field may use. This is what separates them from X3D fields in the data.
                EXPECT_EQ(f.flags, kFlagsCreated);
                EXPECT_EQ(f.access, kAccessNone);
            } else {
                EXPECT_TRUE(f.flags == kFlagsPlain || f.flags == kFlagsShape || f.flags == kFlagsLook);
                EXPECT_TRUE(f.access == 1 || f.access == 2 || f.access == 3 || f.access == 4 ||
                            f.access == 7);
            }
            // A range test on the enumerators, so it depends on their order from kTypeSFBool to
            // kTypeMFMatrix4f.
            EXPECT_TRUE(f.type >= qwk::kTypeSFBool && f.type <= qwk::kTypeMFMatrix4f);
            // Fields that hold addresses use the string types instead: Inline's url is expected as
            // kTypeMFString.
            EXPECT_NE(f.type, qwk::kTypeSFUrl);
            EXPECT_NE(f.type, qwk::kTypeMFUrl);
            // A field is never older than its node type.
            EXPECT_TRUE(f.version == 20 || f.version == 30 || f.version == 31 || f.version == 32);
            // The reverse is allowed. Text passes the version filter although its lineBounds field
            // has version 31.
            EXPECT_GE(f.version, row->version);

            // Works in both directions: a node field has to name at least one accepted type, and a
            // field of another type must not name any.
            EXPECT_EQ(isNodeType(f.type), f.accepts.size() > 0);
            for (int id : f.accepts)
                EXPECT_TRUE((id >= 1 && id <= 127) || (id >= 131 && id <= 218) || (id >= 328 && id <= 395))
                    << id;
            // Enumerated values are texts, so they may appear on string fields alone, single or
            // multiple.
            EXPECT_TRUE(f.enumValues.size() == 0 || isTextType(f.type));
            for (const char* value : f.enumValues)
                EXPECT_GT(std::strlen(value), 0u); // "@" stands for the empty value
            // UI flags may be set on multiple string fields only, such as the url fields and
            // WorldInfo's info.
            EXPECT_TRUE(f.uiFlags == 0 || f.type == qwk::kTypeMFString);

            // The default's kind matches the field type and carries a text exactly when it is set.
            EXPECT_EQ(f.defaultKind == DefaultKind::None, f.defaultValue == nullptr);
            // Each kind of default restricts the field types it may stand on. The numeric texts
            // are parsed here as well, so a malformed number is found even where no test compares
            // its value.
            switch (f.defaultKind) {
            case DefaultKind::Bool:
                EXPECT_EQ(f.type, qwk::kTypeSFBool);
                EXPECT_TRUE(std::strcmp(f.defaultValue, "TRUE") == 0 ||
                            std::strcmp(f.defaultValue, "FALSE") == 0);
                break;
            case DefaultKind::Int:
                EXPECT_EQ(f.type, qwk::kTypeSFInt32);
                break;
            case DefaultKind::Float:
                EXPECT_EQ(f.type, qwk::kTypeSFFloat);
                // Called for the expectation inside it; the value itself is not needed here.
                numberOf(f.defaultValue);
                break;
            case DefaultKind::Double:
                // Double is allowed on a float field too. Such a default has to hold exactly what
                // the float would hold, which AnglesAreFloatsWidened checks for the angles.
                EXPECT_TRUE(f.type == qwk::kTypeSFFloat || f.type == qwk::kTypeSFDouble ||
                            f.type == qwk::kTypeSFTime);
                numberOf(f.defaultValue);
                break;
            case DefaultKind::String:
                EXPECT_EQ(f.type, qwk::kTypeSFString);
                break;
            case DefaultKind::Text:
                // Text covers the remaining types: vectors, rotations, lists and also strings. It
                // is barred from booleans, integers and nodes.
                EXPECT_TRUE(f.type != qwk::kTypeSFBool && f.type != qwk::kTypeSFInt32 && !isNodeType(f.type));
                break;
            case DefaultKind::None:
                break;
            }
            // Node fields and outputs hold no default of their own.
            if (isNodeType(f.type) || f.access == kOutputOnly || f.access == kInputOnly) {
                // A node field starts without a node, and an input or output event has no stored
                // start value, so a default text on one of them would have nowhere to go.
                EXPECT_EQ(f.defaultKind, DefaultKind::None);
            }
        }
    }
}

// Pins complete field lists, so a field that is added, removed, moved or given another type fails
// here. A change to one of these node types has to be made in the table and in this list together.
TEST(Vrml97CoreToEffectsNodes, FieldListsOfStandardTypes)
{
    using namespace qwk;
    expectFields("Transform", {{"addChildren", 2, kTypeMFNode},
                               {"bboxCenter", 1, kTypeSFVec3f},
                               {"bboxSize", 1, kTypeSFVec3f},
                               {"center", 7, kTypeSFVec3f},
                               {"children", 7, kTypeMFNode},
                               {"metadata", 7, kTypeSFNode},
                               {"removeChildren", 2, kTypeMFNode},
                               {"rotation", 7, kTypeSFRotation},
                               {"scale", 7, kTypeSFVec3f},
                               {"scaleOrientation", 7, kTypeSFRotation},
                               {"translation", 7, kTypeSFVec3f}});
    // The index fields have access 3 while the flags such as ccw and solid have 1: indexes can be
    // set by an event after creation, the flags cannot.
    expectFields("IndexedFaceSet", {{"attrib", 7, kTypeMFNode},
                                    {"ccw", 1, kTypeSFBool},
                                    {"color", 7, kTypeSFNode},
                                    {"colorIndex", 3, kTypeMFInt32},
                                    {"colorPerVertex", 1, kTypeSFBool},
                                    {"convex", 1, kTypeSFBool},
                                    {"coord", 7, kTypeSFNode},
                                    {"coordIndex", 3, kTypeMFInt32},
                                    {"creaseAngle", 1, kTypeSFFloat},
                                    {"fogCoord", 7, kTypeSFNode},
                                    {"metadata", 7, kTypeSFNode},
                                    {"normal", 7, kTypeSFNode},
                                    {"normalIndex", 3, kTypeMFInt32},
                                    {"normalPerVertex", 1, kTypeSFBool},
                                    {"solid", 1, kTypeSFBool},
                                    {"texCoord", 7, kTypeSFNode},
                                    {"texCoordIndex", 3, kTypeMFInt32}});
    expectFields("Extrusion", {{"beginCap", 1, kTypeSFBool},
                               {"ccw", 1, kTypeSFBool},
                               {"convex", 1, kTypeSFBool},
                               {"creaseAngle", 1, kTypeSFFloat},
                               {"crossSection", 3, kTypeMFVec2f},
                               {"endCap", 1, kTypeSFBool},
                               {"metadata", 7, kTypeSFNode},
                               {"orientation", 3, kTypeMFRotation},
                               {"scale", 3, kTypeMFVec2f},
                               {"solid", 1, kTypeSFBool},
                               {"spine", 3, kTypeMFVec3f}});
    expectFields("TimeSensor", {{"cycleInterval", 7, kTypeSFTime},
                                {"cycleTime", 4, kTypeSFTime},
                                {"elapsedTime", 4, kTypeSFTime},
                                {"enabled", 7, kTypeSFBool},
                                {"fraction", 4, kTypeSFFloat},
                                {"isActive", 4, kTypeSFBool},
                                {"isPaused", 4, kTypeSFBool},
                                {"loop", 7, kTypeSFBool},
                                {"metadata", 7, kTypeSFNode},
                                {"pauseTime", 7, kTypeSFTime},
                                {"resumeTime", 7, kTypeSFTime},
                                {"startTime", 7, kTypeSFTime},
                                {"stopTime", 7, kTypeSFTime},
                                {"time", 4, kTypeSFTime}});
    expectFields("Text", {{"fontStyle", 7, kTypeSFNode},
                          {"length", 7, kTypeMFFloat},
                          {"lineBounds", 4, kTypeMFVec2f},
                          {"maxExtent", 7, kTypeSFFloat},
                          {"metadata", 7, kTypeSFNode},
                          {"solid", 1, kTypeSFBool},
                          {"string", 7, kTypeMFString},
                          {"textBounds", 4, kTypeSFVec2f}});
    // The last four have access 0 and begin again at the start of the alphabet, since they are
    // Inline's bookkeeping attributes and not X3D fields.
    expectFields("Inline", {{"bboxCenter", 1, kTypeSFVec3f},
                            {"bboxSize", 1, kTypeSFVec3f},
                            {"load", 7, kTypeSFBool},
                            {"metadata", 7, kTypeSFNode},
                            {"url", 7, kTypeMFString},
                            {"absPath", 0, kTypeSFString},
                            {"foundUrl", 0, kTypeSFString},
                            {"loadSucceeded", 0, kTypeSFBool},
                            {"loadTried", 0, kTypeSFBool}});
}

// Access and change class are separate columns. The five fields checked as kFlagsLook and convex
// are all initialize-only, yet convex counts as a change of shape.
TEST(Vrml97CoreToEffectsNodes, ExtrusionAccessAndChangeClasses)
{
    for (const char* name : {"beginCap", "ccw", "convex", "creaseAngle", "endCap", "solid"})
        EXPECT_EQ(field("Extrusion", name).access, kInitializeOnly) << name;
    for (const char* name : {"convex", "crossSection", "orientation", "scale", "spine"})
        EXPECT_EQ(field("Extrusion", name).flags, kFlagsShape) << name;
    for (const char* name : {"beginCap", "ccw", "creaseAngle", "endCap", "solid"})
        EXPECT_EQ(field("Extrusion", name).flags, kFlagsLook) << name;
    // The X3D standard starts this angle at 0, and the row records no default text for it.
    EXPECT_EQ(field("Extrusion", "creaseAngle").defaultKind, DefaultKind::None);
}

// Checks the exact spelling of field names that differ from the X3D standard, and the absence of
// fields that were left out.
TEST(Vrml97CoreToEffectsNodes, RenamedAndLeftOutFields)
{
    // The present field also shows that the right row was found; a lookup that found nothing at
    // all would satisfy the absent half by itself.
    struct Case {
        const char* node;
        const char* present;
        const char* absent;
    };
    // LoadSensor has "timeout" but not "timeOut", so these lookups have to be case-sensitive,
    // although the ordering of the fields is not.
    const Case cases[] = {
        {"TimeSensor", "fraction", "fraction_changed"},
        {"LoadSensor", "timeout", "timeOut"},
        {"Polypoint2D", "points", "point"},
        {"AudioClip", "duration", "duration_changed"},
        {"MovieTexture", "duration", "duration_changed"},
        {"ImageTexture", "url", "textureProperties"},
        {"MovieTexture", "url", "textureProperties"},
        {"PixelTexture", "image", "textureProperties"},
        {"Text", "textBounds", "origin"},
    };
    for (const Case& c : cases) {
        const NodeTypeRow* row = findRow(c.node);
        // Fatal because both lookups below dereference the row.
        ASSERT_NE(row, nullptr) << c.node;
        EXPECT_NE(findField(*row, c.present), nullptr) << c.node << "." << c.present;
        EXPECT_EQ(findField(*row, c.absent), nullptr) << c.node << "." << c.absent;
    }
    EXPECT_EQ(field("Polypoint2D", "points").access, kInitializeOnly);
    EXPECT_EQ(field("Polypoint2D", "points").type, qwk::kTypeMFVec2f);
    EXPECT_EQ(field("Text", "lineBounds").version, 31);
    EXPECT_EQ(field("Text", "textBounds").version, 31);
}

// Pins values that cannot be inferred from the node type's own version or from neighbouring
// fields, so that a bulk change to a table does not level them out.
TEST(Vrml97CoreToEffectsNodes, VersionsFlagsAndAcceptedTypesThatDepart)
{
    // Fields of one node type can have different ages: Switch has its children from version 20 but
    // the addChildren event from version 30.
    EXPECT_EQ(field("Switch", "children").version, 20);
    EXPECT_EQ(field("Switch", "addChildren").version, 30);
    EXPECT_EQ(field("StaticGroup", "children").access, kInitializeOnly);
    EXPECT_EQ(ids(field("StaticGroup", "children").accepts), std::vector<int>{331});
    for (const char* name : {"url", "load"})
        EXPECT_EQ(field("Inline", name).flags, kFlagsShape) << name;
    // coordIndex and colorIndex share their access but not their change class: new coordinate
    // indexes alter the shape, new colour indexes just its look.
    EXPECT_EQ(field("IndexedFaceSet", "coordIndex").access, kInitializeOnlyInputOnly);
    EXPECT_EQ(field("IndexedFaceSet", "coordIndex").flags, kFlagsShape);
    EXPECT_EQ(field("IndexedFaceSet", "colorIndex").access, kInitializeOnlyInputOnly);
    EXPECT_EQ(field("IndexedFaceSet", "colorIndex").flags, kFlagsLook);
    // Accepted types can be concrete or abstract. 32 and 60 lie in the range of concrete node ids,
    // so these fields take one node type each, while 351 for material is in the abstract range
    // from 328.
    EXPECT_EQ(ids(field("Appearance", "fillProperties").accepts), std::vector<int>{32});
    EXPECT_EQ(ids(field("Appearance", "lineProperties").accepts), std::vector<int>{60});
    EXPECT_EQ(ids(field("Appearance", "material").accepts), std::vector<int>{351});
    EXPECT_EQ(ids(field("Shape", "geometry").accepts), std::vector<int>{347});
    EXPECT_EQ(ids(field("Shape", "appearance").accepts), std::vector<int>{350});
    // 131 lies outside the ids 1 to 127 of the rows listed here, so this accepted type cannot be
    // found through findRow.
    EXPECT_EQ(ids(field("IndexedLineSet", "fogCoord").accepts), std::vector<int>{131});
    EXPECT_EQ(ids(field("LoadSensor", "watchList").accepts), std::vector<int>{338});
    EXPECT_EQ(ids(field("Sound", "source").accepts), std::vector<int>{355});
    // The age is that of the field on this node type. The same colorPerVertex may have another
    // version on another row.
    EXPECT_EQ(field("IndexedTriangleStripSet", "colorPerVertex").version, 31);
    EXPECT_EQ(field("TimeSensor", "isPaused").version, 30);
    EXPECT_EQ(field("TimeSensor", "elapsedTime").version, 20);
    // Box lists its geometry type first, as its builder adds it.
    EXPECT_EQ(ids(findRow("Box")->abstractTypes), (std::vector<int>{347, 328, 333}));
    EXPECT_EQ(findRow("Box")->paletteGroup, 1);
    EXPECT_EQ(findRow("Box")->paletteIndex, 3);
}

// Compares each list of permitted values in its stored order, then counts the fields that have
// one, so a list on a further field does not go unnoticed.
TEST(Vrml97CoreToEffectsNodes, EnumeratedValues)
{
    EXPECT_EQ(texts(field("FontStyle", "style").enumValues),
              texts({"PLAIN", "BOLD", "ITALIC", "BOLDITALIC", "@"}));
    EXPECT_EQ(texts(field("FontStyle", "justify").enumValues),
              texts({"BEGIN", "END", "FIRST", "MIDDLE", "@"}));
    // These two values have no "@" entry, so the list does not offer an empty closure type, unlike
    // the two FontStyle lists.
    EXPECT_EQ(texts(field("ArcClose2D", "closureType").enumValues), texts({"PIE", "CHORD"}));
    EXPECT_EQ(texts(field("TextureCoordinateGenerator", "mode").enumValues),
              texts({"SPHERE", "CAMERASPACENORMAL", "CAMERASPACEPOSITION", "CAMERASPACEREFLECTIONVECTOR",
                     "SPHERE-LOCAL", "COORD", "COORD-EYE", "NOISE", "NOISE-EYE", "SPHERE-REFLECT",
                     "SPHERE-REFLECT-LOCAL"}));
    EXPECT_EQ(texts(field("NavigationInfo", "transitionType").enumValues),
              texts({"TELEPORT", "LINEAR", "ANIMATE"}));
    // type has no list although transitionType beside it does, so the lack of a list does not mean
    // that the field is not a string.
    EXPECT_EQ(field("NavigationInfo", "type").enumValues.size(), 0u);
    EXPECT_EQ(texts(field("Fog", "fogType").enumValues), texts({"LINEAR", "EXPONENTIAL"}));

    // Only these fields carry values.
    int withValues = 0;
    // The comparison adds 1 or 0 per field. The expected sum of 6 is style, justify, closureType,
    // mode, transitionType and fogType; a new list needs both its own check and a higher count.
    for (const NodeTypeRow* row : coreToEffectsRows())
        for (const FieldRow& f : row->fields)
            withValues += f.enumValues.size() > 0;
    EXPECT_EQ(withValues, 6);
}

// The named fields are compared one by one, and a count over the whole list then shows that no
// other field has flags.
TEST(Vrml97CoreToEffectsNodes, UiFlags)
{
    struct Case {
        const char* node;
        const char* field;
        uint8_t flags;
    };
    // The value goes with the field on its node type, not with the field's name: url has 0x10 on
    // Anchor and Inline, 0x20 on AudioClip and 0x40 on the two textures.
    const Case cases[] = {
        {"Anchor", "url", 0x10},         {"Inline", "url", 0x10},           {"AudioClip", "url", 0x20},
        {"ImageTexture", "url", 0x40},   {"MovieTexture", "url", 0x40},     {"WorldInfo", "info", 0x04},
        {"Background", "backUrl", 0x40}, {"Background", "bottomUrl", 0x40}, {"Background", "frontUrl", 0x40},
        {"Background", "leftUrl", 0x40}, {"Background", "rightUrl", 0x40},  {"Background", "topUrl", 0x40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(field(c.node, c.field).uiFlags, c.flags) << c.node << "." << c.field;

    // Every other field keeps UI flags 0.
    int flagged = 0;
    for (const NodeTypeRow* row : coreToEffectsRows())
        for (const FieldRow& f : row->fields)
            flagged += f.uiFlags != 0;
    // Tied to the size of the table above, so a field that gains flags needs a row there. With the
    // present 12 rows the sum has to be 12.
    EXPECT_EQ(flagged, static_cast<int>(std::size(cases)));
}

TEST(Vrml97CoreToEffectsNodes, DefaultsOfTheStandard)
{
    // Lists are written as a flat run of numbers. The ten numbers of crossSection are five 2D
    // points, with the first repeated at the end to close the square, and the six of spine are two
    // 3D points. A String default is bare text, while a multiple string in Text form carries
    // quotes, as in "\"SERIF\"".
    const noderows::DefaultCase cases[] = {
        {"Extrusion", "crossSection", DefaultKind::Text, "1 1 1 -1 -1 -1 -1 1 1 1"},
        {"Extrusion", "orientation", DefaultKind::Text, "0 0 1 0"},
        {"Extrusion", "scale", DefaultKind::Text, "1 1"},
        {"Extrusion", "spine", DefaultKind::Text, "0 0 0 0 1 0"},
        {"PointLight", "global", DefaultKind::Bool, "TRUE"},
        {"SpotLight", "global", DefaultKind::Bool, "TRUE"},
        {"Collision", "enabled", DefaultKind::Bool, "TRUE"},
        {"Collision", "collide", DefaultKind::Bool, "TRUE"},
        {"Background", "skyColor", DefaultKind::Text, "0 0 0"},
        {"TextureBackground", "skyColor", DefaultKind::Text, "0 0 0"},
        {"TextureBackground", "transparency", DefaultKind::Text, "0"},
        {"FontStyle", "style", DefaultKind::String, "PLAIN"},
        {"FontStyle", "family", DefaultKind::Text, "\"SERIF\""},
        {"FontStyle", "justify", DefaultKind::Text, "\"BEGIN\""},
        {"TextureCoordinateGenerator", "mode", DefaultKind::String, "SPHERE"},
        {"Fog", "fogType", DefaultKind::String, "LINEAR"},
        {"NavigationInfo", "type", DefaultKind::Text, "\"EXAMINE\" \"ANY\""},
        {"NavigationInfo", "transitionType", DefaultKind::Text, "LINEAR"},
        {"NavigationInfo", "avatarSize", DefaultKind::Text, "0.25 1.6 0.75"},
        {"NavigationInfo", "transitionTime", DefaultKind::Text, "1"},
        {"SphereSensor", "offset", DefaultKind::Text, "0 1 0 0"},
        {"Transform", "rotation", DefaultKind::Text, "0 0 1 0"},
        {"Box", "size", DefaultKind::Text, "2 2 2"},
        {"Material", "ambientIntensity", DefaultKind::Float, "0.2"},
    };
    noderows::expectDefaults(coreToEffectsRows(), cases);
    EXPECT_EQ(field("DirectionalLight", "global").defaultKind, DefaultKind::None); // FALSE for all three
    // A multiple float field, so its default "0" is a list with one entry. That is why the table
    // above expects the kind Text and not Float.
    EXPECT_EQ(field("TextureBackground", "transparency").type, qwk::kTypeMFFloat);
    EXPECT_EQ(field("NavigationInfo", "transitionTime").type, qwk::kTypeMFFloat);
    // TextureBackground has the field and Background does not, so the two rows cannot be filled
    // from one shared list.
    EXPECT_EQ(findField(*findRow("Background"), "transparency"), nullptr);
}

// The expected numbers are float values written out in double precision. The float nearest to half
// of pi widens to 1.5707963705062866, whereas the double nearest to it is 1.5707963267948966, and
// the comparison is exact.
TEST(Vrml97CoreToEffectsNodes, AnglesAreFloatsWidened)
{
    struct Case {
        const char* node;
        const char* field;
        double value;
    };
    const Case cases[] = {
        {"SpotLight", "beamWidth", 1.5707963705062866},
        {"SpotLight", "cutOffAngle", 0.7853981852531433},
        {"Viewpoint", "fieldOfView", 0.7853981852531433},
        {"CylinderSensor", "diskAngle", 0.2617993950843811},
    };
    for (const Case& c : cases) {
        const FieldRow& f = field(c.node, c.field);
        ASSERT_NE(f.defaultValue, nullptr) << c.node << "." << c.field;
        // A Float default is narrowed first, so its text may be shorter than the widened number. A
        // Double default is taken as parsed, so its text has to spell out the widened value
        // itself.
        const double stored = f.defaultKind == DefaultKind::Float
                                  ? static_cast<double>(static_cast<float>(numberOf(f.defaultValue)))
                                  : numberOf(f.defaultValue);
        EXPECT_EQ(stored, c.value) << c.node << "." << c.field;
        // Going through float and back must change nothing. The double 1.5707963267948966 would
        // come back as 1.5707963705062866 and fail.
        EXPECT_EQ(stored, static_cast<double>(static_cast<float>(stored))) << c.node << "." << c.field;
    }
}

// Pins the navigation and sensor rows, where fields with the same name differ in type or version
// from one node type to the next.
TEST(Vrml97CoreToEffectsNodes, NavigationAndSensorTypes)
{
    using namespace qwk;
    expectFields("Collision", {{"addChildren", 2, kTypeMFNode},
                               {"bboxCenter", 1, kTypeSFVec3f},
                               {"bboxSize", 1, kTypeSFVec3f},
                               {"children", 7, kTypeMFNode},
                               {"collide", 7, kTypeSFBool},
                               {"collideTime", 4, kTypeSFTime},
                               {"enabled", 7, kTypeSFBool},
                               {"isActive", 4, kTypeSFBool},
                               {"metadata", 7, kTypeSFNode},
                               {"proxy", 1, kTypeSFNode},
                               {"removeChildren", 2, kTypeMFNode}});
    // The order of the abstract types is compared too. 340 comes first here and 328 third, so this
    // list cannot be sorted without changing the test.
    EXPECT_EQ(ids(findRow("Collision")->abstractTypes), (std::vector<int>{340, 335, 328, 331, 333, 339}));
    EXPECT_EQ(ids(field("Collision", "proxy").accepts), std::vector<int>{331});
    for (const FieldRow& f : findRow("Collision")->fields) {
        // enabled and isActive date from version 30, while collide remains beside enabled with
        // version 20. The row therefore holds both names.
        const bool x3d = std::strcmp(f.name, "enabled") == 0 || std::strcmp(f.name, "isActive") == 0;
        EXPECT_EQ(f.version, x3d ? 30 : 20) << f.name;
    }

    EXPECT_EQ(fieldNames(*findRow("NavigationInfo")),
              texts({"avatarSize", "bind", "bindTime", "headlight", "isBound", "metadata", "speed",
                     "transitionComplete", "transitionTime", "transitionType", "type", "visibilityLimit"}));
    EXPECT_EQ(fieldNames(*findRow("CylinderSensor")),
              texts({"autoOffset", "description", "diskAngle", "enabled", "isActive", "isOver", "maxAngle",
                     "metadata", "minAngle", "offset", "rotation", "trackPoint"}));
    EXPECT_EQ(fieldNames(*findRow("Background")),
              texts({"backUrl", "bind", "bindTime", "bottomUrl", "frontUrl", "groundAngle", "groundColor",
                     "isBound", "leftUrl", "metadata", "rightUrl", "skyAngle", "skyColor", "topUrl"}));

    EXPECT_EQ(field("LOD", "forceTransitions").version, 32);
    EXPECT_EQ(field("LOD", "level").version, 32);
    EXPECT_EQ(field("LOD", "level").access, kOutputOnly);
    EXPECT_EQ(field("LOD", "level").type, kTypeSFInt32);
    EXPECT_EQ(field("LOD", "children").flags, kFlagsPlain);
    // bindTime and isOver have no single version: each is 20 on one node type and 30 on another,
    // so the value cannot be copied along with the field.
    EXPECT_EQ(field("NavigationInfo", "bindTime").version, 30);
    EXPECT_EQ(field("Viewpoint", "bindTime").version, 20);
    EXPECT_EQ(field("TouchSensor", "isOver").version, 20);
    EXPECT_EQ(field("PlaneSensor", "isOver").version, 30);

    // The drag sensors' offset has one type per sensor.
    EXPECT_EQ(field("CylinderSensor", "offset").type, kTypeSFFloat);
    EXPECT_EQ(field("PlaneSensor", "offset").type, kTypeSFVec3f);
    EXPECT_EQ(field("SphereSensor", "offset").type, kTypeSFRotation);

    // The masks are sums of bits: 84 is 64 + 16 + 4, 80 is 64 + 16 and 92 is 64 + 16 + 8 + 4.
    // KeySensor therefore differs from StringSensor by the bit 4 alone.
    EXPECT_EQ(findRow("KeySensor")->profileMask, 84);
    EXPECT_EQ(findRow("StringSensor")->profileMask, 80);
    for (const char* name : {"CylinderSensor", "PlaneSensor", "SphereSensor", "TouchSensor"})
        EXPECT_EQ(findRow(name)->profileMask, 92) << name;
    EXPECT_EQ(findRow("TextureBackground")->profileMask, 64);
    // Unlike Collision, this node type has no field older or newer than version 30.
    for (const FieldRow& f : findRow("TextureBackground")->fields)
        EXPECT_EQ(f.version, 30) << f.name;
}

// The eight interpolators share one set of fields and differ in the types of keyValue and value.
// The test selects the rows by menu category and then compares them with the cases by position.
TEST(Vrml97CoreToEffectsNodes, Interpolators)
{
    struct Case {
        const char* name;
        const char* displayName;
        // The expected resource id, which is 7600 plus the type id: 7700 for ScalarInterpolator
        // means type id 100.
        int icon;
        // keyValue holds the values for all keys and value a single result. For colours that is a
        // list and one colour, but a coordinate or normal result is itself a list, so there both
        // types are the same.
        int32_t keyValue;
        int32_t value;
    };
    const Case cases[] = {
        {"ColorInterpolator", "Color Interpolator", 7616, qwk::kTypeMFColor, qwk::kTypeSFColor},
        {"CoordinateInterpolator", "Coordinate Interpolator", 7623, qwk::kTypeMFVec3f, qwk::kTypeMFVec3f},
        {"CoordinateInterpolator2D", "Coordinate Interpolator2D", 7624, qwk::kTypeMFVec2f, qwk::kTypeMFVec2f},
        {"NormalInterpolator", "Normal Interpolator", 7676, qwk::kTypeMFVec3f, qwk::kTypeMFVec3f},
        {"OrientationInterpolator", "Orientation Interpolator", 7688, qwk::kTypeMFRotation,
         qwk::kTypeSFRotation},
        {"PositionInterpolator", "Position Interpolator", 7695, qwk::kTypeMFVec3f, qwk::kTypeSFVec3f},
        {"PositionInterpolator2D", "Position Interpolator2D", 7696, qwk::kTypeMFVec2f, qwk::kTypeSFVec2f},
        {"ScalarInterpolator", "Scalar Interpolator", 7700, qwk::kTypeMFFloat, qwk::kTypeSFFloat},
    };
    // The rows of menu category 4, in registration order, are exactly these.
    RowList interpolators;
    // Selecting by category instead of by name also finds a row that was put in category 4 by
    // mistake; the size check then fails.
    for (const NodeTypeRow* row : coreToEffectsRows())
        if (row->uiCategory == 4)
            interpolators.push_back(row);
    // Fatal because the loop reads cases with an index that runs over the rows found.
    ASSERT_EQ(interpolators.size(), std::size(cases));
    for (size_t i = 0; i < interpolators.size(); ++i) {
        const Case& c = cases[i];
        const NodeTypeRow& row = *interpolators[i];
        EXPECT_STREQ(row.name, c.name);
        EXPECT_STREQ(row.displayName, c.displayName);
        EXPECT_EQ(nodeResourceId(row.typeId), c.icon);
        EXPECT_EQ(ids(row.abstractTypes), (std::vector<int>{362, 328, 331, 333})) << c.name;
        EXPECT_EQ(fieldNames(row), texts({"fraction", "key", "keyValue", "metadata", "value"})) << c.name;
        // The field names are known to match at this point only if the check above passed; a
        // missing name is reported through the lookup in field().
        EXPECT_EQ(field(c.name, "fraction").type, qwk::kTypeSFFloat);
        EXPECT_EQ(field(c.name, "fraction").access, kInputOnly);
        EXPECT_EQ(field(c.name, "keyValue").type, c.keyValue) << c.name;
        EXPECT_EQ(field(c.name, "value").type, c.value) << c.name;
        EXPECT_EQ(field(c.name, "value").access, kOutputOnly);
    }
}

// Reads the component's table directly, without the version limit that coreToEffectsRows()
// applies, so a row of a later edition would be counted too.
TEST(Vrml97CoreToEffectsNodes, Geometry2DLevels)
{
    std::vector<int> level1, all;
    for (const NodeTypeRow& row : geometry2DNodeRows()) {
        all.push_back(row.typeId);
        if (row.level <= 1)
            level1.push_back(row.typeId);
    }
    // The ids have to appear in table order. The other four rows must have a level above 1, since
    // a further row at level 1 would lengthen this list.
    EXPECT_EQ(level1, (std::vector<int>{93, 94, 99, 123}));
    // The registration test names eight 2D node types as well, from Arc2D to TriangleSet2D. The
    // equal counts mean that the version limit removes no row of this table.
    EXPECT_EQ(all.size(), 8u);
}
