// The ColorInterpolator dialog without a drawing context: the preview nodes
// it builds and changes, its two panels' controls, the key workers' pick and
// drag operations, the test animation, and OK and Cancel on the scene.
#include "tests/common/TestPaths.h"
#include "tests/editui/ColorInterpDialogSupport.h"

#include "base/PWorldTime.h"
#include "editor/frame/HelpTopics.h"
#include "editui/FieldEditScript.h"
#include "view3d/View3D.h"
#include "view3d/window/ACtrlX3D.h"
#include "view3d/window/App3DView.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace editui::test {
namespace {

// One colour for each of three keys, so a key's index can be told from the sample: 0 is red, 1
// green, 2 blue.
const char* const kRgb = "1 0 0, 0 1 0, 0 0 1";

// The size check has to stop the loop from reading past the shorter list. It leaves only this
// helper, so the calling test goes on after a mismatch.
void expectNear(const std::vector<double>& got, const std::vector<double>& want, double tolerance = 1e-4)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tolerance) << i;
}

TEST_F(ColorInterpDialogTest, ShowsTheKeysTicksAndTheFirstColour)
{
    open("0 0.5 1", kRgb);
    run([](DlgX3D_ColorInterp& dialog, QWidget*) {
        EXPECT_NE(dialog.keysPanel(), nullptr);
        EXPECT_NE(dialog.intervalsPanel(), nullptr);
        EXPECT_EQ(dialog.activeIndex(), 0);
        // Ticks are placed at x = 30 * key - 15, so the keys 0, 0.5 and 1 stand at -15, 0 and 15.
        // The positions in the other tests follow from the same rule.
        expectNear(tickXs(dialog.keyScale()), {-15, 0, 15});
        EXPECT_TRUE(sameColour(sampleColour(dialog), kRed));
        // A Switch shows the child with the index whichChoice and nothing at -1, so only the keys
        // panel's scale is visible at first.
        EXPECT_EQ(whichChoice(dialog.keysSwitch()), 0);
        EXPECT_EQ(whichChoice(dialog.intervalsSwitch()), -1);
        EXPECT_EQ(dialog.rectTimeSensor().defName(), L"RectTs");
        EXPECT_EQ(dialog.rectInterpolator().defName(), L"RectCi");
        EXPECT_EQ(dialog.sampleRect().materialNode().defName(), L"RectMat");
        cancel(dialog);
    });
}

