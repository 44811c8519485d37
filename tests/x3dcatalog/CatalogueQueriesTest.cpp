// The catalogue queries over the process-wide catalogue: type ids, help
// topics, DEF names, route event names, drop-down values, picker pages,
// profiles and components.
#include "base/ItemLists.h"
#include "base/StringList.h"
#include "base/WideText.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenValue.h"
#include "x3dcatalog/ComponentTable.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dProfile.h"
#include "x3dcatalog/G3dProfileRegistry.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vrml;

namespace {

// Asks the shared catalogue and its free query functions for known names and ids and compares the
// answers with literal expectations. Names are matched with case throughout these checks, and a
// failed lookup yields 0, false or a null pointer. The queries differ in how they treat output
// parameters: some leave them alone on failure, some reset them, some replace a list and some
// append to it. The tests therefore fill outputs with marker values first. The two list helpers
// copy into vectors so that one comparison covers content, order and length.
std::vector<std::wstring> strings(const qwk::StringList& list)
{
    std::vector<std::wstring> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.get(i));
    return out;
}

// The counterpart of strings() for number lists. Order is kept, because several lists are paired
// by index.
std::vector<int> ints(const qwk::LongList& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.get(i));
    return out;
}

} // namespace

TEST(CatalogueQueries, NodeTypeIdsAndNames)
{
    // The ids form two ranges, 1 to 127 and 131 to 218, and the edges of both are tested. 182
    // passes although it has no definition, so a yes here does not promise that a definition can
    // be found.
    for (int id : {1, 127, 131, 181, 182, 183, 218})
        EXPECT_TRUE(isNodeTypeId(id)) << id;
    // Both sides of each range, the gap from 128 to 130, and ids from 301 on, where structural
    // elements such as Scene (305) lie.
    for (int id : {0, -1, 128, 129, 130, 219, 301, 320, 328})
        EXPECT_FALSE(isNodeTypeId(id)) << id;

    // A structural element has an id by name, yet isNodeTypeName refuses it below. A positive id
    // alone therefore does not mean a node type.
    EXPECT_EQ(nodeTypeIdOf(L"Scene"), 305);
    EXPECT_EQ(nodeTypeIdOf(L"scene"), 0);
    EXPECT_EQ(nodeTypeIdOf(L""), 0);
    EXPECT_EQ(nodeTypeIdOf(nullptr), 0);
    EXPECT_TRUE(isNodeTypeName(L"Transform"));
    EXPECT_FALSE(isNodeTypeName(L"Scene"));
    EXPECT_FALSE(isNodeTypeName(L"transform"));

    // nodeTypeDef works as a filter: the definition of a structural element comes back as null,
    // and so does a null argument.
    const qwk::GenElemDef* scene = getElemFactory()->findDef(L"Scene");
    EXPECT_EQ(nodeTypeDef(scene), nullptr);
    EXPECT_EQ(nodeTypeDef(nullptr), nullptr);
}

TEST(CatalogueQueries, HelpTopics)
{
    // The chapter is the group plus 11 and the section is the index padded to two digits: group 1,
    // index 3 gives ch12s03, and group 7, index 61 gives ch18s61.
    EXPECT_EQ(helpTopicName(1, 3), L"ch12s03.html");
    EXPECT_EQ(helpTopicName(4, 9), L"ch15s09.html");
    EXPECT_EQ(helpTopicName(7, 61), L"ch18s61.html");

    // Two different markers, neither of them 0, so that an output reset to zero or a swapped pair
    // would be noticed.
    int group = -5;
    int index = -6;
    // A structural element has no topic, an unused id no definition: the
    // outputs stay as they were.
    for (int id : {305, 320, 182, 0}) {
        EXPECT_FALSE(paletteInfoOf(id, group, index)) << id;
        EXPECT_EQ(group, -5);
        EXPECT_EQ(index, -6);
    }
}

