#include "docmodel/GenValue.h"

#include "base/BinFile.h"
#include "base/Colors.h"
#include "base/DMatrix.h"
#include "base/GStringList.h"
#include "base/ImageHandle.h"
#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "base/StringList.h"
#include "base/ValueRecordLists.h"
#include "base/ValueRecords.h"
#include "base/WideText.h"
#include "docmodel/GDMatrix.h"
#include "docmodel/GString.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace qwk {

namespace {

// ---- What each code stores

enum class Store { None, Item, List, String, StringList, Matrix, Image, ImageList };

// A run of reserved or padding bytes inside an item, kept zero.
struct Gap {
    int offset;
    int length;
};

// The byte layout of one item: its size and where its reserved words and
// padding lie (at the start of every record, before doubles, at the end).
struct ItemLayout {
    int size;
    Gap gaps[3];
    int gapCount;
};

constexpr ItemLayout kBool = {1, {}, 0};
constexpr ItemLayout kInt32 = {4, {}, 0};
constexpr ItemLayout kDouble = {8, {}, 0};
constexpr ItemLayout kNodeSlot = {4, {{0, 4}}, 1}; // never holds anything
constexpr ItemLayout kColor3F = {sizeof(Color3F), {{0, 4}}, 1};
constexpr ItemLayout kColor4F = {sizeof(Color4F), {{0, 4}}, 1};
constexpr ItemLayout kPoint2D = {sizeof(Point2D), {{0, 8}}, 1};
constexpr ItemLayout kPoint3D = {sizeof(Point3D), {{0, 8}}, 1};
constexpr ItemLayout kPoint4D = {sizeof(Point4D), {{0, 8}}, 1};
constexpr ItemLayout kRotation = {sizeof(Rotation3D), {{0, 8}, {8, 8}}, 2};
constexpr ItemLayout kMatrix3D = {sizeof(Matrix3D), {{0, 8}}, 1};
constexpr ItemLayout kMatrix4D = {sizeof(Matrix4D), {{0, 8}}, 1};
constexpr ItemLayout kRect2D = {sizeof(Rect2D), {{0, 8}}, 1};
constexpr ItemLayout kRect2I = {sizeof(Rect2I), {{0, 4}}, 1};
constexpr ItemLayout kLength = {sizeof(Length), {{0, 8}, {20, 4}}, 2};
constexpr ItemLayout kColor3I = {sizeof(Color3I), {{0, 4}, {7, 1}}, 2};
constexpr ItemLayout kNColor3I = {sizeof(NColor3I), {{0, 4}, {8, 4}, {15, 1}}, 3};

template <class T> std::unique_ptr<CharArray> single(const T& value)
{
    auto storage = std::make_unique<CharArray>(static_cast<int>(sizeof(T)));
    std::memcpy(storage->data(), &value, sizeof(T));
    return storage;
}

template <class L> std::unique_ptr<CharArray> make()
{
    return std::make_unique<L>();
}

// One row per code: its storage kind, the layout of its items and the
// maker of its default storage.
struct CodeRow {
    int code;
    Store store;
    const ItemLayout* layout;
    std::unique_ptr<CharArray> (*makeDefault)();
};

// clang-format off
const CodeRow kCodeRows[] = {
    {1, Store::Item, &kBool, [] { return single(false); }},
    {2, Store::List, &kBool, make<BoolList>},
    {3, Store::Item, &kColor3F, [] { return single(Color3F()); }},
    {4, Store::List, &kColor3F, make<Color3FList>},
    {5, Store::Item, &kColor4F, [] { return single(Color4F(0, 0, 0, 1)); }},
    {6, Store::List, &kColor4F, make<Color4FList>},
    {7, Store::Item, &kDouble, [] { return single(0.0); }},
    {8, Store::List, &kDouble, make<DoubleList>},
    {9, Store::Item, &kDouble, [] { return single(0.0); }},
    {10, Store::List, &kDouble, make<DoubleList>},
    {11, Store::Image, nullptr, [] { return single(static_cast<ImageHandle*>(nullptr)); }},
    {12, Store::ImageList, nullptr, make<ImageRefList>},
    {13, Store::Item, &kInt32, [] { return single(int32_t{0}); }},
    {14, Store::List, &kInt32, make<LongList>},
    {15, Store::Item, &kNodeSlot, [] { return single(int32_t{0}); }},
    {16, Store::Item, &kNodeSlot, [] { return single(int32_t{0}); }},
    {17, Store::Item, &kRotation, [] { return single(Rotation3D()); }},
    {18, Store::List, &kRotation, make<Rotation3DList>},
    {19, Store::String, nullptr, make<GString>},
    {20, Store::StringList, nullptr, make<GStringList>},
    {21, Store::Item, &kDouble, [] { return single(0.0); }},
    {22, Store::List, &kDouble, make<DoubleList>},
    {23, Store::String, nullptr, make<GString>},
    {24, Store::StringList, nullptr, make<GStringList>},
    {25, Store::Item, &kPoint2D, [] { return single(Point2D()); }},
    {26, Store::List, &kPoint2D, make<Point2DList>},
    {27, Store::Item, &kPoint2D, [] { return single(Point2D()); }},
    {28, Store::List, &kPoint2D, make<Point2DList>},
    {29, Store::Item, &kPoint3D, [] { return single(Point3D()); }},
    {30, Store::List, &kPoint3D, make<Point3DList>},
    {31, Store::Item, &kPoint3D, [] { return single(Point3D()); }},
    {32, Store::List, &kPoint3D, make<Point3DList>},
    {33, Store::Item, &kPoint4D, [] { return single(Point4D()); }},
    {34, Store::List, &kPoint4D, make<Point4DList>},
    {35, Store::Item, &kPoint4D, [] { return single(Point4D()); }},
    {36, Store::List, &kPoint4D, make<Point4DList>},
    {37, Store::Item, &kMatrix3D, [] { return single(Matrix3D()); }},
    {38, Store::List, &kMatrix3D, make<Matrix3DList>},
    {39, Store::Item, &kMatrix3D, [] { return single(Matrix3D()); }},
    {40, Store::List, &kMatrix3D, make<Matrix3DList>},
    {41, Store::Item, &kMatrix4D, [] { return single(Matrix4D()); }},
    {42, Store::List, &kMatrix4D, make<Matrix4DList>},
    {43, Store::Item, &kMatrix4D, [] { return single(Matrix4D()); }},
    {44, Store::List, &kMatrix4D, make<Matrix4DList>},
    {90, Store::Item, &kInt32, [] { return single(int32_t{0}); }},
    {101, Store::Item, &kRect2D, [] { return single(Rect2D()); }},
    {102, Store::Item, &kRect2I, [] { return single(Rect2I()); }},
    {107, Store::Item, &kLength, [] { return single(Length()); }},
    {108, Store::List, &kLength, make<LengthList>},
    {109, Store::Item, &kColor3I, [] { return single(Color3I()); }},
    {110, Store::List, &kColor3I, make<Color3IList>},
    {111, Store::Item, &kNColor3I, [] { return single(NColor3I()); }},
    {112, Store::List, &kNColor3I, make<NColor3IList>},
    {113, Store::Matrix, nullptr, make<GDMatrix>},
    {114, Store::String, nullptr, make<GString>},
};
// clang-format on

// Null for a code outside the table (such values hold no storage).
const CodeRow* codeRow(int code)
{
    for (const CodeRow& row : kCodeRows)
        if (row.code == code)
            return &row;
    return nullptr;
}

Store storeOf(int code)
{
    const CodeRow* row = codeRow(code);
    return row ? row->store : Store::None;
}

bool isOneOf(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// ---- Single items, copied through bytes

template <class T> bool loadItem(int type, const CharArray* storage, std::initializer_list<int> codes, T& out)
{
    if (!storage || !isOneOf(type, codes) || storage->size() != static_cast<int>(sizeof(T)))
        return false;
    std::memcpy(&out, storage->data(), sizeof(T));
    return true;
}

// Loads the stored item, lets change overwrite its data members (never its
// reserved word or padding) and stores it back.
template <class T, class Change>
bool changeItem(int type, CharArray* storage, std::initializer_list<int> codes, Change change)
{
    if (!storage || !isOneOf(type, codes) || storage->size() != static_cast<int>(sizeof(T)))
        return false;
    // Built from the bytes: the buffer holds records, not constructed objects.
    struct Bytes {
        unsigned char b[sizeof(T)];
    } bytes;
    std::memcpy(bytes.b, storage->data(), sizeof(T));
    T stored = std::bit_cast<T>(bytes);
    change(stored);
    std::memcpy(storage->data(), &stored, sizeof(T));
    return true;
}

template <class L> L* listOf(int type, CharArray* storage, std::initializer_list<int> codes)
{
    return storage && isOneOf(type, codes) ? static_cast<L*>(storage) : nullptr;
}

template <class L> bool setList(L* stored, const L& list)
{
    if (!stored)
        return false;
    if (stored != &list)
        stored->CharArray::assign(list);
    return true;
}

void zeroGaps(unsigned char* bytes, int byteCount, const ItemLayout& item)
{
    for (int at = 0; at + item.size <= byteCount; at += item.size)
        for (int g = 0; g < item.gapCount; ++g)
            std::memset(bytes + at + item.gaps[g].offset, 0, item.gaps[g].length);
}

// ---- Strings at the record boundary: the storage holds the UTF-8 bytes of
// the text model one per 16-bit unit, the record holds UTF-16LE.

void putUnit(std::vector<unsigned char>& out, uint32_t unit)
{
    out.push_back(static_cast<unsigned char>(unit));
    out.push_back(static_cast<unsigned char>(unit >> 8));
}

void putCodePoint(std::vector<unsigned char>& out, uint32_t cp)
{
    if (cp >= 0x10000) {
        cp -= 0x10000;
        putUnit(out, 0xD800 + (cp >> 10));
        putUnit(out, 0xDC00 + (cp & 0x3FF));
    } else {
        putUnit(out, cp);
    }
}

// Appends the UTF-16 units of the text; a byte that does not start a valid
// UTF-8 sequence stands for the code point of its value.
void appendUtf16(std::vector<unsigned char>& out, const std::wstring& text)
{
    const size_t n = text.size();
    auto byteAt = [&](size_t i) -> uint32_t {
        return i < n && static_cast<uint32_t>(text[i]) <= 0xFF ? static_cast<uint32_t>(text[i]) : 0x100;
    };
    auto isTail = [](uint32_t b) { return b >= 0x80 && b <= 0xBF; };
    size_t i = 0;
    while (i < n) {
        const uint32_t b0 = static_cast<uint32_t>(text[i]);
        if (b0 > 0xFF) { // outside the text model: taken as a code point
            putCodePoint(out, std::min<uint32_t>(b0, 0x10FFFF));
            ++i;
            continue;
        }
        uint32_t cp = b0;
        size_t length = 1;
        const uint32_t b1 = byteAt(i + 1);
        const uint32_t b2 = byteAt(i + 2);
        const uint32_t b3 = byteAt(i + 3);
        if (b0 >= 0xC2 && b0 <= 0xDF && isTail(b1)) {
            cp = ((b0 & 0x1F) << 6) | (b1 & 0x3F);
            length = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF && isTail(b1) && isTail(b2) && (b0 != 0xE0 || b1 >= 0xA0) &&
                   (b0 != 0xED || b1 <= 0x9F)) {
            cp = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
            length = 3;
        } else if (b0 >= 0xF0 && b0 <= 0xF4 && isTail(b1) && isTail(b2) && isTail(b3) &&
                   (b0 != 0xF0 || b1 >= 0x90) && (b0 != 0xF4 || b1 <= 0x8F)) {
            cp = ((b0 & 0x07) << 18) | ((b1 & 0x3F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F);
            length = 4;
        }
        putCodePoint(out, cp);
        i += length;
    }
}

uint32_t unitAt(const unsigned char* p)
{
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8);
}

// The text model's form of unitCount UTF-16LE units; a surrogate without its
// partner becomes U+FFFD.
std::wstring fromUtf16(const unsigned char* p, int unitCount)
{
    std::string utf8;
    qwk::appendUtf16AsUtf8(p, static_cast<size_t>(unitCount), false, utf8);
    return qwk::toWide(utf8);
}

int32_t int32At(const unsigned char* p)
{
    return static_cast<int32_t>(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
                                (uint32_t{p[3]} << 24));
}

void putInt32(std::vector<unsigned char>& out, size_t at, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    out[at] = static_cast<unsigned char>(v);
    out[at + 1] = static_cast<unsigned char>(v >> 8);
    out[at + 2] = static_cast<unsigned char>(v >> 16);
    out[at + 3] = static_cast<unsigned char>(v >> 24);
}

std::vector<unsigned char> stringRecord(const GString& s)
{
    // The whole stored text but its final 0 unit, so that inner 0 units survive too.
    const int units = s.size() / 2;
    std::wstring text;
    text.reserve(static_cast<size_t>(units));
    for (int i = 0; i + 1 < units; ++i)
        text += static_cast<wchar_t>(unitAt(s.data() + 2 * i));
    std::vector<unsigned char> out;
    out.reserve(static_cast<size_t>(s.size()));
    appendUtf16(out, text);
    putUnit(out, 0);
    return out;
}

std::vector<unsigned char> stringListRecord(const GStringList& list)
{
    const int n = list.count();
    std::vector<unsigned char> out(4 + 4 * static_cast<size_t>(n));
    out.reserve(static_cast<size_t>(list.size()));
    putInt32(out, 0, n);
    for (int i = 0; i < n; ++i) {
        putInt32(out, 4 + 4 * static_cast<size_t>(i), static_cast<int32_t>(out.size()));
        appendUtf16(out, list.get(i));
        putUnit(out, 0);
    }
    return out;
}

// A whole string of 16-bit units whose last unit is 0.
bool readStringRecord(const CharArray& bytes, std::wstring& out)
{
    const int n = bytes.size();
    if (n < 2 || n % 2 != 0 || unitAt(bytes.data() + n - 2) != 0)
        return false;
    out = fromUtf16(bytes.data(), n / 2 - 1);
    return true;
}

// Count, offsets and each string's 0 unit must lie inside the bytes; the
// strings are then unpacked and packed again in the storage's form.
bool readStringListRecord(const CharArray& bytes, StringList& out)
{
    const int n = bytes.size();
    const unsigned char* p = bytes.data();
    if (n < 4)
        return false;
    const int32_t count = int32At(p);
    if (count < 0 || 4 + 4 * int64_t{count} > n)
        return false;
    const int64_t stringsStart = 4 + 4 * int64_t{count};
    for (int32_t i = 0; i < count; ++i) {
        const int32_t offset = int32At(p + 4 + 4 * i);
        if (offset < stringsStart || offset > n - 2)
            return false;
        int end = offset;
        while (end + 1 < n && unitAt(p + end) != 0)
            end += 2;
        if (end + 1 >= n)
            return false; // no 0 unit before the end
        out.add(fromUtf16(p + offset, (end - offset) / 2));
    }
    return true;
}

bool matrixRecordFits(const CharArray& bytes)
{
    if (bytes.size() < 8)
        return false;
    const int32_t rows = int32At(bytes.data());
    const int32_t columns = int32At(bytes.data() + 4);
    // rows * columns fits 64 bits; eight times it may not, so the size is divided instead.
    return rows >= 0 && columns >= 0 && (bytes.size() - 8) % 8 == 0 &&
           int64_t{rows} * columns == (bytes.size() - 8) / 8;
}

// Reads exactly count bytes, growing the buffer only as the file delivers
// them, so a count beyond the file's end allocates no more than the file holds.
bool readExactly(BinInFile& in, CharArray& bytes, int count)
{
    constexpr int kChunk = 1 << 20;
    int got = 0;
    while (got < count) {
        const int step = std::min(kChunk, count - got);
        if (bytes.capacity() < got + step) {
            const int64_t doubled = 2 * int64_t{bytes.capacity()};
            bytes.setCapacity(
                static_cast<int>(std::min<int64_t>(count, std::max<int64_t>(doubled, got + step))), true);
        }
        bytes.setSize(got + step);
        if (in.readBytes(bytes.data() + got, step) != step)
            return false;
        got += step;
    }
    return true;
}

} // namespace

// ---- Construction and lifetime

GenValue::GenValue(int type) : type_(type)
{
    allocStorage();
}

GenValue::~GenValue()
{
    clear();
}

void GenValue::allocStorage()
{
    // Held image references are given back before their storage goes.
    clear();
    const CodeRow* row = codeRow(type_);
    storage_ = row ? row->makeDefault() : nullptr;
}

void GenValue::resetToDefault()
{
    clear();
    allocStorage();
}

void GenValue::clear()
{
    if (!storage_)
        return;
    if (type_ == kTypeSFImage) {
        if (ImageHandle* held = getImage())
            held->release();
    } else if (type_ == kTypeMFImage) {
        as<ImageRefList>()->releaseAll();
    }
    storage_->setSize(0);
}

// ---- Copying and comparison

void GenValue::assign(const GenValue& other)
{
    if (type_ != other.type_ || type_ == kTypeNull || !storage_ || !other.storage_ || this == &other)
        return;
    if (type_ == kTypeSFImage) {
        setImage(other.getImage());
    } else if (type_ == kTypeMFImage) {
        ImageRefList* mine = as<ImageRefList>();
        const ImageRefList* theirs = other.as<ImageRefList>();
        if (mine->equals(*theirs))
            return;
        // The other value keeps its own reference of every handle it lists,
        // so releasing ours first never frees one of them.
        mine->releaseAll();
        mine->assign(*theirs);
    } else {
        storage_->assign(*other.storage_);
    }
}

bool GenValue::copyFrom(const GenValue& other)
{
    assign(other);
    return true;
}

void GenValue::swapContent(GenValue& other)
{
    if (this == &other || type_ != other.type_)
        return;
    storage_.swap(other.storage_);
}

bool GenValue::equals(const GenValue& other) const
{
    if (type_ != other.type_)
        return false;
    if (!storage_ || !other.storage_)
        return !storage_ && !other.storage_;
    return storage_->equals(*other.storage_);
}

// ---- Single items

bool GenValue::getBool() const
{
    unsigned char byte = 0;
    return loadItem(type_, storage_.get(), {1}, byte) && byte != 0;
}

bool GenValue::setBool(bool value)
{
    return changeItem<unsigned char>(type_, storage_.get(), {1},
                                     [&](unsigned char& s) { s = value ? 1 : 0; });
}

Color3F GenValue::getColor() const
{
    Color3F c;
    return loadItem(type_, storage_.get(), {3}, c) ? itemFromStored(c) : Color3F();
}

bool GenValue::setColor(const Color3F& c)
{
    return changeItem<Color3F>(type_, storage_.get(), {3}, [&](Color3F& s) { setItemMembers(s, c); });
}

Color4F GenValue::getColorRGBA() const
{
    Color4F c(0, 0, 0, 1);
    return loadItem(type_, storage_.get(), {5}, c) ? itemFromStored(c) : Color4F(0, 0, 0, 1);
}

bool GenValue::setColorRGBA(const Color4F& c)
{
    return changeItem<Color4F>(type_, storage_.get(), {5}, [&](Color4F& s) { setItemMembers(s, c); });
}

double GenValue::getDouble() const
{
    double d = 0.0;
    return loadItem(type_, storage_.get(), {7, 9, 21}, d) ? d : 0.0;
}

bool GenValue::setDouble(double d)
{
    return changeItem<double>(type_, storage_.get(), {7, 9, 21}, [&](double& s) { s = d; });
}

int32_t GenValue::getInt() const
{
    int32_t i = 0;
    return loadItem(type_, storage_.get(), {13, 90}, i) ? i : 0;
}

bool GenValue::setInt(int32_t i)
{
    return changeItem<int32_t>(type_, storage_.get(), {13, 90}, [&](int32_t& s) { s = i; });
}

Rotation3D GenValue::getRotation() const
{
    Rotation3D r;
    return loadItem(type_, storage_.get(), {17}, r) ? itemFromStored(r) : Rotation3D();
}

bool GenValue::setRotation(const Rotation3D& r)
{
    return changeItem<Rotation3D>(type_, storage_.get(), {17}, [&](Rotation3D& s) { setItemMembers(s, r); });
}

std::wstring GenValue::getString() const
{
    if (!storage_ || !isOneOf(type_, {19, 23, 114}))
        return std::wstring();
    return as<GString>()->get();
}

bool GenValue::setString(const std::wstring& s)
{
    if (!storage_ || !isOneOf(type_, {19, 23}))
        return false;
    as<GString>()->set(s);
    return true;
}

std::wstring GenValue::getText() const
{
    if (!storage_ || type_ != kTypeText)
        return std::wstring();
    return as<GString>()->get();
}

bool GenValue::setText(const std::wstring& s)
{
    if (!storage_ || type_ != kTypeText)
        return false;
    as<GString>()->set(s);
    return true;
}

Point2D GenValue::getPoint2D() const
{
    Point2D p;
    return loadItem(type_, storage_.get(), {25, 27}, p) ? itemFromStored(p) : Point2D();
}

bool GenValue::setPoint2D(const Point2D& p)
{
    return changeItem<Point2D>(type_, storage_.get(), {25, 27}, [&](Point2D& s) { setItemMembers(s, p); });
}

Point3D GenValue::getPoint3D() const
{
    Point3D p;
    return loadItem(type_, storage_.get(), {29, 31}, p) ? itemFromStored(p) : Point3D();
}

bool GenValue::setPoint3D(const Point3D& p)
{
    return changeItem<Point3D>(type_, storage_.get(), {29, 31}, [&](Point3D& s) { setItemMembers(s, p); });
}

Point4D GenValue::getPoint4D() const
{
    Point4D p;
    return loadItem(type_, storage_.get(), {33, 35}, p) ? itemFromStored(p) : Point4D();
}

bool GenValue::setPoint4D(const Point4D& p)
{
    return changeItem<Point4D>(type_, storage_.get(), {33, 35}, [&](Point4D& s) { setItemMembers(s, p); });
}

Matrix3D GenValue::getMatrix3D() const
{
    Matrix3D m;
    return loadItem(type_, storage_.get(), {37, 39}, m) ? itemFromStored(m) : Matrix3D();
}

bool GenValue::setMatrix3D(const Matrix3D& m)
{
    return changeItem<Matrix3D>(type_, storage_.get(), {37, 39}, [&](Matrix3D& s) { setItemMembers(s, m); });
}

Matrix4D GenValue::getMatrix4D() const
{
    Matrix4D m;
    return loadItem(type_, storage_.get(), {41, 43}, m) ? itemFromStored(m) : Matrix4D();
}

bool GenValue::setMatrix4D(const Matrix4D& m)
{
    return changeItem<Matrix4D>(type_, storage_.get(), {41, 43}, [&](Matrix4D& s) { setItemMembers(s, m); });
}

Rect2D GenValue::getRect2D() const
{
    Rect2D r;
    if (!loadItem(type_, storage_.get(), {101}, r))
        return Rect2D();
    Rect2D out;
    std::copy(std::begin(r.v), std::end(r.v), out.v);
    return out;
}

bool GenValue::setRect2D(const Rect2D& r)
{
    return changeItem<Rect2D>(type_, storage_.get(), {101},
                              [&](Rect2D& s) { std::copy(std::begin(r.v), std::end(r.v), s.v); });
}

Rect2I GenValue::getRect2I() const
{
    Rect2I r;
    if (!loadItem(type_, storage_.get(), {102}, r))
        return Rect2I();
    Rect2I out;
    std::copy(std::begin(r.v), std::end(r.v), out.v);
    return out;
}

bool GenValue::setRect2I(const Rect2I& r)
{
    return changeItem<Rect2I>(type_, storage_.get(), {102},
                              [&](Rect2I& s) { std::copy(std::begin(r.v), std::end(r.v), s.v); });
}

Length GenValue::getLength() const
{
    Length l;
    return loadItem(type_, storage_.get(), {107}, l) ? itemFromStored(l) : Length();
}

bool GenValue::setLength(const Length& l)
{
    return changeItem<Length>(type_, storage_.get(), {107}, [&](Length& s) { setItemMembers(s, l); });
}

Color3I GenValue::getColor3I() const
{
    Color3I c;
    return loadItem(type_, storage_.get(), {109}, c) ? itemFromStored(c) : Color3I();
}

bool GenValue::setColor3I(const Color3I& c)
{
    return changeItem<Color3I>(type_, storage_.get(), {109}, [&](Color3I& s) { setItemMembers(s, c); });
}

NColor3I GenValue::getNColor3I() const
{
    NColor3I c;
    return loadItem(type_, storage_.get(), {111}, c) ? itemFromStored(c) : NColor3I();
}

bool GenValue::setNColor3I(const NColor3I& c)
{
    return changeItem<NColor3I>(type_, storage_.get(), {111}, [&](NColor3I& s) { setItemMembers(s, c); });
}

// ---- Image references

ImageHandle* GenValue::getImage() const
{
    ImageHandle* h = nullptr;
    return loadItem(type_, storage_.get(), {11}, h) ? h : nullptr;
}

bool GenValue::setImage(ImageHandle* image)
{
    ImageHandle* held = nullptr;
    if (!loadItem(type_, storage_.get(), {11}, held))
        return false;
    if (image == held)
        return true;
    if (image)
        image->retain();
    std::memcpy(storage_->data(), &image, sizeof image);
    if (held)
        held->release();
    return true;
}

ImageRefList* GenValue::getImageList()
{
    return listOf<ImageRefList>(type_, storage_.get(), {12});
}

const ImageRefList* GenValue::getImageList() const
{
    return listOf<ImageRefList>(type_, storage_.get(), {12});
}

bool GenValue::setImageList(const ImageRefList& list)
{
    ImageRefList* stored = getImageList();
    if (!stored)
        return false;
    if (stored != &list) {
        stored->releaseAll();
        stored->assign(list);
    }
    return true;
}

// ---- Lists

#define QWK_LIST_ACCESS(List, Getter, Setter, ...)                                                           \
    List* GenValue::Getter()                                                                                 \
    {                                                                                                        \
        return listOf<List>(type_, storage_.get(), {__VA_ARGS__});                                           \
    }                                                                                                        \
    const List* GenValue::Getter() const                                                                     \
    {                                                                                                        \
        return listOf<List>(type_, storage_.get(), {__VA_ARGS__});                                           \
    }                                                                                                        \
    bool GenValue::Setter(const List& list)                                                                  \
    {                                                                                                        \
        return setList(Getter(), list);                                                                      \
    }

QWK_LIST_ACCESS(BoolList, getBoolList, setBoolList, 2)
QWK_LIST_ACCESS(Color3FList, getColor3FList, setColor3FList, 4)
QWK_LIST_ACCESS(Color4FList, getColor4FList, setColor4FList, 6)
QWK_LIST_ACCESS(DoubleList, getDoubleList, setDoubleList, 8, 10, 22)
QWK_LIST_ACCESS(LongList, getLongList, setLongList, 14)
QWK_LIST_ACCESS(Rotation3DList, getRotation3DList, setRotation3DList, 18)
QWK_LIST_ACCESS(Point2DList, getPoint2DList, setPoint2DList, 26, 28)
QWK_LIST_ACCESS(Point3DList, getPoint3DList, setPoint3DList, 30, 32)
QWK_LIST_ACCESS(Point4DList, getPoint4DList, setPoint4DList, 34, 36)
QWK_LIST_ACCESS(Matrix3DList, getMatrix3DList, setMatrix3DList, 38, 40)
QWK_LIST_ACCESS(Matrix4DList, getMatrix4DList, setMatrix4DList, 42, 44)
QWK_LIST_ACCESS(LengthList, getLengthList, setLengthList, 108)
QWK_LIST_ACCESS(Color3IList, getColor3IList, setColor3IList, 110)
QWK_LIST_ACCESS(NColor3IList, getNColor3IList, setNColor3IList, 112)

#undef QWK_LIST_ACCESS

GStringList* GenValue::getStringList()
{
    return listOf<GStringList>(type_, storage_.get(), {20, 24});
}

const GStringList* GenValue::getStringList() const
{
    return listOf<GStringList>(type_, storage_.get(), {20, 24});
}

bool GenValue::setStringList(const StringList& list)
{
    GStringList* stored = getStringList();
    if (!stored)
        return false;
    stored->assign(list);
    return true;
}

const unsigned char* GenValue::getDMatrixData() const
{
    return storage_ && type_ == kTypeDMatrix ? storage_->data() : nullptr;
}

bool GenValue::setDMatrix(const DMatrix& m)
{
    if (!storage_ || type_ != kTypeDMatrix)
        return false;
    as<GDMatrix>()->setMatrix(m);
    return true;
}

// ---- Binary value record

void GenValue::writeBinary(BinOutFile& out) const
{
    const Store store = storeOf(type_);
    if (store == Store::Image || store == Store::ImageList)
        return; // the binary scene format writes images in a form of its own
    std::vector<unsigned char> transcoded;
    if (storage_ && store == Store::String)
        transcoded = stringRecord(*as<GString>());
    else if (storage_ && store == Store::StringList)
        transcoded = stringListRecord(*as<GStringList>());
    const bool isText = store == Store::String || store == Store::StringList;
    const unsigned char* bytes = isText ? transcoded.data() : storage_ ? storage_->data() : nullptr;
    const int64_t n = isText ? static_cast<int64_t>(transcoded.size()) : storage_ ? storage_->size() : 0;
    if (n > 0xFFFE) {
        out.writeU16(0xFFFF);
        out.writeU32(static_cast<int>(static_cast<uint32_t>(n)));
    } else {
        out.writeU16(static_cast<int>(n));
    }
    if (n > 0)
        out.writeBytes(bytes, static_cast<int32_t>(n));
}

bool GenValue::readBinary(BinInFile& in)
{
    const CodeRow* row = codeRow(type_);
    const Store store = row ? row->store : Store::None;
    if (store == Store::Image || store == Store::ImageList)
        return true;
    unsigned char head[4];
    if (in.readBytes(head, 2) != 2)
        return false;
    uint32_t n = (uint32_t{head[0]} << 8) | head[1];
    if (n == 0xFFFF) {
        if (in.readBytes(head, 4) != 4)
            return false;
        n = (uint32_t{head[0]} << 24) | (uint32_t{head[1]} << 16) | (uint32_t{head[2]} << 8) | head[3];
    }
    if (n == 0)
        return true; // an empty record leaves the value as it is
    if (n > INT_MAX || !storage_)
        return false;
    CharArray bytes;
    if (!readExactly(in, bytes, static_cast<int>(n)))
        return false;

    // The bytes read (exactly n of them) become the storage's buffer.
    CharArray& stored = *storage_;
    switch (store) {
    case Store::Item:
        if (bytes.size() != row->layout->size)
            return false;
        zeroGaps(bytes.data(), bytes.size(), *row->layout);
        stored = std::move(bytes);
        return true;
    case Store::List:
        if (bytes.size() % row->layout->size != 0)
            return false;
        zeroGaps(bytes.data(), bytes.size(), *row->layout);
        stored = std::move(bytes);
        return true;
    case Store::String: {
        std::wstring text;
        if (!readStringRecord(bytes, text))
            return false;
        as<GString>()->set(text);
        return true;
    }
    case Store::StringList: {
        StringList strings;
        if (!readStringListRecord(bytes, strings))
            return false;
        as<GStringList>()->assign(strings);
        return true;
    }
    case Store::Matrix:
        if (!matrixRecordFits(bytes))
            return false;
        stored = std::move(bytes);
        return true;
    default:
        return false;
    }
}

// ---- Names and keywords

namespace {

const wchar_t* const* fieldTypeNames()
{
    static const wchar_t* const names[45] = {
        L"NULL",        L"SFBool",     L"MFBool",     L"SFColor",    L"MFColor",    L"SFColorRGBA",
        L"MFColorRGBA", L"SFDouble",   L"MFDouble",   L"SFFloat",    L"MFFloat",    L"SFImage",
        L"MFImage",     L"SFInt32",    L"MFInt32",    L"SFNode",     L"MFNode",     L"SFRotation",
        L"MFRotation",  L"SFString",   L"MFString",   L"SFTime",     L"MFTime",     L"SFUrl",
        L"MFUrl",       L"SFVec2d",    L"MFVec2d",    L"SFVec2f",    L"MFVec2f",    L"SFVec3d",
        L"MFVec3d",     L"SFVec3f",    L"MFVec3f",    L"SFVec4d",    L"MFVec4d",    L"SFVec4f",
        L"MFVec4f",     L"SFMatrix3d", L"MFMatrix3d", L"SFMatrix3f", L"MFMatrix3f", L"SFMatrix4d",
        L"MFMatrix4d",  L"SFMatrix4f", L"MFMatrix4f"};
    return names;
}

constexpr int kFieldTypeCount = 45;

} // namespace

std::wstring fieldTypeName(int code)
{
    return fieldTypeNames()[code >= 0 && code < kFieldTypeCount ? code : 0];
}

int fieldTypeCode(const std::wstring& name)
{
    const wchar_t* const* names = fieldTypeNames();
    for (int code = 0; code < kFieldTypeCount; ++code)
        if (name == names[code])
            return code;
    return 0;
}

void listFieldTypeNames(StringList& out)
{
    // SFUrl and MFUrl are the library's own and not offered, nor are the
    // four-component and matrix types.
    out.clear();
    const wchar_t* const* names = fieldTypeNames();
    for (int code = kTypeSFBool; code <= kTypeMFTime; ++code)
        out.add(names[code]);
    for (int code = kTypeSFVec2d; code <= kTypeMFVec3f; ++code)
        out.add(names[code]);
}

std::wstring accessKeyword(int access)
{
    static const wchar_t* const keywords[5] = {L"NULL", L"field", L"eventIn", L"eventOut", L"exposedField"};
    switch (access) {
    case 1:
        return keywords[1];
    case 2:
        return keywords[2];
    case 4:
        return keywords[3];
    case 7:
        return keywords[4];
    default:
        return keywords[0];
    }
}

} // namespace qwk
