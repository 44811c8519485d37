// The generic node-type builder and the containerField rules of node types,
// on factories that hold only the rows a test gives them.
#include "CatalogueTestFactory.h"

#include "base/GStringList.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dBasicNodeDef.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3dcatalog/NodeTables.h"
#include "x3ddoc/G3dBasicNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vrml;
using x3dcatalogtest::RowFactory;

namespace {

using enum qwk::GenValueType;

// The Box row of the real 3D geometry table, found by type id 12. The function returns a
// reference, so a missing row throws instead of yielding null.
const NodeTypeRow& boxRow()
{
    for (const NodeTypeRow& row : geometry3DNodeRows())
        if (row.typeId == 12)
            return row;
    throw std::logic_error("no Box row");
}

std::vector<std::wstring> attrNames(const qwk::GenElemDef& def)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < def.attrDefCount(); ++i)
        names.push_back(def.attrDefAt(i)->name());
    return names;
}

} // namespace

TEST(NodeTypeBuilder, BuildsBoxFromItsRow)
{
    // The factory is given a span of one row, so Box is the only node type that a table supplies.
    RowFactory factory({&boxRow(), 1}, false);
    auto* box = dynamic_cast<G3dBasicNodeDef*>(factory.findDef(L"Box"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->typeId(), 12);
    EXPECT_EQ(factory.findDefById(12), box);
    EXPECT_EQ(box->version(), 20);

    struct Field {
        const wchar_t* name;
        int access;
        int type;
        uint32_t flags;
        int version;
    };
    // The first five fields are common ones that the builder puts ahead of the node type's own,
    // with version 100; the Probe row below gets five as well. Another common field would shift
    // the indexes here and change the 5 in the Probe test.
    const Field expected[] = {
        {L"containerField", 0, kTypeSFString, 0x03, 100},
        {L"isBasicNode", 0, kTypeSFBool, 0x01, 100},
        {L"DEF", 0, kTypeSFString, 0x03, 100},
        {L"USE", 0, kTypeSFString, 0x03, 100},
        {L"wireframe", 0, kTypeSFBool, 0x01, 100},
        {L"metadata", 7, kTypeSFNode, 0x03, 20},
        {L"size", 1, kTypeSFVec3f, 0x13, 20},
        {L"solid", 1, kTypeSFBool, 0x23, 20},
    };
    // Has to stop on a mismatch, because the loop indexes expected by the definition's own count.
    ASSERT_EQ(box->attrDefCount(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < box->attrDefCount(); ++i) {
        const qwk::GenAttrDef* d = box->attrDefAt(i);
        SCOPED_TRACE(testing::Message() << "field " << i);
        EXPECT_EQ(d->name(), expected[i].name);
        EXPECT_EQ(d->access(), expected[i].access);
        EXPECT_EQ(d->type(), expected[i].type);
        EXPECT_EQ(d->flags(), expected[i].flags);
        EXPECT_EQ(d->version(), expected[i].version);
    }
    EXPECT_TRUE(box->tracksModification());

    const qwk::Point3D size = box->findAttrDef(L"size")->defaultValue().getPoint3D();
    EXPECT_EQ(size.x, 2.0);
    EXPECT_EQ(size.y, 2.0);
    EXPECT_EQ(size.z, 2.0);
    EXPECT_TRUE(box->findAttrDef(L"solid")->defaultValue().getBool());
    EXPECT_TRUE(box->findAttrDef(L"isBasicNode")->defaultValue().getBool());
    EXPECT_FALSE(box->findAttrDef(L"wireframe")->defaultValue().getBool());
    EXPECT_EQ(box->findAttrDef(L"metadata")->acceptedTypes(), std::vector<int32_t>{332});

    // Vectors compare element by element, so the order of the abstract types counts too.
    EXPECT_EQ(box->abstractTypes(), (std::vector<int32_t>{347, 328, 333}));
    EXPECT_EQ(box->componentNumber(), 13);
    EXPECT_EQ(box->componentName(), L"Geometry3D");
    EXPECT_EQ(box->componentLevel(), 1);
    EXPECT_EQ(box->profileMask(), 94u);
    EXPECT_EQ(box->resourceId(), 7612);
    EXPECT_EQ(box->uiCategory(), 2);
    EXPECT_EQ(box->getDisplayName(), L"Box");
    EXPECT_EQ(box->paletteGroup(), 1);
    EXPECT_EQ(box->paletteIndex(), 3);

    // 94 has bits 1, 2, 3, 4 and 6 set, and profile p is bit p - 1: profile 2 is in, profile 1 is
    // not. 0, 8 and -1 are no profile numbers and must give false.
    EXPECT_TRUE(box->inProfile(2));
    for (int profile : {0, 1, 8, -1})
        EXPECT_FALSE(box->inProfile(profile)) << profile;
}

TEST(NodeTypeBuilder, NewElementIsADocumentNodeWithItsDefaults)
{
    RowFactory factory({&boxRow(), 1}, false);
    qwk::GenElemDef* def = factory.findDef(L"Box");
    // newElement() hands over a raw pointer that the test has to own. No parent is given, so the
    // element stands alone.
    std::unique_ptr<qwk::GenElem> box(def->newElement(nullptr));
    EXPECT_NE(dynamic_cast<G3dBasicNode*>(box.get()), nullptr);
    EXPECT_EQ(box->typeId(), 12);
    EXPECT_EQ(box->getName(), L"Box");
    EXPECT_EQ(box->def(), def);
    // A new element has as many attributes as its definition has fields, and the defaults below
    // can be read without setting anything first.
    EXPECT_EQ(attrNames(*def).size(), static_cast<size_t>(box->attributeCount()));
    EXPECT_TRUE(box->getAttrBool(L"isBasicNode"));
    EXPECT_FALSE(box->getAttrBool(L"wireframe"));
    EXPECT_TRUE(box->getAttrBool(L"solid"));

    qwk::GenElem parent;
    std::unique_ptr<qwk::GenElem> child(def->newElement(&parent));
    EXPECT_EQ(child->parent(), &parent);
    // The unique_ptr owns the child here, so the link is cut before the child is destroyed, which
    // happens ahead of the parent because it was declared later.
    child->setParent(nullptr);
}

// A row that exercises what the X3D tables rarely need: type defaults of the
// rotation and matrix types, a name declared twice, empty enumeration values.
const NodeTypeRow kProbeRows[] = {
    {1,
     "Probe",
     31,
     7,
     1,
     0x7f,
     {328},
     5,
     "Probe",
     5,
     1,
     {
         {"axis", kInputOutput, kTypeSFRotation, kFlagsPlain, 31},
         {"matrix", kInputOutput, kTypeSFMatrix4f, kFlagsPlain, 31},
         {"mode",
          kInitializeOnly,
          kTypeSFString,
          kFlagsPlain,
          31,
          DefaultKind::String,
          "A",
          {},
          {"A", "@", "B", "A"}},
         {"size", kInitializeOnly, kTypeSFFloat, kFlagsShape, 31, DefaultKind::Float, "0.1"},
         {"span", kInitializeOnly, kTypeSFDouble, kFlagsShape, 31, DefaultKind::Double, "0.1"},
         {"step", kInitializeOnly, kTypeSFInt32, kFlagsShape, 31, DefaultKind::Int, "-7"},
         {"step", kInputOnly, kTypeSFInt32, kFlagsLook, 32},
         {"tags", kInputOutput, kTypeMFString, kFlagsPlain, 31, DefaultKind::Text, "\"a b\" \"c\""},
     }},
};

TEST(NodeTypeBuilder, TypeDefaultsTwiceDeclaredNamesAndEmptyValues)
{
    RowFactory factory(kProbeRows, false);
    const qwk::GenElemDef* probe = factory.findDef(L"Probe");
    ASSERT_NE(probe, nullptr);

    // The row gives no default, so the type's own applies: a rotation of 0 about the x axis, and
    // for the matrix all zeros, not the identity.
    const qwk::Rotation3D axis = probe->findAttrDef(L"axis")->defaultValue().getRotation();
    EXPECT_EQ(axis.axis.x, 1.0);
    EXPECT_EQ(axis.axis.y, 0.0);
    EXPECT_EQ(axis.axis.z, 0.0);
    EXPECT_EQ(axis.angle, 0.0);
    const qwk::Matrix4D matrix = probe->findAttrDef(L"matrix")->defaultValue().getMatrix4D();
    for (double m : matrix.m)
        EXPECT_EQ(m, 0.0);

    // One field "step": the access bits joined, the first declaration's type,
    // flags and version.
    const qwk::GenAttrDef* step = probe->findAttrDef(L"step");
    // initializeOnly is 1 and inputOnly is 2, so the joined access is 3. The second declaration's
    // version 32 and kFlagsLook are dropped.
    EXPECT_EQ(step->access(), 3);
    EXPECT_EQ(step->flags(), 0x13u);
    EXPECT_EQ(step->version(), 31);
    EXPECT_EQ(step->defaultValue().getInt(), -7);
    // Eight declarations make seven fields, as step counts once; the five common fields are added
    // to them.
    EXPECT_EQ(probe->attrDefCount(), 5 + 7);

    const qwk::StringList& values = probe->findAttrDef(L"mode")->enumValues();
    // The row's "@" stands for an empty value, and the second "A" is kept: the list is neither
    // sorted nor rid of repeats.
    ASSERT_EQ(values.count(), 4);
    EXPECT_EQ(values.get(0), L"A");
    EXPECT_EQ(values.get(1), L"");
    EXPECT_EQ(values.get(2), L"B");
    EXPECT_EQ(values.get(3), L"A");
    EXPECT_EQ(probe->findAttrDef(L"mode")->defaultValue().getString(), L"A");

    // A float field keeps the nearest float, a double field the number as written.
    EXPECT_EQ(probe->findAttrDef(L"size")->defaultValue().getDouble(), static_cast<double>(0.1f));
    EXPECT_EQ(probe->findAttrDef(L"span")->defaultValue().getDouble(), 0.1);
    const qwk::GStringList* tags = probe->findAttrDef(L"tags")->defaultValue().getStringList();
    // The quotes split the text into values, so the blank inside the first pair stays part of its
    // value.
    ASSERT_EQ(tags->count(), 2);
    EXPECT_EQ(tags->get(0), L"a b");
    EXPECT_EQ(tags->get(1), L"c");
}

// ---- containerField of node types -------------------------------------------

const NodeTypeRow kContainerRows[] = {
    {44,
     "Group",
     20,
     10,
     1,
     0x7e,
     {328, 331, 333},
     3,
     "Group",
     4,
     1,
     {
         {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 20, DefaultKind::None, nullptr, {331}},
         {"children", kInputOutput, kTypeMFNode, kFlagsShape, 20, DefaultKind::None, nullptr, {331}},
         {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, DefaultKind::None, nullptr, {332}},
     }},
    {102, "Shape", 20, 12, 1, 0x7e, {328, 331, 333}, 6, "Shape", 4, 2, {}},
    {12, "Box", 20, 13, 1, 0x5e, {347, 328, 333}, 2, "Box", 1, 3, {}},
    {101,
     "Script",
     20,
     29,
     1,
     0x50,
     {372, 328, 331, 333},
     7,
     "Script",
     4,
     3,
     {
         {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, DefaultKind::None, nullptr, {332}},
     }},
};

struct Resolved {
    bool accepted;
    std::wstring field;
};

Resolved resolve(qwk::GenElem& parent, int childTypeId)
{
    // The field starts as a marker that no case expects, so each expected value, the empty string
    // included, shows that the resolver wrote the field, even when it refused the child.
    Resolved r{false, L"untouched"};
    // The rule belongs to the parent's definition but also gets the parent element, since the
    // answer can depend on the children already there, as the IS test below shows.
    r.accepted = parent.def()->resolveContainerField(parent, childTypeId, r.field);
    return r;
}

TEST(NodeTypeBuilder, ContainerFieldOfNodeTypes)
{
    RowFactory factory(kContainerRows);
    std::unique_ptr<qwk::GenElem> group(factory.newElement(L"Group"));
    std::unique_ptr<qwk::GenElem> script(factory.newElement(L"Script"));

    struct Case {
        qwk::GenElem* parent;
        int child;
        bool accepted;
        const wchar_t* field;
    };
    // Shape's abstract types include 331, which children accepts, so it resolves there. Box has
    // 347, 328 and 333, none of them taken by a Group field, and is refused. Script accepts both
    // with an empty field name, though its row declares only metadata. Refusals differ as well:
    // under Group, Box leaves an empty field and the unknown id 999 leaves ##.
    const Case cases[] = {
        {group.get(), kUseType, true, L"##"},
        {group.get(), kProtoInstanceType, true, L""},
        {group.get(), 102, true, L"children"}, // never the inputOnly addChildren
        {group.get(), 12, false, L""},         // no field takes a geometry
        {group.get(), kRouteType, false, L""},
        {group.get(), 999, false, L"##"}, // no definition at all
        {script.get(), kFieldType, true, L""},
        {script.get(), 12, true, L""},
        {script.get(), 102, true, L""},
        {script.get(), kUseType, true, L"##"},
        {script.get(), kRouteType, false, L"##"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i);
        const Resolved r = resolve(*c.parent, c.child);
        EXPECT_EQ(r.accepted, c.accepted);
        EXPECT_EQ(r.field, c.field);
    }
}

TEST(NodeTypeBuilder, OneIsElementPerNode)
{
    RowFactory factory(kContainerRows);
    std::unique_ptr<qwk::GenElem> group(factory.newElement(L"Group"));
    // Resolving only asks and adds nothing; createChild() puts the IS element in place, which
    // turns the next answer to no.
    Resolved first = resolve(*group, kIsType);
    EXPECT_TRUE(first.accepted);
    EXPECT_EQ(first.field, L"##");
    ASSERT_NE(group->createChild(kIsType, L"IS"), nullptr);
    EXPECT_FALSE(resolve(*group, kIsType).accepted);
    EXPECT_EQ(group->createChild(kIsType, L"IS"), nullptr);
    // Still one child, so the refused createChild() left nothing behind.
    EXPECT_EQ(group->childCount(), 1);

    // A child created through the generic model takes the resolved field.
    qwk::GenElem* shape = group->createChild(0, L"Shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->getContainerField(), L"children");
}
