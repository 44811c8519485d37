/*
 * Feeds proximity and visibility sensors with view matrices directly, with no rendering, and
 * checks the events they send. The fixture starts the world, makes a sensor and records its
 * fields; each simulated view then adds to the log, which a test compares and clears. Sensors
 * remember whether the viewer was inside or the box visible, so the order of the views within a
 * test matters and later expectations build on earlier steps. Starting, pausing and resuming the
 * locale covers what happens to an active sensor or collision when the world changes state.
 */
#include "EventRecorder.h"
#include "NodeRuntimeFixture.h"

#include "base/BoundingBox.h"
#include "base/Matrix4D.h"
#include "base/Rotation3D.h"
#include "noderuntime/EnvironmentSensorData.h"
#include "noderuntime/GroupingData.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "runtime/PLayerList.h"
#include "view3d/G3dUserNav.h"
#include "view3d/UserNav.h"

#include <algorithm>
#include <numbers>

namespace vrml::test {
namespace {

using Strings = std::vector<std::wstring>;

// The user-navigation matrix of a viewer at the position, turned by the angle
// about y: scene coordinates into view coordinates.
qwk::Matrix4D viewerAt(const qwk::Point3D& position, double turn = 0.0)
{
    qwk::Matrix4D move;
    move.setTranslation(position);
    qwk::Matrix4D rotation;
    rotation.setRotation(qwk::Rotation3D({0.0, 1.0, 0.0}, turn));
    // The turn applies first and the move second, so turning leaves the viewer in place; the other
    // order would swing the position around the scene origin.
    const qwk::Matrix4D toViewer = move * rotation;
    qwk::Matrix4D userNav;
    // The product takes viewer coordinates to the scene, and the sensors want the opposite
    // direction. For an unturned viewer at z = 5 the scene origin lands at z = -5 in view
    // coordinates.
    userNav.setInverse(toViewer);
    return userNav;
}

// Used as the second matrix of the update calls, so that sensor coordinates and scene coordinates
// are the same and positions can be compared directly.
qwk::Matrix4D identity()
{
    qwk::Matrix4D m;
    m.setIdentity();
    return m;
}

class EnvironmentSensor : public NodeRuntimeTest {
  protected:
    void TearDown() override
    {
        // Must come before the base teardown: the recorder keeps plain field pointers and its
        // destructor, which runs later, would still call removeListener on them.
        recorder.detach();
        NodeRuntimeTest::TearDown();
    }
    // A running world with a sensor of the type whose outputs are recorded.
    PNode* sensor(const std::wstring& type,
                  std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> fields)
    {
        run();
        PNode* made = node(type, fields);
        // Listening starts once the fields have their initial values, so the log holds only later
        // events. No names are given, so inputs and plain fields are heard as well as outputs.
        recorder.watch(made);
        return made;
    }
    void viewFrom(PNode* proximity, const qwk::Point3D& position, double turn = 0.0)
    {
        proximity->proximitySensorUpdate(viewerAt(position, turn), identity());
    }
    // The names of the recorded outputs, values left out.
    Strings names() const
    {
        Strings out;
        // Entries read "name value", so cutting at the first blank turns "isActive true" into
        // "isActive".
        for (const std::wstring& entry : recorder.log)
            out.push_back(entry.substr(0, entry.find(L' ')));
        return out;
    }
    static ProximitySensorData* proximityData(PNode* n)
    {
        // The cast is unchecked; the node must be a ProximitySensor.
        return static_cast<ProximitySensorData*>(n->getPrivData());
    }

    EventRecorder recorder;
};

TEST_F(EnvironmentSensor, AnEmptyOrDisabledBoxSendsNothingAndKeepsItsFlags)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"size", L"2 0 2"}, {L"size", L"2 2 -2"}, {L"enabled", L"false"}};
    for (const auto& [name, text] : cases) {
        // Two of the cases give size twice and rely on the later entry winning over "2 2 2". The
        // viewer then stands at the centre, where a working box would report an entry.
        PNode* proximity = sensor(L"ProximitySensor", {{L"size", L"2 2 2"}, {name, text}});
        viewFrom(proximity, {0, 0, 0});
        EXPECT_TRUE(recorder.log.empty()) << std::wstring(name) + L" " + text;
        // The first check has still not been used up, so enabling or resizing the box later can be
        // treated as a fresh start.
        EXPECT_TRUE(proximityData(proximity)->firstCheck);
        EXPECT_FALSE(proximityData(proximity)->inside);

        PNode* visibility = sensor(L"VisibilitySensor", {{L"size", L"2 2 2"}, {name, text}});
        qwk::ViewBox volume;
        volume.set(std::numbers::pi / 4, 1.0, 0.1, 100.0);
        // From this viewpoint a 2 x 2 x 2 box is in view, as the visibility test further down
        // shows, so silence is due to the size or the enabled field.
        visibility->visibilitySensorUpdate(volume, viewerAt({0, 0, 5}), identity());
        EXPECT_TRUE(recorder.log.empty());
        EXPECT_TRUE(static_cast<VisibilitySensorData*>(visibility->getPrivData())->firstCheck);
        // Lets go of both nodes, so the next pass hears only its own sensors.
        recorder.detach();
    }
}

