/*
 * Docks two bars in a shown main window and checks their sizes, caption, focus colours, dragging
 * and stored state. A bar keeps one size for each situation, horizontal, vertical and floating,
 * and several tests move a bar between them to see which size comes back. Qt carries out much of
 * the layout through events, so the tests usually call settle() after docking, floating or
 * resizing and before they read the geometry. Where sizes are saved, a map takes the place of the
 * profile store.
 */
#include "appframe/DockBarCF.h"
#include "appframe/DockBarCaption.h"

#include "base/ProfileSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <map>

namespace {

// Profile store held in a map keyed by section and entry, so a test can look at what a bar saved
// and also damage it.
class MapSettings : public qwk::ProfileSettings {
  public:
    std::map<std::pair<std::wstring, std::wstring>, std::wstring> values;
    std::wstring readProfileString(const std::wstring& section, const std::wstring& entry,
                                   const std::wstring& defaultValue) override
    {
        // find() rather than the index operator, so reading a missing entry adds nothing to the
        // map.
        const auto found = values.find({section, entry});
        return found == values.end() ? defaultValue : found->second;
    }
    void writeProfileString(const std::wstring& section, const std::wstring& entry,
                            const std::wstring& value) override
    {
        values[{section, entry}] = value;
    }
};

// A bar whose content can shrink to almost nothing: no margins and an edit of 1 by 1 at least. The
// minimum sizes the tests run into therefore come from the bar and not from what it holds.
class Pane : public DockBarCF {
  public:
    Pane()
    {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        edit = new QLineEdit;
        edit->setMinimumSize(1, 1);
        layout->addWidget(edit);
        setWidget(content);
    }
    void layoutContent(int width, int height) override { laidOut = QSize(width, height); }
    QLineEdit* edit;
    // Invalid until layoutContent is first called, which is how a test can tell that a resize
    // reached the content.
    QSize laidOut;
};

// A 900 by 700 window with bar a docked left and bar b docked right. Bar a is created with a size
// of its own, 150 by 120, and b without one, so both ways of creating a bar are covered.
class DockBars : public testing::Test {
  protected:
    void SetUp() override
    {
        // A central widget that gives way in both directions, as a view does.
        auto* central = new QLineEdit;
        central->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        frame.setCentralWidget(central);
        frame.resize(900, 700);
        ASSERT_TRUE(a->createSized(QStringLiteral("Nodes"), &frame, QSize(150, 120), 9331, 0));
        ASSERT_TRUE(b->createBar(QStringLiteral("Fields"), &frame, 9332, 0));
        // Both bars are set up for docking before they are added to the frame.
        a->setupDocking();
        b->setupDocking();
        frame.addDockWidget(Qt::LeftDockWidgetArea, a);
        frame.addDockWidget(Qt::RightDockWidgetArea, b);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        settle();
    }
    // A MapSettings made in a test body is already destroyed when this runs, so the pointer to it
    // must not stay installed for the next test.
    void TearDown() override { qwk::setProfileSettings(nullptr); }
    static void settle()
    {
        // Several turns of the event loop, so that events posted while others are handled get
        // their turn too.
        for (int i = 0; i < 3; ++i)
            QTest::qWait(10);
    }
    void moveTo(DockBarSZ* bar, Qt::DockWidgetArea area)
    {
        frame.addDockWidget(area, bar);
        settle();
    }

