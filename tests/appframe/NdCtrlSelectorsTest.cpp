/*
 * Drives the key, key interval and point selectors through their public calls and checks the
 * values, current index and label texts that result. Most tests work on a selector without
 * windows; the scroll tests first call createAll(), because onScroll() tells the rows apart by
 * their spin windows. Lists are converted to and from vectors by small helpers so that cases can
 * be written as tables. Keys lie between 0 and 1, and the tests cover how edits are held to that
 * range and to the neighbouring keys.
 */
#include "appframe/NdCtrlSelectors.h"
#include "base/Prompter.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

qwk::DoubleList listOf(const std::vector<double>& values)
{
    qwk::DoubleList list;
    for (double v : values)
        list.add(v);
    return list;
}

std::vector<double> valuesOf(const qwk::DoubleList& list)
{
    std::vector<double> values;
    for (int i = 0; i < list.count(); ++i)
        values.push_back(list.get(i));
    return values;
}

// The size check comes first so that the loop can't index past the shorter vector. A failed ASSERT
// leaves only this helper, and the calling test goes on.
void expectNear(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}

qwk::Color3FList colorsOf(const std::vector<qwk::Color3F>& colors)
{
    qwk::Color3FList list;
    for (const qwk::Color3F& c : colors)
        list.add(c);
    return list;
}

// Records the message boxes and answers OK.
class CountingPrompter : public qwk::ScriptedPrompter {
  public:
    // Texts in the order shown; a test clears them between cases to count the messages of one
    // call.
    std::vector<std::wstring> texts;
    Button messageBox(const std::wstring& text, const std::wstring& title, Buttons buttons,
                      Icon icon) override
    {
        texts.push_back(text);
        EXPECT_EQ(title, L"OrvelX3D");
        EXPECT_EQ(buttons, Buttons::Ok);
        EXPECT_EQ(icon, Icon::Warning);
        return Button::Ok;
    }
};

class KeySelectorTest : public testing::Test {
  protected:
    NdCtrlSelectColorKey selector{9250, 5610, 9251, 5611, 8050};

    // Gives each key a default colour, so that both lists have the same length.
    void setKeys(const std::vector<double>& keys)
    {
        selector.setKeys(listOf(keys), colorsOf(std::vector<qwk::Color3F>(keys.size())));
    }
};