TEST_F(EnvironmentSensor, EnteringMovingAndLeavingTheBox)
{
    PNode* proximity = sensor(L"ProximitySensor", {{L"size", L"2 2 2"}});
    viewFrom(proximity, {0, 0, 5});
    EXPECT_TRUE(recorder.log.empty()) << "outside, never inside";

    // The box reaches from -1 to 1, so its boundary counts as inside.
    viewFrom(proximity, {0, 0, 1}); // exactly on the front face
    // A zero-angle orientation may follow: its axis need not match the field's.
    const Strings entered = names();
    // Guards the range of three names taken on the next lines.
    ASSERT_GE(entered.size(), 3U);
    EXPECT_EQ(Strings(entered.begin(), entered.begin() + 3),
              (Strings{L"isActive", L"enterTime", L"position"}));
    EXPECT_EQ(recorder.log.front(), L"isActive true");
    EXPECT_EQ(proximity->getField(L"position")->value().getPoint3D().z, 1.0);
    recorder.clear();

    viewFrom(proximity, {0, 0, 0.5});
    EXPECT_EQ(names(), (Strings{L"position"}));
    recorder.clear();
    viewFrom(proximity, {0, 0, 0.5 + 5e-6}); // moved less than the tolerance
    EXPECT_TRUE(recorder.log.empty());

    viewFrom(proximity, {0, 0, 0.5}, 0.5); // a turn on the spot
    EXPECT_EQ(names(), (Strings{L"orientation"}));
    // Axis and angle can both change sign and describe the same turn, so their product is
    // compared: 1 * 0.5 and -1 * -0.5 agree.
    const qwk::Rotation3D turned = proximity->getField(L"orientation")->value().getRotation();
    EXPECT_NEAR(turned.axis.y * turned.angle, 0.5, 1e-9) << "half a radian about y, either sign of the axis";
    recorder.clear();

    // Keeps the turn of the previous step, which is why no orientation is expected beside the new
    // position.
    viewFrom(proximity, {0, 0, 3}, 0.5);
    EXPECT_EQ(names(), (Strings{L"isActive", L"exitTime", L"position"}))
        << "the leaving step reports the pose";
    EXPECT_EQ(recorder.log.front(), L"isActive false");
    recorder.clear();
    viewFrom(proximity, {0, 0, 4});
    EXPECT_TRUE(recorder.log.empty()) << "outside again";
}

TEST_F(EnvironmentSensor, AWorldStartWithTheViewerInsideReportsTheEntryAgain)
{
    PNode* proximity = sensor(L"ProximitySensor", {{L"size", L"2 2 2"}});
    viewFrom(proximity, {0, 0, 0});
    // The repeated view settles the pose, so whatever follows the start below is caused by the
    // start alone.
    viewFrom(proximity, {0, 0, 0});
    recorder.clear();
    locale->start();
    viewFrom(proximity, {0, 0, 0});
    // Position and orientation are missing because the pose equals the one last sent; only the
    // entry itself is repeated.
    EXPECT_EQ(names(), (Strings{L"isActive", L"enterTime"}));
    EXPECT_EQ(recorder.log.front(), L"isActive true");
}

