/*
 * Asks nodes for their local matrix, their collected children, their type and their scope, and
 * checks how the answers follow changes. The matrix is computed on demand and cached in the node's
 * runtime data behind a dirty flag. Type tests go through the node's definition, so a node whose
 * scope has been released stops answering to any type.
 */
#include "NodeRuntimeFixture.h"

#include "base/Matrix4D.h"
#include "docmodel/GenEvent.h"
#include "noderuntime/GroupingBaseData.h"
#include "runtime/Locale.h"
#include "runtime/PScope.h"
#include "x3dcatalog/G3dTypeIds.h"

#include <memory>

namespace vrml::test {
namespace {

using NodeQueries = NodeRuntimeTest;

TEST_F(NodeQueries, ATransformsLocalMatrixIsRecomputedAfterAChange)
{
    PNode* transform = node(L"Transform");
    auto* data = static_cast<X3DTransformBaseData*>(transform->getPrivData());
    qwk::Matrix4D m;
    ASSERT_TRUE(transform->getLocalMatrix(m));
    EXPECT_TRUE(m.isIdentity());

    qwk::GenValue moved(qwk::kTypeSFVec3f);
    moved.setPoint3D({1, 2, 3});
    transform->receiveEvent(L"set_translation", moved, nullptr);
    // The event marks the matrix as out of date, and the query below computes it, stores it in
    // localMatrix and clears the flag. The stored copy is therefore compared exactly, the expected
    // matrix with a tolerance.
    ASSERT_TRUE(data->matrixDirty);
    ASSERT_TRUE(transform->getLocalMatrix(m));
    EXPECT_FALSE(data->matrixDirty) << "the render update must not compute it again";
    qwk::Matrix4D expected;
    expected.setTranslation({1, 2, 3});
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(m.m[i], expected.m[i], 1e-12) << i;
        EXPECT_EQ(data->localMatrix.m[i], m.m[i]) << i;
    }
}

TEST_F(NodeQueries, OnlyTransformingTypesHaveALocalMatrix)
{
    qwk::Matrix4D m;
    for (const wchar_t* type : {L"HAnimHumanoid", L"HAnimJoint", L"HAnimSite", L"CADPart"})
        EXPECT_TRUE(node(type)->getLocalMatrix(m)) << std::wstring(type);
    EXPECT_FALSE(node(L"Group")->getLocalMatrix(m));
}

TEST_F(NodeQueries, ACollectedChildListedTwiceComesOnce)
{
    PNode* group = node(L"Group");
    PNode* a = node(L"Shape");
    PNode* b = node(L"Transform");
    link(group, L"children", a);
    link(group, L"children", b);
    // The children are linked as a, b, a and must be collected as a, b, in the order of first
    // appearance.
    link(group, L"children", a);
    std::vector<PNode*> out;
    group->collectChildNodes(out);
    EXPECT_EQ(out, (std::vector<PNode*>{a, b}));
}

TEST_F(NodeQueries, TypeTestsAnswerForAbstractTypes)
{
    PNode* transform = make(L"Transform");
    EXPECT_TRUE(transform->isOfType(transform->typeId()));
    EXPECT_TRUE(transform->isOfType(kGroupingNodeAbstract));
    EXPECT_FALSE(transform->isOfType(kSensorNodeAbstract));
    EXPECT_TRUE(make(L"ProximitySensor")->isOfType(kSensorNodeAbstract));
    EXPECT_TRUE(make(L"Viewpoint")->isOfType(kBindableNodeAbstract));
}

TEST_F(NodeQueries, TheReleaseOfItsScopeMakesANodeForgetScopeAndDefinition)
{
    auto scope = std::make_unique<PScope>(world(), top(), L"inner", nullptr, true);
    PNode* shape = scope->createNode(L"Shape");
    ASSERT_NE(shape, nullptr);
    // This reference keeps the node alive after its scope is destroyed; the unref at the end gives
    // it back.
    shape->addRef();
    // Events other than a release, and the release of another element, change nothing.
    shape->handleElemEvent(qwk::GenEvent(qwk::GenEvent::kValueChanged, scope.get()));
    shape->handleElemEvent(qwk::GenEvent(qwk::GenEvent::kReleased, locale.get()));
    EXPECT_EQ(shape->scope(), scope.get());
    EXPECT_NE(shape->def(), nullptr);

    // The same question is asked before and after the release, so the later false can only come
    // from the lost definition.
    EXPECT_TRUE(shape->isOfType(shape->typeId()));

    scope.reset();
    EXPECT_EQ(shape->scope(), nullptr);
    EXPECT_EQ(shape->def(), nullptr);
    // Without its definition the node answers to no type, its own included.
    EXPECT_FALSE(shape->isOfType(shape->typeId()));
    shape->unref();
}

} // namespace
} // namespace vrml::test