TEST_F(ColorInterpDialogTest, ATickSelectsItsKeyAndTheMarkersDragTheKeyBetweenItsNeighbours)
{
    open("0 0.5 1", kRgb);
    run([](DlgX3D_ColorInterp& dialog, QWidget*) {
        ColorInterpModeWorker& worker = *dialog.keysWorker();
        PnColorInterp& keys = *dialog.keysPanel();
        // A picked tick is answered with false, because the click is complete once the key is
        // selected. A picked marker is answered with true, and a drag may follow.
        selectKey(dialog, 1);
        EXPECT_EQ(keys.keyEditor().currentIndex(), 1);
        EXPECT_DOUBLE_EQ(translationOf(dialog.keyScale().lowerPointer()).x, 0);
        EXPECT_DOUBLE_EQ(translationOf(dialog.keyScale().upperPointer()).x, 0);
        EXPECT_TRUE(sameColour(sampleColour(dialog), kGreen));

        // A press and release on a marker without a move changes no key.
        const vrml::ZNode marker = markerShapeOf(dialog.keyScale().lowerPointer());
        ASSERT_TRUE(worker.acceptPickedNode(marker));
        worker.beginDrag(marker);
        EXPECT_TRUE(worker.endDrag(marker));
        expectNear(listValues(keys.keys()), {0, 0.5, 1});

        // The markers follow the pointer and stop at the next key.
        ASSERT_TRUE(worker.acceptPickedNode(markerShapeOf(dialog.keyScale().upperPointer())));
        // The drag begins on the lower marker although the upper one was picked last; both markers
        // stand for the same key and move together.
        worker.beginDrag(marker);
        // The first point only sets where the pointer took hold. The next one is 5 further on, so
        // the key moves from x 0 to 5, not to 5.4, and its value becomes (5 + 15) / 30.
        worker.dragTo(qwk::Point3D(0.4, -3.5, 0));
        worker.dragTo(qwk::Point3D(5.4, -3.5, 0));
        EXPECT_NEAR(translationOf(dialog.keyScale().lowerPointer()).x, 5, 1e-9);
        EXPECT_NEAR(translationOf(dialog.keyScale().upperPointer()).x, 5, 1e-9);
        EXPECT_NEAR(keys.keys().get(1), 20.0 / 30, 1e-9);
        // Would carry the marker to about x 39.6; the next key at x 15 stops it.
        worker.dragTo(qwk::Point3D(40, -3.5, 0));
        EXPECT_NEAR(translationOf(dialog.keyScale().lowerPointer()).x, 15, 1e-9);
        // No tolerance upwards: rounding must not put the key above its neighbour, or the list
        // would no longer ascend.
        EXPECT_LE(keys.keys().get(1), 1.0);
        EXPECT_NEAR(keys.keys().get(1), 1.0, 1e-9);
        EXPECT_TRUE(worker.endDrag(marker));
        worker.dragTo(qwk::Point3D(0, -3.5, 0));
        EXPECT_NEAR(keys.keys().get(1), 1.0, 1e-9) << "no drag after its end";

        // The first key stays at 0 whichever way it is dragged.
        selectKey(dialog, 0);
        // To the right the key would have room up to 0.5, so it is not the neighbour that stops
        // it: a shift by 10 would otherwise make it 1/3.
        for (double dx : {10.0, -10.0}) {
            worker.beginDrag(marker);
            worker.dragTo(qwk::Point3D(-15, -3.5, 0));
            worker.dragTo(qwk::Point3D(-15 + dx, -3.5, 0));
            worker.endDrag(marker);
            EXPECT_EQ(keys.keys().get(0), 0.0) << dx;
        }
        cancel(dialog);
    });
}

TEST_F(ColorInterpDialogTest, APressNearATickSelectsIt)
{
    open("0 0.5 1", kRgb);
    run([](DlgX3D_ColorInterp& dialog, QWidget*) {
        ColorInterpModeWorker& worker = *dialog.keysWorker();
        // The second argument is how far the point may lie from the tick: 0.1 beside the tick at x
        // 0 is within 0.2.
        EXPECT_TRUE(worker.selectTickNear(qwk::Point3D(0.1, -3.15, 0), 0.2));
        EXPECT_EQ(dialog.keysPanel()->keyEditor().currentIndex(), 1);
        EXPECT_TRUE(sameColour(sampleColour(dialog), kGreen));
        // Halfway between the ticks at 0 and 15 nothing is within reach. The answer is false and
        // the earlier selection stays.
        EXPECT_FALSE(worker.selectTickNear(qwk::Point3D(7.5, -3.15, 0), 0.2));
        EXPECT_EQ(dialog.keysPanel()->keyEditor().currentIndex(), 1);
        // Another height on the scale, still 0.1 from the tick at x 15: a tick can be hit at more
        // than one y.
        EXPECT_TRUE(worker.selectTickNear(qwk::Point3D(14.9, -1.8, 0), 0.2));
        EXPECT_EQ(dialog.keysPanel()->keyEditor().currentIndex(), 2);
        cancel(dialog);
    });
}

