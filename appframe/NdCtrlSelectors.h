// The key and list selectors of the node dialogs' panels: they hold the edited
// list (interpolator keys and colours, a key interval, 2D points) and keep the
// index spin, value spin, range labels and swatch consistent with it.
#pragma once

#include "appframe/NdCtrls.h"
#include "base/ItemLists.h"

#include <string>

// A key-number row and a key-value row in a "Select Key" group; the keys lie in 0..1.
class NdCtrlSelectKeyBase : public ACtrlSet {
  public:
    NdCtrlSelectKeyBase(int keyEditId, int keySpinId, int valueEditId, int valueSpinId);

    // Without keys the index becomes 0 and nothing is shown; else the index
    // clamped into the keys becomes current.
    void selectKey(int index);
    // Held between the neighbouring keys (0 and 1 at the ends).
    void setCurrentKeyValue(double value);
    // The key spin's range follows the keys, with its label; then the current key is shown.
    void refreshKeys();
    // Stretches the keys first..last about the first, the later keys moving
    // with the last; nothing unless 0 <= first < last < key count.
    void scaleInterval(int first, int last, double factor);
    // Spaces the keys strictly between first and last evenly; an interval of
    // fewer than three keys gets a message instead.
    void spaceIntervalEvenly(int first, int last);

    virtual void refreshCurrent() = 0;

    int currentIndex() const { return current_; }
    qwk::DoubleList& keys() { return keys_; }
    ACtrlGroupBox& group() { return group_; }
    NdCtrlSLongSpinS& keyRow() { return keyRow_; }
    NdCtrlSDoubleSpinS& valueRow() { return valueRow_; }

  protected:
    bool hasKey(int index) const { return index >= 0 && index < keys_.count(); }
    void setCurrent(int index) { current_ = index; }

  private:
    ACtrlGroupBox group_;
    NdCtrlSLongSpinS keyRow_;
    NdCtrlSDoubleSpinS valueRow_;
    int current_ = 0;
    qwk::DoubleList keys_;
};

// The keys and colours of a colour interpolator. Files may hold more keys
// than colours: a key without a colour shows black, and the lists are never
// padded, so they read back as they came, less the deletions.
class NdCtrlSelectColorKey : public NdCtrlSelectKeyBase {
  public:
    NdCtrlSelectColorKey(int keyEditId, int keySpinId, int valueEditId, int valueSpinId, int colorButtonId);

    // The value spin: two decimals, 0.0 to 1.0.
    void initRange();
    void setKeys(const qwk::DoubleList& keys, const qwk::Color3FList& colors);
    // Inserts count keys after the current one, their colours blended in HSV.
    void insertKeys(int count);
    void deleteCurrentKey();
    // The colour dialog on the current key's colour; stored on OK.
    void editCurrentColor();
    void refreshCurrent() override;
    void onIndexEdited();
    void onKeyValueEdited();
    // 1 from the key spin, 2 from the value spin with a current key, else 0.
    int onScroll(int code, int position, QWidget* scrollWindow);
    // Answers the group's height.
    int layout(int y, const NdLayout& row);

    qwk::Color3FList& colors() { return colors_; }
    NdCtrlColor& colorRow() { return color_; }

  private:
    // Black for a key without a colour.
    qwk::Color3F colorAt(int index) const;

    NdCtrlColor color_;
    qwk::Color3FList colors_;
};

// A first and a last key number, each corrected into the keys and kept apart.
class NdCtrlSelectKeyInterval : public ACtrlSet {
  public:
    NdCtrlSelectKeyInterval(int firstEditId, int firstSpinId, int lastEditId, int lastSpinId);

    void setKeyCount(int count);
    void setInterval(int first, int last);
    void setFirst(int first);
    void setLast(int last);
    void onFirstEdited();
    void onLastEdited();
    // True when the window is one of the two spins.
    bool onScroll(int code, int position, QWidget* scrollWindow);
    int layout(int y, const NdLayout& row);

    int first() const { return first_; }
    int last() const { return last_; }
    NdCtrlSLongSpinS& firstRow() { return firstRow_; }
    NdCtrlSLongSpinS& lastRow() { return lastRow_; }

  private:
    void refreshFirstLabel();
    void refreshLastLabel();

    ACtrlGroupBox group_;
    NdCtrlSLongSpinS firstRow_;
    NdCtrlSLongSpinS lastRow_;
    int first_ = 0;
    int last_ = 0;
    int count_ = 1;
};

// An index row in a group; the derived selector shows the element at the index.
class NdCtrlSelectMFBase : public ACtrlSet {
  public:
    NdCtrlSelectMFBase(int indexEditId, int indexSpinId, const std::wstring& groupCaption);

    virtual void refreshCurrent() = 0;
    // The index range and the count label ("   0 to 4 (5 points)"), then the refresh.
    void showCount(int count, const std::wstring& noun);

    int currentIndex() const { return current_; }
    ACtrlGroupBox& group() { return group_; }
    NdCtrlSLongSpinS& indexRow() { return indexRow_; }

  protected:
    void setCurrent(int index) { current_ = index; }

  private:
    ACtrlGroupBox group_;
    NdCtrlSLongSpinS indexRow_;
    int current_ = 0;
};

class NdCtrlSelectMFVec2d : public NdCtrlSelectMFBase {
  public:
    NdCtrlSelectMFVec2d(int indexEditId, int indexSpinId, int xEditId, int yEditId,
                        const std::wstring& groupCaption);

    void setCurrentIndex(int index);
    void refreshCurrent() override;
    void refreshCount();
    void setPoints(const qwk::Point2DList& points);
    void deleteCurrentPoint();
    void insertPointBefore(const qwk::Point2D& point);
    void insertPointAfter(const qwk::Point2D& point);
    void onAddBefore();
    void onAddAfter();
    void onIndexEdited();
    // 1 from the index spin, else 0.
    int onScroll(int code, int position, QWidget* scrollWindow);
    int layout(int y, const NdLayout& row);

    qwk::Point2DList& points() { return points_; }
    NdCtrlSVec2d& pointRow() { return point_; }

  private:
    NdCtrlSVec2d point_;
    qwk::Point2DList points_;
};
