/*
 * Gives a dock widget a remembered size for each of three situations: docked at the top or bottom,
 * docked at a side, and floating. A change of docking queues applySize(), which asks the frame or
 * the window for the remembered size, while resizeEvent() works the other way and records what the
 * user or the layout made of the bar. The flag applying_ keeps the two from feeding each other.
 * createBar() comes before saving and loading, since it sets the id that names the profile
 * section.
 */
#include "appframe/DockBarSZ.h"

#include "base/NumberText.h"
#include "base/ProfileSettings.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMetaObject>

#include <algorithm>

namespace {

// The names of the six stored integers, width and height per situation.
constexpr const wchar_t* kSizeNames[3][2] = {
    {L"sizeHorzCX", L"sizeHorzCY"},
    {L"sizeVertCX", L"sizeVertCY"},
    {L"sizeFloatCX", L"sizeFloatCY"},
};

// Profile "Main" and id 5 give "Main-SCBar-5", so bars saved under one profile need different ids.
std::wstring profileSection(const std::wstring& profileName, int id)
{
    return profileName + L"-SCBar-" + qwk::intToText(id);
}

} // namespace

DockBarSZ::DockBarSZ(QWidget* parent) : QDockWidget(parent)
{
    connect(this, &QDockWidget::dockLocationChanged, this, [this] { onSituationChanged(); });
    connect(this, &QDockWidget::topLevelChanged, this, [this] { onSituationChanged(); });
}

DockBarSZ::~DockBarSZ()
{
    // Leaving the frame while the widget goes must not reach the derived bar.
    disconnect(this, nullptr, this, nullptr);
}

bool DockBarSZ::createBar(const QString& title, QMainWindow* frame, int id, int style)
{
    if (!frame)
        return false;
    frame_ = frame;
    id_ = id;
    style_ = style;
    setParent(frame);
    setWindowTitle(title);
    // QMainWindow tells dock widgets apart by object name when it saves and restores its layout,
    // so the id must be unique within the frame.
    setObjectName(QStringLiteral("DockBar-%1").arg(id));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    applySize();
    return true;
}

bool DockBarSZ::createSized(const QString& title, QMainWindow* frame, QSize size, int id, int style)
{
    // The sizes must be set first, because createBar() applies them.
    for (QSize& each : sizes_)
        each = size;
    return createBar(title, frame, id, style);
}

void DockBarSZ::setupDocking()
{
    // Until this is set, resizeEvent() does not call layoutContent().
    sizeContent_ = true;
    setAllowedAreas(Qt::AllDockWidgetAreas);
}

void DockBarSZ::showBar()
{
    setVisible(true);
}

void DockBarSZ::hideBar()
{
    setVisible(false);
}

bool DockBarSZ::saveState(const std::wstring& profileName)
{
    qwk::ProfileSettings* store = qwk::profileSettings();
    if (!store)
        return false;
    const std::wstring section = profileSection(profileName, id_);
    for (int s = 0; s < 3; ++s) {
        store->writeProfileString(section, kSizeNames[s][0], qwk::intToText(sizes_[s].width()));
        store->writeProfileString(section, kSizeNames[s][1], qwk::intToText(sizes_[s].height()));
    }
    return true;
}

bool DockBarSZ::loadState(const std::wstring& profileName)
{
    qwk::ProfileSettings* store = qwk::profileSettings();
    if (!store)
        return false;
    const std::wstring section = profileSection(profileName, id_);
    for (int s = 0; s < 3; ++s) {
        // s is both the Situation value and the row of kSizeNames, so the two must keep the same
        // order.
        const QSize least = minimumBarSize(static_cast<Situation>(s));
        const auto read = [&](const wchar_t* name, int current) {
            // The current size is the default, so a missing entry leaves it as it is, unless it
            // lies below the minimum.
            const std::wstring text = store->readProfileString(section, name, qwk::intToText(current));
            return qwk::textToInt(text);
        };
        // A loaded size below the minimum (a hand-edited or damaged entry)
        // is raised to it; the minima themselves never change, so a pane can
        // always be made small again.
        sizes_[s] = QSize(std::max(read(kSizeNames[s][0], sizes_[s].width()), least.width()),
                          std::max(read(kSizeNames[s][1], sizes_[s].height()), least.height()));
    }
    applySize();
    return true;
}

void DockBarSZ::layoutContent(int, int) {}

int DockBarSZ::dockPosition() const
{
    if (!frame_ || isFloating())
        return kDockFloating;
    // The Qt call takes a non-const pointer but only looks the bar up. A bar in none of the four
    // areas counts as floating.
    switch (frame_->dockWidgetArea(const_cast<DockBarSZ*>(this))) {
    case Qt::TopDockWidgetArea:
        return kDockTop;
    case Qt::LeftDockWidgetArea:
        return kDockLeft;
    case Qt::RightDockWidgetArea:
        return kDockRight;
    case Qt::BottomDockWidgetArea:
        return kDockBottom;
    default:
        return kDockFloating;
    }
}

DockBarSZ::Situation DockBarSZ::situation() const
{
    switch (dockPosition()) {
    case kDockTop:
    case kDockBottom:
        return Horizontal;
    case kDockLeft:
    case kDockRight:
        return Vertical;
    default:
        return Floating;
    }
}

QSize DockBarSZ::minimumBarSize(Situation situation) const
{
    return situation == Floating ? QSize(37, 32) : QSize(33, 32);
}

void DockBarSZ::closeEvent(QCloseEvent* event)
{
    // A close request, such as one from the window system to a floating bar, is refused; hideBar()
    // works through visibility and sends no close event.
    event->ignore();
}

void DockBarSZ::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    // What the user or the frame's layout made of the bar is its size in the
    // present situation, the one it comes back to later.
    if (!applying_ && isVisible()) {
        QSize& remembered = sizes_[situation()];
        // Docked, only the dimension across the dock area belongs to the bar; the frame dictates
        // the other. A bottom bar dragged to 150 high in a frame 1000 wide stores just the 150.
        switch (situation()) {
        case Horizontal:
            remembered.setHeight(height());
            break;
        case Vertical:
            remembered.setWidth(width());
            break;
        case Floating:
            remembered = size();
            break;
        }
    }
    if (sizeContent_) {
        const QSize client = widget() ? widget()->size() : size();
        layoutContent(client.width(), client.height());
    }
}

void DockBarSZ::onSituationChanged()
{
    scheduleApply();
}

void DockBarSZ::scheduleApply()
{
    // The flag is raised now, not in the queued call, so that resizes during the docking change do
    // not overwrite the size about to be restored. The call is queued to let Qt finish rearranging
    // first.
    applying_ = true;
    QMetaObject::invokeMethod(
        this, [this] { applySize(); }, Qt::QueuedConnection);
}

void DockBarSZ::applySize()
{
    const Situation now = situation();
    applying_ = true;
    setMinimumSize(minimumBarSize(now));
    const QSize wanted = sizes_[now];
    if (now == Floating) {
        // situation() also answers Floating for a bar without a frame or dock area, so only a bar
        // that really floats is resized here.
        if (isFloating())
            resize(wanted);
    } else if (frame_) {
        if (now == Vertical)
            frame_->resizeDocks({this}, {wanted.width()}, Qt::Horizontal);
        else
            frame_->resizeDocks({this}, {wanted.height()}, Qt::Vertical);
    }
    applying_ = false;
}
