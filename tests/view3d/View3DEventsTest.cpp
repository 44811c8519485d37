// What the view does with the events it observes, and the background colour
// it keeps in the profile settings.
#include "ViewTickFixture.h"

#include "base/ProfileSettings.h"
#include "docmodel/GenValue.h"
#include "render/RMData.h"
#include "render/RnLayerData.h"
#include "runtime/RUpdater.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace vrml::test {
namespace {

// The events are raised by setting attributes on the locale or the view element, and the effect is
// read from the updater's flags, the layer's record or the pixels.
class ViewEvents : public ViewTickTest {
  protected:
    RUpdater& updater() { return *view->getRUpdater(); }
    // A frame drawn and every pending update taken up.
    void settled()
    {
        // Tests that expect a flag to rise start from here, because a flag left over from the
        // build would pass for the event's effect.
        settle();
        ASSERT_FALSE(updater().needsUpdate());
        ASSERT_FALSE(updater().needsFullRebuild());
    }
    // The reference points into the render manager's record of the active layer, so that layer
    // must already be known there. The tests fetch it again after each tick.
    const RMData& activeViewData() { return man().findLayer(locale->activeLayer())->viewData; }
    // Sets one attribute of the element to value, as its owner does.
    static void raise(qwk::GenElem& element, const wchar_t* name, bool value = true)
    {
        qwk::GenValue v(qwk::kTypeSFBool);
        v.setBool(value);
        element.setAttrValueByName(name, v);
    }
};

TEST_F(ViewEvents, WireframeDrawsTheBoxAsItsOutline)
{
    build(kRedBox);
    settled();
    ASSERT_TRUE(centre().near(kRed)) << centre();
    element().setWireframeOn(true);
    tickAfter(0.04);
    // The centre pixel lies inside the front face, away from its edges, so it shows the clear
    // colour once only lines are drawn.
    EXPECT_TRUE(centre().near(kClear)) << "the face is not filled: " << centre();
    int redInRow = 0;
    for (int x = 0; x < kSize; ++x)
        redInRow += pixel(x, kSize / 2).near(kRed) ? 1 : 0;
    EXPECT_GT(redInRow, 0) << "the edges are drawn";
}

TEST_F(ViewEvents, LightingAndTextureSwitchesReachTheNextFrame)
{
    build(kRedBox);
    settled();
    element().setLightingOn(false);
    EXPECT_TRUE(updater().needsUpdate());
    tickAfter(0.04);
    // The setter only asks for an update; the layer's record takes the new value during the tick,
    // so it is read afterwards.
    EXPECT_FALSE(activeViewData().lightingOn);
    element().setTextureOn(false);
    EXPECT_TRUE(updater().needsUpdate());
    tickAfter(0.04);
    EXPECT_FALSE(activeViewData().texturesOn);
}

TEST_F(ViewEvents, WorldEventsMarkANewViewAndAskForARebuild)
{
    struct Case {
        const wchar_t* event;
        bool rebuild;
    };
    // All three events mark a new view, but a world about to be destroyed must not ask for a
    // rebuild.
    const Case cases[] = {
        {L"afterResetWorld", true},
        {L"worldChanged", true},
        {L"worldWillBeDestroyed", false},
    };
    build(kRedBox);
    for (const Case& c : cases) {
        // Repeated for each case, since the rebuild asked for by the case before would otherwise
        // still be pending.
        settled();
        // Cleared so that the true below can only come from the event.
        element().setNewView(false);
        raise(*locale, c.event);
        EXPECT_TRUE(element().isNewView()) << c.event;
        EXPECT_EQ(updater().needsFullRebuild(), c.rebuild) << c.event;
    }
}

TEST_F(ViewEvents, AGoneAttributeAsksForAnUpdateAndBlendingChangesNothing)
{
    build(kRedBox);
    settled();
    raise(element(), L"blendingOn");
    EXPECT_FALSE(updater().needsUpdate());
    // Passes a null attribute with only its name, as for one that is gone, and calls the handler
    // directly because no setter would produce this.
    view->handleAttrEvent(qwk::GenAttrEvent(3, &element(), nullptr, L"lightingOn"));
    EXPECT_TRUE(updater().needsUpdate());
}

TEST_F(ViewEvents, AFailureInsideTheHandlingStopsThereAndIsReported)
{
    RecordingListener failing;
    // The failure arises two steps deep: worldChanged makes the view set newView, and that calls
    // this listener, which throws.
    failing.onEvent = [](const qwk::GenAttrEvent&) { throw std::runtime_error("the listener broke"); };
    view->addViewListener(&failing, L"newView");
    // The exception must not reach whoever set the attribute; its text ends up in the last warning
    // instead.
    EXPECT_NO_THROW(raise(*locale, L"worldChanged"));
    EXPECT_EQ(failing.count(L"newView"), 1);
    ASSERT_FALSE(errors.warnings.empty());
    EXPECT_NE(errors.warnings.back().find(L"the listener broke"), std::wstring::npos);
}

TEST_F(ViewEvents, AViewListenerHearsTheOneAttributeItAskedFor)
{
    RecordingListener listener;
    view->addViewListener(&listener, L"newView");
    element().setNewView(true);
    element().setWireframeOn(true);
    // Comparing the whole map also proves that the wireframe change was not heard.
    EXPECT_EQ(listener.heard, (std::map<std::wstring, int>{{L"newView", 1}}));
    EXPECT_EQ(view->getLocale(), locale.get());
}

// A profile store in memory that records what is read and written.
class MemoryProfile : public qwk::ProfileSettings {
  public:
    std::wstring readProfileString(const std::wstring& section, const std::wstring& entry,
                                   const std::wstring& defaultValue) override
    {
        // Recorded before the lookup, so a read that falls back to the default is seen too.
        reads.push_back(section + L"/" + entry + L"=" + defaultValue);
        auto it = values.find(section + L"/" + entry);
        return it == values.end() ? defaultValue : it->second;
    }
    void writeProfileString(const std::wstring& section, const std::wstring& entry,
                            const std::wstring& value) override
    {
        values[section + L"/" + entry] = value;
    }

