/*
 * Drives the step that copies the active layer's state into the attributes of the view element,
 * and checks both its answer and the attributes it raises. A test builds its world, attaches the
 * recorder with listen(), changes the layer and calls sync(), which empties the recorder, runs the
 * step and returns both results together. The answer is true for a new active layer or a moved or
 * turned viewer; other attributes may be raised while it stays false. The last test goes through
 * the view's own switch setters and getters instead.
 */
#include "tests/common/StringLists.h"
#include "tests/runtime/WorldFixture.h"
#include "tests/view3d/AttrRecorder.h"

#include "base/GStringList.h"
#include "base/Points.h"
#include "docmodel/GenAttr.h"
#include "runtime/FullPScope.h"
#include "view3d/G3dUserNav.h"
#include "view3d/G3dView.h"
#include "view3d/UserNav.h"

#include <functional>
#include <string>
#include <vector>

namespace vrml::test {
namespace {

using testsupport::listOf;

class View3DSync : public ViewWorldTest {
  protected:
    G3dView& element() { return *view->getViewElem(); }
    PLayer* layer() const { return locale->activeLayer(); }
    G3dUserNav& state() const { return *layer()->g3dUserNav(); }
    // Hears every attribute of the view element from here on.
    void listen()
    {
        // Nothing raised before this loop is heard, so a test builds its world first and listens
        // before the first sync it wants to judge.
        for (int i = 0; i < element().attributeCount(); ++i)
            recorder.attach(element().attrAt(i));
    }
    // The sync's answer and the attributes it raised.
    std::pair<bool, std::vector<std::wstring>> sync()
    {
        // Cleared first, so names raised between two syncs, by a test's own setters for example,
        // are not counted as this sync's work.
        recorder.heard.clear();
        const bool changed = view->syncViewAttributes();
        // The pair holds its own copy of the names, so a later sync that clears the recorder
        // leaves earlier results intact.
        return {changed, recorder.heard};
    }
    // The serial of the published layer, or 0 when no layer is active.
    int publishedSerial() { return element().getAttrInt(L"activeLayerPtr"); }
    AttrRecorder recorder;
};

using Heard = std::vector<std::wstring>;

TEST_F(View3DSync, OnlyANewLayerOrAMovedViewerCountsAsAChange)
{
    build("Viewpoint { description \"Near\" } Viewpoint { description \"Far\" }");
    listen();
    auto [first, firstHeard] = sync();
    EXPECT_TRUE(first) << "the layer is published";
    EXPECT_EQ(publishedSerial(), layer()->serial());
    EXPECT_NE(layer()->serial(), 0);
    ASSERT_NE(element().getActiveLayerVpList(), nullptr);
    EXPECT_TRUE(element().getActiveLayerVpList()->equals(listOf({L"Near", L"Far"})));
    // The list already names both viewpoints while the description is empty; the bind case below
    // is what fills it with "Far".
    EXPECT_EQ(element().getActiveLayerVpDescription(), L"");

    // The first sync may leave an update pending. It is used up here, so that needsUpdate() in the
    // table speaks for the case alone.
    fullUpdate();
    ASSERT_FALSE(updater().needsUpdate());
    // The cases run in order on one world and their changes add up: the checks after the loop read
    // the mode names, the switch and the description that earlier cases left behind.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool changed;
        Heard heard;
        // Whether the render data must follow: the pose moved at some time.
        bool update;
    } cases[] = {
        {"nothing moved", [] {}, false, {}, false},
        {"a new screen mode list, same pose",
         [&] {
             state().setModeLists(listOf({L"Walk", L"Fly"}), listOf({L"WALK", L"FLY"}));
         },
         false,
         {L"activeLayerScreenNavModeList"},
         false},
        {"new mode names",
         [&] { state().setModeNames(L"Fly", L"FLY"); },
         false,
         {L"activeLayerCurInternalNavMode", L"activeLayerCurScreenNavMode"},
         false},
        {"the viewpoint switch",
         [&] { state().displayViewpoint = false; },
         false,
         {L"activeLayerDisplayViewpoint"},
         false},
        {"a viewpoint bound, the pose kept",
         [&] {
             int index = 1;
             locale->bindViewpointByIndex(index);
             // The layer gets back the position and z axis the element last published. The sync
             // then finds the same pose and raises the description alone, yet a render update is
             // still due.
             state().setPosition(element().getActiveLayerUserNavPos());
             state().setZAxis(element().getActiveLayerCurZAxis());
         },
         false,
         {L"activeLayerVpDescription"},
         true},
        {"moved", [&] { layer()->userNav().moveForward(1); }, true, {L"activeLayerUserNavPos"}, true},
        {"turned", [&] { layer()->userNav().turnHorizontal(1); }, true, {L"activeLayerCurZAxis"}, true},
        {"moved and turned",
         [&] { layer()->userNav().examineHorizontal(1); },
         true,
         {L"activeLayerUserNavPos", L"activeLayerCurZAxis"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        auto [changed, heard] = sync();
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(updater().needsUpdate(), c.update) << "only a pose change asks for a render update";
        // Without this a pose case would leave its update pending and the next case would see it
        // as its own.
        fullUpdate();
    }
    EXPECT_TRUE(element().getActiveLayerUserNavPos() == state().getPosition());
    EXPECT_TRUE(element().getActiveLayerCurZAxis() == state().zAxis());
    EXPECT_EQ(element().getActiveLayerCurInternalNavMode(), L"FLY");
    EXPECT_EQ(element().getActiveLayerCurScreenNavMode(), L"Fly");
    EXPECT_FALSE(element().getActiveLayerDisplayViewpoint());
    EXPECT_EQ(element().getActiveLayerVpDescription(), L"Far");
}

TEST_F(View3DSync, AnotherActiveLayerIsPublishedAndNoneKeepsTheLastValues)
{
    buildX3D("LayerSet { layers [ Layer { } Layer { } ] order [ 1 2 ] }");
    PLayerList& layers = locale->currentWorld()->topScope()->layers();
    // Two layers are declared but at least three are listed, so indexes 1 and 2 are both valid and
    // one of them is not the active one.
    ASSERT_GE(layers.count(), 3);
    listen();
    view->syncViewAttributes();
    const int firstSerial = publishedSerial();

    const int other = layers.activeIndex() == 1 ? 2 : 1;
    layers.activate(other);
    // Moving forward gives this layer a position unlike the published one but keeps its direction.
    // That is why the z axis is missing from the names expected below.
    layers.at(other)->userNav().moveForward(3);
    auto [changed, heard] = sync();
    EXPECT_TRUE(changed);
    EXPECT_EQ(publishedSerial(), layers.at(other)->serial());
    EXPECT_NE(publishedSerial(), firstSerial);
    EXPECT_EQ(heard, (Heard{L"activeLayerPtr", L"activeLayerUserNavPos"}));

    // Kept as a copy, to compare with after the layer it came from has been deactivated and moved
    // on.
    const qwk::Point3D published = element().getActiveLayerUserNavPos();
    layers.activate(-1);
    ASSERT_EQ(locale->activeLayer(), nullptr);
    auto [none, noneHeard] = sync();
    EXPECT_TRUE(none);
    EXPECT_EQ(publishedSerial(), 0);
    EXPECT_EQ(noneHeard, Heard{L"activeLayerPtr"});
    // This layer is no longer active, so its move must not reach the element: the sync answers
    // false and raises nothing.
    layers.at(other)->userNav().moveForward(1);
    auto [again, againHeard] = sync();
    EXPECT_FALSE(again);
    EXPECT_TRUE(againHeard.empty());
    EXPECT_TRUE(element().getActiveLayerUserNavPos() == published) << "the last values stay";
}

TEST_F(View3DSync, SwitchShortcutsWriteAndReadTheViewAttributes)
{
    // The member functions are held as std::function, which takes the view as its first argument,
    // so one loop can serve all four switches.
    struct Case {
        const wchar_t* attribute;
        std::function<void(View3D&, bool)> set;
        std::function<bool(const View3D&)> get;
    } cases[] = {
        {L"wireframeOn", &View3D::setWireframe, &View3D::isWireframe},
        {L"lightingOn", &View3D::setLighting, &View3D::isLighting},
        {L"textureOn", &View3D::setTexture, &View3D::isTexture},
        {L"reportFPS", &View3D::setReportFPS, &View3D::isReportFPS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.attribute, c.attribute + wcslen(c.attribute)));
        // Both values are tried, since a setter or getter that ignored the switch would still pass
        // for one of them.
        for (bool on : {true, false}) {
            c.set(*view, on);
            EXPECT_EQ(element().getAttrBool(c.attribute), on);
            EXPECT_EQ(c.get(*view), on);
        }
    }
}

} // namespace
} // namespace vrml::test
