/*
 * Builds the Qt widgets behind the dialog controls and keeps their values in step with cached
 * copies. A setter writes the cache and then the widget, with signals blocked so that the dialog
 * hears about user actions and not about the program's own changes. Getters of editable controls
 * read the widget first when there is one. Edits, check boxes and list boxes do not take over
 * their cached contents on creation, so a dialog creates its controls first and fills them
 * afterwards. User actions leave through routeCtrlNotify or routeCtrlScroll, which look for the
 * dialog in the widget's direct parent.
 */
#include "appframe/ACtrlControls.h"

#include "appframe/NdLayout.h"
#include "appframe/QtText.h"
#include "base/Image.h"
#include "base/NumberText.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Tells the dialog when it loses the focus, as the platform's edit does.
class RtLineEdit : public QLineEdit {
  public:
    RtLineEdit(QWidget* parent, int id) : QLineEdit(parent), id_(id) {}

  protected:
    // The base class finishes its own focus handling before the dialog reacts. Qt also sends this
    // event when the whole dialog loses activation, so a commit can come without the user moving
    // to another control.
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        routeCtrlNotify(this, id_, CtrlNotify::EditKillFocus);
    }

  private:
    int id_;
};

// A radio button that never changes its own check on a click.
class RtRadioButton : public QRadioButton {
  public:
    using QRadioButton::QRadioButton;

  protected:
    // Qt calls this during a click and emits clicked afterwards. With nothing done here the dialog
    // still gets the click, but the check moves only through setChecked.
    void nextCheckState() override {}
};

// The window of ACtrlSpin: two auto-repeating arrows, and Up and Down taken
// from the buddy.
class UpDownWindow : public QWidget {
  public:
    // The buddy is a sibling that may be destroyed first, hence the guarded pointer. The spin is
    // held by plain reference and must not be used in the destructor: ~ACtrl deletes this window
    // when the ACtrlSpin part is already gone.
    UpDownWindow(QWidget* parent, ACtrlSpin& spin, QWidget* buddy)
        : QWidget(parent), spin_(spin), buddy_(buddy)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* up = new QToolButton(this);
        auto* down = new QToolButton(this);
        up->setArrowType(Qt::UpArrow);
        down->setArrowType(Qt::DownArrow);
        up->setObjectName("up");
        down->setObjectName("down");
        for (QToolButton* arrow : {up, down}) {
            arrow->setAutoRepeat(true);
            // Without focus on the arrows, a click on them leaves the focus in the edit and causes
            // no EditKillFocus.
            arrow->setFocusPolicy(Qt::NoFocus);
            // Ignored size hints let the two arrows share the spin's small rectangle, by default
            // 14 by 20 pixels, so about 10 pixels of height each.
            arrow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
            column->addWidget(arrow);
        }
        connect(up, &QToolButton::clicked, this, [this] { stepAndTell(true); });
        connect(down, &QToolButton::clicked, this, [this] { stepAndTell(false); });
        if (buddy_)
            buddy_->installEventFilter(this);
    }
    ~UpDownWindow() override
    {
        if (buddy_)
            buddy_->removeEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == buddy_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                stepAndTell(key == Qt::Key_Up);
                // True stops the key here, so the edit never sees Up or Down; other keys go on to
                // it.
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

  private:
    // The position is changed before the dialog is told, so getPos() already answers the new
    // value. At the end of the range step() returns false and nothing is sent, even while an arrow
    // keeps repeating.
    void stepAndTell(bool up)
    {
        if (spin_.step(up))
            routeCtrlScroll(this, ACtrlSpin::kThumbPosition, spin_.getPos());
    }

    ACtrlSpin& spin_;
    QPointer<QWidget> buddy_;
};

// The child window created last under parent: a spin's automatic buddy.
QWidget* lastChildWindow(QWidget* parent)
{
    // Qt lists children in creation order, except that raising or lowering a widget moves it
    // within the list. ACtrlGroupBox lowers its window to the front of the list, so a frame made
    // just before a spin is not taken for its buddy while other children exist.
    const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return children.isEmpty() ? nullptr : children.back();
}

} // namespace

bool ACtrlEdit::create(QWidget* parent)
{
    return createWindow(
        parent, [this](QWidget* p) { return new RtLineEdit(p, id()); }, true);
}

std::wstring ACtrlEdit::windowText() const
{
    auto* edit = qobject_cast<QLineEdit*>(window());
    return edit ? fromQString(edit->text()) : std::wstring();
}

