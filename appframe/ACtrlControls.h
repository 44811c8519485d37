// The concrete controls of the run-time dialogs: edit boxes, the spin, statics,
// buttons, the list box and the tab control. Each caches the value it shows,
// so values can be set and read before its window exists and after it is gone.
#pragma once

#include "appframe/ACtrl.h"
#include "base/StringList.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qwk {
class Image;
}
class NdLayout;

// Edit boxes are created empty, whatever their cached values.
class ACtrlEdit : public ACtrl {
  public:
    explicit ACtrlEdit(int id) : ACtrl(id, {0, 0, 120, 20}) {}
    int getHeight() const override { return 23; }
    bool create(QWidget* parent) override;

  protected:
    // The window's text; "" without a window.
    std::wstring windowText() const;
    void setWindowText(const std::wstring& text);
};

class ACtrlEditDouble : public ACtrlEdit {
  public:
    using ACtrlEdit::ACtrlEdit;
    // Caches the value and shows it in the base library's number text.
    void setValue(double value);
    // With a window, parses its text into the cache first.
    double getValue();
    void readText();

  private:
    double value_ = 0.0;
};

class ACtrlEditLong : public ACtrlEdit {
  public:
    using ACtrlEdit::ACtrlEdit;
    void setValue(int32_t value);
    int32_t getValue();
    void readText();

  private:
    int32_t value_ = 0;
};

class ACtrlEditString : public ACtrlEdit {
  public:
    using ACtrlEdit::ACtrlEdit;
    void setText(const std::wstring& text);
    // The window's text when the window exists (also stored), else the stored text.
    std::wstring getText();
    void readText();

  private:
    std::wstring text_;
};

// An up-down control with a 32-bit range and position. Its buddy is the window
// created just before it; its arrows and the buddy's Up and Down keys step the
// position by one within the range and tell the dialog (scroll code 4). It
// never writes the buddy's text.
class ACtrlSpin : public ACtrl {
  public:
    static constexpr int kThumbPosition = 4;

    explicit ACtrlSpin(int id) : ACtrl(id, {0, 0, 14, 20}) {}
    int getHeight() const override { return rect().height(); }
    bool create(QWidget* parent) override;

    void setRange(int32_t minimum, int32_t maximum);
    void setPos(int32_t position);
    int32_t getPos() const { return position_; }
    int32_t getMin() const { return minimum_; }
    int32_t getMax() const { return maximum_; }
    // One step toward the maximum (up) or the minimum; true when the position moved.
    bool step(bool up);

  private:
    int32_t minimum_ = 0;
    int32_t maximum_ = 100;
    int32_t position_ = 0;
};

class ACtrlStaticBase : public ACtrl {
  public:
    ACtrlStaticBase(const CtrlRect& rect, const std::wstring& text) : ACtrl(kStaticId, rect), text_(text) {}
    void setText(const std::wstring& text);
    const std::wstring& getText() const { return text_; }

  private:
    std::wstring text_;
};

// Alignment 0 left without word wrap, 1 centred, 2 right.
class ACtrlStatic : public ACtrlStaticBase {
  public:
    explicit ACtrlStatic(const std::wstring& text) : ACtrlStaticBase({0, 4, 120, 19}, text) {}
    int getHeight() const override { return 23; }
    bool create(QWidget* parent) override;
    void setAlignment(int alignment) { alignment_ = alignment; }

  private:
    int alignment_ = 0;
};

// A picture static showing its own image.
class ACtrlStaticBitmap : public ACtrlStaticBase {
  public:
    ACtrlStaticBitmap();
    ~ACtrlStaticBitmap() override;
    int getHeight() const override { return rect().height(); }
    bool create(QWidget* parent) override;
    qwk::Image& image() { return *image_; }

  private:
    std::unique_ptr<qwk::Image> image_;
};

class ACtrlButtonBase : public ACtrl {
  public:
    ACtrlButtonBase(int id, const std::wstring& caption) : ACtrl(id, {0, 0, 80, 20}), caption_(caption) {}
    std::wstring getCaption() const { return caption_; }
    // Changes only the window's text; the stored caption stays.
    void setWindowCaption(const std::wstring& text);

    // Centred between the row's left and right x, moved down by y; answers the height.
    int layoutCentred(int y, const NdLayout& row);
    // The space a group frame takes besides its content: 26 with a caption, 18 without.
    int groupFrameHeight() const { return caption_.empty() ? 18 : 26; }
    // Spans the row, moved down by y; answers the top margin of the content.
    int layoutAsGroup(int y, const NdLayout& row);

  protected:
    const std::wstring& caption() const { return caption_; }

  private:
    std::wstring caption_;
};

class ACtrlButton : public ACtrlButtonBase {
  public:
    using ACtrlButtonBase::ACtrlButtonBase;
    int getHeight() const override { return 23; }
    bool create(QWidget* parent) override;
};

// The program sets the checks; a click only tells the dialog.
class ACtrlRadioButton : public ACtrlButtonBase {
  public:
    using ACtrlButtonBase::ACtrlButtonBase;
    int getHeight() const override { return 23; }
    bool create(QWidget* parent) override;
    void setChecked(bool on);
    // With a window, reads its check into the cache first.
    bool isChecked();

  private:
    bool checked_ = false;
};

// Created unchecked, whatever its cached state.
class ACtrlCheckBox : public ACtrlButtonBase {
  public:
    using ACtrlButtonBase::ACtrlButtonBase;
    int getHeight() const override { return 23; }
    bool create(QWidget* parent) override;
    void setChecked(bool on);
    bool isChecked();
    void readChecked();

  private:
    bool checked_ = false;
};

class ACtrlGroupBox : public ACtrlButtonBase {
  public:
    explicit ACtrlGroupBox(const std::wstring& caption) : ACtrlButtonBase(kGroupId, caption) {}
    int getHeight() const override { return rect().height(); }
    bool create(QWidget* parent) override;
};

class ACtrlListBox : public ACtrl {
  public:
    explicit ACtrlListBox(int id) : ACtrl(id, {0, 0, 120, 23}) {}
    int getHeight() const override { return rect().height(); }
    bool create(QWidget* parent) override;

    qwk::StringList& items() { return items_; }
    // Refills the window: carriage returns dropped, line feeds shown as "|".
    void refreshItems();
    // Spans the row, moved down by y; answers the height.
    int layoutRow(int y, const NdLayout& row);

  private:
    qwk::StringList items_;
};

class ACtrlTab : public ACtrl {
  public:
    explicit ACtrlTab(int id) : ACtrl(id, {0, 0, 120, 23}) {}
    int getHeight() const override { return rect().height(); }
    bool create(QWidget* parent) override;

    // Replaces the tabs by one per title, in order.
    void setItems(const qwk::StringList& titles);
    // The selection is cached and given to the window when it is made.
    void setCurSel(int index);
    int getCurSel() const;

  private:
    qwk::StringList titles_;
    int current_ = -1;
};
