// The local matrix pair of a transform node, computed lazily after field
// changes, and the values its render update hands to the transform render node.
#include "NodeRuntimeFixture.h"

#include "base/Matrix4D.h"
#include "base/Rotation3D.h"
#include "noderuntime/TransformData.h"
#include "render/GroupingNodes.h"
#include "runtime/NodeRuntimeRow.h"
#include "runtime/RUpdater.h"

#include <gtest/gtest.h>

namespace vrml::test {
namespace {

using qwk::Matrix4D;
using qwk::Point3D;

class TransformDataTest : public NodeRuntimeTest {
  protected:
    static X3DTransformBaseData* data(PNode* n)
    {
        return dynamic_cast<X3DTransformBaseData*>(n->getPrivData());
    }
    static RnTransformBase* rn(PNode* n) { return dynamic_cast<RnTransformBase*>(n->renderNode()); }
    // The render update the node's type row holds.
    static bool runTypeUpdate(PNode* n, RenderNode* node, RUpdater& pass)
    {
        // False when the type has no row or its row has no update, so asserting on the result also
        // proves that the type is wired to one.
        const NodeRuntimeRow* row = nodeRuntimeRowOf(n->typeId());
        return row && row->updateRender && row->updateRender(n, node, pass);
    }
    static void expectMatrixNear(const Matrix4D& a, const Matrix4D& b, double tolerance)
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(a.at(r, c), b.at(r, c), tolerance) << "row " << r << " column " << c;
    }
    static Matrix4D identity() { return Matrix4D().loadIdentity(); }
};

TEST_F(TransformDataTest, NearZeroScaleIsReplacedInTheMatrixAndItsInverse)
{
    PNode* t = node(L"Transform", {{L"scale", L"0 2 -3"}});
    Matrix4D m;
    Matrix4D inverse;
    data(t)->computeMatrix(m);
    data(t)->computeInverseMatrix(inverse);

    // The comparison is exact because 0.0001 as a float, widened to double, is this very number.
    // Its reciprocal is about 10000.00025, hence the wide tolerance on the inverse below. The
    // negative scale on z keeps its sign and is not raised to the floor.
    EXPECT_EQ(m.at(0, 0), 9.999999747378752e-05) << "the float constant 0.0001";
    EXPECT_EQ(m.at(1, 1), 2.0);
    EXPECT_EQ(m.at(2, 2), -3.0);
    EXPECT_NEAR(inverse.at(0, 0), 10000.0, 1e-3);
    EXPECT_DOUBLE_EQ(inverse.at(1, 1), 0.5);
    EXPECT_DOUBLE_EQ(inverse.at(2, 2), -1.0 / 3.0);
    expectMatrixNear(m * inverse, identity(), 1e-9);
    expectMatrixNear(inverse * m, identity(), 1e-9);
}

TEST_F(TransformDataTest, MatrixComposesTheFiveValuesInOrder)
{
    // The scale is uneven on purpose: with an even one the scaleOrientation turn and its inverse
    // would cancel out, and a wrong order would go unnoticed.
    PNode* t = node(L"Transform", {{L"translation", L"1 -2 3"},
                                   {L"center", L"0.5 1 -1"},
                                   {L"rotation", L"0 1 1 0.7"},
                                   {L"scale", L"2 0.5 -1.5"},
                                   {L"scaleOrientation", L"1 0 1 -0.4"}});
    const qwk::Rotation3D r(Point3D(0, 1, 1), 0.7);
    const qwk::Rotation3D so(Point3D(1, 0, 1), -0.4);
    // The definition, step by step: T·C·R·SR·S·SR⁻¹·C⁻¹.
    Matrix4D expected = identity();
    // The calls follow the product from left to right. The two translations could trade places,
    // but the scale has to stay between the turn by so and its inverse, or it would stretch along
    // other axes.
    expected.translate(Point3D(1, -2, 3));
    expected.translate(Point3D(0.5, 1, -1));
    expected.rotate(r);
    expected.rotate(so);
    expected.scale(Point3D(2, 0.5, -1.5));
    expected.rotateInverse(so);
    expected.translate(Point3D(-0.5, -1, 1));

    Matrix4D m;
    Matrix4D inverse;
    data(t)->computeMatrix(m);
    data(t)->computeInverseMatrix(inverse);
    expectMatrixNear(m, expected, 1e-12);
    expectMatrixNear(m * inverse, identity(), 1e-9);
}

TEST_F(TransformDataTest, FieldChangesMarkTheMatrixAndOneUpdateComputesIt)
{
    PNode* t = node(L"Transform");
    RUpdater pass(nullptr, nullptr, locale->renderMan());
    // This first update clears the dirty flag, so the marks checked below come from the two field
    // changes.
    ASSERT_TRUE(runTypeUpdate(t, rn(t), pass));
    ASSERT_FALSE(data(t)->matrixDirty);

    set(t, L"translation", L"4 5 6");
    set(t, L"scale", L"2 2 2");
    EXPECT_TRUE(data(t)->matrixDirty);
    EXPECT_TRUE(data(t)->localMatrix.isIdentity()) << "the pair is reset until computed again";
    EXPECT_NE(rn(t)->changeFlags & kChangedValues, 0u) << "the change marks the render node";

    ASSERT_TRUE(runTypeUpdate(t, rn(t), pass));
    EXPECT_FALSE(data(t)->matrixDirty);
    EXPECT_EQ(rn(t)->changeFlags, 0u);
    ASSERT_NE(rn(t)->matrix(), nullptr);
    // Scale first, then translation: 1 * 2 + 4, 1 * 2 + 5 and 1 * 2 + 6 give (6, 7, 8), and the
    // inverse leads back.
    EXPECT_EQ(rn(t)->matrix()->transformPoint(Point3D(1, 1, 1)), Point3D(6, 7, 8));
    EXPECT_EQ(rn(t)->inverseMatrix()->transformPoint(Point3D(6, 7, 8)), Point3D(1, 1, 1));
    EXPECT_EQ(rn(t)->translation, Point3D(4, 5, 6));
    EXPECT_EQ(rn(t)->scale, Point3D(2, 2, 2));

    // With the flag clear, the next update hands over the pair it holds.
    Matrix4D held;
    // This translation differs from what the fields give, so finding it in the render node proves
    // that the update did not compute the matrix again.
    held.setTranslation(Point3D(7, 7, 7));
    data(t)->localMatrix = held;
    // Writing the member directly marks nothing, so the render node is marked by hand.
    rn(t)->setChanged(kChangedValues);
    ASSERT_TRUE(runTypeUpdate(t, rn(t), pass));
    EXPECT_EQ(*rn(t)->matrix(), held);
}

TEST_F(TransformDataTest, ZeroScaleIsDrawnWithTheFloorOnEachAxis)
{
    // The four types share the same rule for a zero scale, each through the update in its own type
    // row.
    for (const wchar_t* type : {L"Transform", L"HAnimSite", L"HAnimJoint", L"HAnimHumanoid"}) {
        SCOPED_TRACE(std::string(type, type + wcslen(type)));
        PNode* t = node(type, {{L"scale", L"0 0 0"}, {L"rotation", L"0 0 1 1.5"}});
        RUpdater pass(nullptr, nullptr, locale->renderMan());
        ASSERT_TRUE(runTypeUpdate(t, rn(t), pass));
        // Widened from float in the same way as the expected value in the first test, so the
        // points can be compared exactly.
        const double floor = static_cast<double>(0.0001f);
        // The floor reaches the scale value handed over as well as the matrix, so the two agree.
        EXPECT_EQ(rn(t)->scale, Point3D(floor, floor, floor));
        EXPECT_DOUBLE_EQ(rn(t)->rotation.angle, 1.5);
        ASSERT_NE(rn(t)->matrix(), nullptr);
        // With a true zero on an axis the matrix would have no inverse, and this product could not
        // be the identity.
        expectMatrixNear(*rn(t)->matrix() * *rn(t)->inverseMatrix(), identity(), 1e-9);
    }
}

} // namespace
} // namespace vrml::test