void ACtrlEdit::setWindowText(const std::wstring& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(window())) {
        // The blocker lasts until the end of this block and restores the earlier state, so a
        // window that was already blocked stays blocked.
        const QSignalBlocker quiet(edit);
        edit->setText(toQString(text));
    }
}

// With a window the shown text becomes the source: getValue() parses it again, so it answers what
// the text form carries, not the exact double given here. A value set before create() must be set
// again afterwards, because the new edit is empty and the next read replaces the cache.
void ACtrlEditDouble::setValue(double value)
{
    value_ = value;
    setWindowText(qwk::doubleToText(value));
}

double ACtrlEditDouble::getValue()
{
    readText();
    return value_;
}

void ACtrlEditDouble::readText()
{
    // Without this test the empty string that windowText() gives for a missing window would be
    // parsed over the cached value.
    if (window())
        value_ = qwk::textToDouble(windowText());
}

void ACtrlEditLong::setValue(int32_t value)
{
    value_ = value;
    setWindowText(qwk::longToText(value));
}

int32_t ACtrlEditLong::getValue()
{
    // Refreshes the cache from what the user typed; the number is not checked against any range
    // here.
    readText();
    return value_;
}

void ACtrlEditLong::readText()
{
    if (window())
        value_ = qwk::textToInt(windowText());
}

void ACtrlEditString::setText(const std::wstring& text)
{
    text_ = text;
    setWindowText(text);
}

std::wstring ACtrlEditString::getText()
{
    // The text is stored as typed, without trimming or parsing, and stays readable after the
    // window is gone.
    readText();
    return text_;
}

void ACtrlEditString::readText()
{
    if (window())
        text_ = windowText();
}

bool ACtrlSpin::create(QWidget* parent)
{
    if (window())
        return true;
    // The buddy is looked up before the spin's own window is made, since afterwards the last child
    // would be the spin itself. The edit must therefore be created directly before its spin.
    QWidget* buddy = parent ? lastChildWindow(parent) : nullptr;
    return createWindow(
        parent, [this, buddy](QWidget* p) { return new UpDownWindow(p, *this, buddy); }, false);
}

// The position is left as it is; setPos() clamps against the range in force, so the range is set
// first.
void ACtrlSpin::setRange(int32_t minimum, int32_t maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
}

void ACtrlSpin::setPos(int32_t position)
{
    // The limits are sorted because std::clamp needs low <= high, while the range may run from 100
    // down to 0. With the default range 0 to 100, a position of 150 is stored as 100.
    const int32_t lo = std::min(minimum_, maximum_);
    const int32_t hi = std::max(minimum_, maximum_);
    position_ = std::clamp(position, lo, hi);
}

bool ACtrlSpin::step(bool up)
{
    // Up moves toward the maximum, also when the range is reversed.
    const bool increase = up == (maximum_ >= minimum_);
    const int32_t lo = std::min(minimum_, maximum_);
    const int32_t hi = std::max(minimum_, maximum_);
    const int32_t old = position_;
    // Testing the limit before changing the position also keeps it from overflowing when the range
    // reaches the ends of int32_t.
    if (increase && position_ < hi)
        ++position_;
    else if (!increase && position_ > lo)
        --position_;
    return position_ != old;
}

void ACtrlStaticBase::setText(const std::wstring& text)
{
    text_ = text;
    // A QLabel holds either text or a pixmap, so on a created ACtrlStaticBitmap this replaces the
    // picture.
    if (auto* label = qobject_cast<QLabel*>(window()))
        label->setText(toQString(text));
}

bool ACtrlStatic::create(QWidget* parent)
{
    return createWindow(
        parent,
        [this](QWidget* p) {
            auto* label = new QLabel(toQString(getText()), p);
            label->setWordWrap(false);
            // Values other than 1 and 2 fall to the left. The alignment is read only here, so
            // setAlignment() has no effect on an existing label.
            const Qt::Alignment horizontal = alignment_ == 1   ? Qt::AlignHCenter
                                             : alignment_ == 2 ? Qt::AlignRight
                                                               : Qt::AlignLeft;
            label->setAlignment(horizontal | Qt::AlignTop);
            return label;
        },
        true);
}

ACtrlStaticBitmap::ACtrlStaticBitmap()
    : ACtrlStaticBase({0, 4, 120, 19}, L""), image_(std::make_unique<qwk::Image>())
{
}

// Defined here because unique_ptr needs the complete Image type to delete it, and the header only
// declares that class.
ACtrlStaticBitmap::~ACtrlStaticBitmap() = default;

