/*
 * Keeps the controls of the key, key interval and point panels in step with an edited list and a
 * current index. Typed and scrolled input is read from a row, corrected against the list or the
 * other end of the interval, stored, and written back to the row. When a list changes length,
 * refreshKeys or refreshCount renews the spin range and its label and ends in the virtual
 * refreshCurrent, which shows the current element. The layout methods size the group frame first,
 * then place the rows inside it and answer the height.
 */
#include "appframe/NdCtrlSelectors.h"

#include "appframe/NdLayout.h"
#include "appframe/ValueDialogs.h"
#include "base/NumberText.h"
#include "base/Prompter.h"

#include <algorithm>

namespace {

std::wstring fixed3(double x)
{
    std::string text;
    qwk::appendFixed(text, x, 3);
    return std::wstring(text.begin(), text.end());
}

// The inner row of a group: 10 pixels in from each side.
NdLayout innerRow(const NdLayout& row)
{
    return NdLayout(row.left + 10, row.split, row.right - 10);
}

} // namespace

NdCtrlSelectKeyBase::NdCtrlSelectKeyBase(int keyEditId, int keySpinId, int valueEditId, int valueSpinId)
    : group_(L"Select Key"), keyRow_(keyEditId, keySpinId, L"Key Number:", L"1 to n"),
      valueRow_(valueEditId, valueSpinId, L"Key:", L"(0, 1)")
{
    add(group_);
    addAll(keyRow_);
    addAll(valueRow_);
}

// An empty list gets index 0 without a refresh, so the controls keep what they showed; the clamp
// below needs at least one key for its bounds to be in order.
void NdCtrlSelectKeyBase::selectKey(int index)
{
    if (keys_.count() == 0) {
        current_ = 0;
        return;
    }
    current_ = std::clamp(index, 0, keys_.count() - 1);
    refreshCurrent();
}

// The neighbours set the limits, so keys in rising order stay in order without sorting. With keys
// 0, 0.4 and 1 and index 1, a value of 1.3 is stored as 1, and the refresh replaces what was
// typed.
void NdCtrlSelectKeyBase::setCurrentKeyValue(double value)
{
    const double lo = hasKey(current_ - 1) ? keys_.get(current_ - 1) : 0.0;
    const double hi = hasKey(current_ + 1) ? keys_.get(current_ + 1) : 1.0;
    value = std::min(std::max(value, lo), hi);
    if (hasKey(current_))
        keys_.set(current_, value);
    refreshCurrent();
}

void NdCtrlSelectKeyBase::refreshKeys()
{
    // An empty list counts as one key, giving the range 0 to 0. The range is set before the value,
    // because the row fits a value to the range in force.
    const int n = std::max(1, keys_.count());
    keyRow_.setRange(0, n - 1);
    keyRow_.setValue(current_);
    keyRow_.secondLabel().setText(L"   0 to " + qwk::intToText(n - 1));
    refreshCurrent();
}

void NdCtrlSelectKeyBase::scaleInterval(int first, int last, double factor)
{
    // Numbers typed into the interval selector can lie past a list that lost keys since.
    if (first < 0 || first >= last || last >= keys_.count())
        return;
    const double kf = keys_.get(first);
    const double kl = keys_.get(last);
    const double d = kl - kf;
    if (d <= 0.0)
        return;
    // A stretch that would carry the last key past 1 is cut to the factor that lands it there:
    // from 0.5 with a span of 0.2, factor 4 would reach 1.3 and becomes 2.5.
    if (kf + d * factor > 1.0) {
        factor = (1.0 - kf) / d;
        if (factor <= 0.0)
            return;
    }
    for (int i = first + 1; i <= last; ++i)
        keys_.set(i, std::min(1.0, kf + factor * (keys_.get(i) - kf)));
    const int count = keys_.count();
    if (last < count - 1) {
        // kl still holds the last key's position from before the loop, so this is how far that key
        // moved. With keys 0, 0.2, 0.4, 1, interval 1 to 2 and factor 2, key 2 goes to 0.6 and the
        // shift is 0.2.
        const double shift = kf + d * factor - kl;
        for (int i = last + 1; i < count; ++i)
            keys_.set(i, std::min(1.0, keys_.get(i) + shift));
        // A shrinking interval pulls the later keys down, so the final key is put back to 1; an
        // interval that ends the list skips this step.
        keys_.set(count - 1, 1.0);
    }
    refreshKeys();
}

