#include "docmodel/AgvValueBytes.h"

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/NumberText.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "base/ValueRecordLists.h"
#include "docmodel/GenValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace qwk {

namespace {

// The separators of every value text (kValueSeparators): comma, blank, carriage
// return and line feed.
float narrow(double x)
{
    const double most = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(x, -most, most));
}

bool isSeparator(char c)
{
    return c == ',' || c == ' ' || c == '\r' || c == '\n';
}

// Calls f (begin, end) for every maximal run of non-separator bytes.
template <class F> void forEachWord(const char* p, const char* end, F f)
{
    while (p < end) {
        while (p < end && isSeparator(*p))
            ++p;
        const char* word = p;
        while (p < end && !isSeparator(*p))
            ++p;
        if (p > word)
            f(word, p);
    }
}

size_t countWords(const char* p, const char* end)
{
    size_t n = 0;
    forEachWord(p, end, [&n](const char*, const char*) { ++n; });
    return n;
}

// One item per N numbers from the start, a partial item at the end dropped; the list
// is sized once from the count of words.
template <class List, int N, class Make>
void fillGroups(List& list, const char* text, const char* end, Make make)
{
    const size_t items = countWords(text, end) / N;
    list.clear();
    list.setCapacity(static_cast<int>(items) * List::kItemSize, true);
    double v[N];
    int k = 0;
    size_t made = 0;
    forEachWord(text, end, [&](const char* b, const char* e) {
        if (made == items)
            return;
        scanReal(b, e, v[k]);
        // Beyond the range: the largest finite value, as the text form reads it.
        if (!std::isfinite(v[k]))
            v[k] = std::copysign(std::numeric_limits<double>::max(), v[k]);
        if (++k == N) {
            list.add(make(v));
            k = 0;
            ++made;
        }
    });
}

void fillLongs(LongList& list, const char* text, const char* end)
{
    const size_t items = countWords(text, end);
    list.clear();
    list.setCapacity(static_cast<int>(items) * LongList::kItemSize, true);
    forEachWord(text, end, [&](const char* b, const char* e) {
        int32_t v;
        scanInt(b, e, v);
        list.add(v);
    });
}

// The wrapped text form of a list straight into XML attribute text: items parted by
// the separator, and after an item that leaves the line longer than the limit a line
// break (written "&#10;") and the indent, unless it was the last item.
class WrappedAttrText {
  public:
    WrappedAttrText(std::string& out, const std::string& indent, int maxLineLength)
        : out_(out), indent_(indent), maxLineLength_(maxLineLength), lineStart_(out.size())
    {
    }

    // Six significant digits, or as many as reading the number back exactly needs.
    void reals(const double* v, int n, bool exact)
    {
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                out_ += ' ';
            if (exact)
                appendExact(out_, v[i]);
            else
                appendGeneral6(out_, v[i]);
        }
    }

    void integer(int32_t i)
    {
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, i);
        out_.append(buf, r.ptr);
    }

    void endItem(const char* separator, bool last)
    {
        if (last)
            return;
        out_ += separator;
        if (static_cast<int64_t>(out_.size() - lineStart_) > maxLineLength_) {
            out_ += "&#10;";
            out_ += indent_;
            lineStart_ = out_.size();
        }
    }

  private:
    std::string& out_;
    const std::string& indent_;
    int maxLineLength_;
    size_t lineStart_;
};

template <class List, class Write>
bool writeList(const List* list, const char* separator, WrappedAttrText& w, Write write)
{
    if (!list || list->count() == 0)
        return false;
    const int n = list->count();
    for (int i = 0; i < n; ++i) {
        write(list->get(i));
        w.endItem(separator, i == n - 1);
    }
    return true;
}

} // namespace

bool readsFromBytes(int type)
{
    switch (type) {
    case kTypeMFDouble:
    case kTypeMFFloat:
    case kTypeMFTime:
    case kTypeMFInt32:
    case kTypeMFVec2d:
    case kTypeMFVec2f:
    case kTypeMFVec3d:
    case kTypeMFVec3f:
    case kTypeMFColor:
    case kTypeMFColorRGBA:
    case kTypeMFRotation:
        return true;
    default:
        return false;
    }
}

