// GeoPositionInterpolator: the clamped fraction, the key values it blends,
// and its two outputs, the scene position and the geographic one.
#include "EventRecorder.h"
#include "NodeRuntimeFixture.h"

#include "base/Points.h"

namespace vrml::test {
namespace {

class GeoPositionInterpolator : public NodeRuntimeTest {
  protected:
    void SetUp() override
    {
        NodeRuntimeTest::SetUp();
        run();
    }
    // The fraction goes in as a set_fraction event instead of a write to the field, so the node's
    // own event handling does the clamping and sends the outputs.
    static void fraction(PNode* n, double f)
    {
        qwk::GenValue v(qwk::kTypeSFFloat);
        v.setDouble(f);
        n->receiveEvent(L"set_fraction", v, nullptr);
    }
    // Reads the value the output field holds after the event; it does not depend on an
    // EventRecorder.
    static qwk::Point3D point(PNode* n, const wchar_t* name)
    {
        return n->getField(name)->value().getPoint3D();
    }
};

void expectNear(const qwk::Point3D& a, const qwk::Point3D& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(GeoPositionInterpolator, ClampsTheFractionAndSendsBothPositionsInOrder)
{
    PNode* n = node(L"GeoPositionInterpolator",
                    {{L"geoSystem", L"\"GC\""}, {L"key", L"0 1"}, {L"keyValue", L"0 0 0, 10 20 30"}});
    EventRecorder outputs;
    // Naming the two outputs keeps the fraction event out of the log, which is why exactly two
    // entries are expected.
    outputs.watch(n, {L"value", L"geovalue"});
    fraction(n, 0.5);
    ASSERT_EQ(outputs.log.size(), 2u);
    // Only the name at the front of each entry is compared, which settles the order; the numbers
    // are checked with a tolerance below.
    EXPECT_EQ(outputs.log[0].substr(0, 6), L"value ");
    EXPECT_EQ(outputs.log[1].substr(0, 9), L"geovalue ");
    // The geocentric blend, (x, y, z) standing at (x, z, -y), and the blend in the geo system.
    expectNear(point(n, L"value"), qwk::Point3D(5, 15, -10));
    expectNear(point(n, L"geovalue"), qwk::Point3D(5, 10, 15));

    struct Case {
        double in;
        double stored;
    } cases[] = {{1.5, 1.0}, {-2.0, 0.0}};
    // The clamped fraction is what the field stores and what the blend uses: 1.5 becomes 1 and
    // gives the last key value, -2 becomes 0 and gives the first, with no extrapolation.
    for (const Case& c : cases) {
        fraction(n, c.in);
        EXPECT_EQ(n->getField(L"fraction")->value().getDouble(), c.stored) << c.in;
        expectNear(point(n, L"geovalue"), c.stored == 1.0 ? qwk::Point3D(10, 20, 30) : qwk::Point3D());
    }
}

TEST_F(GeoPositionInterpolator, KeysBeyondTheKeyValuesTakeTheLastValue)
{
    // Three keys but two key values. The fraction 0.75 lies between the second and third keys, and
    // since the third has no value of its own, both ends of the blend are (4, 4, 4).
    PNode* n = node(L"GeoPositionInterpolator",
                    {{L"geoSystem", L"\"GC\""}, {L"key", L"0 0.5 1"}, {L"keyValue", L"0 0 0, 4 4 4"}});
    fraction(n, 0.75);
    expectNear(point(n, L"geovalue"), qwk::Point3D(4, 4, 4));
    expectNear(point(n, L"value"), qwk::Point3D(4, 4, -4));
}

TEST_F(GeoPositionInterpolator, WithoutKeyValuesOnlyTheFractionIsSent)
{
    PNode* n = node(L"GeoPositionInterpolator", {{L"key", L"0 1"}});
    EventRecorder outputs;
    // Without a list of names the recorder also picks up fraction. That single entry shows that
    // neither position is sent when there is nothing to blend.
    outputs.watch(n);
    fraction(n, 0.25);
    ASSERT_EQ(outputs.log.size(), 1u);
    EXPECT_EQ(outputs.log[0].substr(0, 9), L"fraction ");
}

} // namespace
} // namespace vrml::test