void NdCtrlSelectKeyBase::spaceIntervalEvenly(int first, int last)
{
    if (!hasKey(first) || !hasKey(last))
        return;
    if (last - first < 2) {
        qwk::prompter().messageBox(L"The selected interval must contain at least three keys.", L"OrvelX3D",
                                   qwk::Prompter::Buttons::Ok, qwk::Prompter::Icon::Warning);
        return;
    }
    const double kf = keys_.get(first);
    const double kl = keys_.get(last);
    if (kl <= kf)
        return;
    // Both ends stay put and the keys between are rewritten: 0, 0.1, 0.2, 0.6 over the whole list
    // has a step of 0.2 and becomes 0, 0.2, 0.4, 0.6.
    const double step = (kl - kf) / (last - first);
    for (int i = first + 1; i < last; ++i)
        keys_.set(i, std::min(1.0, kf + step * (i - first)));
    refreshKeys();
}

NdCtrlSelectColorKey::NdCtrlSelectColorKey(int keyEditId, int keySpinId, int valueEditId, int valueSpinId,
                                           int colorButtonId)
    : NdCtrlSelectKeyBase(keyEditId, keySpinId, valueEditId, valueSpinId), color_(colorButtonId, L"Color:")
{
    for (ACtrl* c :
         {static_cast<ACtrl*>(&keyRow().edit()), static_cast<ACtrl*>(&valueRow().edit()),
          static_cast<ACtrl*>(&keyRow().secondLabel()), static_cast<ACtrl*>(&valueRow().secondLabel())})
        c->setSize(100, c->rect().height());
    addAll(color_);
}

void NdCtrlSelectColorKey::initRange()
{
    valueRow().setRange(0.0, 1.0, 2);
    refreshKeys();
}

// The index is not reset here; selectKey brings it into the new list.
void NdCtrlSelectColorKey::setKeys(const qwk::DoubleList& keys, const qwk::Color3FList& colors)
{
    this->keys().assign(keys);
    colors_.assign(colors);
    refreshKeys();
}

qwk::Color3F NdCtrlSelectColorKey::colorAt(int index) const
{
    return index >= 0 && index < colors_.count() ? colors_.get(index) : qwk::Color3F();
}

// Each new key lies a fraction t of the way from the current key to the next, and its position and
// colour both follow from t. Three keys between 0.2 and 0.6 get t = 0.25, 0.5 and 0.75 and land at
// 0.3, 0.4 and 0.5. The current index does not change.
void NdCtrlSelectColorKey::insertKeys(int count)
{
    if (count <= 0)
        return;
    qwk::DoubleList& list = keys();
    const int c = currentIndex();
    // Emptiness, end colours and end keys are all read before the loop, because the first
    // insertion already changes them. If the next key has no colour, both ends of the blend are
    // the current key's colour.
    const bool wasEmpty = list.count() == 0;
    const qwk::Color3F a = colorAt(c);
    const qwk::Color3F b = c + 1 >= 0 && c + 1 < colors_.count() ? colors_.get(c + 1) : a;
    const double k0 = hasKey(c) ? list.get(c) : 0.0;
    const double k1 = hasKey(c + 1) ? list.get(c + 1) : 1.0;
    for (int l = 0; l < count; ++l) {
        double t = static_cast<double>(l + 1) / (count + 1);
        if (c + 1 == list.count())
            t = static_cast<double>(l + 1) / count;
        // A list that was empty is filled from 0 to 1 with both ends included: five keys give 0,
        // 0.25, 0.5, 0.75 and 1, while a single key goes to 0.
        if (wasEmpty)
            t = count >= 2 ? static_cast<double>(l) / (count - 1) : 0.0;
        qwk::Color3F color;
        color.interpolateHsv(a, b, static_cast<float>(t));
        const int at = c + l + 1;
        const double key = k0 + t * (k1 - k0);
        if (at >= list.count())
            list.add(key);
        else
            list.insertAt(at, key);
        if (at >= colors_.count())
            colors_.add(color);
        else
            colors_.insertAt(at, color);
    }
    refreshKeys();
}

