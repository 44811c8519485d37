// The whole catalogue as the builder registers it: registration order, the
// invariants every node-type definition keeps, profiles, components, picker
// pages, help topics and icons, and the queries answered for real node types.
#include "CatalogueTestFactory.h"

#include "base/GStringList.h"
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "base/StringList.h"
#include "base/WideText.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "x3dcatalog/ComponentTable.h"
#include "x3dcatalog/G3dBasicNodeDef.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dProfile.h"
#include "x3dcatalog/G3dProfileRegistry.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3dcatalog/NodeTypeBuilder.h"
#include "x3dcatalog/StructuralElements.h"
#include "x3ddoc/G3dBasicNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace vrml;

namespace {

using enum qwk::GenValueType;

// One fully registered factory for the whole file, apart from the
// process-wide one that other tests shut down.
G3dElemFactory& catalogue()
{
    // The function-local static is built on the first call and shared by the tests that go through
    // this helper. registerAll() runs again on every call, so it has to tolerate repeats: the
    // tests expect exactly 233 definitions however often the helper was used before.
    static G3dElemFactory factory;
    factory.registerAll();
    return factory;
}

// Keeps registration order and drops the structural elements, for which nodeTypeDef() gives null,
// so 233 definitions become 214. The pointers are borrowed from the shared factory and must not be
// deleted.
std::vector<const G3dBasicNodeDef*> nodeDefs()
{
    std::vector<const G3dBasicNodeDef*> defs;
    for (const qwk::GenElemDef* d : catalogue().definitions())
        if (const G3dBasicNodeDef* def = nodeTypeDef(d))
            defs.push_back(def);
    return defs;
}

// Throws instead of returning null, so a misspelt name fails the calling test at once and callers
// can use the reference unchecked. A structural element such as Scene is registered but is not a
// node type, so it throws as well.
const G3dBasicNodeDef& node(const wchar_t* name)
{
    const G3dBasicNodeDef* def = nodeTypeDef(catalogue().findDef(name));
    if (!def)
        throw std::logic_error("no such node type");
    return *def;
}

// Both names go through node(), so a mistyped parent or child raises an exception and cannot pass
// for an expected refusal.
bool accepts(const wchar_t* nodeName, const wchar_t* fieldName, const wchar_t* childName)
{
    return node(nodeName).fieldAccepts(fieldName, node(childName));
}

// Copies the list into a standard vector so that a test can compare it in one EXPECT_EQ, which
// then checks length, order and content together and prints both sides on failure.
std::vector<std::wstring> strings(const qwk::StringList& list)
{
    std::vector<std::wstring> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.get(i));
    return out;
}

std::vector<int> ints(const qwk::LongList& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.get(i));
    return out;
}

// A null list gives an empty vector, so an attribute that has no string list shows up as a failed
// comparison and not as a crash.
std::vector<std::wstring> stringsOf(const qwk::GStringList* list)
{
    std::vector<std::wstring> out;
    for (int i = 0; list && i < list->count(); ++i)
        out.push_back(list->get(i));
    return out;
}

// Registers what a test asks for, in the order it asks.
class SequenceFactory : public qwk::GenElemFactory {
  public:
    explicit SequenceFactory(std::vector<void (*)(qwk::GenElemFactory*)> steps)
        : qwk::GenElemFactory(300), steps_(std::move(steps))
    {
    }
    // The registration test never calls this itself; it reads definitions() and expects the result
    // to be filled already.
    void registerAll() override
    {
        // Without this guard a second call would run the steps again and offer the same
        // definitions twice.
        if (isRegistered())
            return;
        // The flag is set before the steps run, so a step that leads back into registerAll()
        // returns at the guard and does not recurse.
        setRegistered();
        for (auto step : steps_)
            step(this);
    }
    void createRootContent(qwk::GenElem&) override {}

  private:
    std::vector<void (*)(qwk::GenElemFactory*)> steps_;
};

// Tests the owner as well as the attribute name, so an attribute called absPath on another node
// type would still have to meet the ordinary order and flag rules.
bool isInlineBookkeeping(const qwk::GenElemDef& def, const std::wstring& name)
{
    return def.getName() == L"Inline" &&
           (name == L"absPath" || name == L"foundUrl" || name == L"loadSucceeded" || name == L"loadTried");
}

} // namespace

// ---- Registration ------------------------------------------------------------

TEST(CatalogueWhole, Vrml97NodesRegisterComponentByComponent)
{
    // A private factory with just these two steps makes positions meaningful: 19 structural
    // elements at indexes 0 to 18, then 127 node types at 19 to 145, together 146.
    SequenceFactory factory({defineXmlElements, defineVrml97Nodes});
    const std::vector<qwk::GenElemDef*> defs = factory.definitions();
    ASSERT_EQ(defs.size(), 146u);
    std::set<int> ids;
    // Serves as the floor for the first node type and afterwards holds the previous component
    // number. The comparison allows equality, since several node types of one component follow
    // each other, but a step back to a lower number fails.
    int lastComponent = 7;
    for (size_t i = 19; i < defs.size(); ++i) {
        const G3dBasicNodeDef* def = nodeTypeDef(defs[i]);
        ASSERT_NE(def, nullptr) << i;
        // The ids are collected in a set because registration goes by component and not by id.
        // Whether the ids are complete is judged after the loop.
        ids.insert(def->typeId());
        EXPECT_GE(def->componentNumber(), lastComponent) << def->getName();
        lastComponent = def->componentNumber();
        // Calls 1 to 87 are the components Core to EnvironmentalEffects,
        // calls 88 to 127 Geospatial to EventUtilities.
        if (i - 19 < 87)
            EXPECT_LE(def->componentNumber(), 24) << def->getName();
        else
            EXPECT_GE(def->componentNumber(), 25) << def->getName();
        // Lookup by name and lookup by id must both lead to the very object in the list, so
        // pointers are compared and not contents.
        EXPECT_EQ(factory.findDef(def->getName()), def);
        EXPECT_EQ(factory.findDefById(def->typeId()), def);
    }
    // 127 distinct ids with a minimum of 1 and a maximum of 127 leave no room for a gap or a
    // duplicate, so these three checks together prove that the ids are exactly 1 to 127.
    EXPECT_EQ(ids.size(), 127u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 127);
    EXPECT_EQ(lastComponent, 30);
}

