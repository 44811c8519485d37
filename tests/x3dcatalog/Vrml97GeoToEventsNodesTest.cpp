// Data-level checks of the node-type rows of the components Geospatial to
// EventUtilities (25 to 30): the table invariants and the rows' own details.
#include "docmodel/GenValue.h"
#include "tests/x3dcatalog/NodeRowLookup.h"
#include "x3dcatalog/ComponentTable.h"
#include "x3dcatalog/NodeTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace vrml;
using namespace qwk;

namespace {

// Pairs a component number with a view of its row table. The span does not own the rows, so
// pointers taken from it stay good after this struct is gone, for as long as the table itself
// lives.
struct ComponentRows {
    // The number the test expects, kept apart from the row's own component field so that the two
    // can be compared.
    int number;
    std::span<const NodeTypeRow> rows;
};

// In registration order: H-Anim (26) comes before NURBS (27).
std::vector<ComponentRows> geoToEventsComponents()
{
    // The order of this list is part of what is tested: RowsInRegistrationOrder walks it and
    // compares the ids in sequence, so swapping two entries breaks that test even if the tables
    // are unchanged.
    return {{25, geospatialNodeRows()}, {26, hanimNodeRows()},     {27, nurbsNodeRows()},
            {28, disNodeRows()},        {29, scriptingNodeRows()}, {30, eventUtilitiesNodeRows()}};
}

// Flattens the six tables into one list of pointers, in registration order, leaving out rows with
// a version above 30. The filter looks at the row's version and not at its fields', so a version
// 30 row still brings along its version 31 fields. The list is rebuilt on each call, but the
// pointers lead into the tables and not into the temporary list.
std::vector<const NodeTypeRow*> allRows()
{
    std::vector<const NodeTypeRow*> out;
    for (const ComponentRows& c : geoToEventsComponents())
        for (const NodeTypeRow& row : c.rows)
            if (row.version <= 30) // the tables also hold the later editions' rows
                out.push_back(&row);
    return out;
}

// Searches the filtered list, so a row of a later edition is not found here even though its table
// holds it.
const NodeTypeRow* findRow(const char* name)
{
    return noderows::findRow(allRows(), name);
}

using noderows::findField;

// The reference leads to a field in the row tables, so it outlives the temporary list that
// allRows() builds for the lookup.
const FieldRow& field(const char* node, const char* name)
{
    return noderows::fieldOf(allRows(), node, name);
}

// Takes the value as int so that both a 16-bit id from a row and a plain literal can be passed
// without a cast.
bool contains(std::initializer_list<int16_t> list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A node fits a field when the field lists the node's id or one of its abstract types.
bool fieldAccepts(const FieldRow& f, const NodeTypeRow& candidate)
{
    // The node's own id is tried first. This is how GeoOrigin fits a geoOrigin field, which lists
    // just 40.
    if (contains(f.accepts, candidate.typeId))
        return true;
    // Compares ids directly and does not climb from one abstract type to its parent, so a row has
    // to list each abstract type it should match. GeoCoordinate, for example, fits a controlPoint
    // field that accepts 345 because 345 stands in its own abstractTypes.
    for (int16_t abstractId : candidate.abstractTypes)
        if (contains(f.accepts, abstractId))
            return true;
    return false;
}

bool fieldAccepts(const char* node, const char* name, const char* candidate)
{
    const NodeTypeRow* other = findRow(candidate);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so cannot be
    // used in a function that returns bool.
    EXPECT_NE(other, nullptr) << candidate;
    // An unknown candidate gives false. An EXPECT_FALSE at the caller would pass on that, but the
    // check above has already failed the test, so a misspelt name does not go unnoticed.
    return other && fieldAccepts(field(node, name), *other);
}

// Copies the list into a vector that gtest can compare and print. The order is kept, so tests that
// use this also fix the order of the ids: {357, 86} does not equal {86, 357}.
std::vector<int> ids(std::initializer_list<int16_t> list)
{
    return std::vector<int>(list.begin(), list.end());
}

// Lowers the ASCII letters alone and so does not depend on the locale. Other characters stay as
// they are, which matters for sorting: the underscore in "level_changed" comes before the
// lower-case letters, though it comes after the upper-case ones.
std::string lowered(const char* name)
{
    std::string s(name);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Tells the two node-valued types from the rest. These are the fields that must carry an accepts
// list and may not have a Text default.
bool isNodeType(int32_t type)
{
    return type == kTypeSFNode || type == kTypeMFNode;
}

} // namespace

TEST(Vrml97GeoToEventsNodes, RowsInRegistrationOrder)
{
    // Forty ids in table order: 9, 5, 14, 4, 1 and 7 per component. They are not sorted across
    // components, as 49 is followed by 19. A new row of version 30 or lower has to be added here
    // at its place in the table.
    const std::vector<int> expected = {35,  36, 37,  38,  39, 40, 41, 42, 43, // Geospatial
                                       45,  46, 47,  48,  49,                 // H-Anim
                                       19,  20, 22,  77,  78, 79, 80, 81, 82, 83, 84, 85, 86, 87, // NURBS
                                       30,  98, 103, 120,                                         // DIS
                                       101,                                                       // Scripting
                                       8,   9,  10,  11,  57, 58, 117}; // EventUtilities
    std::vector<int> got;
    // Declared outside both loops, so a name must be unique across the six components and not just
    // within one.
    std::set<std::string> names;
    for (const ComponentRows& c : geoToEventsComponents())
        for (const NodeTypeRow& row : c.rows) {
            // This loop reads the tables directly to keep the component number at hand, so it has
            // to repeat the version filter of allRows().
            if (row.version > 30)
                continue;
            got.push_back(row.typeId);
            EXPECT_EQ(row.component, c.number) << row.name;
            // insert() reports false in its second member when the name is already there, which
            // turns a duplicate into a failure.
            EXPECT_TRUE(names.insert(row.name).second) << row.name;
        }
    EXPECT_EQ(got, expected);
}

TEST(Vrml97GeoToEventsNodes, ComponentProfileIconAndVersion)
{
    for (const NodeTypeRow* row : allRows()) {
        SCOPED_TRACE(row->name);
        // Stops the test if the component is unknown, before its number is used in the checks
        // below.
        ASSERT_NE(componentRow(row->component), nullptr);
        // The mask is stored in the row but must equal what the function derives from component
        // and level, so changing a row's level means updating its mask too. The cast keeps the
        // comparison between unsigned values.
        EXPECT_EQ(static_cast<uint32_t>(row->profileMask), profileMaskFor(row->component, row->level));
        // The resource id is a fixed offset from the type id: 35 gives 7635 and 120 gives 7720.
        EXPECT_EQ(nodeResourceId(row->typeId), 7600 + row->typeId);
        // strcmp returns 0 on a match, so Script is held to version 20 and the other rows to 30.
        EXPECT_EQ(row->version, std::strcmp(row->name, "Script") == 0 ? 20 : 30);
        EXPECT_TRUE(row->paletteGroup >= 1 && row->paletteGroup <= 5);
    }
    EXPECT_STREQ(componentRow(findRow("HAnimJoint")->component)->name, "H-Anim");
    // The loop shows just that rows and function agree. These literal masks also catch a change
    // made to both at once.
    EXPECT_EQ(findRow("Script")->profileMask, 80);
    EXPECT_EQ(findRow("BooleanFilter")->profileMask, 84);
    EXPECT_EQ(findRow("TimeTrigger")->profileMask, 84);
    EXPECT_EQ(findRow("NurbsTrimmedSurface")->level, 4);
    EXPECT_EQ(findRow("NurbsTrimmedSurface")->profileMask, 64);
    EXPECT_EQ(findRow("GeoViewpoint")->profileMask, 64);
}

TEST(Vrml97GeoToEventsNodes, FieldsInCaseInsensitiveOrder)
{
    for (const NodeTypeRow* row : allRows()) {
        // Reset for each node, so the first field of one row is not compared with the last field
        // of the row before.
        const FieldRow* previous = nullptr;
        for (const FieldRow& f : row->fields) {
            if (previous) {
                // Strictly less, so two fields whose names differ in letter case alone fail as
                // well as fields out of order.
                EXPECT_LT(lowered(previous->name), lowered(f.name)) << row->name;
            }
            previous = &f;
        }
    }
}

TEST(Vrml97GeoToEventsNodes, EveryNodeHasMetadataAcceptingOnlyMetadataObjects)
{
    for (const NodeTypeRow* row : allRows()) {
        SCOPED_TRACE(row->name);
        const FieldRow* f = findField(*row, "metadata");
        // Ends the test on a missing field, since the lines below read through the pointer.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->access, kInputOutput);
        EXPECT_EQ(f->type, kTypeSFNode);
        EXPECT_EQ(f->flags, kFlagsPlain);
        // The field is as old as its node: 20 for Script and 30 for the others.
        EXPECT_EQ(f->version, row->version);
        // Compares the whole list, so an extra accepted id fails just as a missing 332 does.
        EXPECT_EQ(ids(f->accepts), std::vector<int>{332});
    }
}

TEST(Vrml97GeoToEventsNodes, FieldWordsAndDefaultKindsAreConsistent)
{
    const std::set<int> accessValues = {
        kAccessNone, kInitializeOnly,      kInputOnly,  kInitializeOnlyInputOnly,
        kOutputOnly, kInputOnlyOutputOnly, kInputOutput};
    const std::set<int> flagValues = {kFlagsCreated, kFlagsPlain, kFlagsShape, kFlagsLook};
    for (const NodeTypeRow* row : allRows())
        for (const FieldRow& f : row->fields) {
            SCOPED_TRACE(std::string(row->name) + "." + f.name);
            EXPECT_TRUE(accessValues.count(f.access));
            EXPECT_TRUE(flagValues.count(f.flags));
            // 31 is allowed although rows above 30 are filtered out, because a version 30 node can
            // have gained a field later, as GeoLOD did with level_changed.
            EXPECT_TRUE(f.version == 20 || f.version == 30 || f.version == 31);
            // The two bounds rely on kTypeSFBool and kTypeMFVec3f being the lowest and highest
            // type constants in use. A type added outside that range needs new bounds here.
            EXPECT_GE(f.type, kTypeSFBool);
            EXPECT_LE(f.type, kTypeMFVec3f);
            // Node-valued fields list what they take; no other field does.
            EXPECT_EQ(isNodeType(f.type), f.accepts.size() > 0);
            EXPECT_EQ(f.enumValues.size(), 0u);
            // Kind None and a null pointer go together, so a default that is an empty string still
            // needs a real kind.
            EXPECT_EQ(f.defaultKind == DefaultKind::None, f.defaultValue == nullptr);
            switch (f.defaultKind) {
            case DefaultKind::Bool:
                // The switch ties each kind to the field types that may use it. Bool defaults are
                // stored as text in upper case, so "true" would fail.
                EXPECT_EQ(f.type, kTypeSFBool);
                EXPECT_TRUE(std::strcmp(f.defaultValue, "TRUE") == 0 ||
                            std::strcmp(f.defaultValue, "FALSE") == 0);
                break;
            case DefaultKind::Int:
                EXPECT_EQ(f.type, kTypeSFInt32);
                break;
            // The kind need not match the field's precision: Double and Float are both accepted
            // for the three scalar floating-point types.
            case DefaultKind::Double:
            case DefaultKind::Float:
                EXPECT_TRUE(f.type == kTypeSFFloat || f.type == kTypeSFDouble || f.type == kTypeSFTime);
                break;
            case DefaultKind::String:
                EXPECT_EQ(f.type, kTypeSFString);
                break;
            // Text serves values written out as a list, such as "0 0 1 0" or quoted strings, so it
            // is barred from node fields and nothing else.
            case DefaultKind::Text:
                EXPECT_FALSE(isNodeType(f.type));
                break;
            case DefaultKind::None:
                break;
            }
        }
}

TEST(Vrml97GeoToEventsNodes, HelpSectionsUniqueWithinGroups)
{
    std::map<std::pair<int, int>, std::string> seen;
    for (const NodeTypeRow* row : allRows()) {
        // emplace() leaves an existing entry alone, so on a clash the iterator names the node that
        // took the topic first. The key is the pair, so the same index may occur again in another
        // group.
        const auto [it, inserted] =
            seen.emplace(std::make_pair(row->paletteGroup, row->paletteIndex), row->name);
        EXPECT_TRUE(inserted) << row->name << " shares its help topic with " << it->second;
    }
}

TEST(Vrml97GeoToEventsNodes, PickerCategories)
{
    // A missing key starts at zero when it is first counted.
    std::map<int, int> counts;
    for (const NodeTypeRow* row : allRows())
        ++counts[row->uiCategory];
    // The counts add up to 40, the number of ids in RowsInRegistrationOrder, so a new row changes
    // both tests. Comparing whole maps also catches a category that is not listed.
    const std::map<int, int> expected = {{7, 8}, {8, 9}, {9, 14}, {10, 5}, {11, 4}};
    EXPECT_EQ(counts, expected);
}

TEST(Vrml97GeoToEventsNodes, FieldCountsAndEnds)
{
    // The count takes in each field of the row whatever its version, so GeoLOD's 17 includes the
    // version 31 field level_changed.
    struct Case {
        const char* node;
        size_t count;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"GeoLOD", 17, "addChildren", "rootUrl"},
        {"NurbsTrimmedSurface", 18, "addTrimmingContour", "weight"},
        {"HAnimHumanoid", 19, "bboxCenter", "viewpoints"},
        {"EspduTransform", 81, "addChildren", "writeInterval"},
        {"ReceiverPdu", 29, "address", "writeInterval"},
        {"SignalPdu", 29, "address", "writeInterval"},
        {"TransmitterPdu", 45, "address", "writeInterval"},
        {"Script", 6, "directOutput", "xml:space"},
    };
    for (const Case& c : cases) {
        const NodeTypeRow* row = findRow(c.node);
        ASSERT_NE(row, nullptr) << c.node;
        // Must come before the two lines below: with the size known to be above zero, begin() and
        // end() - 1 point at real fields.
        ASSERT_EQ(row->fields.size(), c.count) << c.node;
        EXPECT_STREQ(row->fields.begin()->name, c.first) << c.node;
        EXPECT_STREQ((row->fields.end() - 1)->name, c.last) << c.node;
    }
}

// Where the X3D default differs from the type's own default, the rows carry the X3D one.
TEST(Vrml97GeoToEventsNodes, StandardDefaults)
{
    struct Case {
        const char* node;
        const char* field;
        DefaultKind kind;
        const char* value;
    };
    const Case cases[] = {
        {"GeoElevationGrid", "height", DefaultKind::Text, "0 0"},
        {"GeoViewpoint", "orientation", DefaultKind::Text, "0 0 1 0"},
        {"GeoViewpoint", "position", DefaultKind::Text, "0 0 100000"},
        {"GeoViewpoint", "fieldOfView", DefaultKind::Double, "0.7853981852531433"},
        {"HAnimHumanoid", "version", DefaultKind::String, "1.0"},
        {"HAnimJoint", "limitOrientation", DefaultKind::Text, "0 0 1 0"},
        {"HAnimJoint", "llimit", DefaultKind::Text, "0 0 0"},
        {"HAnimJoint", "ulimit", DefaultKind::Text, "0 0 0"},
        {"EspduTransform", "applicationID", DefaultKind::Int, "0"},
        {"EspduTransform", "eventNumber", DefaultKind::Int, "0"},
        {"ReceiverPdu", "applicationID", DefaultKind::Int, "0"},
        {"ReceiverPdu", "networkMode", DefaultKind::String, "standAlone"},
        {"SignalPdu", "applicationID", DefaultKind::Int, "0"},
        {"TransmitterPdu", "applicationID", DefaultKind::Int, "0"},
        {"IntegerTrigger", "integerKey", DefaultKind::Int, "-1"},
    };
    for (const Case& c : cases) {
        // Kind and text are checked separately, since the same text can appear under different
        // kinds: "0" is an Int for applicationID but a Double for the mass of HAnimSegment.
        const FieldRow& f = field(c.node, c.field);
        EXPECT_EQ(f.defaultKind, c.kind) << c.node << "." << c.field;
        // Defaults are compared as text and not as numbers, so "1" and "1.0" differ. EXPECT_STREQ
        // also copes with a null default, which it reports as a mismatch.
        EXPECT_STREQ(f.defaultValue, c.value) << c.node << "." << c.field;
    }
    // Absence is checked with findField, which gives null for a name the row does not have.
    EXPECT_EQ(findField(*findRow("HAnimJoint"), "maxAngle"), nullptr);
}

TEST(Vrml97GeoToEventsNodes, GeospatialFields)
{
    const NodeTypeRow& lod = *findRow("GeoLOD");
    EXPECT_EQ(findField(lod, "level"), nullptr);
    EXPECT_EQ(field("GeoLOD", "level_changed").access, kOutputOnly);

    int geoOrigins = 0;
    for (const NodeTypeRow& row : geospatialNodeRows()) {
        if (row.version > 30)
            continue;
        for (const FieldRow& f : row.fields) {
            SCOPED_TRACE(std::string(row.name) + "." + f.name);
            // The two fields of these nodes that carry version 31. The node name is part of the
            // test, so the same field name in another node must still be 30.
            const bool newer =
                (std::strcmp(row.name, "GeoLOD") == 0 && std::strcmp(f.name, "level_changed") == 0) ||
                (std::strcmp(row.name, "GeoTouchSensor") == 0 && std::strcmp(f.name, "description") == 0);
            EXPECT_EQ(f.version, newer ? 31 : 30);
            if (std::strcmp(f.name, "geoSystem") == 0) {
                EXPECT_EQ(f.defaultKind, DefaultKind::Text);
                EXPECT_STREQ(f.defaultValue, "\"GD\" \"WE\"");
                // GeoOrigin is the exception, with a geoSystem that can be read and written at run
                // time. In the other nodes it is fixed at initialization.
                EXPECT_EQ(f.access, std::strcmp(row.name, "GeoOrigin") == 0 ? kInputOutput : kInitializeOnly);
            }
            if (std::strcmp(f.name, "geoOrigin") == 0) {
                ++geoOrigins;
                EXPECT_EQ(ids(f.accepts), std::vector<int>{40});
            }
            // The search is case-sensitive: "rootUrl" matches, while a field named plain "url"
            // does not. That one is handled by the next line, for GeoMetadata alone.
            const bool url = std::strcmp(row.name, "GeoLOD") == 0 && std::strstr(f.name, "Url") != nullptr;
            const bool anyFile = std::strcmp(row.name, "GeoMetadata") == 0 && std::strcmp(f.name, "url") == 0;
            // One flag value per case: rootUrl of GeoLOD gives 0x40, url of GeoMetadata gives
            // 0x08, and the remaining Geospatial fields must have 0.
            EXPECT_EQ(f.uiFlags, url ? 0x40 : anyFile ? 0x08 : 0);
        }
    }
    // Seven of the nine rows have the field. The count also shows that the check inside the loop
    // has really run.
    EXPECT_EQ(geoOrigins, 7);
    EXPECT_EQ(findField(*findRow("GeoMetadata"), "geoSystem"), nullptr);
    // GeoOrigin is accepted by its id and itself fits no abstract type a geoOrigin field lists.
    EXPECT_TRUE(fieldAccepts("GeoLocation", "geoOrigin", "GeoOrigin"));
    EXPECT_FALSE(fieldAccepts("GeoLocation", "geoOrigin", "GeoCoordinate"));
    // This entry is what lets the controlPoint fields in NurbsFields take a GeoCoordinate.
    EXPECT_TRUE(contains(findRow("GeoCoordinate")->abstractTypes, 345));
    EXPECT_EQ(field("GeoElevationGrid", "height").access, kInitializeOnlyInputOnly);
    EXPECT_EQ(field("GeoElevationGrid", "geoSystem").flags, kFlagsPlain);
    EXPECT_EQ(field("GeoPositionInterpolator", "geovalue").type, kTypeSFVec3d);
    EXPECT_EQ(field("GeoViewpoint", "navType").enumValues.size(), 0u);
    // The default holds two strings, each in its own quotes, as the text of a multi-valued string
    // field.
    EXPECT_STREQ(field("GeoViewpoint", "navType").defaultValue, "\"EXAMINE\" \"ANY\"");
    EXPECT_EQ(field("GeoViewpoint", "position").access, kInitializeOnlyInputOnly);
    EXPECT_EQ(findField(*findRow("GeoViewpoint"), "centerOfRotation"), nullptr);
}

TEST(Vrml97GeoToEventsNodes, NurbsFields)
{
    // The field and its add and remove events must agree on what they take, so a change to one
    // accepts list has to be made in the three of them.
    for (const char* name : {"geometry", "addGeometry", "removeGeometry"}) {
        EXPECT_TRUE(fieldAccepts("NurbsSet", name, "NurbsPatchSurface")) << name;
        EXPECT_TRUE(fieldAccepts("NurbsSet", name, "NurbsTrimmedSurface")) << name;
        EXPECT_FALSE(fieldAccepts("NurbsSet", name, "NurbsSweptSurface")) << name;
        EXPECT_FALSE(fieldAccepts("NurbsSet", name, "NurbsSwungSurface")) << name;
    }
    EXPECT_EQ(ids(field("NurbsSweptSurface", "trajectoryCurve").accepts), std::vector<int>{77});
    struct CurveField {
        const char* node;
        const char* field;
    };
    for (const CurveField& c : {CurveField{"NurbsSweptSurface", "crossSectionCurve"},
                                CurveField{"NurbsSwungSurface", "profileCurve"},
                                CurveField{"NurbsSwungSurface", "trajectoryCurve"}}) {
        // The cross-section and profile curves, and the swung surface's trajectory, take the 2D
        // curves but refuse NurbsCurve. The trajectory of the swept surface has its own list,
        // checked above.
        EXPECT_TRUE(fieldAccepts(c.node, c.field, "NurbsCurve2D")) << c.field;
        EXPECT_TRUE(fieldAccepts(c.node, c.field, "ContourPolyline2D")) << c.field;
        EXPECT_FALSE(fieldAccepts(c.node, c.field, "NurbsCurve")) << c.field;
    }
    for (const char* node :
         {"NurbsCurve", "NurbsPatchSurface", "NurbsTrimmedSurface", "NurbsPositionInterpolator",
          "NurbsOrientationInterpolator", "NurbsSurfaceInterpolator"}) {
        // 345 is not the type id of a node in these tables, so both coordinate nodes can fit just
        // through their abstractTypes.
        EXPECT_EQ(ids(field(node, "controlPoint").accepts), std::vector<int>{345}) << node;
        EXPECT_TRUE(fieldAccepts(node, "controlPoint", "GeoCoordinate")) << node;
        EXPECT_TRUE(fieldAccepts(node, "controlPoint", "CoordinateDouble")) << node;
    }
    for (const char* node : {"NurbsPatchSurface", "NurbsTrimmedSurface"}) {
        EXPECT_EQ(ids(field(node, "texCoord").accepts), (std::vector<int>{357, 86})) << node;
        EXPECT_TRUE(fieldAccepts(node, "texCoord", "NurbsTextureCoordinate")) << node;
    }
    // Explains why the texCoord list needs its second entry: as 357 is not among this node's
    // abstract types, the match found above has to come from 86.
    EXPECT_FALSE(contains(findRow("NurbsTextureCoordinate")->abstractTypes, 357));
    EXPECT_EQ(ids(field("Contour2D", "children").accepts), (std::vector<int>{78, 20}));
    EXPECT_EQ(ids(field("NurbsTrimmedSurface", "trimmingContour").accepts), std::vector<int>{19});

    // Bare event names, and the types the tables give.
    for (const char* node : {"NurbsPositionInterpolator", "NurbsOrientationInterpolator"}) {
        EXPECT_EQ(field(node, "fraction").access, kInputOnly) << node;
        EXPECT_EQ(field(node, "value").access, kOutputOnly) << node;
    }
    EXPECT_EQ(field("NurbsSurfaceInterpolator", "fraction").type, kTypeSFFloat);
    EXPECT_EQ(field("NurbsSurfaceInterpolator", "normal").access, kOutputOnly);
    EXPECT_EQ(field("NurbsSurfaceInterpolator", "position").access, kOutputOnly);
    EXPECT_EQ(field("NurbsCurve2D", "controlPoint").type, kTypeMFVec2f);
    EXPECT_EQ(field("ContourPolyline2D", "controlPoint").type, kTypeMFVec2d);
    EXPECT_EQ(field("NurbsTextureCoordinate", "weight").type, kTypeMFDouble);
    EXPECT_EQ(field("NurbsTrimmedSurface", "texCoord").flags, kFlagsLook);
    EXPECT_EQ(field("NurbsTrimmedSurface", "weight").flags, kFlagsPlain);

    EXPECT_EQ(field("NurbsCurve", "order").defaultKind, DefaultKind::Int);
    EXPECT_STREQ(field("NurbsCurve", "order").defaultValue, "3");
    EXPECT_EQ(field("NurbsSet", "tessellationScale").defaultKind, DefaultKind::Double);
    EXPECT_STREQ(field("NurbsSet", "tessellationScale").defaultValue, "1");
}

TEST(Vrml97GeoToEventsNodes, HAnimFields)
{
    EXPECT_TRUE(fieldAccepts("HAnimHumanoid", "skeleton", "HAnimJoint"));
    EXPECT_TRUE(fieldAccepts("HAnimHumanoid", "skeleton", "HAnimSite"));
    EXPECT_FALSE(fieldAccepts("HAnimHumanoid", "skeleton", "HAnimSegment"));
    EXPECT_EQ(ids(field("HAnimHumanoid", "viewpoints").accepts), std::vector<int>{49});
    EXPECT_EQ(findField(*findRow("HAnimHumanoid"), "children"), nullptr);
    // A joint's children are listed by id only, so no other child node type fits.
    for (const char* name : {"children", "addChildren", "removeChildren"})
        EXPECT_EQ(ids(field("HAnimJoint", name).accepts), (std::vector<int>{47, 48, 49})) << name;
    // 331 lies above the type ids of these tables, so a node of theirs fits through its abstract
    // types, unlike the children of a joint.
    for (const char* node : {"HAnimSegment", "HAnimSite"})
        EXPECT_EQ(ids(field(node, "children").accepts), std::vector<int>{331}) << node;

    EXPECT_EQ(field("HAnimSegment", "mass").defaultKind, DefaultKind::Double);
    EXPECT_STREQ(field("HAnimSegment", "mass").defaultValue, "0");
    // Nine zeros, one for each element of a 3 by 3 matrix.
    EXPECT_STREQ(field("HAnimSegment", "momentsOfInertia").defaultValue, "0 0 0 0 0 0 0 0 0");
    EXPECT_STREQ(field("HAnimJoint", "stiffness").defaultValue, "0 0 0");
    EXPECT_EQ(findRow("HAnimHumanoid")->paletteGroup, 4);
}

TEST(Vrml97GeoToEventsNodes, DisFields)
{
    for (const NodeTypeRow& row : disNodeRows()) {
        if (row.version > 30)
            continue;
        // Within the DIS rows, enabled is the one field name with version 31.
        for (const FieldRow& f : row.fields)
            EXPECT_EQ(f.version, std::strcmp(f.name, "enabled") == 0 ? 31 : 30) << row.name << "." << f.name;
        const FieldRow* address = findField(row, "address");
        // Stops before the next line reads through the pointer.
        ASSERT_NE(address, nullptr);
        EXPECT_STREQ(address->defaultValue, "localhost");
        EXPECT_STREQ(findField(row, "networkMode")->defaultValue, "standAlone");
        // This is the single-precision value nearest to 0.1, written with double precision. The
        // comparison is on text, so "0.1" would not match.
        EXPECT_STREQ(findField(row, "readInterval")->defaultValue, "0.10000000149011612");
        EXPECT_EQ(findField(row, "writeInterval")->defaultKind, DefaultKind::Double);
        EXPECT_STREQ(findField(row, "writeInterval")->defaultValue, "1");
        // The row with id 30 differs from the other three DIS rows both here and in its abstract
        // types.
        EXPECT_EQ(findField(row, "rtpHeaderExpected")->access,
                  row.typeId == 30 ? kInitializeOnly : kInputOutput);
        // The second list has the same four ids as the first without 340, but in another order. As
        // order counts in the comparison, sorting a table's list would fail here.
        EXPECT_EQ(ids(row.abstractTypes), row.typeId == 30 ? (std::vector<int>{340, 328, 331, 333, 339})
                                                           : (std::vector<int>{331, 339, 328, 333}));
    }
    // Adding a char appends the digit itself, which gives the eight names from
    // articulationParameterValue0 to articulationParameterValue7.
    for (char digit = '0'; digit <= '7'; ++digit) {
        const std::string name = std::string("articulationParameterValue") + digit;
        EXPECT_EQ(field("EspduTransform", name.c_str()).access, kInputOnlyOutputOnly) << name;
    }
    EXPECT_STREQ(field("EspduTransform", "rotation").defaultValue, "0 0 1 0");
    EXPECT_STREQ(field("EspduTransform", "scaleOrientation").defaultValue, "0 0 1 0");
    EXPECT_STREQ(field("EspduTransform", "scale").defaultValue, "1 1 1");
    EXPECT_EQ(field("EspduTransform", "entitySubCategory").type, kTypeSFInt32);
    EXPECT_EQ(field("SignalPdu", "radioID").defaultKind, DefaultKind::None);
}

TEST(Vrml97GeoToEventsNodes, ScriptAndEventUtilityFields)
{
    const NodeTypeRow& script = *findRow("Script");
    std::vector<std::string> names;
    for (const FieldRow& f : script.fields)
        names.push_back(f.name);
    // Names the complete field list in table order, so adding, dropping or renaming a Script field
    // means changing this line.
    EXPECT_EQ(names, (std::vector<std::string>{"directOutput", "fields", "metadata", "mustEvaluate", "url",
                                               "xml:space"}));
    EXPECT_EQ(field("Script", "fields").access, kAccessNone);
    EXPECT_EQ(field("Script", "fields").flags, kFlagsCreated);
    EXPECT_EQ(field("Script", "xml:space").access, kAccessNone);
    EXPECT_EQ(ids(field("Script", "fields").accepts), std::vector<int>{310});
    for (const FieldRow& f : script.fields) {
        EXPECT_EQ(f.uiFlags, std::strcmp(f.name, "url") == 0 ? 0x84 : 0) << f.name;
        // The fields entry is skipped because it is the one that takes 310. Fields that are not
        // node-valued have an empty list and pass at once, so the check has its effect on
        // metadata.
        if (std::strcmp(f.name, "fields") != 0) {
            EXPECT_FALSE(contains(f.accepts, 310)) << f.name;
        }
    }
    EXPECT_EQ(field("Script", "url").type, kTypeMFString);
    EXPECT_EQ(ids(script.abstractTypes), (std::vector<int>{372, 328, 331, 333, 338}));

    // The same field name runs in opposite directions: BooleanTrigger receives triggerTime and
    // TimeTrigger sends it.
    EXPECT_EQ(field("BooleanTrigger", "triggerTime").access, kInputOnly);
    EXPECT_EQ(field("TimeTrigger", "triggerTime").access, kOutputOnly);
    EXPECT_EQ(field("BooleanFilter", "boolean").access, kInputOnly);
    for (const char* name : {"fraction", "next", "previous"})
        EXPECT_EQ(field("BooleanSequencer", name).access, kInputOnly) << name;
    EXPECT_EQ(field("BooleanToggle", "toggle").defaultKind, DefaultKind::Bool);
    EXPECT_STREQ(field("BooleanToggle", "toggle").defaultValue, "FALSE");

    struct Abstracts {
        const char* node;
        std::vector<int> types;
    };
    // The order differs between groups: the filter and the toggle start with 331, the sequencers
    // with 373 and the triggers with 374. In the last two groups 328 then comes before 331.
    const Abstracts orders[] = {
        {"BooleanFilter", {331, 328, 333}},         {"BooleanToggle", {331, 328, 333}},
        {"BooleanSequencer", {373, 328, 331, 333}}, {"IntegerSequencer", {373, 328, 331, 333}},
        {"BooleanTrigger", {374, 328, 331, 333}},   {"IntegerTrigger", {374, 328, 331, 333}},
        {"TimeTrigger", {374, 328, 331, 333}},
    };
    for (const Abstracts& a : orders)
        EXPECT_EQ(ids(findRow(a.node)->abstractTypes), a.types) << a.node;
}