void NdCtrlSelectColorKey::deleteCurrentKey()
{
    qwk::DoubleList& list = keys();
    const int c = currentIndex();
    if (hasKey(c)) {
        list.removeAt(c);
        if (c < colors_.count())
            colors_.removeAt(c);
    }
    // The following key slides into the freed index and becomes current; deleting the final one of
    // four keys steps the index back from 3 to 2.
    setCurrent(list.count() == 0 ? 0 : std::clamp(c, 0, list.count() - 1));
    refreshKeys();
}

// A key beyond the stored colours shows black but has no slot to write to, so no dialog opens for
// it. The dialog works on a copy, which reaches the list only when it answers true.
void NdCtrlSelectColorKey::editCurrentColor()
{
    const int c = currentIndex();
    if (c < 0 || c >= colors_.count())
        return;
    qwk::Color3F color = colors_.get(c);
    if (!valueDialogs().editColor(L"Color", color))
        return;
    colors_.set(c, color);
    color_.setColor(color);
    color_.invalidateAll();
}

void NdCtrlSelectColorKey::refreshCurrent()
{
    const int c = currentIndex();
    keyRow().setValue(c);
    if (!hasKey(c)) {
        keyRow().setValue(0);
        valueRow().setValue(0.0);
        valueRow().secondLabel().setText(L"   (0, 1)");
        return;
    }
    color_.setColor(colorAt(c));
    color_.invalidateAll();
    keyRow().setValue(c);
    valueRow().setValue(keys().get(c));
    // The label shows the same limits that setCurrentKeyValue applies: for keys 0, 0.25 and 1 at
    // index 1 they are 0 and 1.
    const double lo = hasKey(c - 1) ? keys().get(c - 1) : 0.0;
    const double hi = hasKey(c + 1) ? keys().get(c + 1) : 1.0;
    valueRow().secondLabel().setText(L"   (" + fixed3(lo) + L", " + fixed3(hi) + L")");
}

void NdCtrlSelectColorKey::onIndexEdited()
{
    const int count = keys().count();
    if (count == 0) {
        setCurrent(0);
        return;
    }
    const int32_t index = std::clamp(keyRow().edit().getValue(), 0, count - 1);
    keyRow().setValue(index);
    setCurrent(index);
    refreshCurrent();
}

void NdCtrlSelectColorKey::onKeyValueEdited()
{
    if (keys().count() == 0 || !hasKey(currentIndex())) {
        setCurrent(0);
        return;
    }
    setCurrentKeyValue(valueRow().edit().getValue());
    refreshKeys();
}

int NdCtrlSelectColorKey::onScroll(int code, int position, QWidget* scrollWindow)
{
    if (keyRow().onScroll(code, position, scrollWindow)) {
        setCurrent(std::max(0, keyRow().edit().getValue()));
        refreshCurrent();
        return 1;
    }
    if (valueRow().onScroll(code, position, scrollWindow)) {
        if (!hasKey(currentIndex()))
            return 0;
        // A step past a neighbour is held at that neighbour, and the held value is written back
        // into the row.
        setCurrentKeyValue(valueRow().edit().getValue());
        refreshKeys();
        return 2;
    }
    return 0;
}