TEST_F(ColorInterpDialogTest, ATypedKeyValueMovesItsTickUpToTheNextKey)
{
    open("0 0.5 1", kRgb);
    run([](DlgX3D_ColorInterp& dialog, QWidget* window) {
        selectKey(dialog, 1);
        typeInto(window, 9251, "0.7");
        // Calls the handler for a lost focus directly, so the test does not depend on the window
        // really having the keyboard focus.
        dialog.onEditKillFocus(9251);
        // 30 * 0.7 - 15 = 6.
        EXPECT_NEAR(tickXs(dialog.keyScale())[1], 6, 1e-6);
        typeInto(window, 9251, "1.5");
        dialog.onEditKillFocus(9251);
        // 1.5 lies beyond the next key, so the value stops at that key's 1 and the tick at 30 * 1
        // - 15 = 15.
        EXPECT_NEAR(tickXs(dialog.keyScale())[1], 15, 1e-6);
        cancel(dialog);
    });
}

TEST_F(ColorInterpDialogTest, AddAndDeleteChangeTheListsAndTheTicks)
{
    struct Case {
        const char* name;
        int button;
        const char* count; // typed into "Number of keys to add"
        // The list expected after the button; the tick positions and the start spin's maximum are
        // worked out from it as well.
        std::vector<double> keys;
        int colours;
        bool refused;
    };
    // New keys divide the gap after the selected key evenly: two keys between 0.5 and 1 make three
    // steps of 1/6, hence 2/3 and 5/6. A refused count must leave both lists as they were, and the
    // large counts have to be turned down before anything is inserted. Deleting removes the
    // selected key 1 with its colour.
    const Case cases[] = {
        {"add two", 8051, "2", {0, 0.5, 2.0 / 3, 5.0 / 6, 1}, 5, false},
        {"add none", 8051, "0", {0, 0.5, 1}, 3, true},
        {"add a billion", 8051, "1000000000", {0, 0.5, 1}, 3, true},
        {"add one too many", 8051, "10001", {0, 0.5, 1}, 3, true},
        {"delete", 8052, nullptr, {0, 1}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open("0 0.5 1", kRgb);
        // The prompter belongs to the fixture and lives through the whole loop, so each case has
        // to start with an empty list.
        prompter.messages.clear();
        run([&c](DlgX3D_ColorInterp& dialog, QWidget* window) {
            PnColorInterp& keys = *dialog.keysPanel();
            selectKey(dialog, 1);
            if (c.count)
                typeInto(window, 9252, c.count);
            dialog.onButtonClicked(c.button);
            expectNear(listValues(keys.keys()), c.keys);
            EXPECT_EQ(keys.colours().count(), c.colours);
            std::vector<double> xs;
            for (double k : c.keys)
                xs.push_back(30 * k - 15);
            expectNear(tickXs(dialog.keyScale()), xs);
            // The last key cannot be a start, as nothing would follow it: five keys allow the
            // indices 0 to 3, and two keys only 0.
            EXPECT_EQ(keys.startRow().maximum(), std::max(0, static_cast<int>(c.keys.size()) - 2));
            if (!c.refused) {
                EXPECT_EQ(keys.addRow().edit().getValue(), 1) << "the count is back to 1";
            }
            if (c.button == 8051 && !c.refused) {
                // The first new key lies a third of the way from key 1 to key 2, so its colour is
                // a third of the way from green to blue, blended in HSV. A blend of the RGB values
                // would give a different colour.
                qwk::Color3F blend;
                blend.interpolateHsv(kGreen, kBlue, 1.0f / 3);
                EXPECT_TRUE(sameColour(keys.colours().get(2), blend));
            }
            cancel(dialog);
        });
        EXPECT_EQ(prompter.messages, c.refused
                                         ? std::vector<std::wstring>{L"Enter the number of keys to insert"}
                                         : std::vector<std::wstring>{});
        // Titles are looked at only where a message is expected. They are emptied at the end of
        // each pass, so a refused case sees just its own.
        if (c.refused) {
            EXPECT_EQ(prompter.titles, std::vector<std::wstring>{L"OrvelX3D"});
        }
        prompter.titles.clear();
    }
}

TEST_F(ColorInterpDialogTest, TheColourButtonTakesTheColourOnOkOnly)
{
    open("0 0.5 1", kRgb);
    FieldEditScript script;
    // The script replaces the dialogs a user would answer. The earlier one is kept to be put back,
    // since this script is a local object and must not stay registered after the test.
    FieldEditScript* previous = setFieldEditScript(&script);
    const qwk::Color3F chosen(0.25f, 0.5f, 0.75f);
    // Answers are used in the order they were added: the first click on the colour button gets the
    // colour, the second a cancel.
    script.addAnswer(chosen);
    script.addCancel();
    run([&chosen](DlgX3D_ColorInterp& dialog, QWidget*) {
        PnColorInterp& keys = *dialog.keysPanel();
        selectKey(dialog, 1);
        dialog.onButtonClicked(8050);
        EXPECT_TRUE(sameColour(keys.colours().get(1), chosen));
        EXPECT_TRUE(sameColour(keys.keyEditor().colorRow().getColor(), chosen));
        EXPECT_TRUE(sameColour(sampleColour(dialog), chosen));
        // The band holds its own list of colours, one for each key, so it has to be brought up to
        // date along with the key list, the editor and the sample.
        const vrml::ZNode band = x3d::colorNodeOf(dialog.keyScale().band().faceSetNode());
        EXPECT_TRUE(sameColour(colourValues(band, L"color")[1], chosen));
        // The cancelled call must leave the colour from the first click, not go back to the green
        // of the file.
        dialog.onButtonClicked(8050);
        EXPECT_TRUE(sameColour(keys.colours().get(1), chosen));
        EXPECT_TRUE(sameColour(sampleColour(dialog), chosen));
        cancel(dialog);
    });
    setFieldEditScript(previous);
    // Two titles show that the second click did open a dialog; otherwise an ignored click would
    // pass as a cancel.
    EXPECT_EQ(script.titles().size(), 2u);
}

// The clock source is a plain function that cannot capture a test's variables, so the time is kept
// in a static reached through this reference.
int64_t& clockMilliseconds()
{
    static int64_t value = 0;
    return value;
}

// Splits milliseconds into whole seconds and nanoseconds: 10040 becomes 10 and 40000000.
qwk::ClockReading readClock()
{
    const int64_t ms = clockMilliseconds();
    return {ms / 1000, (ms % 1000) * 1000000};
}

// The world clock of the preview moved by hand.
class ColorInterpAnimation : public ColorInterpDialogTest {
  protected:
    // The source is installed before the first reading. That reading is taken at 0, and the clock
    // is then put at 10 s, where it stands still until a test moves it.
    void SetUp() override
    {
        clockMilliseconds() = 0;
        qwk::PWorldTime::setSource(&readClock);
        qwk::PWorldTime::systemSeconds();
        clockMilliseconds() = 10000;
    }
    // The source is set for the whole process and not for this fixture, so it has to be taken out
    // again for the tests that follow.
    void TearDown() override { qwk::PWorldTime::setSource(nullptr); }
    // Fills in the start key and the duration before pressing Start, which reads both.
    static void start(DlgX3D_ColorInterp& dialog, QWidget* window, const char* key, const char* seconds)
    {
        typeInto(window, 9254, key);
        typeInto(window, 9253, seconds);
        dialog.onButtonClicked(8053);
    }
};

TEST_F(ColorInterpAnimation, StartPlaysFromTheStartKeyToTheLastInTheSample)
{
    open("0 0.25 1", kRgb);
    run([](DlgX3D_ColorInterp& dialog, QWidget* window) {
        const vrml::ZNode ci = dialog.rectInterpolator();
        const vrml::ZNode ts = dialog.rectTimeSensor();
        start(dialog, window, "1", "3");
        // From key 1 on, the keys 0.25 and 1 remain. They are stretched over the full cycle: (0.25
        // - 0.25) / 0.75 = 0 and (1 - 0.25) / 0.75 = 1.
        expectNear(doubleValues(ci, L"key"), {0, 1});
        const std::vector<qwk::Color3F> played = colourValues(ci, L"keyValue");
        ASSERT_EQ(played.size(), 2u);
        EXPECT_TRUE(sameColour(played[0], kGreen));
        EXPECT_TRUE(sameColour(played[1], kBlue));
        EXPECT_DOUBLE_EQ(ts.field(L"cycleInterval").value()->getDouble(), 3);
        EXPECT_FALSE(ts.field(L"loop").value()->getBool());
        const double started = ts.field(L"startTime").value()->getDouble();
        // The clock has not moved since Start was pressed, so both sides see the same moment.
        EXPECT_DOUBLE_EQ(started, qwk::PWorldTime::systemSeconds());
        EXPECT_TRUE(sameColour(sampleColour(dialog), kGreen));

        // Halfway through the cycle the sample lies between the two colours.
        // The preview ticks on: the sensor starts at the first tick after Start.
        vrml::View3D* view = dialog.preview().getView3D();
        clockMilliseconds() += 40;
        view->idleStep();
        // Together with the 40 ms above this makes 1500 ms since Start, half of the 3 s cycle.
        clockMilliseconds() += 1460;
        view->idleStep();
        // Only the presence of both colours is asked for, not an exact blend: pure green has no
        // blue and pure blue no green, so either end of the animation would fail.
        const qwk::Color3F half = sampleColour(dialog);
        EXPECT_GT(half.g, 0.05f) << half.r << " " << half.g << " " << half.b;
        EXPECT_GT(half.b, 0.05f) << half.r << " " << half.g << " " << half.b;

        // 2 s after Start the 3 s cycle is still running, so Stop interrupts it and does not
        // merely follow its end.
        clockMilliseconds() += 500;
        dialog.onButtonClicked(8054);
        EXPECT_DOUBLE_EQ(ts.field(L"stopTime").value()->getDouble(), qwk::PWorldTime::systemSeconds());

        // The working copy keeps its lists.
        expectNear(doubleValues(vrml::ZNode(dialog.copy()), L"key"), {0, 0.25, 1});
        // The animation uses its own interpolator. If the shortened lists were written to the
        // copy, OK would later store them in the scene.
        EXPECT_EQ(colourValues(vrml::ZNode(dialog.copy()), L"keyValue").size(), 3u);
        cancel(dialog);
    });
}

TEST_F(ColorInterpAnimation, StartKeysOutsideTheKeysAndTooFewKeys)
{
    struct Case {
        const char* keys;
        const char* colours;
        const char* startKey;
        std::vector<double> played; // empty: nothing started
    };
    // Start key 2 is the last of three and has nothing after it, so the whole list is played
    // instead. A single key gives no movement to play, and three equal keys span 0, so they cannot
    // be stretched over 0 to 1; in both cases nothing is started.
    const Case cases[] = {
        {"0 0.25 1", kRgb, "2", {0, 0.25, 1}},
        {"0.5", "1 0 0", "0", {}},
        {"0.5 0.5 0.5", kRgb, "1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " from " + c.startKey);
        open(c.keys, c.colours);
        run([&c](DlgX3D_ColorInterp& dialog, QWidget* window) {
            // The start spin's own range would hold the number back.
            dialog.keysPanel()->startRow().setRange(0, 5);
            start(dialog, window, c.startKey, "2");
            expectNear(doubleValues(dialog.rectInterpolator(), L"key"), c.played);
            if (c.played.empty()) {
                // The sensor keeps its start time of 0, although the clock already stands at 10 s.
                EXPECT_DOUBLE_EQ(dialog.rectTimeSensor().field(L"startTime").value()->getDouble(), 0);
            }
            cancel(dialog);
        });
    }
}

class ColorInterpIntervals : public ColorInterpDialogTest {
  protected:
    // Uneven gaps tell a position apart from an index: the ticks stand at -15, -9, -3, 0 and 15.
    void SetUp() override { open("0 0.2 0.4 0.5 1", "1 0 0, 0 1 0, 0 0 1, 1 1 0, 0 1 1"); }
    static std::vector<double> bandXs(DlgX3D_ColorInterp& dialog)
    {
        std::vector<double> xs;
        // The band's points come in pairs, one pair for each key of the interval, so every second
        // point gives each x once.
        const qwk::Point3DList points = x3d::pointsOf(x3d::coordNodeOf(dialog.intervalBand().faceSetNode()));
        for (int i = 1; i < points.count(); i += 2)
            xs.push_back(points.get(i).x);
        return xs;
    }
};

TEST_F(ColorInterpIntervals, TickClicksMoveTheNearerEndOfTheInterval)
{
    run([](DlgX3D_ColorInterp& dialog, QWidget*) {
        // The interval worker and its controls belong to the second tab, so that tab is selected
        // before they are used.
        dialog.selectPanel(1);
        PnColorInterpV& intervals = *dialog.intervalsPanel();
        EXPECT_EQ(intervals.first(), 0);
        EXPECT_EQ(intervals.last(), 1);
        expectNear(bandXs(dialog), {-2, 2});

        ColorInterpVModeWorker& worker = *dialog.intervalsWorker();
        // Key 4 lies beyond the interval 0 to 1 and is nearer to its last end, so that end moves.
        // pairMode tells which end moved: 2 for the last, 1 for the first.
        EXPECT_FALSE(worker.acceptPickedNode(tickOf(dialog.intervalScale(), 4)));
        EXPECT_EQ(intervals.first(), 0);
        EXPECT_EQ(intervals.last(), 4);
        EXPECT_EQ(worker.pairMode(), 2);
        EXPECT_NEAR(translationOf(dialog.intervalScale().lowerPointer2()).x, 15, 1e-9);
        // Key 1 is one step from the first end at 0 and three from the last at 4, so the first end
        // moves, and its marker goes to 30 * 0.2 - 15 = -9.
        EXPECT_FALSE(worker.acceptPickedNode(tickOf(dialog.intervalScale(), 1)));
        EXPECT_EQ(intervals.first(), 1);
        EXPECT_EQ(intervals.last(), 4);
        EXPECT_EQ(worker.pairMode(), 1);
        EXPECT_NEAR(translationOf(dialog.intervalScale().lowerPointer()).x, -9, 1e-9);
        // Keys 1 to 4 stretched over the band: 0.2 .. 1 onto -2 .. 2.
        expectNear(bandXs(dialog), {-2, -1, -0.5, 2});
        // Markers cannot be dragged on this tab: a picked marker is answered with false here,
        // whereas the keys worker answers true.
        EXPECT_FALSE(worker.acceptPickedNode(markerShapeOf(dialog.intervalScale().lowerPointer())));
        EXPECT_TRUE(worker.selectTickNear(qwk::Point3D(-15, -3.2, 0), 0.1));
        EXPECT_EQ(intervals.first(), 0);
        cancel(dialog);
    });
}

TEST_F(ColorInterpIntervals, ScaleAndAdjustSpacing)
{
    run([this](DlgX3D_ColorInterp& dialog, QWidget*) {
        dialog.selectPanel(1);
        PnColorInterpV& intervals = *dialog.intervalsPanel();
        PnColorInterp& keys = *dialog.keysPanel();
        // Doubling keeps key 0 in place and takes 0.2 and 0.4 to 0.4 and 0.8. Key 3 at 0.5 has
        // then been overtaken, so it is placed midway between 0.8 and the last key, at 0.9; the
        // last key stays at 1.
        intervals.selector().setInterval(0, 2);
        intervals.factorRow().setValue(2.0);
        // Ids are shared by the two panels: 8050 and 8051 mean scale and adjust here, but colour
        // and add on the keys tab. The active panel decides.
        dialog.onButtonClicked(8050);
        expectNear(listValues(keys.keys()), {0, 0.4, 0.8, 0.9, 1});
        expectNear(tickXs(dialog.intervalScale()), {-15, -3, 9, 12, 15});
        // Both tabs show the same key list, so the scale of the hidden tab has to follow as well.
        expectNear(tickXs(dialog.keyScale()), {-15, -3, 9, 12, 15});

        // Two keys have none between them whose spacing could be adjusted, so this button answers
        // with a message.
        intervals.selector().setInterval(0, 1);
        dialog.onButtonClicked(8051);
        EXPECT_EQ(prompter.messages,
                  std::vector<std::wstring>{L"The selected interval must contain at least three keys."});
        // An interval of one key and one with its ends reversed: both buttons must do nothing,
        // without a further message and without touching the keys.
        for (auto [first, last] : {std::pair{2, 2}, std::pair{3, 1}}) {
            intervals.selector().setInterval(first, last);
            dialog.onButtonClicked(8050);
            dialog.onButtonClicked(8051);
        }
        EXPECT_EQ(prompter.messages.size(), 1u);
        expectNear(listValues(keys.keys()), {0, 0.4, 0.8, 0.9, 1});
        cancel(dialog);
    });
}

TEST_F(ColorInterpIntervals, EachTabShowsItsSwitchAndModeAfterTheNextTick)
{
    run([](DlgX3D_ColorInterp& dialog, QWidget*) {
        App3DView* view = dialog.preview().view();
        // The view takes up a requested mode in its idle step, so the name is read only after one.
        dialog.preview().getView3D()->idleStep();
        EXPECT_EQ(view->getCurrentModeName(), L"ColorInterp");
        dialog.selectPanel(1);
        // The switches change with the tab at once, before the idle step; only the mode has to
        // wait for it.
        EXPECT_EQ(whichChoice(dialog.keysSwitch()), -1);
        EXPECT_EQ(whichChoice(dialog.intervalsSwitch()), 0);
        dialog.preview().getView3D()->idleStep();
        EXPECT_EQ(view->getCurrentModeName(), L"ColorInterpV");
        dialog.selectPanel(0);
        EXPECT_EQ(whichChoice(dialog.keysSwitch()), 0);
        EXPECT_EQ(whichChoice(dialog.intervalsSwitch()), -1);
        dialog.preview().getView3D()->idleStep();
        EXPECT_EQ(view->getCurrentModeName(), L"ColorInterp");
        cancel(dialog);
    });
}

TEST_F(ColorInterpDialogTest, CancelAfterEditsChangesNothing)
{
    open("0 0.5 1", kRgb);
    // The whole scene is kept as text, so a change anywhere in it would be noticed and not just
    // one in the interpolator's two fields.
    const std::string before = sceneText(*doc);
    EXPECT_FALSE(run([](DlgX3D_ColorInterp& dialog, QWidget* window) {
        selectKey(dialog, 1);
        typeInto(window, 9252, "2");
        dialog.onButtonClicked(8051);
        // Adding and deleting does not restore the list: two keys came in and one went out. A
        // working copy written back on Cancel would therefore show.
        dialog.onButtonClicked(8052);
        cancel(dialog);
    }));
    EXPECT_EQ(sceneText(*doc), before);
    // Cancel must not leave an empty undo step behind either.
    EXPECT_EQ(undoSteps(*doc), 0);
}

TEST_F(ColorInterpDialogTest, OkIsOneUndoStep)
{
    open("0 0.5 1", kRgb);
    EXPECT_TRUE(run([](DlgX3D_ColorInterp& dialog, QWidget* window) {
        // The key added after key 0 falls in the middle of the gap from 0 to 0.5, which gives
        // 0.25.
        selectKey(dialog, 0);
        typeInto(window, 9252, "1");
        dialog.onButtonClicked(8051);
        ok(dialog);
    }));
    expectNear(nodeKeys(), {0, 0.25, 0.5, 1});
    EXPECT_EQ(nodeColours().size(), 4u);
    // Keys and colours are two fields, but they have to be stored as one step; with two, a single
    // undo would leave 3 entries in one list and 4 in the other.
    EXPECT_EQ(undoSteps(*doc), 1);
    doc->undo(nullptr);
    expectNear(nodeKeys(), {0, 0.5, 1});
    EXPECT_EQ(nodeColours().size(), 3u);
}

TEST_F(ColorInterpDialogTest, HelpOnEitherTabOpensTheInterpolatorsTopic)
{
    open("0 1", "1 0 0, 0 0 1");
    // With a folder that does not exist, help ends in a message naming the file it wanted. The
    // topic can be read from that, and no viewer is opened.
    setHelpFolder(QStringLiteral("/nonexistent/orvel-help"));
    run([](DlgX3D_ColorInterp& dialog, QWidget*) {
        dialog.onButtonClicked(ADialogBase::kIdHelp);
        dialog.selectPanel(1);
        dialog.onButtonClicked(ADialogBase::kIdHelp);
        cancel(dialog);
    });
    // The folder is set by a free function and outlives the fixture, so it is put back to empty
    // for later tests.
    setHelpFolder(QString());
    // One message for each press; the loop below then shows that both tabs ask for the same topic.
    ASSERT_EQ(prompter.messages.size(), 2u);
    for (const std::wstring& text : prompter.messages)
        EXPECT_EQ(text, L"Could not open file: /nonexistent/orvel-help/ch15s09.html");
}

TEST_F(ColorInterpDialogTest, AFileWithFewerColoursThanKeysOpensPlaysAndComesBackUnchanged)
{
    const std::filesystem::path path =
        std::filesystem::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest/events/colormorph_box.wrl";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    doc = sceneFromText(text.str(), L"/scenes/colormorph_box.wrl");
    node = vrml::G3dBase::findNodeByDef(doc->getScene(), L"CI");
    ASSERT_NE(node, nullptr);
    const std::vector<double> keysBefore = nodeKeys();
    const std::vector<qwk::Color3F> coloursBefore = nodeColours();
    // The rest of the test relies on this mismatch: 8 keys with 6 colours, so the keys 6 and 7
    // have none of their own.
    ASSERT_EQ(keysBefore.size(), 8u);
    ASSERT_EQ(coloursBefore.size(), 6u);
    EXPECT_TRUE(run([](DlgX3D_ColorInterp& dialog, QWidget* window) {
        PnColorInterp& keys = *dialog.keysPanel();
        for (int i = 0; i < 8; ++i) {
            selectKey(dialog, i);
            EXPECT_EQ(keys.keyEditor().currentIndex(), i);
            // A key without a colour is shown as black, in the sample and in the editor, and
            // selecting it must not read past the list.
            if (i >= 6) {
                EXPECT_TRUE(sameColour(sampleColour(dialog), qwk::Color3F(0, 0, 0))) << i;
                EXPECT_TRUE(sameColour(keys.keyEditor().colorRow().getColor(), qwk::Color3F(0, 0, 0))) << i;
            }
        }
        const vrml::ZNode band = x3d::colorNodeOf(dialog.keyScale().band().faceSetNode());
        // The band needs a colour for each key, so it gets 8, although the node has only 6.
        EXPECT_EQ(colourValues(band, L"color").size(), 8u);
        // Going to the other tab and back refreshes both panels, which must not fill up the node's
        // short list.
        dialog.selectPanel(1);
        dialog.selectPanel(0);
        typeInto(window, 9254, "0");
        dialog.onButtonClicked(8053);
        const std::vector<qwk::Color3F> played = colourValues(dialog.rectInterpolator(), L"keyValue");
        // The played list is filled up to one colour for each key, with black at the end. That
        // happens in the preview's interpolator only.
        ASSERT_EQ(played.size(), 8u);
        EXPECT_TRUE(sameColour(played[7], qwk::Color3F(0, 0, 0)));
        ok(dialog);
    }));
    EXPECT_EQ(nodeKeys(), keysBefore);
    EXPECT_EQ(nodeColours().size(), 6u);
}

} // namespace
} // namespace editui::test