TEST(CatalogueWhole, LaterNodesRegisterInIdOrder)
{
    const std::vector<qwk::GenElemDef*> defs = catalogue().definitions();
    ASSERT_EQ(defs.size(), 233u);
    std::vector<int> later;
    for (size_t i = 146; i < defs.size(); ++i)
        later.push_back(defs[i]->typeId());
    std::vector<int> expected;
    // 131 to 218 are 88 ids; leaving out 182 gives 87, which matches the 233 - 146 definitions
    // that follow the first block.
    for (int id = 131; id <= 218; ++id)
        if (id != 182)
            expected.push_back(id);
    EXPECT_EQ(later, expected);
    EXPECT_EQ(defs.back()->getName(), L"WindPhysicsModel");
    // Index 146 is the first later definition and so has id 131. Index 172 is 26 places further
    // on, which gives id 157 for ClipPlane, the id the profile mask test relies on.
    EXPECT_EQ(defs[146]->getName(), L"FogCoordinate");
    EXPECT_EQ(defs[172]->getName(), L"ClipPlane");

    // The unused ids must answer null, so that an id from outside can be tested by lookup alone.
    // 128 to 130 and 182 are the holes inside the range of node-type ids.
    for (int id : {128, 129, 130, 182, 319})
        EXPECT_EQ(catalogue().findDefById(id), nullptr) << id;
    int nodeTypes = 0;
    for (const qwk::GenElemDef* def : defs)
        nodeTypes += isNodeTypeId(def->typeId()) ? 1 : 0;
    // 214 is 127 + 87, or 233 definitions less the 19 structural elements.
    EXPECT_EQ(nodeTypes, 214);

    // The list of node names follows the same order.
    qwk::StringList names;
    listAllNodeNames(names);
    ASSERT_EQ(names.count(), 214);
    EXPECT_EQ(names.get(0), L"MetadataDouble");
    EXPECT_EQ(names.get(213), L"WindPhysicsModel");
}

// ---- Invariants of every node-type definition ------------------------------