int NdCtrlSelectColorKey::layout(int y, const NdLayout& row)
{
    // The 5 pixels taken off match the rows starting 5 pixels higher in the frame below.
    const int height =
        group().groupFrameHeight() + keyRow().maxHeight() + valueRow().maxHeight() + color_.maxHeight() - 5;
    group().setSize(group().rect().width(), height);
    const int margin = group().layoutAsGroup(y, row);
    const NdLayout inner = innerRow(row);
    int top = y + margin - 5;
    top += keyRow().layout(top, inner);
    top += valueRow().layout(top, inner);
    NdLayout::stretch(color_.label(), inner.left, inner.split - 3);
    const int afterSwatch = NdLayout::placeAt(color_.swatch(), inner.split, inner.right);
    NdLayout::centre(color_.button(), afterSwatch, inner.right);
    color_.moveBy(top);
    return height;
}

NdCtrlSelectKeyInterval::NdCtrlSelectKeyInterval(int firstEditId, int firstSpinId, int lastEditId,
                                                 int lastSpinId)
    : group_(L"Key Interval"), firstRow_(firstEditId, firstSpinId, L"First key number:", L""),
      lastRow_(lastEditId, lastSpinId, L"Last key number:", L"")
{
    for (ACtrl* edit : {static_cast<ACtrl*>(&firstRow_.edit()), static_cast<ACtrl*>(&lastRow_.edit())})
        edit->setSize(60, edit->rect().height());
    add(group_);
    addAll(firstRow_);
    addAll(lastRow_);
}

// Call this before setInterval: the last row's label is built from the count, and no label is
// refreshed here. A count of 0 gives the range 0 to 0.
void NdCtrlSelectKeyInterval::setKeyCount(int count)
{
    count_ = count;
    firstRow_.setRange(0, std::max(0, count - 1));
    lastRow_.setRange(0, std::max(0, count - 1));
}

// Both numbers are taken as given, neither ordered nor held to the key count; typed and scrolled
// input is what gets corrected.
void NdCtrlSelectKeyInterval::setInterval(int first, int last)
{
    first_ = first;
    last_ = last;
    firstRow_.setValue(first);
    lastRow_.setValue(last);
    refreshFirstLabel();
    refreshLastLabel();
}

// Each row's label depends on the other end of the interval, so a new first renews the last row's
// label and setLast does the reverse.
void NdCtrlSelectKeyInterval::setFirst(int first)
{
    first_ = first;
    firstRow_.setValue(first);
    refreshLastLabel();
}

void NdCtrlSelectKeyInterval::setLast(int last)
{
    last_ = last;
    lastRow_.setValue(last);
    refreshFirstLabel();
}

void NdCtrlSelectKeyInterval::onFirstEdited()
{
    int first = std::max(0, firstRow_.edit().getValue());
    // The first key has to lie before the last: with last at 5, a typed 7 becomes 4.
    if (first >= last_)
        first = std::max(0, last_ - 1);
    first_ = first;
    firstRow_.setValue(first);
    refreshLastLabel();
}

void NdCtrlSelectKeyInterval::onLastEdited()
{
    int last = std::max(0, lastRow_.edit().getValue());
    // The order of the two checks matters, as the key count has the final word. With first at 2
    // and six keys, a typed 1 becomes 3 and a typed 9 becomes 5.
    if (last <= first_)
        last = std::max(0, first_ + 1);
    if (last >= count_)
        last = std::max(0, count_ - 1);
    last_ = last;
    lastRow_.setValue(last);
    refreshFirstLabel();
}

