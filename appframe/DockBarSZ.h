// A dock pane of the main frame that remembers one size per situation
// (docked at top or bottom, docked left or right, floating), never goes
// below a minimum and is hidden only by its owner. The frame's panes derive from it.
#pragma once

#include <QDockWidget>

#include <string>

class QMainWindow;

class DockBarSZ : public QDockWidget {
  public:
    // Where a bar sits, as the frame's dock-bar ids.
    static constexpr int kDockTop = 59419;
    static constexpr int kDockLeft = 59420;
    static constexpr int kDockRight = 59421;
    static constexpr int kDockBottom = 59422;
    static constexpr int kDockFloating = 59423;

    enum Situation { Horizontal, Vertical, Floating };

    explicit DockBarSZ(QWidget* parent = nullptr);
    ~DockBarSZ() override;

    // Creates the bar in the frame, named "DockBar-<id>" for the frame's saved
    // layout; the sized form gives all three sizes. False without a frame.
    bool createBar(const QString& title, QMainWindow* frame, int id, int style);
    bool createSized(const QString& title, QMainWindow* frame, QSize size, int id, int style);
    // Allows every side and makes every resize call layoutContent.
    void setupDocking();
    // Show or hide the bar, a floating bar's window with it.
    void showBar();
    void hideBar();

    // The six sizes as integers "sizeHorzCX" ... "sizeFloatCY" in the profile
    // section "<name>-SCBar-<id>". False when no settings store is installed.
    bool saveState(const std::wstring& profileName);
    // Each stored value becomes its size, kept at least at its minimum;
    // missing values leave the size as it is. False without a store.
    bool loadState(const std::wstring& profileName);

    // Lays out the content in the given client size; panes supply it.
    virtual void layoutContent(int width, int height);

    int barId() const { return id_; }
    int barStyle() const { return style_; }
    QMainWindow* frame() const { return frame_; }
    // kDockTop ... kDockBottom, or kDockFloating when floating or not docked.
    int dockPosition() const;
    Situation situation() const;
    QSize barSize(Situation situation) const { return sizes_[situation]; }
    QSize minimumBarSize(Situation situation) const;

  protected:
    // Close requests of the window system are refused: the owner hides the bar.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Called after the bar moved to another side or floated; the default
    // applies the new situation's size.
    virtual void onSituationChanged();

  private:
    // Applies the present situation's size once the frame has moved the bar
    // there: during the move the bar still has its old geometry.
    void scheduleApply();
    void applySize();

    QMainWindow* frame_ = nullptr;
    int id_ = 0;
    int style_ = 0;
    bool sizeContent_ = false;
    // Set from a move until its size is applied: resizes then are not the user's.
    bool applying_ = false;
    QSize sizes_[3] = {QSize(100, 100), QSize(200, 200), QSize(100, 100)};
};
