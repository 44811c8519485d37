/*
 * Checks how colour, coordinate and normal nodes hand out their lists and take new ones. The
 * lookup functions give a node's data object only if the node is of the matching kind, and null
 * otherwise, so callers can ask first and branch on the answer. Lists are read from the data
 * object, while the setters write through the node's field, so its listeners hear of the change.
 */
#include "NodeRuntimeFixture.h"

#include "noderuntime/VertexAttributeData.h"
#include "runtime/FieldEvent.h"

namespace vrml::test {
namespace {

using VertexAttributes = NodeRuntimeTest;

TEST_F(VertexAttributes, ColourNodesGiveTheirOwnList)
{
    X3DColorData* rgb = colorDataOf(node(L"Color"));
    ASSERT_NE(rgb, nullptr);
    EXPECT_FALSE(rgb->hasAlpha());
    ASSERT_NE(rgb->getColors(), nullptr) << "an empty list, not null";
    EXPECT_EQ(rgb->getColors()->count(), 0);
    EXPECT_EQ(rgb->getColorsRGBA(), nullptr);

    X3DColorData* rgba = colorDataOf(node(L"ColorRGBA", {{L"color", L"1 0 0 0.25, 0 1 0 1"}}));
    ASSERT_NE(rgba, nullptr);
    // hasAlpha tells which of the two getters has a list; the other one gives null.
    EXPECT_TRUE(rgba->hasAlpha());
    EXPECT_EQ(rgba->getColors(), nullptr);
    ASSERT_NE(rgba->getColorsRGBA(), nullptr);
    ASSERT_EQ(rgba->getColorsRGBA()->count(), 2);
    EXPECT_FLOAT_EQ(rgba->getColorsRGBA()->get(0).a, 0.25f);
}

TEST_F(VertexAttributes, CoordinateDoubleReturnsItsOwnListRefreshed)
{
    PNode* coordinate = node(L"CoordinateDouble", {{L"point", L"1 2 3"}});
    X3DCoordinateData* data = coordinateDataOf(coordinate);
    ASSERT_NE(data, nullptr);
    const qwk::Point3DList* first = data->getPoints();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->count(), 1);
    set(coordinate, L"point", L"4 5 6, 7 8 9");
    const qwk::Point3DList* second = data->getPoints();
    // Both calls give the same list object, so a pointer kept from earlier sees its contents
    // change when the field does.
    EXPECT_EQ(second, first);
    ASSERT_EQ(second->count(), 2);
    EXPECT_DOUBLE_EQ(second->get(1).z, 9.0);

    // The argument is the data object's own list, so the setter has to cope with being handed what
    // it already holds; both points survive.
    data->setPoints(*second);
    EXPECT_EQ(coordinate->getField(L"point")->value().getPoint3DList()->count(), 2);
}

class Recorder : public FieldEventListener {
  public:
    void fieldChanged(FieldEvent&) override { ++heard; }
    const wchar_t* listenerName() const override { return L"Recorder"; }
    int heard = 0;
};

TEST_F(VertexAttributes, SetPointsAndSetVectorsSendTheirField)
{
    struct Case {
        const wchar_t* type;
        const wchar_t* field;
    } cases[] = {{L"Coordinate", L"point"}, {L"Normal", L"vector"}};
    qwk::Point3DList points;
    points.add(qwk::Point3D(0, 1, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PNode* n = node(c.type);
        Recorder recorder;
        n->getField(c.field)->addListener(&recorder);
        // The lookup gives null for the Normal node, which sends that case to setVectors.
        if (X3DCoordinateData* coordinate = coordinateDataOf(n))
            coordinate->setPoints(points);
        else
            normalDataOf(n)->setVectors(points);
        EXPECT_EQ(recorder.heard, 1);
        EXPECT_EQ(n->getField(c.field)->value().getPoint3DList()->count(), 1);
        // The recorder ends with this pass of the loop, so it must leave the listeners first.
        n->getField(c.field)->removeListener(&recorder);
    }
}

TEST_F(VertexAttributes, DataIsFoundOnlyThroughTheRightType)
{
    PNode* color = node(L"Color");
    EXPECT_EQ(coordinateDataOf(color), nullptr);
    EXPECT_EQ(normalDataOf(color), nullptr);
    EXPECT_EQ(colorDataOf(nullptr), nullptr);
    EXPECT_EQ(colorDataOf(node(L"Coordinate")), nullptr);
}

} // namespace
} // namespace vrml::test