TEST(CatalogueWhole, EveryDefinitionKeepsTheTableInvariants)
{
    // Gathered in a separate pass before any check, because a field may accept an abstract type
    // that is carried only by a definition registered later.
    std::set<int> carriedAbstract;
    for (const G3dBasicNodeDef* def : nodeDefs())
        carriedAbstract.insert(def->abstractTypes().begin(), def->abstractTypes().end());

    for (const G3dBasicNodeDef* def : nodeDefs()) {
        SCOPED_TRACE(testing::Message() << def->getName());
        const ComponentRow* row = componentRow(def->componentNumber());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(def->componentName(), qwk::toWide(row->name));
        EXPECT_EQ(def->profileMask(), profileMaskFor(def->componentNumber(), def->componentLevel()));
        // The offset drops by one after 181 because id 182 is unused and the icon numbers close
        // that hole: id 181 gives 7781, id 183 gives 7599 + 183 = 7782, and id 218 gives 7817.
        EXPECT_EQ(def->resourceId(), def->typeId() <= 181 ? 7600 + def->typeId() : 7599 + def->typeId());
        EXPECT_GE(def->version(), 20);

        // The bookkeeping attributes first, then the fields in case-insensitive
        // order without a name twice; Inline's loading bookkeeping comes last.
        const wchar_t* bookkeeping[] = {L"containerField", L"isBasicNode", L"DEF", L"USE", L"wireframe"};
        // An ASSERT, since the loop below reads indexes 0 to 4 without further checks. More than
        // five also means that a definition has at least one field of its own.
        ASSERT_GT(def->attrDefCount(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(def->attrDefAt(i)->name(), bookkeeping[i]);
            EXPECT_EQ(def->attrDefAt(i)->version(), 100);
        }
        // Starting from the empty string lets the first field pass. The comparison is strict, so a
        // repeated name fails, and so do two names that differ only in case.
        std::wstring previous;
        for (int i = 5; i < def->attrDefCount(); ++i) {
            const qwk::GenAttrDef* f = def->attrDefAt(i);
            // Version 100 belongs to the five leading attributes, so a field carrying it would be
            // a bookkeeping attribute in the wrong place.
            EXPECT_NE(f->version(), 100) << f->name();
            // Skipped before previous is updated. Inline's absPath stands after the sorted fields,
            // url among them, and would fail the order check if it took part.
            if (isInlineBookkeeping(*def, f->name()))
                continue;
            const std::wstring lowered = qwk::toLowerCase(f->name());
            EXPECT_LT(previous, lowered) << f->name();
            previous = lowered;
        }

        // Flag words: saved fields without or with a change class; only the
        // bookkeeping of Inline and Script's field declarations are unsaved.
        for (int i = 5; i < def->attrDefCount(); ++i) {
            const qwk::GenAttrDef* f = def->attrDefAt(i);
            // The permitted words for saved fields share the low bits 0x03 and differ only by an
            // added 0x10 or 0x20. An unsaved field lacks 0x02 and must have no change class
            // either, hence the exact comparison with 0x01.
            const bool unsaved = isInlineBookkeeping(*def, f->name()) ||
                                 (def->getName() == L"Script" && f->name() == L"fields");
            if (unsaved)
                EXPECT_EQ(f->flags(), 0x01u) << f->name();
            else
                EXPECT_TRUE(f->flags() == 0x03 || f->flags() == 0x13 || f->flags() == 0x23) << f->name();
        }
        if (def->getName() == L"Inline") {
            // Pins both ends of the trailing block of four: absPath at n - 4 and loadTried at n -
            // 1. Code that appends another attribute to Inline has to keep this in mind.
            const int n = def->attrDefCount();
            EXPECT_EQ(def->attrDefAt(n - 4)->name(), L"absPath");
            EXPECT_EQ(def->attrDefAt(n - 1)->name(), L"loadTried");
        }

        const qwk::GenAttrDef* metadata = def->findAttrDef(L"metadata");
        // Every node type must have the field, and the next line dereferences it, so the test
        // stops here if it is absent.
        ASSERT_NE(metadata, nullptr);
        EXPECT_EQ(metadata->acceptedTypes(), std::vector<int32_t>{332});

        for (int i = 5; i < def->attrDefCount(); ++i) {
            const qwk::GenAttrDef* f = def->attrDefAt(i);
            // An accepted id must lead somewhere: either to a registered definition or to an
            // abstract type that at least one node type carries. Any other id would be an entry no
            // node could ever satisfy.
            for (int32_t id : f->acceptedTypes())
                EXPECT_TRUE(catalogue().findDefById(id) || carriedAbstract.count(id))
                    << f->name() << " accepts " << id;
        }
    }
}

TEST(CatalogueWhole, AbstractTypeTotals)
{
    // Counts, for each abstract type id, how many node types list it. Operator [] starts a new id
    // at zero. The total of 328 is 214, the same as the number of node types.
    std::map<int, int> carriers;
    for (const G3dBasicNodeDef* def : nodeDefs())
        for (int32_t id : def->abstractTypes())
            ++carriers[id];
    const std::map<int, int> expected = {{328, 214}, {331, 108}, {333, 212}, {339, 33}, {347, 33}, {349, 21}};
    for (auto [id, count] : expected)
        EXPECT_EQ(carriers[id], count) << id;
    // Uses count() because operator [] would insert the key it is asked for. The ids 329 and 334
    // are also absent from the expected map, so the loop above has not created them by accident.
    EXPECT_EQ(carriers.count(329), 0u);
    EXPECT_EQ(carriers.count(334), 0u);
}

TEST(CatalogueWhole, NewElementsHoldTheirDefaults)
{
    for (const G3dBasicNodeDef* def : nodeDefs()) {
        SCOPED_TRACE(testing::Message() << def->getName());
        // The test compares two ways of creating a node, through the factory by name and through
        // the definition itself. Both hand over a raw pointer that the caller owns, which the
        // unique_ptr releases at the end of each round.
        std::unique_ptr<qwk::GenElem> element(catalogue().newElement(def->getName()));
        ASSERT_EQ(element->def(), def);
        // The document creates its nodes through the definition.
        std::unique_ptr<qwk::GenElem> node(const_cast<G3dBasicNodeDef*>(def)->newElement(nullptr));
        // Within this loop the local variable hides the helper function node(). The dynamic_cast
        // checks the runtime type, since newElement() is received as a plain GenElem.
        EXPECT_NE(dynamic_cast<G3dBasicNode*>(node.get()), nullptr);
        EXPECT_EQ(node->attributeCount(), element->attributeCount());
        int created = 0;
        for (int i = 0; i < def->attrDefCount(); ++i) {
            const qwk::GenAttrDef* d = def->attrDefAt(i);
            // An attribute without this flag is not expected on a new element, so it is left out
            // of the count that is compared after the loop.
            if ((d->flags() & qwk::GenAttrDef::kCreateByDefault) == 0)
                continue;
            ++created;
            const qwk::GenAttr* attr = element->findAttr(d->name());
            // An ASSERT, as the following checks read through the pointer.
            ASSERT_NE(attr, nullptr) << d->name();
            EXPECT_EQ(attr->access(), d->access()) << d->name();
            EXPECT_TRUE(attr->value().equals(d->defaultValue())) << d->name();
        }
        // The loop proves that each expected attribute exists; the equal count proves that nothing
        // else was created beside them.
        EXPECT_EQ(element->attributeCount(), created);
        // Filling in defaults must not count as an edit, or a freshly created node would already
        // look changed.
        EXPECT_FALSE(element->isModified());
    }
}

// Defaults given as text are read with the field's own type.
TEST(CatalogueWhole, DefaultsReadWithTheFieldType)
{
    // The caller owns the returned element. In a chained call the temporary lives until the end of
    // the full statement, which is enough for a number or a copied vector. Where a test keeps a
    // list pointer across statements, the element must sit in a named variable.
    auto element = [](const wchar_t* name) {
        return std::unique_ptr<qwk::GenElem>(catalogue().newElement(name));
    };

    auto fontStyle = element(L"FontStyle");
    // family and justify hold string lists, so their single default arrives as a list of one
    // entry, whereas style is a plain string and is read with a different getter.
    EXPECT_EQ(stringsOf(fontStyle->getAttrStringList(L"family")), std::vector<std::wstring>{L"SERIF"});
    EXPECT_EQ(stringsOf(fontStyle->getAttrStringList(L"justify")), std::vector<std::wstring>{L"BEGIN"});
    EXPECT_EQ(fontStyle->getAttrString(L"style"), L"PLAIN");

    // The floating-point defaults are compared exactly and not within a tolerance. The value here
    // and the one for ConeEmitter's angle differ only from the seventh decimal on, and a tolerant
    // comparison could let one pass for the other.
    EXPECT_EQ(element(L"Viewpoint")->findAttr(L"fieldOfView")->value().getDouble(), 0.7853981852531433);
    EXPECT_EQ(element(L"CylinderSensor")->findAttr(L"diskAngle")->value().getDouble(), 0.2617993950843811);
    // The expected value is 0.1 rounded to single precision and then widened to double. Reading
    // the default directly as a double would give 0.1 and fail.
    EXPECT_EQ(element(L"EspduTransform")->findAttr(L"readInterval")->value().getDouble(),
              0.10000000149011612);
    EXPECT_EQ(element(L"ConeEmitter")->findAttr(L"angle")->value().getDouble(), 0.785398006439209);

    for (const wchar_t* geo : {L"GeoCoordinate", L"GeoLocation", L"GeoViewpoint", L"GeoProximitySensor"})
        EXPECT_EQ(stringsOf(element(geo)->getAttrStringList(L"geoSystem")),
                  (std::vector<std::wstring>{L"GD", L"WE"}))
            << geo;
    EXPECT_EQ(stringsOf(element(L"NavigationInfo")->getAttrStringList(L"type")),
              (std::vector<std::wstring>{L"EXAMINE", L"ANY"}));
    EXPECT_EQ(element(L"NurbsCurve")->getAttrInt(L"order"), 3);
    EXPECT_EQ(element(L"NurbsSet")->findAttr(L"tessellationScale")->value().getDouble(), 1.0);

    auto segment = element(L"HAnimSegment");
    EXPECT_EQ(segment->findAttr(L"mass")->value().getDouble(), 0.0);
    // The test does not own this list; it is reached through the element, so segment has to stay
    // alive until the loop below has finished.
    const qwk::DoubleList* moments = segment->findAttr(L"momentsOfInertia")->value().getDoubleList();
    // Stops on a wrong length, because the loop reads nine entries by index.
    ASSERT_EQ(moments->count(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(moments->get(i), 0.0);
    auto joint = element(L"HAnimJoint");
    const qwk::DoubleList* stiffness = joint->findAttr(L"stiffness")->value().getDoubleList();
    ASSERT_EQ(stiffness->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(stiffness->get(i), 0.0);

    // The matrix is copied into a local object, so it may outlive the temporary element that
    // supplied it.
    const qwk::Matrix4D matrix =
        element(L"TextureTransformMatrix3D")->findAttr(L"matrix")->value().getMatrix4D();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(matrix.at(r, c), r == c ? 1.0 : 0.0);
    const qwk::Matrix3D inertia = element(L"RigidBody")->findAttr(L"inertia")->value().getMatrix3D();
    // The entries lie in one flat array, so row r and column c are at 3 * r + c, and the ones of
    // the identity matrix fall on indexes 0, 4 and 8.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(inertia.m[3 * r + c], r == c ? 1.0 : 0.0);
    for (const wchar_t* emitter : {L"PolylineEmitter", L"VolumeEmitter"}) {
        auto emitterNode = element(emitter);
        // The default is a list with the single entry -1, which is different from an empty list
        // and from no list at all; the null check comes first because ints() takes a reference.
        const qwk::LongList* coordIndex = emitterNode->findAttr(L"coordIndex")->value().getLongList();
        ASSERT_NE(coordIndex, nullptr) << emitter;
        EXPECT_EQ(ints(*coordIndex), std::vector<int>{-1}) << emitter;
    }
}

// ---- Profiles and components ----------------------------------------------

TEST(CatalogueWhole, Profiles)
{
    const G3dProfiles* profiles = listProfiles();
    ASSERT_EQ(profiles->count(), 7);
    // The index is zero-based while the failure message prints p + 1, the profile number used
    // elsewhere. The sizes do not simply grow: the fourth has 47 entries after the third's 60, so
    // a later profile need not contain an earlier one.
    const int counts[] = {5, 48, 60, 47, 87, 54, 199};
    for (int p = 0; p < 7; ++p) {
        EXPECT_EQ(profiles->at(p)->nodeIds().count(), counts[p]) << p + 1;
        EXPECT_EQ(profiles->at(p)->nodeNames().count(), counts[p]) << p + 1;
    }

    // A mask of zero means that no profile admits the node type. The 15 names expected here agree
    // with the sizes above: 214 - 15 = 199, the size of the seventh profile.
    std::set<std::wstring> outside;
    for (const G3dBasicNodeDef* def : nodeDefs())
        if (def->profileMask() == 0)
            outside.insert(def->getName());
    const std::set<std::wstring> expected = {
        L"FogCoordinate",
        L"LocalFog",
        L"ClipPlane",
        L"TwoSidedMaterial",
        L"EaseInEaseOut",
        L"SplinePositionInterpolator",
        L"SplinePositionInterpolator2D",
        L"SplineScalarInterpolator",
        L"SquadOrientationInterpolator",
        L"TransformSensor",
        L"OrthoViewpoint",
        L"ViewpointGroup",
        L"GeoProximitySensor",
        L"DISEntityManager",
        L"DISEntityTypeMapping",
    };
    EXPECT_EQ(outside, expected);
}

TEST(CatalogueWhole, ProfileNodeMasks)
{
    // The index is the node type id, so 240 entries leave room for the highest id, 218. The
    // element type is char because the function fills a plain array, which vector<bool> cannot
    // offer.
    std::vector<char> allowed(240, 0);
    auto admitted = [&] {
        std::vector<int> ids;
        for (int i = 0; i < 240; ++i)
            if (allowed[static_cast<size_t>(i)])
                ids.push_back(i);
        return ids;
    };
    profileNodeMask(240, allowed.data(), L"Core", nullptr, nullptr);
    EXPECT_EQ(admitted(), (std::vector<int>{65, 66, 67, 68, 69}));

    // The two lists run in parallel: entry i of components names a component and entry i of levels
    // gives the level asked for. Interpolation at level 1 adds 23, 88, 95 and 100 to the five ids
    // of Core.
    qwk::StringList components;
    qwk::LongList levels;
    components.add(L"Interpolation");
    levels.add(1);
    profileNodeMask(240, allowed.data(), L"Core", &components, &levels);
    EXPECT_EQ(admitted(), (std::vector<int>{23, 65, 66, 67, 68, 69, 88, 95, 100}));

    // A component statement above the table's highest level admits the
    // node types built at that level.
    components.clear();
    // Both lists are emptied together; clearing just one would pair the next component name with
    // an old level.
    levels.clear();
    components.add(L"Rendering");
    levels.add(4);
    profileNodeMask(240, allowed.data(), L"Core", &components, &levels);
    // Id 157 is ClipPlane, which is built at Rendering level 5, so level 4 must not admit it.
    EXPECT_FALSE(allowed[157]);
    // Changes only the level and keeps the component entry, so the different answer can come from
    // nothing but the step from 4 to 5.
    levels.set(0, 5);
    profileNodeMask(240, allowed.data(), L"Core", &components, &levels);
    EXPECT_TRUE(allowed[157]);

    // The check stops at 127 on purpose: some later node types, ClipPlane among them, belong to no
    // profile, so a loop over all ids would fail.
    profileNodeMask(240, allowed.data(), L"Full", nullptr, nullptr);
    for (int id = 1; id <= 127; ++id)
        EXPECT_TRUE(allowed[static_cast<size_t>(id)]) << id;
}

TEST(CatalogueWhole, ComponentsOfProfilesStayWithinTheTable)
{
    qwk::StringList names;
    qwk::LongList levels;
    qwk::StringList labels;
    // Profile numbers start at 1 while profileNames() is indexed from 0, hence p - 1. The seventh
    // profile is left out because it is the upper bound of the check, and no level could lie above
    // its own.
    for (int p = 1; p <= 6; ++p) {
        listComponentsOfProfile(qwk::toWide(profileNames()[static_cast<size_t>(p - 1)]), names, levels,
                                labels);
        EXPECT_FALSE(names.isEmpty()) << p;
        for (int i = 0; i < names.count(); ++i) {
            const PG3dComponent* component = getSpec()->findComponent(names.get(i));
            ASSERT_NE(component, nullptr);
            // The registry entry was found by name, but the level function wants the component
            // number, so the table is searched for it. The names in the table are narrow and are
            // widened for the comparison.
            int number = 0;
            for (const ComponentRow& row : componentTable())
                if (qwk::toWide(row.name) == names.get(i))
                    number = row.number;
            // The listed levels are those a component statement could still add: above what
            // profile p already includes and not above what the seventh profile reaches.
            EXPECT_LE(levels.get(i), componentLevelInProfile(number, 7)) << names.get(i);
            EXPECT_GT(levels.get(i), componentLevelInProfile(number, p)) << names.get(i);
        }
    }
}

TEST(CatalogueWhole, ComponentsHoldTheirNodeTypes)
{
    // The registry must keep the order of the component table, because the loop uses the same
    // index i for both.
    G3dComponents& components = getSpec()->components();
    ASSERT_EQ(components.count(), 34);
    int total = 0;
    for (int i = 0; i < 34; ++i) {
        const PG3dComponent* component = components.at(i);
        const ComponentRow& row = componentTable()[static_cast<size_t>(i)];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(component->getName(), qwk::toWide(row.name));
        ASSERT_GT(component->nodeIds().count(), 0);
        EXPECT_EQ(component->nodeNames().count(), component->nodeIds().count());
        EXPECT_EQ(component->nodeLevels().count(), component->nodeIds().count());
        // Ids, names and levels are parallel lists, and index k must describe one node type in all
        // three. Resolving the name and comparing the other two with the definition catches lists
        // that have slipped against each other.
        for (int k = 0; k < component->nodeIds().count(); ++k) {
            const G3dBasicNodeDef& def = node(component->nodeNames().get(k).c_str());
            EXPECT_EQ(def.typeId(), component->nodeIds().get(k));
            EXPECT_EQ(def.componentNumber(), row.number);
            EXPECT_EQ(def.componentLevel(), component->nodeLevels().get(k));
        }
        total += component->nodeIds().count();
    }
    // The sum equals the number of node types, so a type missing from its component, or one listed
    // twice, would shift it.
    EXPECT_EQ(total, 214);
    // The component is written with a hyphen, unlike the HAnim prefix of its node types, so the
    // name cannot be derived from theirs.
    EXPECT_EQ(getSpec()->findComponent(L"H-Anim"), components.at(19));
    EXPECT_EQ(node(L"HAnimJoint").componentName(), L"H-Anim");

    qwk::LongList ids;
    // The last argument is the highest level to include. Level 1 gives four ids; level 2 gives
    // those same four and 3, 4, 13 and 28, in ascending order. The second result has 8 entries and
    // not 12, so each call replaces the contents of the list.
    EXPECT_EQ(nodeIdsOfComponent(14, ids, 1), 4);
    EXPECT_EQ(ints(ids), (std::vector<int>{93, 94, 99, 123}));
    EXPECT_EQ(nodeIdsOfComponent(14, ids, 2), 8);
    EXPECT_EQ(ints(ids), (std::vector<int>{3, 4, 13, 28, 93, 94, 99, 123}));
    const PG3dComponent* geometry3D = getSpec()->findComponent(L"Geometry3D");
    // The first id of Geometry3D at level 1 is 12, which is Box. An index beyond the end answers
    // 0, a value that is not a node type's id.
    EXPECT_EQ(geometry3D->nodeIdAtLevel(0, 1), 12);
    EXPECT_EQ(geometry3D->nodeIdAtLevel(99, 4), 0);
}

TEST(CatalogueWhole, ComponentLabels)
{
    struct Case {
        const wchar_t* node;
        const wchar_t* label;
        const wchar_t* component;
        int level;
    };
    const Case cases[] = {
        {L"Box", L"Geometry3D (Level 1)", L"Geometry3D", 1},
        {L"CylinderSensor", L"PointingDeviceSensor (Level 1)", L"PointingDeviceSensor", 1},
        {L"StringSensor", L"KeyDeviceSensor (Level 2)", L"KeyDeviceSensor", 2},
        {L"ClipPlane", L"Rendering (Level 5)", L"Rendering", 5},
    };
    for (const Case& c : cases) {
        std::wstring component;
        int level = 0;
        EXPECT_EQ(componentLabelOfNode(c.node, component, level), c.label);
        EXPECT_EQ(component, c.component);
        EXPECT_EQ(level, c.level);
    }
    // These values show that the outputs stay as they were when there is no answer. That holds for
    // an unknown name and also for Scene, which is a registered element but not a node type.
    std::wstring component = L"kept";
    int level = 9;
    EXPECT_EQ(componentLabelOfNode(L"NoSuchNode", component, level), L"");
    EXPECT_EQ(componentLabelOfNode(L"Scene", component, level), L"");
    EXPECT_EQ(component, L"kept");
    EXPECT_EQ(level, 9);
}

// ---- Picker pages, help topics, icons ---------------------------------------

TEST(CatalogueWhole, PickerPages)
{
    // Indexed by category number, 0 to 13. The figures count node types only, not the length of
    // the list a page returns.
    const int counts[] = {1, 18, 25, 8, 8, 11, 17, 8, 9, 14, 5, 4, 25, 61};
    for (int category = 0; category <= 13; ++category) {
        qwk::StringList names;
        qwk::StringList displayNames;
        qwk::LongList icons;
        nodesOfCategory(category, names, displayNames, icons);
        int nodeTypes = 0;
        // A page may hold names that are not node types, so the entries are filtered. Page 0
        // returns 20 names, but only the last one, at index 19, counts.
        for (int i = 0; i < names.count(); ++i)
            nodeTypes += isNodeTypeName(names.get(i)) ? 1 : 0;
        EXPECT_EQ(nodeTypes, counts[category]) << category;
        if (category == 0) {
            EXPECT_EQ(names.count(), 20);
            EXPECT_EQ(names.get(19), L"GeneratedCubeMapTexture");
        }
        if (category == 12) {
            // This texture is offered on page 0, so it must not appear a second time here.
            EXPECT_FALSE(names.contains(L"GeneratedCubeMapTexture"));
        }
        if (category == 4) {
            EXPECT_EQ(strings(names),
                      (std::vector<std::wstring>{L"ColorInterpolator", L"CoordinateInterpolator",
                                                 L"CoordinateInterpolator2D", L"NormalInterpolator",
                                                 L"OrientationInterpolator", L"PositionInterpolator",
                                                 L"PositionInterpolator2D", L"ScalarInterpolator"}));
            EXPECT_EQ(displayNames.get(0), L"Color Interpolator");
            // Names, display names and icons share their index. The icon is 7600 plus the type id
            // for these nodes, so CoordinateInterpolator with id 23 has 7623 in second place.
            EXPECT_EQ(ints(icons), (std::vector<int>{7616, 7623, 7624, 7676, 7688, 7695, 7696, 7700}));
        }
    }
}

TEST(CatalogueWhole, HelpSectionsRunWithoutGaps)
{
    // Maps each help group to the indexes its node types claim, in registration order and
    // therefore unsorted.
    std::map<int, std::vector<int>> sections;
    for (const G3dBasicNodeDef* def : nodeDefs()) {
        int group = 0;
        int index = 0;
        EXPECT_TRUE(paletteInfoOf(def->typeId(), group, index)) << def->getName();
        sections[group].push_back(index);
    }
    EXPECT_EQ(sections.count(0), 0u);
    // The sizes add up to 214, so each node type has a place in one of the seven groups.
    const std::map<int, int> sizes = {{1, 31}, {2, 10}, {3, 10}, {4, 60}, {5, 16}, {6, 26}, {7, 61}};
    for (auto& [group, list] : sections) {
        // Once sorted, the indexes must equal 1 to n exactly, which reveals a gap as well as an
        // index used twice. A group without an entry in sizes makes at() throw, and the test
        // fails.
        std::sort(list.begin(), list.end());
        std::vector<int> expected(static_cast<size_t>(sizes.at(group)));
        for (size_t i = 0; i < expected.size(); ++i)
            expected[i] = static_cast<int>(i) + 1;
        EXPECT_EQ(list, expected) << "group " << group;
    }
    int group = 0;
    int index = 0;
    EXPECT_TRUE(paletteInfoOf(12, group, index));
    EXPECT_EQ(group, 1);
    EXPECT_EQ(index, 3);
    // The index is written with two digits, so Box, with group 1 and index 3, ends in s03.
    EXPECT_EQ(helpTopicName(group, index), L"ch12s03.html");
}

TEST(CatalogueWhole, IconsRunOnPastTheUnusedIds)
{
    std::vector<int> icons;
    for (const G3dBasicNodeDef* def : nodeDefs())
        icons.push_back(def->resourceId());
    std::sort(icons.begin(), icons.end());
    std::vector<int> expected;
    // 7601 to 7817 are 217 numbers; without 7728 to 7730, which would belong to the unused ids 128
    // to 130, 214 remain. Comparing sorted lists also shows that no two node types share an icon.
    for (int icon = 7601; icon <= 7817; ++icon)
        if (icon < 7728 || icon > 7730)
            expected.push_back(icon);
    EXPECT_EQ(icons, expected);
    // These two neighbours show the shift at the unused id 182: ids 181 and 183 have consecutive
    // icons.
    EXPECT_EQ(node(L"CollidableShape").resourceId(), 7781);
    EXPECT_EQ(node(L"CollisionCollection").resourceId(), 7782);
    EXPECT_EQ(node(L"WindPhysicsModel").resourceId(), 7817);
    EXPECT_EQ(node(L"Anchor").resourceId(), 7601);
    EXPECT_EQ(node(L"WorldInfo").resourceId(), 7727);
}

// ---- Queries for real node types -------------------------------------------

TEST(CatalogueWhole, FieldEditorsAndShownFields)
{
    struct Case {
        const wchar_t* node;
        const wchar_t* field;
        bool found;
        int kind;
    };
    const Case cases[] = {
        {L"ImageTexture", L"url", true, 2},
        {L"MovieTexture", L"url", true, 2},
        {L"Anchor", L"url", true, 1},
        {L"Inline", L"url", true, 1},
        {L"AudioClip", L"url", true, 3},
        {L"Box", L"size", false, 0},
        {L"Background", L"backUrl", true, 2},
        {L"Background", L"bottomUrl", true, 2},
        {L"Background", L"frontUrl", true, 2},
        {L"Background", L"leftUrl", true, 2},
        {L"Background", L"rightUrl", true, 2},
        {L"Background", L"topUrl", true, 2},
        {L"GeoLOD", L"child1Url", true, 2},
        {L"GeoLOD", L"child4Url", true, 2},
        {L"GeoLOD", L"rootUrl", true, 2},
        {L"GeoMetadata", L"url", true, 5},
        {L"GeoMetadata", L"summary", false, 0},
        {L"Script", L"url", true, 4},
        {L"Script", L"directOutput", false, 0},
        {L"PackagedShader", L"url", true, 4},
        {L"ShaderPart", L"url", true, 4},
        {L"ShaderProgram", L"url", true, 4},
        {L"ProgramShader", L"language", false, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 proves that the function writes the output even when it finds no editor,
        // because those cases expect 0.
        int kind = -1;
        EXPECT_EQ(fieldEditorKind(c.node, c.field, kind), c.found) << c.node << " " << c.field;
        EXPECT_EQ(kind, c.kind) << c.node << " " << c.field;
    }
    EXPECT_FALSE(isFieldShown(L"WorldInfo", L"info"));
    // Having an editor and being shown are separate matters: Script's url has editor kind 4 above,
    // yet it is not among the shown fields.
    EXPECT_FALSE(isFieldShown(L"Script", L"url"));
    EXPECT_TRUE(isFieldShown(L"Script", L"directOutput"));
    EXPECT_TRUE(isFieldShown(L"WorldInfo", L"title"));
}

TEST(CatalogueWhole, SceneChildTypes)
{
    for (const wchar_t* name :
         {L"Shape", L"Transform", L"LayerSet", L"LayoutGroup", L"ScreenGroup", L"Viewport", L"Layout",
          L"ViewpointGroup", L"EaseInEaseOut", L"CollidableOffset", L"CollidableShape",
          L"CollisionCollection", L"CollisionSensor", L"RigidBodyCollection"})
        EXPECT_TRUE(getSpec()->isSceneChildType(name)) << name;
    // The lower-case shape is here to show that names are matched with regard to case. Scene is a
    // known element and NoSuchNode an unknown name, and both simply answer false.
    for (const wchar_t* name : {L"Box", L"Layer", L"LayoutLayer", L"ScreenFontStyle", L"CollisionSpace",
                                L"Contact", L"RigidBody", L"Scene", L"NoSuchNode", L"shape"})
        EXPECT_FALSE(getSpec()->isSceneChildType(name)) << name;
}

TEST(CatalogueWhole, AcceptedNodeTypes)
{
    struct Case {
        const wchar_t* node;
        const wchar_t* field;
        const wchar_t* child;
        bool accepted;
    };
    // Many rows come in pairs that differ only in the child, such as HAnimJoint's children, which
    // take an HAnimSite but not a Shape. A rule made too wide or too narrow thus fails on one side
    // of the pair.
    const Case cases[] = {
        {L"Shape", L"geometry", L"Box", true},
        {L"Shape", L"appearance", L"Box", false},
        {L"Appearance", L"fillProperties", L"FillProperties", true},
        {L"Appearance", L"fillProperties", L"Material", false},
        {L"Appearance", L"material", L"TwoSidedMaterial", true},
        {L"NurbsCurve", L"controlPoint", L"Coordinate", true},
        {L"NurbsCurve", L"controlPoint", L"GeoCoordinate", true},
        {L"NurbsCurve", L"controlPoint", L"CoordinateDouble", true},
        {L"NurbsPatchSurface", L"controlPoint", L"CoordinateDouble", true},
        {L"NurbsPatchSurface", L"texCoord", L"NurbsTextureCoordinate", true},
        {L"HAnimJoint", L"children", L"HAnimJoint", true},
        {L"HAnimJoint", L"children", L"HAnimSegment", true},
        {L"HAnimJoint", L"children", L"HAnimSite", true},
        {L"HAnimJoint", L"children", L"Shape", false},
        {L"HAnimSegment", L"children", L"Shape", true},
        {L"HAnimHumanoid", L"skeleton", L"HAnimSegment", false},
        {L"NurbsSweptSurface", L"trajectoryCurve", L"NurbsCurve", true},
        {L"NurbsSweptSurface", L"crossSectionCurve", L"NurbsCurve", false},
        {L"NurbsSwungSurface", L"profileCurve", L"ContourPolyline2D", true},
        {L"ViewpointGroup", L"children", L"ViewpointGroup", true},
        {L"ViewpointGroup", L"children", L"OrthoViewpoint", true},
        {L"Group", L"children", L"ViewpointGroup", true},
        {L"Transform", L"children", L"Viewport", true},
        {L"Transform", L"children", L"Layout", true},
        {L"Group", L"children", L"EaseInEaseOut", true},
        {L"LayerSet", L"layers", L"Layer", true},
        {L"LayerSet", L"layers", L"LayoutLayer", true},
        {L"LayerSet", L"layers", L"Viewport", false},
        {L"RigidBody", L"massDensityModel", L"Sphere", true},
        {L"RigidBody", L"massDensityModel", L"Box", true},
        {L"RigidBody", L"massDensityModel", L"Cone", true},
        {L"RigidBody", L"massDensityModel", L"Cylinder", false},
        {L"CollisionSensor", L"collidables", L"CollisionCollection", true},
        {L"CollisionSensor", L"collidables", L"CollisionSpace", false},
        {L"CADFace", L"shape", L"Shape", true},
        {L"CADFace", L"shape", L"LOD", true},
        {L"ParticleSystem", L"texCoordRamp", L"TextureCoordinate", true},
        {L"ParticleSystem", L"texCoordRamp", L"TextureCoordinate3D", false},
        {L"DISEntityManager", L"mapping", L"DISEntityTypeMapping", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(accepts(c.node, c.field, c.child), c.accepted)
            << c.node << "." << c.field << " " << c.child;

    // The three geometry fields of NurbsSet take the surfaces of 370 only.
    for (const wchar_t* f : {L"addGeometry", L"geometry", L"removeGeometry"}) {
        EXPECT_TRUE(accepts(L"NurbsSet", f, L"NurbsPatchSurface")) << f;
        EXPECT_TRUE(accepts(L"NurbsSet", f, L"NurbsTrimmedSurface")) << f;
        EXPECT_FALSE(accepts(L"NurbsSet", f, L"NurbsSweptSurface")) << f;
        EXPECT_FALSE(accepts(L"NurbsSet", f, L"NurbsSwungSurface")) << f;
    }

    // Every geoOrigin field takes a GeoOrigin and nothing else: the seven of
    // the Geospatial component and GeoProximitySensor's.
    int geoOriginFields = 0;
    for (const G3dBasicNodeDef* def : nodeDefs()) {
        const qwk::GenAttrDef* f = def->findAttrDef(L"geoOrigin");
        if (!f)
            continue;
        ++geoOriginFields;
        // Comparing the answer with the name test checks both directions at once: GeoOrigin has to
        // be accepted and each of the other 213 node types refused.
        for (const G3dBasicNodeDef* candidate : nodeDefs())
            EXPECT_EQ(f->acceptsDef(*candidate), candidate->getName() == L"GeoOrigin")
                << def->getName() << " " << candidate->getName();
    }
    EXPECT_EQ(geoOriginFields, 8);
}

TEST(CatalogueWhole, ContainerFieldsOfRealNodeTypes)
{
    struct Case {
        const wchar_t* parent;
        const wchar_t* child;
        bool accepted;
        const wchar_t* field;
    };
    // An accepted child may still have an empty field name, as with a Script under Scene, so the
    // empty string alone does not mean refusal. The boolean result has to be read first.
    const Case cases[] = {
        {L"Transform", L"Shape", true, L"children"},
        {L"Box", L"Shape", false, L""},
        {L"Scene", L"Transform", true, L"children"},
        {L"Scene", L"Script", true, L""},
        {L"Shape", L"Box", true, L"geometry"},
        {L"Shape", L"Appearance", true, L"appearance"},
        {L"Transform", L"HAnimJoint", true, L"children"},
        {L"GeoLOD", L"Shape", true, L"rootNode"}, // its outputOnly children never hold a child
        {L"HAnimHumanoid", L"HAnimJoint", true, L"joints"},
        {L"HAnimHumanoid", L"Shape", true, L"skin"},
        {L"LayerSet", L"Layer", true, L"layers"},
        {L"ParticleSystem", L"ConeEmitter", true, L"emitter"},
        {L"Script", L"MetadataString", true, L""},
        {L"ViewpointGroup", L"ViewpointGroup", true, L"children"},
    };
    for (const Case& c : cases) {
        // Each case gets a new parent, because the element itself is passed to the function and a
        // parent shared between cases could carry something over.
        std::unique_ptr<qwk::GenElem> parent(catalogue().newElement(c.parent));
        // The starting text makes sure that the name is written in every case; a refused child
        // must give an empty string and not leave the old text.
        std::wstring field = L"untouched";
        EXPECT_EQ(parent->def()->resolveContainerField(*parent, catalogue().typeIdOf(c.child), field),
                  c.accepted)
            << c.parent << " " << c.child;
        EXPECT_EQ(field, c.field) << c.parent << " " << c.child;
    }

    // The Script's own node field for field declarations and metadata.
    const G3dBasicNodeDef& script = node(L"Script");
    // This lookup names the field even where resolveContainerField() accepted the child with an
    // empty name: MetadataString under Script gives metadata here and an empty string above.
    EXPECT_EQ(script.findNodeFieldFor(*catalogue().findDef(L"field"))->name(), L"fields");
    EXPECT_EQ(script.findNodeFieldFor(node(L"MetadataString"))->name(), L"metadata");
    // No field of Script takes a Shape, and the answer is then null, so callers must check before
    // reading the name.
    EXPECT_EQ(script.findNodeFieldFor(node(L"Shape")), nullptr);
}

TEST(CatalogueWhole, NameQueries)
{
    EXPECT_EQ(nodeTypeIdOf(L"Box"), 12);
    // Names are matched with regard to case, and an unknown name gives 0 rather than an error.
    EXPECT_EQ(nodeTypeIdOf(L"box"), 0);
    EXPECT_EQ(nodeTypeIdOf(L"WindPhysicsModel"), 218);
    EXPECT_TRUE(isNodeTypeName(L"Box"));

    qwk::StringList values;
    EXPECT_TRUE(enumValuesOfField(L"FontStyle", L"style", kTypeSFString, values));
    // The empty string at the end is one of the five values, so code that lists the choices must
    // not treat it as the end of the list.
    EXPECT_EQ(strings(values), (std::vector<std::wstring>{L"PLAIN", L"BOLD", L"ITALIC", L"BOLDITALIC", L""}));
    EXPECT_TRUE(enumValuesOfField(L"Layout", L"align", kTypeMFString, values));
    // The same list is used for all three calls. Six entries after the previous five show that old
    // values are replaced, and a field without enumerated values leaves the list empty.
    EXPECT_EQ(values.count(), 6);
    EXPECT_FALSE(enumValuesOfField(L"NavigationInfo", L"type", kTypeMFString, values));
    EXPECT_TRUE(values.isEmpty());
}