TEST_F(KeySelectorTest, ScalingStretchesTheIntervalAndMovesTheKeysAfterIt)
{
    struct Case {
        std::vector<double> keys;
        int first, last;
        double factor;
        std::vector<double> expected;
    };
    // In the first case the interval 0 to 0.4 doubles to 0 to 0.8, and the later keys move by the
    // same 0.4: 0.5 becomes 0.9, while 1 would be 1.4 and is held at 1. In the second, factor 3
    // would take the interval's end to 1.8, so it is stretched only until 0.6 reaches 1, which
    // puts 0.5 at 0.5 / 0.6.
    const Case cases[] = {
        {{0, 0.2, 0.4, 0.5, 1}, 0, 2, 2.0, {0, 0.4, 0.8, 0.9, 1.0}},
        {{0, 0.5, 0.6}, 0, 2, 3.0, {0, 0.5 / 0.6, 1.0}},
        // Numbers outside the list, or not in order, change nothing.
        {{0, 0.5, 0.6}, 1, 5, 2.0, {0, 0.5, 0.6}},
        {{0, 0.5, 0.6}, -1, 2, 2.0, {0, 0.5, 0.6}},
        {{0, 0.5, 0.6}, 2, 1, 2.0, {0, 0.5, 0.6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first * 10 + c.last);
        setKeys(c.keys);
        selector.scaleInterval(c.first, c.last, c.factor);
        expectNear(valuesOf(selector.keys()), c.expected);
    }
}

TEST_F(KeySelectorTest, SpacingEvensTheInnerKeysOrSaysTheIntervalIsTooShort)
{
    CountingPrompter prompter;
    qwk::Prompter* saved = qwk::setPrompter(&prompter);
    struct Case {
        std::vector<double> keys;
        int first, last;
        std::vector<double> expected;
        size_t messages;
    };
    // Keys 0 to 3 keep their ends and the two inner keys go to the thirds. The interval 1 to 2
    // holds just two keys, so there is nothing to space and the message appears. Numbers outside
    // the list change nothing and show no message.
    const Case cases[] = {
        {{0, 0.1, 0.9, 1}, 0, 3, {0, 1.0 / 3, 2.0 / 3, 1}, 0},
        {{0, 0.1, 0.9, 1}, 1, 2, {0, 0.1, 0.9, 1}, 1},
        {{0, 0.1, 0.9, 1}, 0, 9, {0, 0.1, 0.9, 1}, 0},
        {{0, 0.1, 0.9, 1}, -2, 3, {0, 0.1, 0.9, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first * 10 + c.last);
        prompter.texts.clear();
        setKeys(c.keys);
        selector.spaceIntervalEvenly(c.first, c.last);
        expectNear(valuesOf(selector.keys()), c.expected);
        ASSERT_EQ(prompter.texts.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(prompter.texts[0], L"The selected interval must contain at least three keys.");
        }
    }
    qwk::setPrompter(saved);
}

TEST_F(KeySelectorTest, InsertingBlendsKeysAndColoursAfterTheCurrentKey)
{
    const qwk::Color3F red(1, 0, 0), blue(0, 0, 1), black;
    qwk::Color3F halfway;
    // The expected colour is made with the same HSV blend, since colours are compared exactly; a
    // plain RGB average would be a different colour.
    halfway.interpolateHsv(red, blue, 0.5f);
    struct Case {
        std::vector<double> keys;
        std::vector<qwk::Color3F> colors;
        int current, count;
        std::vector<double> expectedKeys;
        std::vector<qwk::Color3F> expectedColors;
    };
    // After a last key at 1 there is no room, so new keys also get 1 and the last colour. After a
    // last key at 0.8 the first new key lies half of the way to 1, at 0.9, and the second two
    // thirds of the way, at about 0.933. An empty list is filled from 0 to 1 in black, and a count
    // of 0 changes nothing.
    const Case cases[] = {
        {{0, 1}, {red, blue}, 1, 2, {0, 1, 1, 1}, {red, blue, blue, blue}},
        {{0, 0.8}, {red, red}, 1, 2, {0, 0.8, 0.9, 0.8 + 0.2 * 2 / 3}, {red, red, red, red}},
        {{}, {}, 0, 3, {0, 0.5, 1}, {black, black, black}},
        {{0.2, 0.6}, {red, blue}, 0, 1, {0.2, 0.4, 0.6}, {red, halfway, blue}},
        {{0.2, 0.6}, {red, blue}, 0, 0, {0.2, 0.6}, {red, blue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.size() * 10 + c.count);
        selector.setKeys(listOf(c.keys), colorsOf(c.colors));
        selector.selectKey(c.current);
        selector.insertKeys(c.count);
        expectNear(valuesOf(selector.keys()), c.expectedKeys);
        ASSERT_EQ(selector.colors().count(), static_cast<int>(c.expectedColors.size()));
        for (int i = 0; i < selector.colors().count(); ++i)
            EXPECT_EQ(selector.colors().get(i), c.expectedColors[static_cast<size_t>(i)]) << i;
        // New keys go behind the current one, so its index stays valid and still names the same
        // key.
        EXPECT_EQ(selector.currentIndex(), c.current);
    }
}

TEST_F(KeySelectorTest, ATypedKeyIsHeldBetweenItsNeighboursAndLabelsShowTheRange)
{
    selector.initRange();
    setKeys({0.25, 0.5, 0.75});
    selector.selectKey(1);
    EXPECT_EQ(selector.valueRow().secondLabel().getText(), L"   (0.250, 0.750)");
    // A value beyond a neighbour is set to that neighbour's value, so equal keys are allowed but
    // the order is kept.
    selector.setCurrentKeyValue(0.9);
    EXPECT_EQ(selector.keys().get(1), 0.75);
    selector.setCurrentKeyValue(0.1);
    EXPECT_EQ(selector.keys().get(1), 0.25);
    // The first key has no left neighbour, so its range starts at 0. The upper end is 0.250
    // because key 1 was just moved down to 0.25.
    selector.selectKey(0);
    EXPECT_EQ(selector.valueRow().secondLabel().getText(), L"   (0.000, 0.250)");
    setKeys({0, 0.2, 0.4, 0.6, 0.8, 1});
    EXPECT_EQ(selector.keyRow().secondLabel().getText(), L"   0 to 5");
    EXPECT_EQ(selector.keyRow().maximum(), 5);
}

TEST_F(KeySelectorTest, KeysWithoutColoursShowBlackAndDeleteOnlyWhatExists)
{
    const qwk::Color3F red(1, 0, 0);
    // Three keys with a single colour: the colour list may be shorter than the key list.
    selector.setKeys(listOf({0, 0.5, 1}), colorsOf({red}));
    selector.selectKey(0);
    EXPECT_EQ(selector.colorRow().getColor(), red);
    selector.selectKey(2);
    EXPECT_EQ(selector.colorRow().getColor(), qwk::Color3F());
    // Key 2 has no colour, so the colour count stays 1. The index falls back to 1, the new last
    // key.
    selector.deleteCurrentKey();
    expectNear(valuesOf(selector.keys()), {0, 0.5});
    ASSERT_EQ(selector.colors().count(), 1);
    EXPECT_EQ(selector.currentIndex(), 1);
    selector.selectKey(0);
    // Key 0 does own the one colour, so both lists lose an entry.
    selector.deleteCurrentKey();
    expectNear(valuesOf(selector.keys()), {0.5});
    EXPECT_EQ(selector.colors().count(), 0);
    // The first call removes the last key; the second finds an empty list and must leave the index
    // at 0.
    selector.deleteCurrentKey();
    selector.deleteCurrentKey();
    EXPECT_EQ(selector.keys().count(), 0);
    EXPECT_EQ(selector.currentIndex(), 0);
}

TEST_F(KeySelectorTest, ScrollsSelectAKeyOrMoveItsValue)
{
    QWidget parent;
    ASSERT_TRUE(selector.createAll(&parent));
    selector.initRange();
    setKeys({0, 0.5, 1});
    QWidget* keySpin = selector.keyRow().spin().window();
    QWidget* valueSpin = selector.valueRow().spin().window();
    // The result names the row that took the scroll: 1 for the key row, 2 for the value row, 0
    // when nothing was done.
    EXPECT_EQ(selector.onScroll(4, 2, keySpin), 1);
    EXPECT_EQ(selector.currentIndex(), 2);
    selector.selectKey(1);
    // The value row's position counts hundredths, so 70 sets the key to 0.7.
    EXPECT_EQ(selector.onScroll(4, 70, valueSpin), 2);
    EXPECT_DOUBLE_EQ(selector.keys().get(1), 0.7);
    EXPECT_EQ(selector.onScroll(4, 99, valueSpin), 2);
    EXPECT_DOUBLE_EQ(selector.keys().get(1), 0.99);
    EXPECT_EQ(selector.onScroll(4, 1, &parent), 0);
    // Without keys there is no value to move, so even the value row's own spin gives 0.
    setKeys({});
    EXPECT_EQ(selector.onScroll(4, 20, valueSpin), 0);
}

TEST(NdCtrlSelectKeyInterval, ScrollingTheFirstPastTheLastKeepsThemApart)
{
    QWidget parent;
    NdCtrlSelectKeyInterval interval(9250, 5610, 9251, 5611);
    ASSERT_TRUE(interval.createAll(&parent));
    interval.setKeyCount(10);
    interval.setInterval(0, 0);
    // The first is asked to go to 1 while the last is at 0. The last ends at 1 and the first at 0,
    // one below it, and the last row's edit field follows.
    EXPECT_TRUE(interval.onScroll(4, 1, interval.firstRow().spin().window()));
    EXPECT_EQ(interval.first(), 0);
    EXPECT_EQ(interval.last(), 1);
    EXPECT_EQ(interval.lastRow().edit().getValue(), 1);
    interval.setInterval(3, 5);
    // Position 2 lies below the first key, 3, so the last stops at 4, the nearest number above it.
    EXPECT_TRUE(interval.onScroll(4, 2, interval.lastRow().spin().window()));
    EXPECT_EQ(interval.last(), 4);
    EXPECT_FALSE(interval.onScroll(4, 2, &parent));
}

TEST(NdCtrlSelectKeyInterval, EditedNumbersAreCorrectedAndLabelsShowTheRanges)
{
    NdCtrlSelectKeyInterval interval(9250, 5610, 9251, 5611);
    interval.setKeyCount(10);
    interval.setInterval(2, 4);
    // The last may run from one above the first, 3, to the highest key number, 9 for ten keys.
    EXPECT_EQ(interval.lastRow().secondLabel().getText(), L"   (3, 9)");
    EXPECT_EQ(interval.firstRow().secondLabel().getText(), L"   (0, 4)");
    // Setting the edit field alone changes nothing in the interval; the handler call reads it. The
    // typed 7 is beyond the last, 4, so the first becomes 3 and the field is rewritten.
    interval.firstRow().edit().setValue(7);
    interval.onFirstEdited();
    EXPECT_EQ(interval.first(), 3);
    EXPECT_EQ(interval.firstRow().edit().getValue(), 3);
    // 12 is cut to the highest key number, 9. The 1 typed afterwards is not above the first, 3,
    // and becomes 4.
    interval.lastRow().edit().setValue(12);
    interval.onLastEdited();
    EXPECT_EQ(interval.last(), 9);
    interval.lastRow().edit().setValue(1);
    interval.onLastEdited();
    EXPECT_EQ(interval.last(), 4);
    // With no keys there is no range to show, and only the label's leading blanks remain.
    interval.setKeyCount(0);
    interval.setFirst(0);
    EXPECT_EQ(interval.lastRow().secondLabel().getText(), L"   ");
}

TEST(NdCtrlSelectMFVec2d, AddingBeforeAndAfterAndTheCountLabel)
{
    NdCtrlSelectMFVec2d selector(9250, 5610, 9251, 9252, L"Points");
    selector.refreshCount();
    EXPECT_EQ(selector.indexRow().secondLabel().getText(), L"   0 points");
    // An empty list has no neighbour to work from, so the new point starts at 0.
    selector.onAddBefore();
    ASSERT_EQ(selector.points().count(), 1);
    EXPECT_EQ(selector.points().get(0).x, 0.0);

    qwk::Point2DList points;
    points.add(qwk::Point2D(2, 3));
    points.add(qwk::Point2D(4, 5));
    selector.setPoints(points);
    selector.setCurrentIndex(0);
    // Nothing lies before (2, 3), so the new point is one less on both axes, (1, 2). It takes
    // index 0, which makes it the current point.
    selector.onAddBefore();
    ASSERT_EQ(selector.points().count(), 3);
    EXPECT_EQ(selector.points().get(0).x, 1.0);
    EXPECT_EQ(selector.points().get(0).y, 2.0);
    EXPECT_EQ(selector.currentIndex(), 0);
    selector.setCurrentIndex(1);
    // The midpoint (3, 4) goes in at index 2, and the selection moves on to it.
    selector.onAddAfter(); // between (2, 3) and (4, 5)
    EXPECT_EQ(selector.points().get(2).x, 3.0);
    EXPECT_EQ(selector.currentIndex(), 2);
    selector.setCurrentIndex(3);
    // The list is now (1, 2), (2, 3), (3, 4), (4, 5). Past the end the new point is one more on
    // both axes, (5, 6).
    selector.onAddAfter(); // after the last
    EXPECT_EQ(selector.points().get(4).y, 6.0);
    EXPECT_EQ(selector.indexRow().secondLabel().getText(), L"   0 to 4 (5 points)");
    EXPECT_EQ(selector.pointRow().x().getValue(), 5.0);
    // The deleted point was the last one, at index 4, so the index steps back to 3.
    selector.deleteCurrentPoint();
    EXPECT_EQ(selector.points().count(), 4);
    EXPECT_EQ(selector.currentIndex(), 3);
}

} // namespace
