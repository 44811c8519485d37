/*
 * Sends Qt events straight to a WnCView and checks what its handler hears, by way of the log the
 * host doubles write. Mouse events come out as entry-point calls with modifier letters, keys as
 * virtual key codes plus the typed character, and keys the view does not take move on to the
 * KeyParent. The handler's answer, set by the test, decides whether a click asks for a repaint and
 * whether a key-up goes on to the parent. The last test deletes a whole main frame and checks the
 * order of the teardown.
 */
#include "appframe/WnCView.h"
#include "appframe/WnApp.h"
#include "appframe/WnCDocument.h"
#include "editor/frame/CMainFrame.h"
#include "tests/appframe/HostDoubles.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using appframe::test::HostAppView;
using appframe::test::Log;

// The parent of the view: it records the keys that come on to it.
class KeyParent : public QWidget {
  public:
    // Qt key codes in order of arrival. Qt passes a key event on to the parent when the widget
    // ignores it, so what is listed here was not taken by the view.
    std::vector<int> pressed, released;

  protected:
    void keyPressEvent(QKeyEvent* event) override { pressed.push_back(event->key()); }
    void keyReleaseEvent(QKeyEvent* event) override { released.push_back(event->key()); }
};

// A view with a recording application view, not shown: input events are sent
// straight to it, which needs no display and no OpenGL.
class ViewWindow : public testing::Test {
  protected:
    void SetUp() override
    {
        document = std::make_unique<WnCDocument>(appframe::test::hostDocFactory(log));
        view = new WnCView(document.get(), appframe::test::hostViewFactory(log, &appView), 3, &parent);
        parent.resize(200, 100);
        view->resize(200, 100);
        ASSERT_NE(appView, nullptr);
        // Drops the lines logged while the document and view were built, so a test sees only its
        // own.
        log.clear();
    }

