/*
 * Sends events to NURBS nodes and checks what happens to their fields, to the events they pass on
 * and to a mesh that has already been built. The add and remove events edit a node list one node
 * at a time, while an event for the list itself replaces it whole. An event recorder watches the
 * field and is cleared between steps, so each count covers a single step. The last test chains a
 * time sensor, an interpolator and a transform with routes and advances the clock by hand.
 */
#include "EventRecorder.h"
#include "NodeRuntimeFixture.h"

#include "docmodel/GenElem.h"
#include "noderuntime/TimeSensorData.h"
#include "runtime/NodeContainers.h"
#include "runtime/PNodeDef.h"
#include "runtime/PScope.h"

namespace vrml::test {
namespace {

class NurbsEvents : public NodeRuntimeTest {
  protected:
    static std::unique_ptr<FieldValue> nodes(std::initializer_list<PNode*> list)
    {
        // Callers dereference the returned pointer inside the call to receiveEvent. The temporary
        // lives until the end of that full expression, so the value outlasts the event.
        auto value = std::make_unique<FieldValue>(qwk::kTypeMFNode);
        PNodeList entries;
        for (PNode* n : list)
            entries.add(n);
        value->setMFNode(&entries);
        return value;
    }
    static std::vector<PNode*> listOf(PNode* owner, const wchar_t* field)
    {
        const PNodeList* list = owner->getField(field)->value().mfNode();
        // A field without a list reads as empty. The result is a copy, so later events do not
        // change a list already fetched.
        return list ? list->items() : std::vector<PNode*>();
    }
};

TEST_F(NurbsEvents, AddAndRemoveEditTheNodeListOneNodeAtATime)
{
    struct Case {
        const wchar_t* type;
        const wchar_t* field;
        const wchar_t* add;
        const wchar_t* remove;
        const wchar_t* child;
    } cases[] = {
        {L"NurbsSet", L"geometry", L"addGeometry", L"removeGeometry", L"NurbsPatchSurface"},
        {L"NurbsTrimmedSurface", L"trimmingContour", L"addTrimmingContour", L"removeTrimmingContour",
         L"Contour2D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type, c.type + std::wcslen(c.type)));
        PNode* owner = node(c.type);
        PNode* a = node(c.child);
        PNode* b = node(c.child);
        PNode* d = node(c.child);
        EventRecorder sent;
        sent.watch(owner, {c.field});

        owner->receiveEvent(c.add, *nodes({a, b, d}), nullptr);
        EXPECT_EQ(listOf(owner, c.field), (std::vector<PNode*>{a, b, d}));
        // One incoming event with three nodes gives three outgoing events, one for each node
        // added.
        EXPECT_EQ(sent.log.size(), 3u);
        EXPECT_EQ(a->getParent(0), owner);

        // A node already present is refused; the next one is still added.
        PNode* e = node(c.child);
        sent.clear();
        owner->receiveEvent(c.add, *nodes({b, e}), nullptr);
        EXPECT_EQ(listOf(owner, c.field), (std::vector<PNode*>{a, b, d, e}));
        // Only e changes the list, so a single event goes out for the two nodes sent.
        EXPECT_EQ(sent.log.size(), 1u);

        // Removing an absent node changes nothing and sends nothing.
        sent.clear();
        owner->receiveEvent(c.remove, *nodes({node(c.child)}), nullptr);
        EXPECT_EQ(listOf(owner, c.field).size(), 4u);
        EXPECT_TRUE(sent.log.empty());

        // The remove event is also accepted under its name with the set_ prefix. Taking b and d
        // out of a, b, d, e leaves a, e and sends two events.
        owner->receiveEvent(std::wstring(L"set_") + c.remove, *nodes({b, d}), nullptr);
        EXPECT_EQ(listOf(owner, c.field), (std::vector<PNode*>{a, e}));
        EXPECT_EQ(sent.log.size(), 2u);

        // A value without a node list is ignored.
        sent.clear();
        FieldValue number(qwk::kTypeSFInt32);
        owner->receiveEvent(c.add, number, nullptr);
        // The list still holds a and e from the step before.
        EXPECT_EQ(listOf(owner, c.field).size(), 2u);
        EXPECT_TRUE(sent.log.empty());

        // The list's own event takes the default path and replaces it whole.
        PNode* f = node(c.child);
        owner->receiveEvent(std::wstring(L"set_") + c.field, *nodes({f}), nullptr);
        EXPECT_EQ(listOf(owner, c.field), (std::vector<PNode*>{f}));
        // Replacing the list sends one event, however many nodes it held before.
        EXPECT_EQ(sent.log.size(), 1u);
    }
}

TEST_F(NurbsEvents, ContourChangesRebuildTheTrimmedSurface)
{
    PNode* trimmed =
        node(L"NurbsTrimmedSurface",
             {{L"uDimension", L"2"}, {L"vDimension", L"2"}, {L"uOrder", L"2"}, {L"vOrder", L"2"}});
    link(trimmed, L"controlPoint", node(L"Coordinate", {{L"point", L"0 0 0, 1 0 0, 0 1 0, 1 1 0"}}));
    // The count is taken from the first build, so the test does not depend on the default
    // tessellation.
    const int vertices = update(trimmed).verts().rowCount();
    ASSERT_GT(vertices, 0);
    trimmed->receiveEvent(L"addTrimmingContour", *nodes({node(L"Contour2D")}), nullptr);
    // Adding a contour drops the built tables although it does not change the vertex count. The
    // flag shows the drop, and the second update shows that the rebuild gives as many vertices as
    // before.
    EXPECT_FALSE(mesh(trimmed)->verticesBuilt);
    EXPECT_EQ(update(trimmed).verts().rowCount(), vertices);
}

TEST_F(NurbsEvents, TextureCoordinateAndInterpolatorsTakeTheDefaultPath)
{
    PNode* texture = node(L"NurbsTextureCoordinate");
    FieldValue points(qwk::kTypeMFVec2f);
    ASSERT_TRUE(points.fromString(L"0 0, 1 1"));
    texture->receiveEvent(L"set_controlPoint", points, nullptr);
    // The values are compared in text form, which avoids picking the list apart by type.
    EXPECT_EQ(texture->getField(L"controlPoint")->value().toString(), points.toString());

    // A time sensor drives the interpolator's fraction; its value never moves.
    run();
    // A cycle of 4 seconds starting at 10 gives the fraction (11 - 10) / 4 = 0.25 at time 11 and
    // (13 - 10) / 4 = 0.75 at time 13.
    PNode* timer = node(L"TimeSensor", {{L"cycleInterval", L"4"}, {L"startTime", L"10"}, {L"loop", L"true"}});
    PNode* mover = node(L"NurbsPositionInterpolator", {{L"knot", L"0 0 1 1"}, {L"order", L"2"}});
    link(mover, L"controlPoint", node(L"Coordinate", {{L"point", L"0 0 0, 8 0 0"}}));
    PNode* target = node(L"Transform", {{L"translation", L"1 2 3"}});
    // The two routes form a chain, so a value sent by the interpolator would overwrite the
    // translation of the target.
    ASSERT_TRUE(top()->addRoute(timer, L"fraction_changed", mover, L"set_fraction"));
    ASSERT_TRUE(top()->addRoute(mover, L"value_changed", target, L"set_translation"));
    EventRecorder values;
    values.watch(mover, {L"value"});
    auto* clock = static_cast<TimeSensorData*>(timer->getPrivData());
    // The first tick falls on the start time itself, before the two ticks whose fractions are
    // checked.
    clock->tick(10.0, world());
    clock->tick(11.0, world());
    EXPECT_DOUBLE_EQ(mover->getField(L"fraction")->value().getDouble(), 0.25);
    clock->tick(13.0, world());
    EXPECT_DOUBLE_EQ(mover->getField(L"fraction")->value().getDouble(), 0.75);
    EXPECT_TRUE(values.log.empty());
    // The translation starts at 1 2 3, a point off the line from 0 0 0 to 8 0 0, so any point of
    // that line arriving here would show.
    EXPECT_EQ(target->getField(L"translation")->value().getPoint3D(), qwk::Point3D(1, 2, 3));
}

} // namespace
} // namespace vrml::test