bool ACtrlStaticBitmap::create(QWidget* parent)
{
    return createWindow(
        parent,
        [this](QWidget* p) {
            auto* label = new QLabel(p);
            const qwk::Image& image = *image_;
            // The format follows from the number of bytes per pixel. Another count, such as 2,
            // gives Format_Invalid and leaves the label empty.
            const QImage::Format format = image.components() == 4   ? QImage::Format_RGBA8888
                                          : image.components() == 3 ? QImage::Format_RGB888
                                          : image.components() == 1 ? QImage::Format_Grayscale8
                                                                    : QImage::Format_Invalid;
            // The view borrows the image's pixels, with an explicit row length because the rows
            // are packed: 5 pixels of 3 components take 15 bytes, where QImage would otherwise
            // expect rows padded to 16. The mirrored copy no longer needs those pixels, so later
            // changes to image() do not reach the label.
            if (image.pixels() && format != QImage::Format_Invalid) {
                // The image's row 0 is its bottom row.
                const QImage view(image.pixels(), image.width(), image.height(),
                                  image.width() * image.components(), format);
                label->setPixmap(QPixmap::fromImage(view.mirrored()));
            }
            return label;
        },
        true);
}

void ACtrlButtonBase::setWindowCaption(const std::wstring& text)
{
    // QGroupBox is not a QAbstractButton and calls its text a title, hence the second cast.
    if (auto* button = qobject_cast<QAbstractButton*>(window()))
        button->setText(toQString(text));
    else if (auto* group = qobject_cast<QGroupBox*>(window()))
        group->setTitle(toQString(text));
}

int ACtrlButtonBase::layoutCentred(int y, const NdLayout& row)
{
    NdLayout::centre(*this, row.left, row.right);
    // y is added to the rectangle's top rather than replacing it, and moveTo() takes it before x.
    moveTo(rect().top + y, rect().left);
    return getHeight();
}

int ACtrlButtonBase::layoutAsGroup(int y, const NdLayout& row)
{
    NdLayout::stretch(*this, row.left, row.right);
    moveTo(rect().top + y, rect().left);
    // Together with groupFrameHeight() this leaves 6 pixels below the content: 26 - 20 with a
    // caption, 18 - 12 without. Change the two together.
    return caption_.empty() ? 12 : 20;
}

bool ACtrlButton::create(QWidget* parent)
{
    return createWindow(
        parent,
        [this](QWidget* p) {
            auto* button = new QPushButton(toQString(caption()), p);
            // QDialog would otherwise make the button a default one; Enter is handled by
            // ADialogBase::keyPressEvent instead.
            button->setAutoDefault(false);
            button->setDefault(false);
            // The id is copied so that the handler holds no pointer to the control; the connection
            // ends with the button.
            const int ctrlId = id();
            QObject::connect(button, &QPushButton::clicked, button, [button, ctrlId] {
                routeCtrlNotify(button, ctrlId, CtrlNotify::ButtonClicked);
            });
            return button;
        },
        true);
}

bool ACtrlRadioButton::create(QWidget* parent)
{
    return createWindow(
        parent,
        [this](QWidget* p) {
            auto* radio = new RtRadioButton(toQString(caption()), p);
            // Qt would otherwise treat all auto-exclusive radio buttons under the same dialog as
            // one group and uncheck the others by itself.
            radio->setAutoExclusive(false);
            radio->setChecked(checked_);
            const int ctrlId = id();
            QObject::connect(radio, &QRadioButton::clicked, radio,
                             [radio, ctrlId] { routeCtrlNotify(radio, ctrlId, CtrlNotify::ButtonClicked); });
            return radio;
        },
        true);
}

void ACtrlRadioButton::setChecked(bool on)
{
    checked_ = on;
    if (auto* radio = qobject_cast<QRadioButton*>(window())) {
        const QSignalBlocker quiet(radio);
        radio->setChecked(on);
    }
}

bool ACtrlRadioButton::isChecked()
{
    if (auto* radio = qobject_cast<QRadioButton*>(window()))
        checked_ = radio->isChecked();
    return checked_;
}

bool ACtrlCheckBox::create(QWidget* parent)
{
    return createWindow(
        parent,
        [this](QWidget* p) {
            auto* box = new QCheckBox(toQString(caption()), p);
            const int ctrlId = id();
            // Unlike the radio button, the box has already changed its check when clicked arrives,
            // so a handler that calls isChecked() gets the new state.
            QObject::connect(box, &QCheckBox::clicked, box,
                             [box, ctrlId] { routeCtrlNotify(box, ctrlId, CtrlNotify::ButtonClicked); });
            return box;
        },
        true);
}