bool NdCtrlSelectKeyInterval::onScroll(int code, int position, QWidget* scrollWindow)
{
    if (firstRow_.onScroll(code, position, scrollWindow)) {
        int first = std::max(0, firstRow_.edit().getValue());
        if (first >= last_) {
            // With last at 0 there is no room before it, so last is pushed up to 1 and first takes
            // 0; otherwise first stops just short of last.
            if (last_ - 1 < 0) {
                first = 0;
                last_ = 1;
                lastRow_.setValue(1);
            } else {
                first = last_ - 1;
            }
        }
        first_ = first;
        firstRow_.setValue(first);
        refreshLastLabel();
        return true;
    }
    if (lastRow_.onScroll(code, position, scrollWindow)) {
        int last = std::max(1, lastRow_.edit().getValue());
        if (last <= first_)
            last = first_ + 1;
        last_ = last;
        lastRow_.setValue(last);
        refreshFirstLabel();
        return true;
    }
    return false;
}

void NdCtrlSelectKeyInterval::refreshLastLabel()
{
    // Blank when no key follows first. With first at 2 and six keys the label reads (3, 5).
    if (first_ < 0 || count_ <= 0 || first_ + 1 > count_ - 1)
        lastRow_.secondLabel().setText(L"   ");
    else
        lastRow_.secondLabel().setText(L"   (" + qwk::intToText(first_ + 1) + L", " +
                                       qwk::intToText(count_ - 1) + L")");
}

void NdCtrlSelectKeyInterval::refreshFirstLabel()
{
    if (first_ < 0 || last_ <= 0)
        firstRow_.secondLabel().setText(L"   ");
    else
        firstRow_.secondLabel().setText(L"   (0, " + qwk::intToText(last_) + L")");
}

int NdCtrlSelectKeyInterval::layout(int y, const NdLayout& row)
{
    const int height = group_.groupFrameHeight() + firstRow_.maxHeight() + lastRow_.maxHeight();
    group_.setSize(group_.rect().width(), height);
    const int margin = group_.layoutAsGroup(y, row);
    const NdLayout inner = innerRow(row);
    const int top = y + margin;
    const int firstHeight = firstRow_.layout(top, inner);
    lastRow_.layout(top + firstHeight, inner);
    return height;
}

NdCtrlSelectMFBase::NdCtrlSelectMFBase(int indexEditId, int indexSpinId, const std::wstring& groupCaption)
    : group_(groupCaption), indexRow_(indexEditId, indexSpinId, L"Index:", L"   1 to n")
{
    add(group_);
    addAll(indexRow_);
}

void NdCtrlSelectMFBase::showCount(int count, const std::wstring& noun)
{
    // The index may still lie past a shortened list at this point; the closing refreshCurrent
    // gives the derived selector the chance to correct it.
    indexRow_.setRange(0, std::max(0, count - 1));
    indexRow_.setValue(current_);
    if (count <= 0)
        indexRow_.secondLabel().setText(L"   0 " + noun);
    else
        indexRow_.secondLabel().setText(L"   0 to " + qwk::intToText(count - 1) + L" (" +
                                        qwk::intToText(count) + L" " + noun + L")");
    refreshCurrent();
}

NdCtrlSelectMFVec2d::NdCtrlSelectMFVec2d(int indexEditId, int indexSpinId, int xEditId, int yEditId,
                                         const std::wstring& groupCaption)
    : NdCtrlSelectMFBase(indexEditId, indexSpinId, groupCaption), point_(xEditId, yEditId, L"Point:")
{
    for (ACtrl* c : {static_cast<ACtrl*>(&indexRow().edit()), static_cast<ACtrl*>(&indexRow().secondLabel())})
        c->setSize(100, c->rect().height());
    addAll(point_);
}

void NdCtrlSelectMFVec2d::setCurrentIndex(int index)
{
    setCurrent(index);
    refreshCurrent();
}

void NdCtrlSelectMFVec2d::refreshCurrent()
{
    const int count = points_.count();
    // The methods here that change the list or the index end in this refresh, so they may leave
    // the index out of range until this clamp. With no points the index is 0 and the point row
    // keeps its last numbers.
    setCurrent(count == 0 ? 0 : std::clamp(currentIndex(), 0, count - 1));
    indexRow().setValue(currentIndex());
    if (currentIndex() < count) {
        const qwk::Point2D p = points_.get(currentIndex());
        point_.x().setValue(p.x);
        point_.y().setValue(p.y);
    }
}