    QMainWindow frame;
    // Plain pointers without a delete: once docked, the bars are children of the frame, which
    // deletes them.
    Pane* a = new Pane;
    Pane* b = new Pane;
};

TEST_F(DockBars, EachSituationHasItsOwnSize)
{
    for (const auto s : {DockBarSZ::Horizontal, DockBarSZ::Vertical, DockBarSZ::Floating})
        EXPECT_EQ(a->barSize(s), QSize(150, 120));
    EXPECT_EQ(b->barSize(DockBarSZ::Vertical), QSize(200, 200)) << "the default";
    EXPECT_EQ(a->dockPosition(), DockBarSZ::kDockLeft);
    EXPECT_EQ(a->width(), 150);
    EXPECT_EQ(b->dockPosition(), DockBarSZ::kDockRight);
    EXPECT_EQ(b->width(), 200);

    // Changes just the vertical width, from 150 to 180. Docked at the bottom and at the top the
    // bar shows its horizontal height of 120, and back at the left the 180 returns.
    frame.resizeDocks({a}, {180}, Qt::Horizontal);
    settle();
    moveTo(a, Qt::BottomDockWidgetArea);
    EXPECT_EQ(a->dockPosition(), DockBarSZ::kDockBottom);
    EXPECT_EQ(a->height(), 120);
    moveTo(a, Qt::TopDockWidgetArea);
    EXPECT_EQ(a->dockPosition(), DockBarSZ::kDockTop);
    EXPECT_EQ(a->height(), 120);
    moveTo(a, Qt::LeftDockWidgetArea);
    EXPECT_EQ(a->width(), 180) << "the width the user gave it there";

    a->setFloating(true);
    settle();
    EXPECT_EQ(a->dockPosition(), DockBarSZ::kDockFloating);
    // Neither the drag to 180 nor the docking moves touched the floating size, so it is still the
    // one the bar was created with.
    EXPECT_EQ(a->size(), QSize(150, 120));
    EXPECT_TRUE(a->laidOut.isValid()) << "resizes lay the content out";
}

TEST_F(DockBars, NothingGoesBelowTheMinimum)
{
    // Asks for far less than the bar allows: the width stops at 33.
    frame.resizeDocks({a}, {5}, Qt::Horizontal);
    settle();
    EXPECT_EQ(a->width(), 33);
    moveTo(a, Qt::TopDockWidgetArea);
    frame.resizeDocks({a}, {5}, Qt::Vertical);
    settle();
    EXPECT_GE(a->height(), 32);

    a->setFloating(true);
    settle();
    // No settle() follows, so the limit of 37 by 32 has to take effect within the resize call
    // itself.
    a->resize(5, 5);
    EXPECT_EQ(a->size(), QSize(37, 32));
    EXPECT_EQ(a->minimumBarSize(DockBarSZ::Floating), QSize(37, 32));
}

TEST_F(DockBars, TheSeparatorBetweenTwoBarsStopsAtTheSmallerOnesMinimum)
{
    // Puts b below a in the left area, so that the two share one column and a separator.
    frame.splitDockWidget(a, b, Qt::Vertical);
    settle();
    ASSERT_EQ(frame.dockWidgetArea(b), Qt::LeftDockWidgetArea);
    const int total = a->height() + b->height();
    // Asks for 1 pixel for a and the whole height for b. Bar a stops at its minimum and b gets
    // what is left, which is still more than half.
    frame.resizeDocks({a, b}, {1, total}, Qt::Vertical);
    settle();
    EXPECT_EQ(a->height(), a->minimumHeight());
    EXPECT_GE(a->height(), 32);
    EXPECT_GT(b->height(), total / 2);
}

TEST_F(DockBars, OnlyTheOwnerHidesTheBarAndAFloatingWindowGoesWithIt)
{
    // A close request is refused and the bar stays visible; hideBar() is what hides it.
    EXPECT_FALSE(a->close());
    EXPECT_TRUE(a->isVisible());

    a->setFloating(true);
    settle();
    ASSERT_TRUE(a->isWindow());
    a->hideBar();
    EXPECT_FALSE(a->isVisible());
    a->showBar();
    EXPECT_TRUE(a->isVisible());
    // Still a window: hiding and showing did not dock the floating bar again.
    EXPECT_TRUE(a->isWindow());
}

TEST_F(DockBars, SizesRoundTripThroughTheProfile)
{
    // Runs before a store is installed, and saveState reports that by returning false.
    EXPECT_FALSE(a->saveState(L"Panes")) << "no store installed";
    MapSettings settings;
    qwk::setProfileSettings(&settings);
    moveTo(a, Qt::BottomDockWidgetArea);
    // Changes the horizontal height from 120 to 140 and leaves the vertical and floating sizes at
    // 150 by 120, so the stored values show which situation each came from.
    frame.resizeDocks({a}, {140}, Qt::Vertical);
    settle();
    ASSERT_TRUE(a->saveState(L"Panes"));
    // The section name joins the name passed to saveState, "-SCBar-" and the id the bar was
    // created with.
    const std::wstring section = L"Panes-SCBar-9331";
    const auto stored = [&](const wchar_t* name) { return settings.values[{section, name}]; };
    EXPECT_EQ(stored(L"sizeHorzCY"), L"140");
    EXPECT_EQ(stored(L"sizeVertCX"), L"150");
    EXPECT_EQ(stored(L"sizeFloatCY"), L"120");
    // Three situations with a width and a height each. The lookup above adds an empty entry for a
    // name that was not saved, so a wrong name would raise this count as well.
    EXPECT_EQ(settings.values.size(), 6U);

    // Read back into another bar; a damaged entry stays at the minimum, and
    // the minima do not move, so the pane can shrink again.
    settings.values[{section, L"sizeVertCX"}] = L"7";
    // Created with the id 9331 like bar a, so that it reads the section a has written.
    Pane c;
    ASSERT_TRUE(c.createBar(QStringLiteral("Other"), &frame, 9331, 0));
    ASSERT_TRUE(c.loadState(L"Panes"));
    EXPECT_EQ(c.barSize(DockBarSZ::Horizontal), QSize(150, 140));
    // The damaged width of 7 is raised to the minimum of 33, while the height of 120 is taken as
    // stored.
    EXPECT_EQ(c.barSize(DockBarSZ::Vertical), QSize(33, 120));
    EXPECT_EQ(c.barSize(DockBarSZ::Floating), QSize(150, 120));
    EXPECT_EQ(c.minimumBarSize(DockBarSZ::Horizontal), QSize(33, 32));
    // A section that does not exist is no failure: loadState still returns true.
    ASSERT_TRUE(c.loadState(L"Missing"));
    EXPECT_EQ(c.barSize(DockBarSZ::Vertical), QSize(33, 120)) << "missing entries keep the sizes";
}

TEST(DockBarCaptionFont, TahomaOnlyWhenInstalled)
{
    // The argument lists the installed families. Without Tahoma among them the answer is Arial,
    // even when Arial is not in the list either.
    EXPECT_EQ(DockBarCF::captionFontFamily({QStringLiteral("Liberation Sans")}), QStringLiteral("Arial"));
    EXPECT_EQ(DockBarCF::captionFontFamily({QStringLiteral("Arial"), QStringLiteral("Tahoma")}),
              QStringLiteral("Tahoma"));
    Pane pane;
    // Compares with the choice for the families installed on this machine, so the test holds with
    // and without Tahoma.
    EXPECT_EQ(pane.caption()->font().family(), DockBarCF::captionFontFamily(QFontDatabase::families()));
    EXPECT_DOUBLE_EQ(pane.caption()->font().pointSizeF(), 8.5);
}

TEST_F(DockBars, TheCaptionFollowsTheSide)
{
    // The same caption object is used in every docking state; only its geometry and look change,
    // so the pointer is fetched once.
    DockBarCaption* caption = a->caption();
    EXPECT_TRUE(a->hasGripper());
    EXPECT_EQ(caption->geometry().top(), 0);
    EXPECT_GT(caption->width(), caption->height()) << "across the top when docked left";
    EXPECT_GE(caption->height(), DockBarCF::kGripperSize);
    EXPECT_GE(caption->height(), caption->fontMetrics().height()) << "the title is not clipped";

    moveTo(a, Qt::TopDockWidgetArea);
    EXPECT_TRUE(a->features().testFlag(QDockWidget::DockWidgetVerticalTitleBar));
    EXPECT_GT(caption->height(), caption->width()) << "a vertical strip at the top";
    EXPECT_EQ(caption->geometry().left(), 0);

    a->setFloating(true);
    settle();
    EXPECT_FALSE(a->hasGripper());
    EXPECT_FALSE(a->features().testFlag(QDockWidget::DockWidgetVerticalTitleBar));
    // A floating bar has no gripper, and the strip then takes the plain window colour.
    EXPECT_EQ(caption->stripColor(), caption->palette().color(QPalette::Window));
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Nodes"));
}

TEST_F(DockBars, TheCloseButtonHidesTheBar)
{
    // The button does hide the bar, unlike close(), which the bar refuses.
    QAbstractButton* close = a->caption()->closeButton();
    EXPECT_EQ(close->size(), QSize(11, 11));
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(a->isVisible());
}

TEST_F(DockBars, FocusInsideTurnsTheCaptionActive)
{
    DockBarCaption* caption = a->caption();
    const QPalette colours = caption->palette();
    // A pixel of the strip right of the title, left of the close button.
    const auto stripPixel = [&] { return caption->grab().toImage().pixelColor(caption->width() - 20, 1); };
    EXPECT_EQ(stripPixel().rgb(), colours.color(QPalette::Mid).rgb());

    // Keyboard focus takes effect in the active window, so the frame is activated before the edit
    // asks for the focus.
    QApplication::setActiveWindow(&frame);
    a->edit->setFocus();
    settle();
    EXPECT_TRUE(a->isActive());
    EXPECT_EQ(stripPixel().rgb(), colours.color(QPalette::Highlight).rgb());

    // Moves the focus out of the bar to a widget in the same window, after which the strip returns
    // to its inactive colour.
    frame.centralWidget()->setFocus();
    settle();
    EXPECT_FALSE(a->isActive());
    EXPECT_EQ(stripPixel().rgb(), colours.color(QPalette::Mid).rgb());
}

TEST_F(DockBars, ATitleChangeRepaintsTheCaption)
{
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // The comparison adds 1 for a paint event and 0 for others. Returning false lets the
            // caption handle the event as usual.
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    a->caption()->installEventFilter(&counter);
    // Lets paints that are still pending from showing the window happen first, so the count below
    // starts from the title change.
    settle();
    counter.paints = 0;
    a->setWindowTitle(QStringLiteral("Nodes 2"));
    settle();
    EXPECT_GT(counter.paints, 0);
}

TEST_F(DockBars, ADoubleClickOnTheCaptionTogglesFloating)
{
    DockBarCaption* caption = a->caption();
    // The point lies in the title at the left, clear of the close button at the other end.
    QTest::mouseDClick(caption, Qt::LeftButton, {}, QPoint(20, caption->height() / 2));
    settle();
    EXPECT_TRUE(a->isFloating());
    // The height is read again, since the caption may have another one now that the bar floats.
    QTest::mouseDClick(caption, Qt::LeftButton, {}, QPoint(20, caption->height() / 2));
    settle();
    EXPECT_FALSE(a->isFloating());
    EXPECT_EQ(a->dockPosition(), DockBarSZ::kDockLeft);
}

TEST_F(DockBars, DraggingTheCaptionUndocksTheBar)
{
    DockBarCaption* caption = a->caption();
    const QPoint start(20, caption->height() / 2);
    QTest::mousePress(caption, Qt::LeftButton, {}, start);
    // Ten moves of 30 by 20 pixels, ending at the release point 300 by 200 away. One step is
    // already longer than Qt's default distance of 10 pixels for starting a drag.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(caption, start + QPoint(step * 30, step * 20));
    QTest::mouseRelease(caption, Qt::LeftButton, {}, start + QPoint(300, 200));
    settle();
    EXPECT_TRUE(a->isFloating());
}

} // namespace