    std::map<std::wstring, std::wstring> values;
    std::vector<std::wstring> reads;
};

// Installs the store for the test's life.
class InstalledProfile {
  public:
    // The setter returns the store installed before, which is kept for the destructor to put back.
    // The store is not owned and must outlive this object, so the tests declare it first.
    explicit InstalledProfile(qwk::ProfileSettings* store) : previous_(qwk::setProfileSettings(store)) {}
    ~InstalledProfile() { qwk::setProfileSettings(previous_); }
    // A copy would put the previous store back a second time, perhaps while another is in use.
    InstalledProfile(const InstalledProfile&) = delete;
    InstalledProfile& operator=(const InstalledProfile&) = delete;

  private:
    qwk::ProfileSettings* previous_;
};

class BackgroundSetting : public ViewTickTest {
  protected:
    // A view made afresh on the fixture's surface, which reads the setting.
    View3D* newView()
    {
        // Replaces the locale of the call before, so use a returned view only until the next call.
        other.reset(createLocale(false, &errors));
        other->recreateWorlds();
        View3D* made = other->attachView(surface.get(), false);
        // Set by hand so that a frame covers the surface whose pixels the test reads.
        made->getRenderMan()->windowWidth = kSize;
        made->getRenderMan()->windowHeight = kSize;
        return made;
    }
    static std::wstring text(const qwk::Color3F& c)
    {
        // Turns colours into text so that a failed comparison prints its numbers.
        return std::to_wstring(c.r) + L" " + std::to_wstring(c.g) + L" " + std::to_wstring(c.b);
    }
    void TearDown() override
    {
        // Goes first, because its view draws on the surface that belongs to the fixture.
        other.reset();
        ViewTickTest::TearDown();
    }

    std::unique_ptr<Locale> other;
};

TEST_F(BackgroundSetting, AViewReadsItsClearColourFromTheStore)
{
    MemoryProfile store;
    InstalledProfile installed(&store);
    struct Case {
        const wchar_t* stored; // null: nothing stored
        qwk::Color3F expected;
    };
    // A fourth number is ignored, while too few numbers give black as a whole: "1 0" does not keep
    // its red part. With nothing stored, the default "0 0 0" is used.
    const Case cases[] = {
        {L"1 0 0 9", qwk::Color3F(1, 0, 0)},
        {L"1 0", qwk::Color3F(0, 0, 0)},
        {nullptr, qwk::Color3F(0, 0, 0)},
    };
    for (const Case& c : cases) {
        store.values.clear();
        // Emptied for each case, so the comparison below proves exactly one read per new view.
        store.reads.clear();
        if (c.stored)
            store.values[L"Settings/BackgroundColor"] = c.stored;
        View3D* made = newView();
        EXPECT_EQ(text(made->getBackgroundColor()), text(c.expected)) << (c.stored ? c.stored : L"none");
        EXPECT_EQ(store.reads, std::vector<std::wstring>{L"Settings/BackgroundColor=0 0 0"});
    }
    store.values[L"Settings/BackgroundColor"] = L"1 0 0";
    View3D* red = newView();
    // Moves well past the redraw throttle, so the idle step can draw.
    clock->advance(1.0);
    red->idleStep();
    EXPECT_TRUE(pixel(0, 0).near(kRed)) << "cleared to red: " << pixel(0, 0);
}

TEST_F(BackgroundSetting, ASetColourIsStoredAndReadByTheNextView)
{
    MemoryProfile store;
    InstalledProfile installed(&store);
    // These components are exact in binary, so they survive the way through text without rounding.
    view->setBackgroundColor(qwk::Color3F(0.5f, 0.25f, 1.0f));
    EXPECT_EQ(store.values[L"Settings/BackgroundColor"], L"0.5 0.25 1");
    View3D* made = newView();
    EXPECT_EQ(text(made->getBackgroundColor()), text(qwk::Color3F(0.5f, 0.25f, 1.0f)));
}

TEST_F(BackgroundSetting, WithoutAStoreNothingIsReadOrWritten)
{
    const qwk::Color3F own = RenderMan().getBackgroundColor();
    // Filled but never installed: its red must not reach the view, nor the view's green reach it.
    MemoryProfile store;
    store.values[L"Settings/BackgroundColor"] = L"1 0 0";
    View3D* made = newView();
    EXPECT_EQ(text(made->getBackgroundColor()), text(own)) << "the renderer's own colour";
    made->setBackgroundColor(qwk::Color3F(0, 1, 0));
    EXPECT_EQ(store.values[L"Settings/BackgroundColor"], L"1 0 0");
    EXPECT_TRUE(store.reads.empty());
}

} // namespace
} // namespace vrml::test