TEST_F(EnvironmentSensor, CenterOfRotationIsSentOnlyWithThePreviousLookAtMode)
{
    PNode* proximity = sensor(L"ProximitySensor", {{L"size", L"2 2 2"}});
    PLayer* layer = top()->layers().active();
    ASSERT_NE(layer, nullptr);
    layer->g3dUserNav()->setCenterOfRotation({1, 2, 3});
    viewFrom(proximity, {0, 0, 0});
    const Strings entered = names();
    // The centre is already set, but the mode lists do not yet contain PrevLookAt, so it must stay
    // unsent even on entry.
    EXPECT_EQ(std::count(entered.begin(), entered.end(), L"centerOfRotation"), 0);
    recorder.clear();

    qwk::StringList modes;
    modes.add(L"PrevLookAt");
    layer->g3dUserNav()->setModeLists(modes, modes);
    viewFrom(proximity, {0, 0, 0});
    // The viewer has not moved, so the centre goes out alone as soon as the mode is present.
    EXPECT_EQ(recorder.log, (Strings{L"centerOfRotation 1 2 3"}));
    recorder.clear();
    viewFrom(proximity, {0, 0, 0});
    EXPECT_TRUE(recorder.log.empty()) << "unchanged centre";
}

TEST_F(EnvironmentSensor, StoppingTheWorldInsideEndsTheActiveState)
{
    PNode* proximity = sensor(L"ProximitySensor", {{L"size", L"2 2 2"}});
    viewFrom(proximity, {0, 0.5, 0});
    recorder.clear();
    locale->pause();
    // Pausing sends the full pose, orientation included, although the viewer has not moved since
    // the last view. A step out of the box leaves an unchanged orientation out.
    EXPECT_EQ(names(), (Strings{L"isActive", L"exitTime", L"position", L"orientation"}));
    EXPECT_EQ(recorder.log.front(), L"isActive false");
    EXPECT_FALSE(proximityData(proximity)->inside);
}

TEST_F(EnvironmentSensor, VisibilityFollowsTheViewVolumeAndTheVisibilityLimit)
{
    PNode* visibility = sensor(L"VisibilitySensor", {{L"size", L"2 2 2"}});
    PNode* info = node(L"NavigationInfo");
    qwk::GenValue on(qwk::kTypeSFBool);
    on.setBool(true);
    info->receiveEvent(L"set_bind", on, nullptr);
    PLayer* layer = top()->layers().active();
    ASSERT_NE(layer, nullptr);
    // The limit is set on this node below, so the cases mean something only if the active layer
    // really uses it.
    ASSERT_EQ(layer->boundNavigationInfo(), info);
    qwk::ViewBox volume;
    // The far distance of 1000 leaves room for the viewer at 500, so that only the visibility
    // limit can hide the box there.
    volume.set(std::numbers::pi / 4, 1.0, 0.1, 1000.0);

    struct Case {
        const wchar_t* limit;
        // The viewer looks along -z and the box spans -1 to 1. From 5 the far face is 6 away: a
        // limit of 5.5 cuts it off, while 6 just reaches it.
        double viewerZ;
        bool visible;
    } cases[] = {
        {L"0", 5, true},                       // no limit
        {L"0", -5, false},                     // behind the viewer
        {L"5.5", 5, false},                    // the far face at 6 lies beyond the limit
        {L"6", 5, true},    {L"0", 500, true}, // 0 still means no limit
    };
    auto* data = static_cast<VisibilitySensorData*>(visibility->getPrivData());
    for (const Case& c : cases) {
        set(info, L"visibilityLimit", c.limit);
        visibility->visibilitySensorUpdate(volume, viewerAt({0, 0, c.viewerZ}), identity());
        EXPECT_EQ(data->visible, c.visible) << c.limit << " at " << c.viewerZ;
    }
    // The last case leaves the box visible, which the pause needs in order to have an active state
    // to end. Cases added after it must also end visible.
    recorder.clear();
    locale->pause();
    EXPECT_EQ(names(), (Strings{L"isActive", L"exitTime"}));
}

TEST_F(EnvironmentSensor, ACollisionStillCollidingEndsWhenTheWorldStops)
{
    run();
    PNode* collision = node(L"Collision");
    recorder.watch(collision, {L"isActive"});
    auto* data = static_cast<CollisionData*>(collision->getPrivData());
    locale->pause();
    EXPECT_TRUE(recorder.log.empty()) << "not colliding";
    // Set by hand instead of through a real collision. The flag has to survive the resume, so that
    // the second pause finds it and sends the closing event.
    data->colliding = true;
    locale->resume();
    locale->pause();
    EXPECT_EQ(recorder.log, (Strings{L"isActive false"}));
    EXPECT_FALSE(data->colliding);
}

} // namespace
} // namespace vrml::test
