/*
 * Runs a line edit over a grid cell and reports how the edit ended. createCellEdit() builds the
 * box; CharFilter then cleans each user edit through cellEditAccepts(), and growToText() widens
 * the box afterwards. event() takes the box's own keys first and hands them to keyDown(), which
 * refreshes m_text before it reports Enter or navigation. A null m_parent, set by detachParent()
 * or destroyOnce(), is what silences the box.
 */
#include "appframe/CtrlEdit.h"

#include "appframe/CtrlEditorParents.h"
#include "appframe/KeyTranslation.h"
#include "appframe/QtText.h"
#include "base/KeyCodes.h"
#include "base/NumberText.h"

#include <QKeyEvent>
#include <QValidator>

namespace {

constexpr int kHexFieldType = 90;

// Drops every character the box's field type does not pass, wherever it comes
// from (typing, pasting, dropping), so editing keys keep their usual meaning.
class CharFilter : public QValidator {
  public:
    CharFilter(int fieldType, QObject* parent) : QValidator(parent), m_fieldType(fieldType) {}

    // Rebuilds the text from the accepted characters and moves the cursor back by what was dropped
    // before it: for SFInt32, "1a2" with the cursor at 2 becomes "12" with the cursor at 1. The
    // answer is Acceptable even after a drop, since QLineEdit would refuse the whole edit on
    // Invalid and a mixed paste would lose its good characters too.
    State validate(QString& input, int& pos) const override
    {
        QString kept;
        kept.reserve(input.size());
        int keptBeforeCursor = 0;
        const QList<uint> codes = input.toUcs4();
        int unit = 0;
        for (uint code : codes) {
            // pos counts UTF-16 units, and a character above 0xFFFF takes two of them.
            const int units = code > 0xFFFF ? 2 : 1;
            if (cellEditAccepts(m_fieldType, static_cast<char32_t>(code))) {
                const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
                kept += ch;
                if (unit < pos)
                    keptBeforeCursor += static_cast<int>(ch.size());
            }
            unit += units;
        }
        input = kept;
        pos = keptBeforeCursor;
        return Acceptable;
    }

  private:
    int m_fieldType;
};

} // namespace

bool cellEditAccepts(int fieldType, char32_t c)
{
    const bool digit = c >= U'0' && c <= U'9';
    switch (fieldType) {
    case 7:  // SFDouble
    case 9:  // SFFloat
    case 21: // SFTime
        return digit || c == U'.' || c == U'-';
    case 13: // SFInt32
        return digit || c == U'-';
    case kHexFieldType:
        return digit || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
    default:
        return true;
    }
}

CtrlEdit::CtrlEdit(CtrlEditParent* parent, const std::wstring& text, bool navigation, QWidget* window)
    : QLineEdit(window), m_parent(parent), m_text(text), m_navigation(navigation)
{
    setText(toQString(text));
    // textEdited comes from the user's edits and not from setText(), so the initial text does not
    // resize the box.
    connect(this, &QLineEdit::textEdited, this, [this] { growToText(); });
}

void CtrlEdit::setFieldType(int fieldType)
{
    m_fieldType = fieldType;
    // Set after the text: the cell's own text is shown as it stands.
    setValidator(new CharFilter(fieldType, this));
}

std::wstring CtrlEdit::getText()
{
    m_text = fromQString(text());
    return m_text;
}

void CtrlEdit::destroyOnce()
{
    if (m_destroying)
        return;
    m_destroying = true;
    // Cleared before hide(), which can take the focus away: focusOutEvent() then finds no parent
    // and leaves m_text as it is.
    m_parent = nullptr;
    hide();
    // The box may be inside its own key handler right now.
    deleteLater();
}

bool CtrlEdit::isOwnKey(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        // Left and Right without Ctrl are not taken, so they still move the text cursor.
        return (key.modifiers() & Qt::ControlModifier) != 0;
    }
}

bool CtrlEdit::event(QEvent* event)
{
    // Taken here, before focus movement and before a dialog's default button
    // or Escape handling can see them.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isOwnKey(*key)) {
            // Accepting the ShortcutOverride makes Qt deliver the key as a KeyPress instead of
            // firing a shortcut. Ctrl+C thus comes back here and reaches QLineEdit through
            // keyDown()'s default case.
            if (event->type() == QEvent::KeyPress)
                keyDown(key);
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CtrlEdit::keyDown(QKeyEvent* key)
{
    if (!m_parent)
        return;
    switch (virtualKeyOf(key->key())) {
    case qwk::key::kTab: // Shift+Tab arrives as Tab too
    case qwk::key::kUp:
    case qwk::key::kDown:
        if (m_navigation) {
            getText();
            m_parent->onEditNavigate(virtualKeyOf(key->key()));
        }
        // Without navigation these keys do nothing, yet event() still accepts them, so the focus
        // stays in the box.
        return;
    case qwk::key::kEnter:
        getText();
        m_parent->onEditDone();
        return;
    case qwk::key::kEscape:
        m_parent->onEditCancel();
        return;
    default:
        QLineEdit::keyPressEvent(key);
        return;
    }
}

void CtrlEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (m_parent)
        getText();
}

void CtrlEdit::growToText()
{
    QWidget* window = parentWidget();
    if (!window)
        return;
    const int textWidth = window->fontMetrics().horizontalAdvance(text());
    const int client = contentsRect().width();
    if (client >= textWidth + 5)
        return;
    // Adds the frame and 5 spare pixels to the text's width. With width 100, contents 96 and text
    // 120, wanted is 129; if the window leaves 120 to the right of x(), the box becomes 120 wide.
    // It never shrinks.
    const int wanted = width() - client + textWidth + 5;
    const int room = window->rect().right() + 1 - x();
    if (wanted > width() && room > width())
        resize(std::min(wanted, room), height());
}

CtrlEdit* createCellEdit(QWidget* window, CtrlEditParent* parent, const std::wstring& text, const QRect& rect,
                         int controlId, bool leftAligned, bool rightAligned, int fieldType, bool navigation)
{
    auto* box = new CtrlEdit(parent, text, navigation, window);
    box->setObjectName(toQString(qwk::intToText(controlId)));
    box->setGeometry(rect);
    box->setAlignment(leftAligned ? Qt::AlignLeft : rightAligned ? Qt::AlignRight : Qt::AlignHCenter);
    box->setFieldType(fieldType);
    box->setFont(window->font());
    box->raise();
    box->show();
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return box;
}