  public:
    // What the handler received while `send` ran (beginInput left out).
    Log received(const std::function<void()>& send)
    {
        log.clear();
        send();
        Log inputs;
        // Keeps the lines that start with "Examine.on" and cuts off the eight characters of
        // "Examine.", so "Examine.onChar 97 0" becomes "onChar 97 0".
        for (const std::string& line : log)
            if (line.rfind("Examine.on", 0) == 0)
                inputs.push_back(line.substr(8));
        return inputs;
    }
    void mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // As in Qt, button is the one that changed and buttons are those held after the event,
        // which is why a release is sent with none held.
        QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, buttons, modifiers);
        QApplication::sendEvent(view, &event);
    }
    void wheel(int delta, QPoint global)
    {
        // The local point is fixed at 5,5, so a position expected by a test can only have come
        // from the global one. A delta of 120 is one notch.
        QWheelEvent event(QPointF(5, 5), QPointF(global), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    }
    void key(QEvent::Type type, int qtKey, const QString& text = QString(),
             Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
    {
        QKeyEvent event(type, qtKey, modifiers, text, autoRepeat);
        QApplication::sendEvent(view, &event);
    }

  protected:
    Log log;
    WnApp app{false};
    std::unique_ptr<WnCDocument> document;
    // Owns the view. It is declared after the log, app and document, so the view is destroyed
    // while they still exist.
    KeyParent parent;
    WnCView* view = nullptr;
    HostAppView* appView = nullptr;
};

TEST_F(ViewWindow, MouseEventsReachTheirEntryPointsInDevicePixels)
{
    using T = QEvent::Type;
    struct Row {
        const char* what;
        std::function<void(ViewWindow&)> send;
        Log expected;
    };
    // The first and third of the three modifier characters mark Shift and Control; Alt held still
    // gives "---". An empty expected log means that the handler must hear nothing.
    const Row rows[] = {
        {"left press with Shift",
         [](ViewWindow& t) {
             t.mouse(T::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {10, 20}, Qt::ShiftModifier);
         },
         {"onLButtonDown S-- 10,20"}},
        {"left release with Control",
         [](ViewWindow& t) {
             t.mouse(T::MouseButtonRelease, Qt::LeftButton, {}, {11, 21}, Qt::ControlModifier);
         },
         {"onLButtonUp --C 11,21"}},
        {"right press",
         [](ViewWindow& t) {
             t.mouse(T::MouseButtonPress, Qt::RightButton, Qt::RightButton, {3, 4});
         },
         {"onRButtonDown --- 3,4"}},
        {"right release",
         [](ViewWindow& t) {
             t.mouse(T::MouseButtonRelease, Qt::RightButton, {}, {3, 4});
         },
         {"onRButtonUp --- 3,4"}},
        {"left double click",
         [](ViewWindow& t) {
             t.mouse(T::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, {7, 8});
         },
         {"onLButtonDblClk --- 7,8"}},
        {"right double click",
         [](ViewWindow& t) {
             t.mouse(T::MouseButtonDblClick, Qt::RightButton, Qt::RightButton, {7, 8});
         },
         {"onRButtonDblClk --- 7,8"}},
        {"middle press reaches nothing",
         [](ViewWindow& t) {
             t.mouse(T::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {7, 8});
         },
         {}},
        {"Alt held gives no alt byte",
         [](ViewWindow& t) {
             t.mouse(T::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {1, 2}, Qt::AltModifier);
         },
         {"onLButtonDown --- 1,2"}},
        {"move with no button",
         [](ViewWindow& t) {
             t.mouse(T::MouseMove, Qt::NoButton, {}, {30, 40});
         },
         {"onMouseMove --- 30,40 up"}},
        {"move with only the middle button",
         [](ViewWindow& t) {
             // Pressing the middle button reaches nothing, yet while it is held a move still
             // counts as "down".
             t.mouse(T::MouseMove, Qt::NoButton, Qt::MiddleButton, {30, 40});
         },
         {"onMouseMove --- 30,40 down"}},
        {"wheel notch up at its global position",
         [](ViewWindow& t) {
             t.wheel(120, {500, 600});
         },
         {"onMouseWheel --- 500,600 delta 120"}},
        {"two notches down",
         [](ViewWindow& t) {
             t.wheel(-240, {1, 2});
         },
         {"onMouseWheel --- 1,2 delta -240"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(received([&] { row.send(*this); }), row.expected) << row.what;
}

TEST_F(ViewWindow, KeyDownsGiveVirtualKeyCodesAndTheCharacterTheKeyTyped)
{
    struct Row {
        int qtKey;
        QString text;
        Log expected;
    };
    // The key-down carries the code of the key and onChar the character typed: A gives 65 and then
    // 97 for "a". Keys without text, such as F5, give a key-down alone, while Escape, Return and
    // Tab type control characters and give both. Alt by itself gives nothing.
    const Row rows[] = {
        {Qt::Key_A, "a", {"onKeyDown 65 0", "onChar 97 0"}},
        {Qt::Key_7, "7", {"onKeyDown 55 0", "onChar 55 0"}},
        {Qt::Key_F5, "", {"onKeyDown 116 0"}},
        {Qt::Key_Left, "", {"onKeyDown 37 0"}},
        {Qt::Key_Up, "", {"onKeyDown 38 0"}},
        {Qt::Key_Right, "", {"onKeyDown 39 0"}},
        {Qt::Key_Down, "", {"onKeyDown 40 0"}},
        {Qt::Key_Home, "", {"onKeyDown 36 0"}},
        {Qt::Key_End, "", {"onKeyDown 35 0"}},
        {Qt::Key_PageUp, "", {"onKeyDown 33 0"}},
        {Qt::Key_PageDown, "", {"onKeyDown 34 0"}},
        {Qt::Key_Escape, QString(QChar(27)), {"onKeyDown 27 0", "onChar 27 0"}},
        {Qt::Key_Return, "\r", {"onKeyDown 13 0", "onChar 13 0"}},
        {Qt::Key_Tab, "\t", {"onKeyDown 9 0", "onChar 9 0"}},
        {Qt::Key_Delete, "", {"onKeyDown 46 0"}},
        {Qt::Key_Alt, "", {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(received([&] { key(QEvent::KeyPress, row.qtKey, row.text); }), row.expected)
            << QKeySequence(row.qtKey).toString().toStdString();
        // Each press gets its release, so no key stays down into the next row.
        key(QEvent::KeyRelease, row.qtKey, row.text);
    }
    EXPECT_TRUE(parent.pressed == std::vector<int>{Qt::Key_Alt}) << "only Alt went on to the parent";
}

// With Alt held, neither the press nor the release reaches the handler. Both go on to the parent,
// which leaves such combinations free for Qt, for instance for menu mnemonics.
TEST_F(ViewWindow, KeysTypedWithAltStayWithQt)
{
    EXPECT_TRUE(received([&] { key(QEvent::KeyPress, Qt::Key_F, "f", Qt::AltModifier); }).empty());
    EXPECT_TRUE(received([&] { key(QEvent::KeyRelease, Qt::Key_F, "f", Qt::AltModifier); }).empty());
    EXPECT_TRUE(parent.pressed == std::vector<int>{Qt::Key_F});
    EXPECT_TRUE(parent.released == std::vector<int>{Qt::Key_F});
}

TEST_F(ViewWindow, ATrueResultRepaintsAndTheWheelRepaintsWhatever)
{
    appView->handler()->answer = false;
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {1, 1});
    key(QEvent::KeyPress, Qt::Key_A, "a");
    EXPECT_FALSE(view->isRedrawPending());
    // Comes after the check for false, since a redraw that is already pending would hide whether
    // the click or the key had asked for one.
    wheel(120, {0, 0});
    EXPECT_TRUE(view->isRedrawPending()) << "the wheel repaints even when the handler answers false";

    // The first view now has a redraw pending and could not show a new request, so the true answer
    // is tried on a second one. From here on appView is the application view of that second view.
    WnCView other(document.get(), appframe::test::hostViewFactory(log, &appView), 3);
    appView->handler()->answer = true;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&other, &press);
    EXPECT_TRUE(other.isRedrawPending());
}

TEST_F(ViewWindow, TheFrameRepaintsTheFirstViewOfItsDocument)
{
    WnMainFrame frame;
    frame.invalidateActiveView();
    EXPECT_FALSE(view->isRedrawPending()) << "no active document";
    frame.setActiveDocument(document.get());
    // With an active document set, the same call now finds a view through it; before, the request
    // had nowhere to go and was dropped.
    frame.invalidateActiveView();
    EXPECT_TRUE(view->isRedrawPending());
    EXPECT_FALSE(appView->redrawWanted()) << "only updating the views wants a redraw";
}

TEST_F(ViewWindow, AHandledKeyUpStaysAndAnUnhandledOneGoesToTheParent)
{
    // A true answer means the key is handled and ends at the view; a false one lets the release go
    // on to the parent. The handler hears the key-up in both cases.
    appView->handler()->answer = true;
    key(QEvent::KeyPress, Qt::Key_W, "w");
    view->invalidate(false);
    const bool pendingBefore = view->isRedrawPending();
    EXPECT_EQ(received([&] { key(QEvent::KeyRelease, Qt::Key_W, "w"); }), Log{"onKeyUp 87 0"});
    EXPECT_TRUE(parent.released.empty());
    EXPECT_EQ(view->isRedrawPending(), pendingBefore);

    appView->handler()->answer = false;
    key(QEvent::KeyPress, Qt::Key_W, "w");
    EXPECT_EQ(received([&] { key(QEvent::KeyRelease, Qt::Key_W, "w"); }), Log{"onKeyUp 87 0"});
    EXPECT_TRUE(parent.released == std::vector<int>{Qt::Key_W});
}

TEST_F(ViewWindow, AutoRepeatArrivesAsKeyDownsWithoutItsReleases)
{
    // A held key comes from Qt as pairs of release and press marked as auto-repeat. Of the three
    // releases here the two marked ones are dropped, for the handler and the parent alike, so
    // three key-downs and a single key-up remain.
    const Log got = received([&] {
        key(QEvent::KeyPress, Qt::Key_Up);
        key(QEvent::KeyRelease, Qt::Key_Up, "", Qt::NoModifier, true);
        key(QEvent::KeyPress, Qt::Key_Up, "", Qt::NoModifier, true);
        key(QEvent::KeyRelease, Qt::Key_Up, "", Qt::NoModifier, true);
        key(QEvent::KeyPress, Qt::Key_Up, "", Qt::NoModifier, true);
        key(QEvent::KeyRelease, Qt::Key_Up);
    });
    EXPECT_EQ(got, (Log{"onKeyDown 38 0", "onKeyDown 38 0", "onKeyDown 38 0", "onKeyUp 38 0"}));
    EXPECT_TRUE(parent.released.empty());
}

TEST_F(ViewWindow, LosingTheFocusSendsTheKeyUpsOfKeysStillDown)
{
    key(QEvent::KeyPress, Qt::Key_W, "w");
    key(QEvent::KeyPress, Qt::Key_Left);
    key(QEvent::KeyRelease, Qt::Key_Left);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // Left was already released, so only W is owed a key-up. Without it the handler would take W
    // as still held, because the real release goes to whatever has the focus by then. The second
    // focus-out finds no key left.
    EXPECT_EQ(received([&] { QApplication::sendEvent(view, &focusOut); }), Log{"onKeyUp 87 0"});
    EXPECT_TRUE(received([&] { QApplication::sendEvent(view, &focusOut); }).empty()) << "sent once";
}

TEST_F(ViewWindow, TheCursorFollowsTheHandlersCursorName)
{
    struct Row {
        const char* handlerCursor;
        Qt::MouseButtons held;
        Qt::CursorShape expected;
    };
    // "Inherit" leaves the cursor of the view itself. "Rotate" gives the arrow while no button is
    // held, but during a drag with the left button the cursor stays as it was.
    const Row rows[] = {
        {"Inherit", Qt::NoButton, Qt::PointingHandCursor},
        {"Rotate", Qt::NoButton, Qt::ArrowCursor},
        {"Rotate", Qt::LeftButton, Qt::PointingHandCursor},
    };
    for (const Row& row : rows) {
        // Widens the name character by character, which is enough for the ASCII names in the rows.
        appView->handler()->setCursorName(
            std::wstring(row.handlerCursor, row.handlerCursor + strlen(row.handlerCursor)));
        // Set after the handler's cursor name, because naming a cursor can show it at once; this
        // way each row starts from the same shape.
        view->setCursor(L"Select");
        ASSERT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
        mouse(QEvent::MouseMove, Qt::NoButton, row.held, {5, 5});
        EXPECT_EQ(view->cursor().shape(), row.expected) << row.handlerCursor << " held " << int(row.held);
    }
}

TEST(ViewWindowShutdown, ClosesTheDocumentThenDetachesAndReleasesTheViewAndReachesNothingAfter)
{
    Log log;
    WnApp app(false);
    WnCDocument document(appframe::test::hostDocFactory(log));
    // On the heap, because the test deletes the frame itself and then reads the log. The view goes
    // with it as its child.
    auto* frame = new CMainFrame;
    frame->setActiveDocument(&document);
    app.setMainFrame(frame);
    HostAppView* appView = nullptr;
    auto* view = new WnCView(&document, appframe::test::hostViewFactory(log, &appView), 3, frame);
    frame->setCentralWidget(view);
    EXPECT_EQ(log, (Log{"createAppDoc 0", "createAppView 3", "attachWorld"}));
    // W is left down and the frame timer running, so that a key-up or a tick sent during the
    // teardown would show up in the log.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, "w");
    QApplication::sendEvent(view, &press);
    frame->startFrameTimer();

    log.clear();
    delete frame;
    // The document closes (detaching the view's world and disposing of
    // itself), then the view detaches and releases its own; no key-up or
    // other input reaches a handler on the way.
    EXPECT_EQ(log, (Log{"close", "detachWorld", "dispose", "detachWorld", "release", "Examine.release"}));
    EXPECT_EQ(document.appDoc(), nullptr);
    // The frame is no longer registered either, so a later caller gets null and not a deleted
    // frame.
    EXPECT_EQ(getMainFrame(), nullptr);
}

} // namespace
