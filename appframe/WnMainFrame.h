// The main window's base: it holds the active framework document and runs the
// frame timer whose every tick steps the active document's view.
#pragma once

#include <QMainWindow>

class AppDoc;
class AppView;
class WnCDocument;

class WnMainFrame : public QMainWindow {
    Q_OBJECT
  public:
    // The view draws at most once per 0.035 s; ticks every 10 ms keep frames
    // 0.035 to 0.045 s apart, where a longer period would refuse every other tick.
    static constexpr int kFrameTimerPeriodMs = 10;

    explicit WnMainFrame(QWidget* parent = nullptr);
    ~WnMainFrame() override;

    // Starts the frame timer; a running one is replaced, so there is never
    // more than one (two would double every handler step).
    void startFrameTimer();
    void stopFrameTimer();
    bool isFrameTimerRunning() const { return frameTimerId_ != 0; }
    int frameTimerId() const { return frameTimerId_; }
    // Forgets the frame's panes and stops the frame timer.
    virtual void detachPanes();

    WnCDocument* getActiveDocument() const { return document_; }
    void setActiveDocument(WnCDocument* document) { document_ = document; }
    AppDoc* getActiveAppDoc() const;
    AppView* getActiveAppView() const;
    // Repaints the first view of the active document.
    void invalidateActiveView();
    // Updates every view of the active document, then wants a redraw.
    void updateActiveViews();

  protected:
    // Any timer of the frame is a frame tick: the active view's onTimer.
    void timerEvent(QTimerEvent* event) override;

  private:
    int frameTimerId_ = 0;
    WnCDocument* document_ = nullptr;
};