TEST(CatalogueQueries, InvalidDefNames)
{
    // Three reasons to refuse a name: it is a reserved word in its exact case, it contains a
    // forbidden character such as a dot, space, quote or bracket, or it starts with a digit, plus
    // or minus.
    for (const wchar_t* name :
         {L"DEF", L"field", L"TO", L"USE", L"eventIn", L"NULL", L"a.b", L"a b", L"a{", L"x}", L"q'",
          L"q\"", L"h#",    L"c,", L"[",   L"]",       L"b\\",  L"1a",  L"+a",  L"-a", L"0"})
        EXPECT_TRUE(isInvalidDefName(name)) << name;
    // The near misses. "def" and "Field" differ from reserved words in case only, a minus is fine
    // after the first character, and the X3D access words such as inputOnly are not reserved.
    // Control and accented characters pass as well.
    for (const wchar_t* name : {L"", L"def", L"Field", L"_x", L"A1", L"inputOnly", L"outputOnly",
                                L"initializeOnly", L"inputOutput", L"a-b", L"\x01", L"\xe9t\xe9"})
        EXPECT_FALSE(isInvalidDefName(name)) << name;
}

TEST(CatalogueQueries, ExplicitContainerField)
{
    struct Case {
        const wchar_t* parent;
        const wchar_t* child;
        bool explicitField;
    };
    // Either side can demand it: Shape needs it under HAnimHumanoid, and HAnimJoint needs it under
    // Transform. HAnimDisplacer does not, and a lower-case parent name matches nothing.
    const Case cases[] = {
        {L"Transform", L"HAnimJoint", true}, {L"HAnimHumanoid", L"Shape", true},
        {L"Group", L"HAnimSite", true},      {L"Group", L"HAnimSegment", true},
        {L"Scene", L"HAnimHumanoid", true},  {L"Transform", L"Shape", false},
        {L"hanimhumanoid", L"Shape", false}, {L"Transform", L"HAnimDisplacer", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G3dSpec::needsExplicitContainerField(c.parent, c.child), c.explicitField)
            << c.parent << " " << c.child;
}

TEST(CatalogueQueries, RouteEventNames)
{
    struct Case {
        const wchar_t* field;
        // In the rows below, codes 2 and 3 lead to "set_" and 4 to "_changed", unless an exception
        // applies. Codes 1, 6 and 7 return the field name as it is.
        int access;
        const wchar_t* node;
        const wchar_t* route;
    };
    // An affix is not doubled: set_bind and value_changed stay, while bind becomes set_bind. Flags
    // are recognised by "is" with more behind it, so isActive stays but a field called just "is"
    // becomes is_changed. Script keeps the name untouched, and ProtoInstance even loses the
    // prefix, from set_value to value. A node type that is not known, such as Foo, still follows
    // the general rule.
    const Case cases[] = {
        // The rule: "set_" for inputs, "_changed" for outputs, times and flags kept.
        {L"fraction", 4, L"TimeSensor", L"fraction_changed"},
        {L"isActive", 4, L"TimeSensor", L"isActive"},
        {L"cycleTime", 4, L"TimeSensor", L"cycleTime"},
        {L"translation", 7, L"Transform", L"translation"},
        {L"set_bind", 2, L"Viewpoint", L"set_bind"},
        {L"bind", 2, L"Viewpoint", L"set_bind"},
        {L"coordIndex", 3, L"IndexedFaceSet", L"set_coordIndex"},
        {L"scale", 3, L"Extrusion", L"set_scale"},
        {L"spine", 3, L"Extrusion", L"set_spine"},
        {L"duration", 4, L"AudioClip", L"duration_changed"},
        {L"value_changed", 4, L"PositionInterpolator", L"value_changed"},
        {L"addChildren", 2, L"Group", L"addChildren"},
        {L"removeChildren", 2, L"Transform", L"removeChildren"},
        {L"value", 4, L"Script", L"value"},
        {L"set_value", 2, L"ProtoInstance", L"value"},
        {L"is", 4, L"Foo", L"is_changed"},
        {L"articulationParameterValue0", 6, L"EspduTransform", L"articulationParameterValue0"},
        {L"anything", 1, L"Box", L"anything"},
        // Events that X3D itself names without affixes stay as they are.
        {L"keyPress", 4, L"KeySensor", L"keyPress"},
        {L"shiftKey", 4, L"KeySensor", L"shiftKey"},
        {L"actionKeyRelease", 4, L"KeySensor", L"actionKeyRelease"},
        {L"enteredText", 4, L"StringSensor", L"enteredText"},
        {L"finalText", 4, L"StringSensor", L"finalText"},
        {L"next", 2, L"BooleanSequencer", L"next"},
        {L"previous", 2, L"IntegerSequencer", L"previous"},
        {L"progress", 4, L"LoadSensor", L"progress"},
        {L"lineBounds", 4, L"Text", L"lineBounds"},
        {L"textBounds", 4, L"Text", L"textBounds"},
        {L"transitionComplete", 4, L"NavigationInfo", L"transitionComplete"},
        {L"activate", 2, L"ComposedShader", L"activate"},
        {L"activate", 2, L"PackagedShader", L"activate"},
        {L"addGeometry", 2, L"NurbsSet", L"addGeometry"},
        {L"removeTrimmingContour", 2, L"NurbsTrimmedSurface", L"removeTrimmingContour"},
        {L"children", 4, L"GeoLOD", L"children"},
        {L"addedEntities", 4, L"DISEntityManager", L"addedEntities"},
        {L"contacts", 4, L"CollisionSensor", L"contacts"},
        {L"body1AnchorPoint", 4, L"BallJoint", L"body1AnchorPoint"},
        {L"hinge2AngleRate", 4, L"DoubleAxisHingeJoint", L"hinge2AngleRate"},
        {L"pickedPoint", 4, L"LinePicker", L"pickedPoint"},
        {L"pickedGeometry", 4, L"VolumePicker", L"pickedGeometry"},
        // The exception is per node type: elsewhere the rule holds.
        {L"progress", 4, L"TimeSensor", L"progress_changed"},
        {L"next", 2, L"Switch", L"set_next"},
        {L"keyPress", 4, L"keySensor", L"keyPress_changed"},
        {L"contacts", 2, L"RigidBodyCollection", L"set_contacts"},
        {L"orientation", 4, L"GeoProximitySensor", L"orientation_changed"},
    };
    // The node type is part of each case because the same field can differ: progress stays for
    // LoadSensor but becomes progress_changed for TimeSensor. The misspelt keySensor misses the
    // exception of KeySensor.
    for (const Case& c : cases)
        EXPECT_EQ(x3dToVrml97EventName(c.field, c.access, c.node), c.route) << c.node << " " << c.field;
}

TEST(CatalogueQueries, DropDownValues)
{
    qwk::StringList out;
    // Returns false although the list is filled: a boolean field offers TRUE and FALSE. The result
    // must not be read as "the list is empty".
    EXPECT_FALSE(enumValuesOfField(L"Box", L"solid", qwk::kTypeSFBool, out));
    EXPECT_EQ(strings(out), (std::vector<std::wstring>{L"TRUE", L"FALSE"}));

    out.clear();
    // A marker entry. The next three queries, for a vector field, an unknown node and an unknown
    // field, must leave the list as it is.
    out.add(L"kept");
    EXPECT_FALSE(enumValuesOfField(L"Box", L"size", qwk::kTypeSFVec3f, out));
    EXPECT_FALSE(enumValuesOfField(L"NoSuchNode", L"style", qwk::kTypeSFString, out));
    EXPECT_FALSE(enumValuesOfField(L"FontStyle", L"noSuchField", qwk::kTypeMFString, out));
    EXPECT_EQ(strings(out), std::vector<std::wstring>{L"kept"});

    // A field found replaces the list, even when it has no values.
    EXPECT_TRUE(enumValuesOfField(L"Fog", L"fogType", qwk::kTypeSFString, out));
    EXPECT_EQ(strings(out), (std::vector<std::wstring>{L"LINEAR", L"EXPONENTIAL"}));
    // The field exists but has no fixed values, so the two fog types from the call before have to
    // disappear even though the result is false.
    EXPECT_FALSE(enumValuesOfField(L"ImageTexture", L"url", qwk::kTypeMFString, out));
    EXPECT_TRUE(out.isEmpty());
}

TEST(CatalogueQueries, PickerPages)
{
    qwk::StringList names;
    qwk::StringList displayNames;
    qwk::LongList icons;
    nodesOfCategory(0, names, displayNames, icons);
    const std::vector<std::wstring> elements = {
        L"G3dDoc",
        L"X3D",
        L"head",
        L"component",
        L"meta",
        L"Scene",
        L"ROUTE",
        L"IMPORT",
        L"EXPORT",
        L"USE",
        L"field",
        L"fieldValue",
        L"IS",
        L"connect",
        L"ExternProtoDeclare",
        L"ProtoDeclare",
        L"ProtoInterface",
        L"ProtoBody",
        L"ProtoInstance",
    };
    std::vector<std::wstring> listed = strings(names);
    // Guards the range of 19 below. The page may list more than the structural elements, but they
    // have to come first and in this order.
    ASSERT_GE(listed.size(), elements.size());
    EXPECT_EQ(std::vector<std::wstring>(listed.begin(), listed.begin() + 19), elements);
    // The three lists are parallel: index i describes the same entry in each, so their lengths
    // must agree after every call.
    EXPECT_EQ(displayNames.count(), names.count());
    EXPECT_EQ(icons.count(), names.count());
    EXPECT_EQ(icons.get(0), 0);

    // Appended to, never emptied first; a category without types adds nothing.
    const int before = names.count();
    nodesOfCategory(14, names, displayNames, icons);
    EXPECT_EQ(names.count(), before);
    nodesOfCategory(11, names, displayNames, icons);
    EXPECT_GT(names.count(), before);
    EXPECT_EQ(names.get(0), L"G3dDoc");
    EXPECT_EQ(displayNames.count(), names.count());
    EXPECT_EQ(icons.count(), names.count());
}

TEST(CatalogueQueries, FieldEditors)
{
    // The marker shows that a failed query writes 0 here, unlike paletteInfoOf, which leaves its
    // outputs alone. It is set again before the second query, since the first has already made it
    // 0.
    int kind = -1;
    EXPECT_FALSE(fieldEditorKind(L"NoSuchNode", L"url", kind));
    EXPECT_EQ(kind, 0);
    kind = -1;
    EXPECT_FALSE(fieldEditorKind(L"Box", L"noSuchField", kind));
    EXPECT_EQ(kind, 0);
    EXPECT_FALSE(isFieldShown(L"Box", L"noSuchField"));
    EXPECT_FALSE(isFieldShown(L"NoSuchNode", L"size"));
    EXPECT_TRUE(isFieldShown(L"Box", L"size"));
}

// The fields that name files are exactly the catalogue's URL lists: "url"
// and the "...Url" fields of the node types and of the external prototype,
// never the bookkeeping "foundUrl" nor a text field such as a description.
TEST(CatalogueQueries, UrlFieldsAreTheUrlListsOfNodesAndExternalPrototypes)
{
    qwk::StringList names;
    listAllNodeNames(names);
    names.add(L"ExternProtoDeclare");
    int urlFields = 0;
    for (int i = 0; i < names.count(); ++i) {
        const qwk::GenElemDef* def = getElemFactory()->findDef(names.get(i));
        // Must stop the test and not merely fail it, because the definition is dereferenced in the
        // next loop.
        ASSERT_NE(def, nullptr);
        for (int a = 0; a < def->attrDefCount(); ++a) {
            const qwk::GenAttrDef* field = def->attrDefAt(a);
            const std::wstring& name = field->name();
            // The suffix test is on "Url" with a capital, so plain "url" needs its own comparison.
            // foundUrl has the suffix too and is excluded by name.
            const bool namesFiles =
                name == L"url" || (name.size() > 3 && name.ends_with(L"Url") && name != L"foundUrl");
            EXPECT_EQ(isUrlFieldDef(field), namesFiles) << qwk::toNarrow(names.get(i) + L"." + name);
            urlFields += isUrlFieldDef(field) ? 1 : 0;
        }
    }
    // Without a lower bound the loop would also pass on a catalogue with no URL fields at all.
    EXPECT_GE(urlFields, 24);
    EXPECT_FALSE(isUrlFieldDef(nullptr));
}

// ---- Profiles and components ----------------------------------------------

TEST(CatalogueProfiles, ComponentTableLookups)
{
    // The arguments are component, then profile, and the answer is the supported level.
    EXPECT_EQ(componentLevelInProfile(13, 5), 4);
    EXPECT_EQ(componentLevelInProfile(7, 1), 1);
    // 0 stands for "not supported" and for ids out of range alike: profiles 0 and 8 lie outside 1
    // to 7, while 13 in profile 6 is simply absent although profile 5 has it at level 4. The first
    // entry spells out std::pair so that the list's type can be deduced.
    for (auto [component, profile] : {std::pair{13, 6}, {41, 7}, {6, 7}, {13, 0}, {13, 8}})
        EXPECT_EQ(componentLevelInProfile(component, profile), 0) << component << " " << profile;
    // The id is one more than the position: Full has id 7 but stands at index 6 in the profile
    // list.
    EXPECT_EQ(profileIdOf(L"Full"), 7);
    EXPECT_EQ(profileIdOf(L"full"), 0);
    EXPECT_EQ(profileIdOf(L""), 0);
}

TEST(CatalogueProfiles, ComponentsAProfileLacks)
{
    qwk::StringList names;
    qwk::LongList levels;
    qwk::StringList labels;
    listComponentsOfProfile(L"Interchange", names, levels, labels);
    ASSERT_GE(names.count(), 7);
    // One entry is made for each level above what the profile already has, so Networking appears
    // twice, for levels 2 and 3, and Rendering begins at 4.
    const std::vector<std::wstring> first = {L"Core",     L"Time",     L"Networking", L"Networking",
                                             L"Grouping", L"Grouping", L"Rendering"};
    const std::vector<int> firstLevels = {2, 2, 2, 3, 2, 3, 4};
    const std::vector<std::wstring> allNames = strings(names);
    const std::vector<int> allLevels = ints(levels);
    EXPECT_EQ(std::vector<std::wstring>(allNames.begin(), allNames.begin() + 7), first);
    EXPECT_EQ(std::vector<int>(allLevels.begin(), allLevels.begin() + 7), firstLevels);
    EXPECT_EQ(labels.count(), names.count());
    EXPECT_EQ(levels.count(), names.count());

    // A component the profile lacks is offered from level 1.
    std::vector<std::wstring> geometry2D;
    for (int i = 0; i < names.count(); ++i)
        if (names.get(i) == L"Geometry2D")
            geometry2D.push_back(labels.get(i));
    EXPECT_EQ(geometry2D, (std::vector<std::wstring>{L"Geometry2D (Level 1)", L"Geometry2D (Level 2)"}));

    for (const wchar_t* profile : {L"Full", L"", L"Unknown", L"interchange"}) {
        // The lists still hold the Interchange entries on the first round, so finding them empty
        // proves that this query clears its outputs, where nodesOfCategory appends. Full has
        // nothing left to add, and a name in the wrong case counts as unknown.
        listComponentsOfProfile(profile, names, levels, labels);
        EXPECT_TRUE(names.isEmpty()) << profile;
        EXPECT_EQ(levels.count(), 0);
        EXPECT_TRUE(labels.isEmpty());
    }
}

TEST(CatalogueProfiles, NodeMasks)
{
    // 240 entries reach past the highest node type id, 218. The filler 7 is neither 0 nor 1, so
    // the count below shows that each entry was written.
    std::vector<char> allowed(240, 7);
    profileNodeMask(240, allowed.data(), L"", nullptr, nullptr);
    EXPECT_EQ(std::count(allowed.begin(), allowed.end(), 1), 240);

    // An unknown profile has to turn off all the entries that the call before turned on, not leave
    // them standing.
    profileNodeMask(240, allowed.data(), L"NoSuchProfile", nullptr, nullptr);
    EXPECT_EQ(std::count(allowed.begin(), allowed.end(), 0), 240);

    // Component names that match nothing are skipped; levels pair by index.
    qwk::StringList components;
    components.add(L"NoSuchComponent");
    qwk::LongList levels;
    levels.add(4);
    profileNodeMask(240, allowed.data(), L"NoSuchProfile", &components, &levels);
    EXPECT_EQ(std::count(allowed.begin(), allowed.end(), 0), 240);
}

TEST(CatalogueProfiles, ProfileList)
{
    const G3dProfiles* profiles = listProfiles();
    ASSERT_EQ(profiles->count(), 7);
    const wchar_t* names[] = {L"Core",      L"Interchange",    L"Interactive", L"MPEG4Interactive",
                              L"Immersive", L"CADInterchange", L"Full"};
    for (int p = 0; p < 7; ++p) {
        EXPECT_EQ(profiles->at(p)->getName(), names[p]);
        // Names and ids are paired by index, so a difference in length would attach ids to the
        // wrong names.
        EXPECT_EQ(profiles->at(p)->nodeNames().count(), profiles->at(p)->nodeIds().count());
    }
    // One past the last profile gives null, so a caller can probe an index without checking the
    // count first.
    EXPECT_EQ(profiles->at(7), nullptr);
    EXPECT_EQ(getSpec()->findProfile(L"core"), nullptr);
    // Compares pointers: the lookup must return the very object in the list, not an equal copy.
    EXPECT_EQ(getSpec()->findProfile(L"Core"), profiles->at(0));
    EXPECT_EQ(getSpec()->findComponent(L"NoSuchComponent"), nullptr);
}

TEST(CatalogueProfiles, ProfileAndComponentLists)
{
    G3dProfile profile(L"Test");
    profile.addNode(L"Box", 12);
    profile.addNode(L"Box", 13); // a name is listed once
    profile.addNode(L"Cone", 18);
    EXPECT_EQ(strings(profile.nodeNames()), (std::vector<std::wstring>{L"Box", L"Cone"}));
    // The first id wins: Box keeps 12, and the rejected 13 is not added either, which keeps both
    // lists the same length.
    EXPECT_EQ(ints(profile.nodeIds()), (std::vector<int>{12, 18}));

    PG3dComponent component(L"Geometry3D");
    component.addNode(L"Box", 12, 1);
    component.addNode(L"Extrusion", 31, 4);
    // A repeated name is dropped here as well, so Box stays at level 1 and the levels read 1, 4,
    // 1.
    component.addNode(L"Box", 12, 3);
    component.addNode(L"Sphere", 105, 1);
    EXPECT_EQ(ints(component.nodeLevels()), (std::vector<int>{1, 4, 1}));
    // The first argument counts among the nodes available up to the given level, in the order they
    // were added. Level 1 offers Box and Sphere, so index 1 is 105 and index 2 gives 0. Level 4
    // also lets in Extrusion, which was added before Sphere, so index 1 becomes 31.
    EXPECT_EQ(component.nodeIdAtLevel(0, 1), 12);
    EXPECT_EQ(component.nodeIdAtLevel(1, 1), 105);
    EXPECT_EQ(component.nodeIdAtLevel(2, 1), 0);
    EXPECT_EQ(component.nodeIdAtLevel(1, 4), 31);
    EXPECT_EQ(component.nodeIdAtLevel(-1, 4), 0);
}
