#include "appframe/QtProgressWindow.h"

#include "appframe/QtText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <chrono>

namespace {

constexpr double kMinPaintInterval = 0.1;

double steadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

QtProgressWindow::QtProgressWindow(QWidget* parent, Clock clock)
    : clock_(clock ? std::move(clock) : Clock(steadySeconds)), window_(new QWidget(parent, Qt::Tool))
{
    window_->setWindowTitle(QStringLiteral("OrvelX3D"));
    window_->setMinimumWidth(360);
    auto* layout = new QVBoxLayout(window_);
    message_ = new QLabel(window_);
    message_->setObjectName(QStringLiteral("message"));
    status_ = new QLabel(window_);
    status_->setObjectName(QStringLiteral("status"));
    layout->addWidget(message_);
    layout->addWidget(status_);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), window_);
    cancel_->setObjectName(QStringLiteral("cancel"));
    cancel_->hide();
    layout->addWidget(cancel_, 0, Qt::AlignRight);
    QObject::connect(cancel_, &QPushButton::clicked, window_, [this] { cancelled_ = true; });
}

void QtProgressWindow::setCancelEnabled(bool on)
{
    if (!window_)
        return;
    // Modality is set while hidden; a shown window is hidden and shown again.
    const bool shown = window_->isVisible();
    if (shown && window_->isModal() != on)
        window_->hide();
    window_->setWindowModality(on ? Qt::ApplicationModal : Qt::NonModal);
    cancelOffered_ = on;
    cancel_->setVisible(on);
    if (shown && !window_->isVisible())
        window_->show();
    polled_ = false;
    repaintSoon();
}

bool QtProgressWindow::pollCancel()
{
    if (!window_ || !cancelOffered_)
        return false;
    // The first poll and then at most ten a second run the event loop: often
    // enough for the window to stay alive, rarely enough to cost the read nothing.
    const double now = clock_();
    if (!polled_ || now - lastPoll_ >= kMinPaintInterval) {
        polled_ = true;
        lastPoll_ = now;
        QCoreApplication::processEvents();
    }
    return cancelled_;
}

QtProgressWindow::~QtProgressWindow()
{
    // The parent window may have taken the progress window with it already.
    delete window_.data();
}

void QtProgressWindow::show()
{
    if (!window_)
        return;
    window_->show();
    painted_ = false;
    repaintSoon();
}

void QtProgressWindow::hide()
{
    if (window_)
        window_->hide();
}

void QtProgressWindow::setMessage(const std::wstring& text)
{
    if (!window_)
        return;
    message_->setText(toQString(text));
    repaintSoon();
}

void QtProgressWindow::setStatusText(const std::wstring& text)
{
    if (!window_)
        return;
    status_->setText(toQString(text));
    repaintSoon();
}

void QtProgressWindow::repaintSoon()
{
    // The operation being reported runs on the UI thread: a paint now shows
    // progress, while running the event loop here would let input and the
    // frame timer re-enter it. A text not painted here shows with the next paint
    // or once the event loop runs again.
    const double now = clock_();
    if (painted_ && now - lastPaint_ < kMinPaintInterval)
        return;
    if (!window_->isVisible())
        return;
    window_->repaint();
    lastPaint_ = now;
    painted_ = true;
}
