/*
 * Walks the node type ids and checks which runtime-data class and which render node creation gives
 * each. The expectations live in the tables and predicates below, which split the ids into those
 * with only simple data, those with nothing at all, those with a data class of their own and the
 * remainder, which must have none yet. Render nodes are checked against a separate table,
 * independent of the data. A change to what the factory creates therefore has to be matched here.
 */
#include "RuntimeFixture.h"

#include "docmodel/GenElemDef.h"
#include "render/GeometryNodes.h"
#include "render/RenderNode.h"
#include "render/RnBGeometry.h"
#include "runtime/NodeContainers.h"
#include "runtime/NodePrivData.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dQueries.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <typeinfo>

namespace vrml::test {
namespace {

using RuntimeDataTable = RuntimeTest;

// The render node each renderable type gets: its type code and, for
// geometry, whether it draws faces.
struct RenderRow {
    int code;
    int surface; // -1: not a geometry node
};

// An id without a row is expected to have no render node, so leaving one out is a statement too.
// Rows are assigned by id, which means a later entry for the same id would silently replace the
// earlier one.
std::map<int, RenderRow> renderRows()
{
    std::map<int, RenderRow> rows;
    auto put = [&](std::initializer_list<int> ids, int code, int surface = -1) {
        for (int id : ids)
            rows[id] = {code, surface};
    };
    put({19, 30, 44, 48, 108, 141, 142, 143}, kRnGroup);
    put({1}, kRnAnchor);
    put({2}, kRnAppearance);
    put({6, 112}, kRnBackground);
    put({7}, kRnBillboard);
    put({14}, kRnCollision);
    put({27}, kRnDirLight);
    put({33}, kRnFog);
    put({37}, kRnGeoLocation);
    put({38}, kRnGeoLOD);
    put({46}, kRnHAnimHumanoid);
    put({47}, kRnHAnimJoint);
    put({49}, kRnHAnimSite);
    put({50, 70, 89}, kRnTexture);
    put({56}, kRnInline);
    put({63}, kRnLOD);
    put({71}, kRnMultiTexture);
    put({73}, kRnMultiTextureTransform);
    put({91}, kRnPointLight);
    put({97}, kRnProximitySensor);
    put({102}, kRnShape);
    put({104}, kRnSound);
    put({107}, kRnSpotLight);
    put({110}, kRnSwitch);
    put({115}, kRnTextureTransform);
    put({119, 144}, kRnTransform);
    put({126}, kRnVisibilitySensor);
    put({26, 42, 90, 106, 118}, kRnNonAnchorPointingDeviceSensor);
    put({171}, kRnLayer);
    put({172}, kRnLayerSet);
    put({173}, kRnViewport);
    put({174}, kRnLayout);
    put({175}, kRnLayoutGroup);
    put({176}, kRnLayoutLayer);
    put({178}, kRnScreenGroup);
    // The two kRnBGeometry groups share a type code and differ only in the last value: 0 for
    // geometry that draws no faces, 1 for geometry that does.
    put({3, 13, 20, 52, 61, 77, 78, 92, 93, 94}, kRnBGeometry, 0);
    put({4, 28, 29, 31, 36, 51, 53, 54, 55, 80, 84, 85, 87, 99, 121, 122, 123, 124, 145, 146}, kRnBGeometry,
        1);
    put({12}, kRnBox, 1);
    put({18}, kRnCone, 1);
    put({25}, kRnCylinder, 1);
    put({105}, kRnSphere, 1);
    put({111}, kRnText, 1);
    return rows;
}

// The types whose runtime-data class has landed; the others get none yet.
// Later work adds its ids here as it adds its classes.
const std::set<int> kLandedData{
    1, 3, 4, 5, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 28, 29, 31, 32, 34, 39, 46, 47,
    51, 52, 53, 54, 55, 56, 57, 58, 60, 61, 65, 66, 67, 68, 69, 72, 75, 76, 88, 92, 93, 94, 95, 96, 98, 99,
    100, 101, 103, 104, 105, 108, 111, 113, 114, 116, 117, 120, 121, 122, 123, 124, 145, 146, 177,
    // grouping, transforms, layers and layout
    7, 14, 30, 44, 45, 48, 49, 63, 110, 119, 127, 141, 142, 143, 144, 171, 172, 173, 174, 175, 176, 178,
    // bindable nodes and lights
    6, 27, 33, 74, 91, 107, 112, 125,
    // appearance and textures
    2, 50, 64, 70, 71, 73, 89, 102, 115,
    // environmental sensors
    97, 126,
    // key, string and load sensors
    59, 62, 109,
    // pointing-device sensors
    26, 90, 106, 118,
    // geospatial nodes
    35, 36, 37, 38, 40, 41, 42, 43,

    // NURBS
    20, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87};

// The class a type's runtime data belongs to when it has one of its own.
std::wstring dataClassOf(int id, const std::wstring& typeName)
{
    // Lists the ids whose class is not simply the type name plus "Data"; several ids may share a
    // class, as 141 and 178 do. For the others, a type name of "Box" gives "vrml::BoxData". An id
    // without a definition arrives with an empty name and so can match only through this table.
    static const std::map<int, std::wstring> shared{
        {141, L"GroupData"},     {142, L"CADFaceData"},        {143, L"CADLayerData"},
        {144, L"TransformData"}, {145, L"IndexedQuadSetData"}, {146, L"QuadSetData"},
        {171, L"LayerData"},     {172, L"LayerSetData"},       {173, L"ViewportData"},
        {174, L"LayoutData"},    {175, L"LayoutGroupData"},    {176, L"LayoutLayerData"},
        {177, L"FontStyleData"}, {178, L"GroupData"}};
    auto it = shared.find(id);
    return L"vrml::" + (it != shared.end() ? it->second : typeName + L"Data");
}

// typeid on a reference to a polymorphic object names its actual class, not NodePrivData.
std::wstring classNameOf(const NodePrivData& data)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer has to go back through free
    // and not delete. If demangling fails, the raw name is used and shows up in the failed
    // comparison.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(data).name(), nullptr, nullptr, &status), std::free);
    const std::string text = status == 0 && name ? name.get() : typeid(data).name();
    // Widens one character at a time, which is enough for class names in plain ASCII.
    return std::wstring(text.begin(), text.end());
}

// The ranges include both ends. They step around 182, which belongs to simpleOnly, and around 141
// to 146 and 171 to 178, which have data classes.
bool withoutAnything(int id)
{
    return (id >= 131 && id <= 140) || (id >= 147 && id <= 170) || (id >= 179 && id <= 181) ||
           (id >= 183 && id <= 218);
}

// Also covers ids outside 1 to 218, so 0, 219, 220, 300 and 400 from the test's list end up here.
bool simpleOnly(int id)
{
    return id < 1 || id > 218 || (id >= 128 && id <= 130) || id == 182;
}

TEST_F(RuntimeDataTable, EveryTypeIdGetsItsDataAndRenderNode)
{
    const std::map<int, RenderRow> rows = renderRows();
    std::vector<int> ids;
    for (int id = 0; id <= 220; ++id)
        ids.push_back(id);
    // Two ids far past the last known one, to check that the fallback does not stop just beyond
    // the end of the range.
    ids.push_back(300);
    ids.push_back(400);

    NodeCreator guard;
    for (int id : ids) {
        // Adds the id to any failure message; without it a failure in this loop would not say
        // which type it concerns.
        SCOPED_TRACE(id);
        // Looks up a definition only for ids that are node types. A null result sends the id down
        // the second branch below.
        const qwk::GenElemDef* def = isNodeTypeId(id) ? getElemFactory()->findDefById(id) : nullptr;
        PNode* node = nullptr;
        if (def) {
            node = top()->createNodeByTypeName(def->getName(), &guard);
        } else {
            // Ids without a node type: the factory's answer on a plain node.
            node = top()->createNodeByTypeName(L"WorldInfo", &guard);
            // Replaces the data the WorldInfo node was created with, so what is read below is the
            // factory's answer for id and not for WorldInfo.
            node->createPrivData(id, nullptr);
        }
        ASSERT_NE(node, nullptr);

        const NodePrivData* data = node->getPrivData();
        // The order of the branches does not matter for the result, since no id satisfies more
        // than one of the three conditions.
        if (simpleOnly(id)) {
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(classNameOf(*data), L"vrml::SimplePrivData");
        } else if (withoutAnything(id)) {
            EXPECT_EQ(data, nullptr);
            EXPECT_EQ(node->renderNode(), nullptr);
        } else if (kLandedData.count(id)) {
            // An assertion, because the next line dereferences the pointer; a failure ends the
            // whole loop, so later ids go unchecked.
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(classNameOf(*data), dataClassOf(id, def ? def->getName() : std::wstring()));
            EXPECT_EQ(data->owner(), node);
        } else {
            // Fails as soon as a type gets a data class without its id being added to kLandedData,
            // which keeps that set in step with the code.
            EXPECT_EQ(data, nullptr) << "a class that has not landed";
        }

        auto row = rows.find(id);
        RenderNode* render = node->renderNode();
        if (row == rows.end()) {
            EXPECT_EQ(render, nullptr);
            // Without a row there is nothing further to compare, and row must not be dereferenced
            // below.
            continue;
        }
        ASSERT_NE(render, nullptr);
        EXPECT_EQ(render->typeCode(), row->second.code);
        EXPECT_EQ(render->owner(), node);
        if (row->second.surface >= 0) {
            EXPECT_NE(dynamic_cast<RnGeometry*>(render), nullptr);
        }
        // The surface flag exists only on RnBGeometry. For other geometry classes the table's
        // value serves just to require that the node is an RnGeometry.
        if (auto* mesh = dynamic_cast<RnBGeometry*>(render)) {
            EXPECT_EQ(mesh->surfaceGeometry, row->second.surface == 1);
        }
    }
}

} // namespace
} // namespace vrml::test
