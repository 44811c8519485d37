/*
 * Checks what node creation attaches to a node: a render node, runtime data or script data, chosen
 * by type id. A table compares built-in types with their expected render type and data, and
 * further cases cover ids with a plain fallback and prototype instances. The last test follows a
 * render node through a RenderMan, from release by its owner to the queue and then to disposal
 * after a frame.
 */
#include "RuntimeFixture.h"

#include "docmodel/GenElem.h"
#include "noderuntime/ScriptData.h"
#include "render/RenderMan.h"
#include "render/RenderNode.h"
#include "runtime/NodeContainers.h"
#include "runtime/PNodeDef.h"
#include "runtime/RenderOwnerCalls.h"

#include <algorithm>

namespace vrml::test {
namespace {

using Factory = RuntimeTest;

TEST_F(Factory, EachTypeGetsItsRenderNodeAndRuntimeData)
{
    enum Data { None, Simple, Script, Own };
    struct Case {
        const wchar_t* type;
        int renderType; // 0: none
        Data data;
    } cases[] = {
        {L"Transform", kRnTransform, Own},
        {L"Shape", kRnShape, Own},
        {L"Fog", kRnFog, Own},
        {L"Layer", kRnLayer, Own},
        {L"Material", 0, Own},
        {L"Group", kRnGroup, Own},
        {L"Script", 0, Script},
        {L"TouchSensor", kRnNonAnchorPointingDeviceSensor, Own},
        {L"Box", kRnBox, Own},
        {L"IndexedLineSet", kRnBGeometry, Own},
        {L"Text", kRnText, Own},
        {L"Coordinate", 0, Own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PNode* node = make(c.type);
        ASSERT_NE(node, nullptr);
        // A node without a render node counts as type 0, which is what the Material, Script and
        // Coordinate rows expect.
        EXPECT_EQ(node->renderNode() ? node->renderNode()->typeCode() : 0, c.renderType);
        if (node->renderNode()) {
            EXPECT_EQ(node->renderNode()->owner(), node);
        }
        // Presence alone is compared here. A Script row needs both checks to hold: general runtime
        // data and script data.
        EXPECT_EQ(node->getPrivData() != nullptr, c.data != None);
        EXPECT_EQ(node->getScriptData() != nullptr, c.data == Script);
    }

    NodeCreator guard;
    PNode* plain = top()->createNodeByTypeName(L"WorldInfo", &guard);
    // For these ids the node gets SimplePrivData and no render node. The same WorldInfo is used
    // throughout, so each call also replaces the data of the one before.
    for (int id : {128, 129, 130, 182, 219, -1}) {
        plain->createPrivData(id, nullptr);
        EXPECT_NE(dynamic_cast<SimplePrivData*>(plain->getPrivData()), nullptr) << id;
        EXPECT_EQ(plain->renderNode(), nullptr) << id;
    }
}

TEST_F(Factory, AnInstanceGetsSimpleDataAndAGroup)
{
    qwk::GenElem declaration;
    top()->addNodeDef(new PNodeDef(0, L"P", nullptr, &declaration, false));
    PNode* instance = top()->createNode(L"P");
    ASSERT_NE(instance->renderNode(), nullptr);
    EXPECT_EQ(instance->renderNode()->typeCode(), kRnGroup);
    instance->ensureBodyScope();
    instance->createPrivData(0, nullptr);
    EXPECT_EQ(instance->getPrivData(), nullptr) << "an empty body gives no data to stand for it";
}

TEST_F(Factory, ParentRenderNodesAndTeardownThroughTheManager)
{
    RenderMan man;
    PNode* group = make(L"Group");
    // Made again with the manager, so that the render node's later disposal goes through man.
    group->createPrivData(group->typeId(), &man);
    // Keeps the shape alive after it is taken out of the group below.
    NodeCreator guard;
    PNode* shape = top()->createNodeByTypeName(L"Shape", &guard);
    shape->createPrivData(shape->typeId(), &man);
    group->getField(L"children")->addNode(shape, nullptr);
    std::vector<RenderNode*> parents;
    collectParentRenderNodes(shape, parents);
    EXPECT_EQ(parents, std::vector<RenderNode*>{group->renderNode()});

    // Fetched before the release. The object can still be read while it is queued, but not after
    // afterFrame has emptied the queue.
    RenderNode* render = shape->renderNode();
    group->getField(L"children")->removeNode(shape, nullptr);
    shape->releaseRenderNode();
    EXPECT_EQ(render->owner(), nullptr);
    const auto& queued = man.dump().queued();
    EXPECT_NE(std::find(queued.begin(), queued.end(), render), queued.end());
    man.afterFrame();
    EXPECT_TRUE(man.dump().queued().empty());
    // The group's render node is given up while man, a local, still exists.
    group->releaseRenderNode();
    man.afterFrame();
}

} // namespace
} // namespace vrml::test