void NdCtrlSelectMFVec2d::refreshCount()
{
    showCount(points_.count(), L"points");
}

void NdCtrlSelectMFVec2d::setPoints(const qwk::Point2DList& points)
{
    points_.assign(points);
    refreshCount();
}

void NdCtrlSelectMFVec2d::deleteCurrentPoint()
{
    if (currentIndex() >= 0 && currentIndex() < points_.count())
        points_.removeAt(currentIndex());
    refreshCount();
}

void NdCtrlSelectMFVec2d::insertPointBefore(const qwk::Point2D& point)
{
    // The new point takes the current index and pushes the old one up by one. In an empty list the
    // index equals the count, so the point is appended.
    const int at = std::clamp(currentIndex(), 0, points_.count());
    if (at == points_.count())
        points_.add(point);
    else
        points_.insertAt(at, point);
    setCurrent(at);
    refreshCount();
}

void NdCtrlSelectMFVec2d::insertPointAfter(const qwk::Point2D& point)
{
    const int current = std::max(0, currentIndex());
    if (current + 1 < points_.count()) {
        points_.insertAt(current + 1, point);
        setCurrent(current + 1);
    } else {
        // At the final point or in an empty list no point follows to insert in front of, so the
        // index moves to the appended one.
        points_.add(point);
        setCurrent(points_.count() - 1);
    }
    refreshCount();
}

void NdCtrlSelectMFVec2d::onAddBefore()
{
    qwk::Point2D point(0.0, 0.0);
    const int count = points_.count();
    const int current = currentIndex();
    // Between two points the new one is their midpoint. Ahead of the first it is offset by (-1,
    // -1), so (2, 3) gives (1, 2); an empty list starts at (0, 0).
    if (count > 0 && current > 0 && current < count)
        point.setMidpoint(points_.get(current - 1), points_.get(current));
    else if (count > 0)
        point = points_.get(0) + qwk::Point2D(-1.0, -1.0);
    insertPointBefore(point);
}

void NdCtrlSelectMFVec2d::onAddAfter()
{
    qwk::Point2D point(0.0, 0.0);
    const int count = points_.count();
    const int current = std::max(0, currentIndex());
    // The midpoint with the next point, or past the final one an offset of (1, 1): (4, 4) gives
    // (5, 5).
    if (count > 0 && current + 1 < count)
        point.setMidpoint(points_.get(current), points_.get(current + 1));
    else if (count > 0)
        point = points_.get(count - 1) + qwk::Point2D(1.0, 1.0);
    insertPointAfter(point);
}

void NdCtrlSelectMFVec2d::onIndexEdited()
{
    // Only the lower bound is held here; refreshCurrent applies the upper one and rewrites the
    // field, so 9 typed with five points ends as 4.
    const int32_t index = std::max(0, indexRow().edit().getValue());
    indexRow().setValue(index);
    setCurrent(index);
    refreshCurrent();
}

int NdCtrlSelectMFVec2d::onScroll(int code, int position, QWidget* scrollWindow)
{
    if (!indexRow().onScroll(code, position, scrollWindow))
        return 0;
    setCurrent(std::max(0, indexRow().edit().getValue()));
    refreshCurrent();
    return 1;
}

int NdCtrlSelectMFVec2d::layout(int y, const NdLayout& row)
{
    const int height = group().groupFrameHeight() + indexRow().maxHeight() + point_.maxHeight() - 5;
    group().setSize(group().rect().width(), height);
    const int margin = group().layoutAsGroup(y, row);
    const NdLayout inner = innerRow(row);
    const int top = y + margin - 5;
    const int indexHeight = indexRow().layoutStretched(top, inner);
    // The three controls are first placed across, then moved down together to sit beneath the
    // index row.
    inner.placeThree(23, point_.label(), point_.x(), point_.y());
    point_.moveBy(top + indexHeight);
    return height;
}
