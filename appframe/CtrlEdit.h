// The grid's in-place edit box: filters typed characters by the cell's field
// type, grows with its text and reports Enter, Escape and navigation keys to its parent.
#pragma once

#include <QLineEdit>
#include <string>

class CtrlEditParent;
class QRect;

class CtrlEdit : public QLineEdit {
    Q_OBJECT

  public:
    CtrlEdit(CtrlEditParent* parent, const std::wstring& text, bool navigation, QWidget* window);

    // Re-reads the window text into the box's text and answers it.
    std::wstring getText();
    int fieldType() const { return m_fieldType; }
    void setFieldType(int fieldType);
    bool allowsNavigation() const { return m_navigation; }
    // After this the box reports nothing more (the parent is closing it).
    void detachParent() { m_parent = nullptr; }
    // Starts the box's destruction once; a second call while it runs does nothing.
    void destroyOnce();

  protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // The keys the box takes before an enclosing dialog can see them.
    static bool isOwnKey(const QKeyEvent& key);
    void keyDown(QKeyEvent* key);
    void growToText();

    CtrlEditParent* m_parent;
    std::wstring m_text;
    int m_fieldType = 0;
    bool m_navigation;
    bool m_destroying = false;
};

// Makes the box as a child of window (the grid's viewport) over rect, with
// the text selected and the focus in it. Alignment is left when asked, else
// right when asked, else centred.
CtrlEdit* createCellEdit(QWidget* window, CtrlEditParent* parent, const std::wstring& text, const QRect& rect,
                         int controlId, bool leftAligned, bool rightAligned, int fieldType, bool navigation);

// Whether the box of a field type passes the character: numbers take digits,
// "." and "-", integers digits and "-", hexadecimal (90) its digits; text types all.
bool cellEditAccepts(int fieldType, char32_t c);
