// GeoViewpoint: bound among its layer's viewpoints, placed at the converted
// position, with its view matrix taking that position to the origin.
#include "../runtime/WorldFixture.h"
#include "EventRecorder.h"

#include "base/Matrix4D.h"
#include "base/Points.h"
#include "noderuntime/GeoViewpointData.h"
#include "runtime/BindMan.h"
#include "runtime/FieldEvent.h"

namespace vrml::test {
namespace {

class GeoViewpoint : public WorldTest {
  protected:
    // The time travels in the FieldEvent, not in the value, and comes back as bindTime: binding at
    // 3.0 is logged as "bindTime 3".
    static void bind(PNode* node, bool on, double time)
    {
        qwk::GenValue value(qwk::kTypeSFBool);
        value.setBool(on);
        FieldEvent event(nullptr);
        event.timeStamp = time;
        node->receiveEvent(L"set_bind", value, &event);
    }
    // Gives null when the node's private data is of another type, so callers check the result
    // before using it.
    static GeoViewpointData* data(PNode* node)
    {
        return dynamic_cast<GeoViewpointData*>(node->getPrivData());
    }
};

TEST_F(GeoViewpoint, BindingUnbindsTheBoundViewpointFirstAndRebindingTouchesNoOther)
{
    buildX3D("DEF V Viewpoint { }\nDEF G GeoViewpoint { geoSystem \"GC\" }\n");
    PNode* v = named(L"V");
    PNode* g = named(L"G");
    qwk::GenValue on(qwk::kTypeSFBool);
    on.setBool(true);
    // V is bound before any recorder watches it, so its own binding does not appear in the log
    // compared below.
    v->receiveEvent(L"set_bind", on, nullptr);
    ASSERT_EQ(bindMan()->boundViewpoint(), v);

    EventRecorder outputs;
    outputs.watch(v, {L"bind", L"isBound", L"bindTime"});
    outputs.watch(g, {L"bind", L"isBound", L"bindTime"});
    // The outgoing viewpoint reports bind and isBound false before the incoming one reports true,
    // so a listener does not see two bound at once. V sends no bindTime on being unbound.
    bind(g, true, 3.0);
    EXPECT_EQ(outputs.log, (std::vector<std::wstring>{L"bind false", L"isBound false", L"bind true",
                                                      L"isBound true", L"bindTime 3"}));
    EXPECT_EQ(bindMan()->boundViewpoint(), g);

    outputs.clear();
    // Binding G again sends its three events with the new time but no false from either node: G is
    // not unbound first, and V, already unbound, stays silent.
    bind(g, true, 4.0);
    EXPECT_EQ(outputs.log, (std::vector<std::wstring>{L"bind true", L"isBound true", L"bindTime 4"}));
    EXPECT_EQ(bindMan()->boundViewpoint(), g);
}

TEST_F(GeoViewpoint, ThePositionIsConvertedAndTheViewStartsThere)
{
    buildX3D("DEF G GeoViewpoint { geoSystem \"GC\" position 1 2 3 }\n");
    GeoViewpointData* d = data(named(L"G"));
    ASSERT_NE(d, nullptr);
    // The geocentric (1, 2, 3) becomes (1, 3, -2) in the scene, and getPosition returns this
    // converted point, not the field's text.
    EXPECT_EQ(d->getPosition(), qwk::Point3D(1, 3, -2));
    EXPECT_EQ(d->getCenterOfRotation(), qwk::Point3D(0, 0, 0));
    // The view matrix maps scene coordinates into the view, so the viewpoint's own position has to
    // land on the origin. The length is compared with a small tolerance because the matrix product
    // may round.
    const qwk::Point3D origin = d->getViewMatrix().transformPoint(qwk::Point3D(1, 3, -2));
    EXPECT_NEAR(origin.length(), 0.0, 1e-12);
}

} // namespace
} // namespace vrml::test