void ACtrlCheckBox::setChecked(bool on)
{
    checked_ = on;
    if (auto* box = qobject_cast<QCheckBox*>(window())) {
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    }
}

bool ACtrlCheckBox::isChecked()
{
    readChecked();
    return checked_;
}

void ACtrlCheckBox::readChecked()
{
    // A partly checked box counts as unchecked.
    if (auto* box = qobject_cast<QCheckBox*>(window()))
        checked_ = box->checkState() == Qt::Checked;
}

bool ACtrlGroupBox::create(QWidget* parent)
{
    // Qt keeps the frame and the controls inside it as siblings, so stacking alone decides which
    // is drawn on top and gets the mouse.
    const bool made = createWindow(
        parent, [this](QWidget* p) { return new QGroupBox(toQString(caption()), p); }, true);
    // A frame behind the controls it surrounds, not their parent.
    if (made)
        window()->lower();
    return made;
}

bool ACtrlListBox::create(QWidget* parent)
{
    const bool made = createWindow(
        parent,
        [this](QWidget* p) {
            auto* list = new QListWidget(p);
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            const int ctrlId = id();
            // The signal follows the current row, so moving with the keyboard reports a change
            // just as a click does.
            QObject::connect(list, &QListWidget::currentRowChanged, list,
                             [list, ctrlId] { routeCtrlNotify(list, ctrlId, CtrlNotify::SelChange); });
            return list;
        },
        true);
    return made;
}

void ACtrlListBox::refreshItems()
{
    auto* list = qobject_cast<QListWidget*>(window());
    if (!list)
        return;
    // Clearing a list with a current row changes that row; unblocked, the refill would reach the
    // dialog as a selection by the user.
    const QSignalBlocker quiet(list);
    list->clear();
    for (int i = 0; i < items_.count(); ++i) {
        std::wstring shown;
        // Only the shown copy is changed: "a\r\nb" appears as "a|b" while items() keeps the
        // original, so each item stays on one row.
        for (wchar_t ch : items_.get(i)) {
            if (ch == L'\r')
                continue;
            shown += ch == L'\n' ? L'|' : ch;
        }
        list->addItem(toQString(shown));
    }
}

int ACtrlListBox::layoutRow(int y, const NdLayout& row)
{
    NdLayout::stretch(*this, row.left, row.right);
    moveTo(rect().top + y, rect().left);
    return getHeight();
}

bool ACtrlTab::create(QWidget* parent)
{
    // createWindow() also answers true for an existing window, and the code below would then
    // refill its tabs.
    if (window())
        return true;
    const bool made = createWindow(
        parent,
        [this](QWidget* p) {
            auto* tabs = new QTabBar(p);
            tabs->setExpanding(false);
            const int ctrlId = id();
            QObject::connect(tabs, &QTabBar::currentChanged, tabs,
                             [tabs, ctrlId] { routeCtrlNotify(tabs, ctrlId, CtrlNotify::TabSelChange); });
            return tabs;
        },
        true);
    if (made) {
        setItems(qwk::StringList(titles_));
        setCurSel(current_);
    }
    return made;
}

void ACtrlTab::setItems(const qwk::StringList& titles)
{
    titles_ = titles;
    auto* tabs = qobject_cast<QTabBar*>(window());
    if (!tabs)
        return;
    // Removing and adding tabs changes the current index, which would otherwise be sent as
    // TabSelChange.
    const QSignalBlocker quiet(tabs);
    while (tabs->count() > 0)
        tabs->removeTab(0);
    for (int i = 0; i < titles_.count(); ++i)
        tabs->addTab(toQString(titles_.get(i)));
    // Qt selects the first tab added to an empty bar, so this becomes 0, or -1 without titles.
    // Callers choose another tab after setting the titles.
    current_ = tabs->currentIndex();
}

void ACtrlTab::setCurSel(int index)
{
    current_ = index;
    if (auto* tabs = qobject_cast<QTabBar*>(window())) {
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(index);
        // Read back because QTabBar ignores an index out of range: 5 on a bar of three tabs leaves
        // the earlier selection. Without a window the index is stored unchecked.
        current_ = tabs->currentIndex();
    }
}

int ACtrlTab::getCurSel() const
{
    // The bar is asked directly, since a click by the user does not update current_.
    if (auto* tabs = qobject_cast<QTabBar*>(window()))
        return tabs->currentIndex();
    return current_;
}