bool setValueFromBytes(GenValue& value, const char* text, size_t length)
{
    const char* end = text + length;
    switch (value.type()) {
    case kTypeMFDouble:
    case kTypeMFFloat:
    case kTypeMFTime:
        fillGroups<DoubleList, 1>(*value.getDoubleList(), text, end, [](const double* v) { return v[0]; });
        return true;
    case kTypeMFInt32:
        fillLongs(*value.getLongList(), text, end);
        return true;
    case kTypeMFVec2d:
    case kTypeMFVec2f:
        fillGroups<Point2DList, 2>(*value.getPoint2DList(), text, end,
                                   [](const double* v) { return Point2D(v[0], v[1]); });
        return true;
    case kTypeMFVec3d:
    case kTypeMFVec3f:
        fillGroups<Point3DList, 3>(*value.getPoint3DList(), text, end,
                                   [](const double* v) { return Point3D(v[0], v[1], v[2]); });
        return true;
    case kTypeMFColor:
        fillGroups<Color3FList, 3>(*value.getColor3FList(), text, end, [](const double* v) {
            return Color3F(narrow(v[0]), narrow(v[1]), narrow(v[2]));
        });
        return true;
    case kTypeMFColorRGBA:
        fillGroups<Color4FList, 4>(*value.getColor4FList(), text, end, [](const double* v) {
            return Color4F(narrow(v[0]), narrow(v[1]), narrow(v[2]), narrow(v[3]));
        });
        return true;
    case kTypeMFRotation:
        fillGroups<Rotation3DList, 4>(*value.getRotation3DList(), text, end, [](const double* v) {
            return Rotation3D(Point3D(v[0], v[1], v[2]), v[3]);
        });
        return true;
    default:
        return false;
    }
}

} // namespace qwk

namespace qwk {

bool appendWrappedAttrText(std::string& out, const GenValue& value, const std::string& indent,
                           int maxLineLength)
{
    WrappedAttrText w(out, indent, maxLineLength);
    // The double-precision types keep every digit, the others six.
    switch (value.type()) {
    case kTypeMFDouble:
    case kTypeMFTime:
    case kTypeMFFloat: {
        const bool exact = value.type() != kTypeMFFloat;
        return writeList(value.getDoubleList(), " ", w, [&](double d) { w.reals(&d, 1, exact); });
    }
    case kTypeMFInt32:
        return writeList(value.getLongList(), " ", w, [&](int32_t i) { w.integer(i); });
    case kTypeMFVec2d:
    case kTypeMFVec2f: {
        const bool exact = value.type() == kTypeMFVec2d;
        return writeList(value.getPoint2DList(), ", ", w, [&](const Point2D& p) {
            const double v[2] = {p.x, p.y};
            w.reals(v, 2, exact);
        });
    }
    case kTypeMFVec3d:
    case kTypeMFVec3f: {
        const bool exact = value.type() == kTypeMFVec3d;
        return writeList(value.getPoint3DList(), ", ", w, [&](const Point3D& p) {
            const double v[3] = {p.x, p.y, p.z};
            w.reals(v, 3, exact);
        });
    }
    case kTypeMFColor:
        return writeList(value.getColor3FList(), ", ", w, [&](const Color3F& c) {
            const double v[3] = {c.r, c.g, c.b};
            w.reals(v, 3, false);
        });
    case kTypeMFColorRGBA:
        return writeList(value.getColor4FList(), ", ", w, [&](const Color4F& c) {
            const double v[4] = {c.r, c.g, c.b, c.a};
            w.reals(v, 4, false);
        });
    case kTypeMFRotation:
        return writeList(value.getRotation3DList(), ", ", w, [&](const Rotation3D& r) {
            const double v[4] = {r.axis.x, r.axis.y, r.axis.z, r.angle};
            w.reals(v, 4, false);
        });
    default:
        return false;
    }
}

} // namespace qwk
