// The base of every control of the run-time dialogs and the set that creates,
// shows and moves a group of them; each control caches the value it shows.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

// A control's rectangle in client pixels of its dialog; right and bottom are
// one past the last pixel.
struct CtrlRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// What a control tells its dialog about a user's action.
enum class CtrlNotify { ButtonClicked, EditKillFocus, SelChange, TabSelChange };

// The window that receives the controls' notifications: the run-time dialog.
class ACtrlNotifySink {
  public:
    virtual void onCtrlNotify(int id, CtrlNotify code) = 0;
    virtual void onCtrlScroll(int code, int position, QWidget* scrollWindow) = 0;

  protected:
    ~ACtrlNotifySink() = default;
};

// Tells the window's parent, when that is a sink. A window whose signals are
// blocked is being changed by the program (or destroyed) and tells nothing.
void routeCtrlNotify(QWidget* window, int id, CtrlNotify code);
void routeCtrlScroll(QWidget* window, int code, int position);

// The one font of the run-time dialogs' controls: Liberation Sans (Arial's
// widths) at 8 points, for which the 20-pixel edits, 23-pixel rows and the
// dialogs' columns are sized; another sans font where it is missing.
QFont runtimeDialogFont();

class ACtrl {
  public:
    static constexpr int kStaticId = 9341;
    static constexpr int kGroupId = 9340;

    ACtrl(int id, const CtrlRect& rect) : id_(id), rect_(rect) {}
    ACtrl(const ACtrl&) = delete;
    ACtrl& operator=(const ACtrl&) = delete;
    // Destroys the window when it still exists.
    virtual ~ACtrl();

    // The height that layouts advance by.
    virtual int getHeight() const = 0;
    // Creates the child window once; true when it exists or was created.
    virtual bool create(QWidget* parent) = 0;
    // These four do nothing before the window exists.
    virtual void enable(bool on);
    virtual void invalidate();
    virtual void show(bool on);
    virtual void setFocus();

    // Moves the rectangle, keeping its size, so that its top-left corner is (x, y).
    void moveTo(int y, int x);

    int id() const { return id_; }
    CtrlRect& rect() { return rect_; }
    const CtrlRect& rect() const { return rect_; }
    void setSize(int width, int height);
    // Pixels left free after the control when controls are placed in a row.
    int gap() const { return gap_; }
    void setGap(int gap) { gap_ = gap; }
    // The hosted window, or null before creation and after it is gone.
    QWidget* window() const { return window_.data(); }

  protected:
    // Makes the hosted window under parent with make (nothing when it exists),
    // places it on the rectangle, gives it the id and, when asked, the dialogs'
    // font, and shows it. False without a parent or a window.
    bool createWindow(QWidget* parent, const std::function<QWidget*(QWidget*)>& make, bool withFont);

  private:
    int id_;
    CtrlRect rect_;
    int gap_ = 3;
    QPointer<QWidget> window_;
};

// An ordered list of controls it does not own.
class ACtrlSet {
  public:
    ACtrlSet() = default;
    ACtrlSet(const ACtrlSet&) = delete;
    ACtrlSet& operator=(const ACtrlSet&) = delete;
    virtual ~ACtrlSet() = default;

    void add(ACtrl& ctrl) { ctrls_.push_back(&ctrl); }
    void addAll(const ACtrlSet& other);
    // Creates every control, going on after a failure; false when any failed.
    bool createAll(QWidget* dialog);
    void showAll(bool on);
    void enableAll(bool on);
    void invalidateAll();
    // Adds dy to the top and bottom of every control.
    void moveBy(int dy);
    // The largest height of the controls; 0 for an empty set.
    int maxHeight() const;

    const std::vector<ACtrl*>& ctrls() const { return ctrls_; }

  private:
    std::vector<ACtrl*> ctrls_;
};
