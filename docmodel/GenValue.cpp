/*
 * Holds one value of a numbered type code, either as bytes inside the object for small single
 * items or as a CharArray on the heap, and gives typed access to it. Construction picks the place
 * from the code's row and lays down the default. The single-item getters and setters then check
 * code and size before touching the bytes, so a wrong code or a cleared value gives a default or
 * false. Image codes also carry counted references, which clearing and the image setters give
 * back. The last functions turn codes and access numbers into names.
 */
#include "docmodel/GenValue.h"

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
#include "docmodel/GDMatrix.h"
#include "docmodel/GString.h"
#include "docmodel/GenValueStorage.h"
#include "docmodel/ValueKinds.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace qwk {

namespace {

using valuestore::codeRow;
using valuestore::CodeRow;

bool isOneOf(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// ---- Single items, copied through bytes

// A cleared value holds no bytes, so every typed access sees a size mismatch.
template <class T>
bool loadItem(int type, const unsigned char* data, int size, std::initializer_list<int> codes, T& out)
{
    // There must be bytes, a code the caller accepts and exactly one T in size. On failure out is
    // left as it was.
    if (!data || !isOneOf(type, codes) || size != static_cast<int>(sizeof(T)))
        return false;
    // A byte copy works whatever the alignment of data and needs no T object to have been
    // constructed there.
    std::memcpy(&out, data, sizeof(T));
    return true;
}

// Loads the stored item, lets change overwrite its data members (never its
// reserved word or padding) and stores it back.
template <class T, class Change>
bool changeItem(int type, unsigned char* data, int size, std::initializer_list<int> codes, Change change)
{
    // The same checks as in loadItem, so a setter used on another code or on a cleared value
    // changes nothing and returns false.
    if (!data || !isOneOf(type, codes) || size != static_cast<int>(sizeof(T)))
        return false;
    // Built from the bytes: the storage holds records, not constructed objects.
    struct Bytes {
        unsigned char b[sizeof(T)];
    } bytes;
    std::memcpy(bytes.b, data, sizeof(T));
    // bit_cast requires equal sizes, which the array of sizeof(T) bytes gives, and trivially
    // copyable types. The whole record comes along, so what change does not write goes back as it
    // was.
    T stored = std::bit_cast<T>(bytes);
    change(stored);
    std::memcpy(data, &stored, sizeof(T));
    return true;
}

// The cast is not checked at run time, so codes must name just those whose storage is built as an
// L. No size is tested: an empty list is still returned as a list, unlike an empty single item.
template <class L> L* listOf(int type, CharArray* storage, std::initializer_list<int> codes)
{
    return storage && isOneOf(type, codes) ? static_cast<L*>(storage) : nullptr;
}

// Completes the list setters below: the getter yields null for a wrong code, and that becomes
// false here.
template <class L> bool setList(L* stored, const L& list)
{
    if (!stored)
        return false;
    // Setting a list to itself needs no copy and still counts as success. Naming CharArray picks
    // the base class copy of the bytes, whatever assign the list class has.
    if (stored != &list)
        stored->CharArray::assign(list);
    return true;
}

// Single items small enough live inside the value.
bool storedInline(const CodeRow* row)
{
    // The row is tested first because the other two tests read it. An item of exactly kInlineBytes
    // still fits.
    return row && valuestore::isSingleItem(*row) && row->layout->size <= GenValue::kInlineBytes;
}

// The default of every code held inside the value, laid out once: a value is
// made for every field read and every attribute's first own value, and one
// copy of the ready bytes replaces a look-up of the row and a call through it.
struct InlineDefault {
    int32_t size = -1; // -1: the code's storage, if any, is on the heap
    // Zeroed over its full length, because users of the table copy all kInlineBytes whatever the
    // item's size.
    alignas(8) unsigned char bytes[GenValue::kInlineBytes] = {};
};

// One entry for each code from 0 to kMaxCode, filled once by the constructor and only read after
// that.
class InlineDefaults {
  public:
    // Out of line: the values' constructors test only that it has run.
    [[gnu::noinline]] InlineDefaults()
    {
        for (int code = 0; code <= valuestore::kMaxCode; ++code) {
            const CodeRow* row = codeRow(code);
            if (!storedInline(row))
                continue;
            // Entries skipped above keep size -1, which is how of() tells a heap code or an
            // unknown one from a code held inline.
            row->writeDefault(entries_[code].bytes);
            entries_[code].size = row->layout->size;
        }
    }
    // Null for a code whose storage is not held inside the value.
    const InlineDefault* of(int code) const
    {
        // The range is tested before the entry is read, since the code indexes the array directly.
        if (code < 0 || code > valuestore::kMaxCode || entries_[code].size < 0)
            return nullptr;
        return &entries_[code];
    }

  private:
    // One more than kMaxCode, as kMaxCode is itself a valid index.
    InlineDefault entries_[valuestore::kMaxCode + 1];
};

inline const InlineDefault* inlineDefaultOf(int code)
{
    // A local static is built on the first call, and the language makes that call safe between
    // threads. A value constructed during static initialization therefore finds the table filled
    // too.
    static const InlineDefaults defaults;
    return defaults.of(code);
}

} // namespace

// ---- Construction and lifetime

GenValue::GenValue(int type) : type_(type), heap_(nullptr)
{
    // What allocStorage lays down, without first emptying a storage that a
    // new value does not have yet.
    if (const InlineDefault* item = inlineDefaultOf(type_)) {
        // The copy has a constant length; inlineSize_ says how many of the bytes belong to the
        // item.
        std::memcpy(item_, item->bytes, kInlineBytes);
        inlineSize_ = static_cast<int16_t>(item->size);
    } else if (const CodeRow* row = codeRow(type_)) {
        // release() hands the storage to this value, which deletes it in the destructor or in
        // allocStorage. A code without a row ends with heap_ null and has no storage at all.
        heap_ = valuestore::makeDefaultStorage(*row).release();
    }
}

GenValue::GenValue(int type, FieldValueTag) : GenValue(type)
{
    // The storage is the same as for the plain constructor; the tag merely selects this overload,
    // which adds the mark.
    fieldValue_ = true;
}

// Takes the content over without changing a reference count. The source keeps its code but no
// content, so its destructor gives back nothing. The fieldValue_ mark is not taken over.
GenValue::GenValue(GenValue&& other) noexcept
    : type_(other.type_), inlineSize_(other.inlineSize_), heap_(nullptr)
{
    if (other.isInline()) {
        std::memcpy(item_, other.item_, kInlineBytes);
        other.inlineSize_ = 0; // an image reference now held here is not given back by other
    } else {
        heap_ = other.heap_;
        // Otherwise both destructors would delete the same storage.
        other.heap_ = nullptr;
    }
}

GenValue::~GenValue()
{
    // Must come before the delete, because clear still reads an image list from heap_ to release
    // its handles.
    clear();
    if (!isInline())
        delete heap_;
}

// Lays down the default for the value's code again, in the place the constructor chose: an inline
// value is refilled where it is, a heap value gets new storage.
void GenValue::allocStorage()
{
    // Held image references are given back before their storage goes.
    clear();
    if (isInline()) {
        // Only a code held inside the value is held so: its default is there.
        if (const InlineDefault* item = inlineDefaultOf(type_)) {
            std::memcpy(item_, item->bytes, kInlineBytes);
            inlineSize_ = static_cast<int16_t>(item->size);
        }
        return;
    }
    delete heap_;
    // heap_ is set on both branches, so the deleted pointer does not stay behind; a code without a
    // row gets null.
    const CodeRow* row = codeRow(type_);
    heap_ = row ? valuestore::makeDefaultStorage(*row).release() : nullptr;
}

void GenValue::resetToDefault()
{
    clear();
    // This clears once more, which by then finds no image left to release.
    allocStorage();
}

// Gives back held images and drops the bytes but keeps the place of storage. A cleared single item
// reads as its default and refuses its setter until a default is laid down again.
void GenValue::clear()
{
    if (!hasStorage())
        return;
    // The release has to come before the size drops to 0: getImage would then see a size mismatch,
    // return null, and the reference would never be given back.
    if (type_ == kTypeSFImage) {
        if (ImageHandle* held = getImage())
            held->release();
    } else if (type_ == kTypeMFImage) {
        as<ImageRefList>()->releaseAll();
    }
    if (isInline())
        inlineSize_ = 0;
    else
        heap_->setSize(0);
}

unsigned char* GenValue::storedBytes()
{
    // A cleared inline value still gives a non-null pointer here. It is the size of 0 from
    // storedSize that makes loadItem and changeItem refuse it.
    return isInline() ? item_ : heap_ ? heap_->data() : nullptr;
}

const unsigned char* GenValue::storedBytes() const
{
    return isInline() ? item_ : heap_ ? heap_->data() : nullptr;
}

int GenValue::storedSize() const
{
    // Counts the bytes in use, not the room: 0 for a cleared value and for one without storage.
    return isInline() ? inlineSize_ : heap_ ? heap_->size() : 0;
}

void GenValue::adoptBytes(CharArray&& bytes)
{
    // The caller must bring bytes laid out for this value's code: at most kInlineBytes for an
    // inline value, while a heap value must already have its storage. Neither is tested here.
    if (isInline()) {
        std::memcpy(item_, bytes.data(), static_cast<size_t>(bytes.size()));
        inlineSize_ = static_cast<int16_t>(bytes.size());
    } else {
        *heap_ = std::move(bytes);
    }
}

// ---- Copying and comparison

void GenValue::assign(const GenValue& other)
{
    // Copies only between two values of the same code. Differing codes, the null type, missing
    // storage on either side and self-assignment are passed over without a report.
    if (type_ != other.type_ || type_ == kTypeNull || !hasStorage() || !other.hasStorage() || this == &other)
        return;
    if (type_ == kTypeSFImage) {
        // Goes through setImage because a plain byte copy would leave both reference counts wrong.
        setImage(other.getImage());
    } else if (type_ == kTypeMFImage) {
        ImageRefList* mine = as<ImageRefList>();
        const ImageRefList* theirs = other.as<ImageRefList>();
        // Equal lists are left alone, so no handle is released and taken again.
        if (mine->equals(*theirs))
            return;
        // The other value keeps its own reference of every handle it lists,
        // so releasing ours first never frees one of them.
        mine->releaseAll();
        mine->assign(*theirs);
    } else if (isInline()) {
        // The place of storage follows from the code, and the codes are equal here, so testing
        // this side alone is enough.
        std::memcpy(item_, other.item_, static_cast<size_t>(other.inlineSize_));
        inlineSize_ = other.inlineSize_;
    } else {
        heap_->assign(*other.heap_);
    }
}

void GenValue::shareFrom(const GenValue& other)
{
    const CodeRow* row = codeRow(type_);
    // Sharing is for codes whose row says List, with heap storage on both sides. Single items,
    // other stores and unequal codes fall back to assign, which in turn ignores unequal codes.
    if (row && row->store == valuestore::Store::List && type_ == other.type_ && !isInline() && heap_ &&
        !other.isInline() && other.heap_)
        heap_->shareFrom(*other.heap_);
    else
        assign(other);
}

bool GenValue::copyFrom(const GenValue& other)
{
    assign(other);
    // True even when assign passed the other value over, so the result does not tell whether
    // anything was copied.
    return true;
}

// Exchanges content without touching reference counts: a held image changes its holder, not the
// number of holders. Values of different codes are left as they are.
void GenValue::swapContent(GenValue& other)
{
    if (this == &other || type_ != other.type_)
        return;
    if (isInline()) {
        unsigned char held[kInlineBytes];
        // All kInlineBytes move, not just the bytes in use, because the two sizes can differ. If
        // one value is cleared, its size 0 crosses over along with the other's full item.
        std::memcpy(held, item_, kInlineBytes);
        std::memcpy(item_, other.item_, kInlineBytes);
        std::memcpy(other.item_, held, kInlineBytes);
        std::swap(inlineSize_, other.inlineSize_);
    } else {
        // Equal codes mean both values are on the heap, so swapping the pointers is enough and no
        // bytes are copied.
        std::swap(heap_, other.heap_);
    }
}

bool GenValue::equals(const GenValue& other) const
{
    if (type_ != other.type_)
        return false;
    // Two values of one code without storage are equal; storage on one side only makes them
    // differ.
    if (!hasStorage() || !other.hasStorage())
        return !hasStorage() && !other.hasStorage();
    if (!isInline())
        return heap_->equals(*other.heap_);
    // Sizes are compared first, so memcmp reads no more than either side has in use. The
    // comparison is bitwise: doubles 0.0 and -0.0 differ, a NaN equals another with the same bits,
    // and images are equal only when they are the same handle.
    return inlineSize_ == other.inlineSize_ &&
           std::memcmp(item_, other.item_, static_cast<size_t>(inlineSize_)) == 0;
}

// ---- Single items

bool GenValue::getBool() const
{
    unsigned char byte = 0;
    // Any byte other than 0 reads as true.
    return loadItem(type_, storedBytes(), storedSize(), {1}, byte) && byte != 0;
}

bool GenValue::setBool(bool value)
{
    // Stores exactly 0 or 1, so that two true values set here also match in the byte comparison of
    // equals.
    return changeItem<unsigned char>(type_, storedBytes(), storedSize(), {1},
                                     [&](unsigned char& s) { s = value ? 1 : 0; });
}

Color3F GenValue::getColor() const
{
    Color3F c;
    // The pattern of the item getters that follow: a wrong code or a cleared value gives a default
    // item, which a caller cannot tell from a stored item with the same members.
    return loadItem(type_, storedBytes(), storedSize(), {3}, c) ? itemFromStored(c) : Color3F();
}

bool GenValue::setColor(const Color3F& c)
{
    return changeItem<Color3F>(type_, storedBytes(), storedSize(), {3},
                               [&](Color3F& s) { setItemMembers(s, c); });
}

Color4F GenValue::getColorRGBA() const
{
    // The fallback is spelled out as 0, 0, 0, 1 here and in the return, so a failed read gives a
    // last component of 1.
    Color4F c(0, 0, 0, 1);
    return loadItem(type_, storedBytes(), storedSize(), {5}, c) ? itemFromStored(c) : Color4F(0, 0, 0, 1);
}

bool GenValue::setColorRGBA(const Color4F& c)
{
    return changeItem<Color4F>(type_, storedBytes(), storedSize(), {5},
                               [&](Color4F& s) { setItemMembers(s, c); });
}

double GenValue::getDouble() const
{
    double d = 0.0;
    // Codes 7, 9 and 21 share this accessor because each stores one double. A result of 0.0 may be
    // a stored zero or a failed read; only setDouble reports a mismatch.
    return loadItem(type_, storedBytes(), storedSize(), {7, 9, 21}, d) ? d : 0.0;
}

bool GenValue::setDouble(double d)
{
    return changeItem<double>(type_, storedBytes(), storedSize(), {7, 9, 21}, [&](double& s) { s = d; });
}

int32_t GenValue::getInt() const
{
    int32_t i = 0;
    return loadItem(type_, storedBytes(), storedSize(), {13, 90}, i) ? i : 0;
}

bool GenValue::setInt(int32_t i)
{
    return changeItem<int32_t>(type_, storedBytes(), storedSize(), {13, 90}, [&](int32_t& s) { s = i; });
}

Rotation3D GenValue::getRotation() const
{
    Rotation3D r;
    return loadItem(type_, storedBytes(), storedSize(), {17}, r) ? itemFromStored(r) : Rotation3D();
}

bool GenValue::setRotation(const Rotation3D& r)
{
    return changeItem<Rotation3D>(type_, storedBytes(), storedSize(), {17},
                                  [&](Rotation3D& s) { setItemMembers(s, r); });
}

std::wstring GenValue::getString() const
{
    if (!hasStorage() || !isOneOf(type_, {19, 23, 114}))
        return std::wstring();
    return as<GString>()->get();
}

bool GenValue::hasString(const std::wstring& s) const
{
    // Agrees with getString, which returns an empty string in this case: only an empty s matches.
    if (!hasStorage() || !isOneOf(type_, {19, 23, 114}))
        return s.empty();
    return as<GString>()->holds(s);
}

bool GenValue::setString(const std::wstring& s)
{
    // Narrower than getString: code 114 can be read as a string but is refused here.
    if (!hasStorage() || !isOneOf(type_, {19, 23}))
        return false;
    as<GString>()->set(s);
    return true;
}

std::wstring GenValue::getText() const
{
    if (!hasStorage() || type_ != kTypeText)
        return std::wstring();
    return as<GString>()->get();
}

bool GenValue::setText(const std::wstring& s)
{
    // Accepts kTypeText alone and returns false without changing anything for other codes, just as
    // setString does for codes outside its own pair.
    if (!hasStorage() || type_ != kTypeText)
        return false;
    as<GString>()->set(s);
    return true;
}

Point2D GenValue::getPoint2D() const
{
    Point2D p;
    return loadItem(type_, storedBytes(), storedSize(), {25, 27}, p) ? itemFromStored(p) : Point2D();
}

bool GenValue::setPoint2D(const Point2D& p)
{
    // Only the members are overwritten through setItemMembers; changeItem keeps the remaining
    // bytes of the record. The other point, matrix and colour setters work the same way.
    return changeItem<Point2D>(type_, storedBytes(), storedSize(), {25, 27},
                               [&](Point2D& s) { setItemMembers(s, p); });
}

Point3D GenValue::getPoint3D() const
{
    Point3D p;
    return loadItem(type_, storedBytes(), storedSize(), {29, 31}, p) ? itemFromStored(p) : Point3D();
}

bool GenValue::setPoint3D(const Point3D& p)
{
    return changeItem<Point3D>(type_, storedBytes(), storedSize(), {29, 31},
                               [&](Point3D& s) { setItemMembers(s, p); });
}

Point4D GenValue::getPoint4D() const
{
    Point4D p;
    return loadItem(type_, storedBytes(), storedSize(), {33, 35}, p) ? itemFromStored(p) : Point4D();
}

bool GenValue::setPoint4D(const Point4D& p)
{
    return changeItem<Point4D>(type_, storedBytes(), storedSize(), {33, 35},
                               [&](Point4D& s) { setItemMembers(s, p); });
}

Matrix3D GenValue::getMatrix3D() const
{
    Matrix3D m;
    return loadItem(type_, storedBytes(), storedSize(), {37, 39}, m) ? itemFromStored(m) : Matrix3D();
}

bool GenValue::setMatrix3D(const Matrix3D& m)
{
    return changeItem<Matrix3D>(type_, storedBytes(), storedSize(), {37, 39},
                                [&](Matrix3D& s) { setItemMembers(s, m); });
}

Matrix4D GenValue::getMatrix4D() const
{
    Matrix4D m;
    return loadItem(type_, storedBytes(), storedSize(), {41, 43}, m) ? itemFromStored(m) : Matrix4D();
}

bool GenValue::setMatrix4D(const Matrix4D& m)
{
    return changeItem<Matrix4D>(type_, storedBytes(), storedSize(), {41, 43},
                                [&](Matrix4D& s) { setItemMembers(s, m); });
}

Rect2D GenValue::getRect2D() const
{
    Rect2D r;
    if (!loadItem(type_, storedBytes(), storedSize(), {101}, r))
        return Rect2D();
    // Only the v array goes into a newly built Rect2D, so other bytes of the stored record do not
    // reach the caller.
    Rect2D out;
    std::copy(std::begin(r.v), std::end(r.v), out.v);
    return out;
}

bool GenValue::setRect2D(const Rect2D& r)
{
    // Writes v and nothing else; the rest of the record goes back as it was loaded.
    return changeItem<Rect2D>(type_, storedBytes(), storedSize(), {101},
                              [&](Rect2D& s) { std::copy(std::begin(r.v), std::end(r.v), s.v); });
}

Rect2I GenValue::getRect2I() const
{
    Rect2I r;
    if (!loadItem(type_, storedBytes(), storedSize(), {102}, r))
        return Rect2I();
    // As in getRect2D, just the v array is handed on.
    Rect2I out;
    std::copy(std::begin(r.v), std::end(r.v), out.v);
    return out;
}

bool GenValue::setRect2I(const Rect2I& r)
{
    return changeItem<Rect2I>(type_, storedBytes(), storedSize(), {102},
                              [&](Rect2I& s) { std::copy(std::begin(r.v), std::end(r.v), s.v); });
}

Length GenValue::getLength() const
{
    Length l;
    return loadItem(type_, storedBytes(), storedSize(), {107}, l) ? itemFromStored(l) : Length();
}

bool GenValue::setLength(const Length& l)
{
    return changeItem<Length>(type_, storedBytes(), storedSize(), {107},
                              [&](Length& s) { setItemMembers(s, l); });
}

Color3I GenValue::getColor3I() const
{
    Color3I c;
    return loadItem(type_, storedBytes(), storedSize(), {109}, c) ? itemFromStored(c) : Color3I();
}

bool GenValue::setColor3I(const Color3I& c)
{
    return changeItem<Color3I>(type_, storedBytes(), storedSize(), {109},
                               [&](Color3I& s) { setItemMembers(s, c); });
}

NColor3I GenValue::getNColor3I() const
{
    NColor3I c;
    return loadItem(type_, storedBytes(), storedSize(), {111}, c) ? itemFromStored(c) : NColor3I();
}

bool GenValue::setNColor3I(const NColor3I& c)
{
    return changeItem<NColor3I>(type_, storedBytes(), storedSize(), {111},
                                [&](NColor3I& s) { setItemMembers(s, c); });
}

// ---- Image references

ImageHandle* GenValue::getImage() const
{
    ImageHandle* h = nullptr;
    // The handle comes back without an added reference. It is held by this value, so a caller that
    // keeps it beyond the value's next change must retain it.
    return loadItem(type_, storedBytes(), storedSize(), {11}, h) ? h : nullptr;
}

bool GenValue::setImage(ImageHandle* image)
{
    ImageHandle* held = nullptr;
    // Uses loadItem instead of getImage, because a null from getImage could mean either a stored
    // null handle, which may be replaced, or a wrong code, which must fail.
    if (!loadItem(type_, storedBytes(), storedSize(), {11}, held))
        return false;
    // Setting the handle already held succeeds and leaves its count alone.
    if (image == held)
        return true;
    if (image)
        image->retain();
    // Copies the pointer itself into the storage. The new handle is retained before this and the
    // old one released after it, so whatever the release sets off already finds the new handle
    // here.
    std::memcpy(storedBytes(), &image, sizeof image);
    if (held)
        held->release();
    return true;
}

ImageRefList* GenValue::getImageList()
{
    return listOf<ImageRefList>(type_, heapStorage(), {12});
}

const ImageRefList* GenValue::getImageList() const
{
    return listOf<ImageRefList>(type_, heapStorage(), {12});
}

bool GenValue::setImageList(const ImageRefList& list)
{
    ImageRefList* stored = getImageList();
    if (!stored)
        return false;
    if (stored != &list) {
        // With the stored list passed as the argument, this would release the very handles about
        // to be copied; the test above prevents that. Any other list must hold its own references,
        // or a handle named in both could be freed here.
        stored->releaseAll();
        stored->assign(list);
    }
    return true;
}

// ---- Lists

// Each list kind: the getters find the stored list by the value's code, the
// setter copies into it.
// clang-format off
const BoolList* GenValue::getBoolList() const { return listOf<BoolList>(type_, heapStorage(), {2}); }
// Hands out the stored list itself, so an edit through the pointer changes the value at once. The
// pointer is good only until the storage is replaced, as allocStorage does.
BoolList* GenValue::getBoolList() { return listOf<BoolList>(type_, heapStorage(), {2}); }
bool GenValue::setBoolList(const BoolList& list) { return setList(getBoolList(), list); }
const Color3FList* GenValue::getColor3FList() const { return listOf<Color3FList>(type_, heapStorage(), {4}); }
Color3FList* GenValue::getColor3FList() { return listOf<Color3FList>(type_, heapStorage(), {4}); }
bool GenValue::setColor3FList(const Color3FList& list) { return setList(getColor3FList(), list); }
const Color4FList* GenValue::getColor4FList() const { return listOf<Color4FList>(type_, heapStorage(), {6}); }
Color4FList* GenValue::getColor4FList() { return listOf<Color4FList>(type_, heapStorage(), {6}); }
bool GenValue::setColor4FList(const Color4FList& list) { return setList(getColor4FList(), list); }
// In these accessors a list code is the code of its single item plus one: 7, 9 and 21 hold one
// double, and 8, 10 and 22 a list of doubles.
const DoubleList* GenValue::getDoubleList() const { return listOf<DoubleList>(type_, heapStorage(), {8, 10, 22}); }
DoubleList* GenValue::getDoubleList() { return listOf<DoubleList>(type_, heapStorage(), {8, 10, 22}); }
bool GenValue::setDoubleList(const DoubleList& list) { return setList(getDoubleList(), list); }
// Only code 14, the list partner of 13. Code 90 also stores a single int but has no list accessor
// here.
const LongList* GenValue::getLongList() const { return listOf<LongList>(type_, heapStorage(), {14}); }
LongList* GenValue::getLongList() { return listOf<LongList>(type_, heapStorage(), {14}); }
bool GenValue::setLongList(const LongList& list) { return setList(getLongList(), list); }
const Rotation3DList* GenValue::getRotation3DList() const { return listOf<Rotation3DList>(type_, heapStorage(), {18}); }
Rotation3DList* GenValue::getRotation3DList() { return listOf<Rotation3DList>(type_, heapStorage(), {18}); }
bool GenValue::setRotation3DList(const Rotation3DList& list) { return setList(getRotation3DList(), list); }
const Point2DList* GenValue::getPoint2DList() const { return listOf<Point2DList>(type_, heapStorage(), {26, 28}); }
Point2DList* GenValue::getPoint2DList() { return listOf<Point2DList>(type_, heapStorage(), {26, 28}); }
bool GenValue::setPoint2DList(const Point2DList& list) { return setList(getPoint2DList(), list); }
const Point3DList* GenValue::getPoint3DList() const { return listOf<Point3DList>(type_, heapStorage(), {30, 32}); }
Point3DList* GenValue::getPoint3DList() { return listOf<Point3DList>(type_, heapStorage(), {30, 32}); }
bool GenValue::setPoint3DList(const Point3DList& list) { return setList(getPoint3DList(), list); }
const Point4DList* GenValue::getPoint4DList() const { return listOf<Point4DList>(type_, heapStorage(), {34, 36}); }
Point4DList* GenValue::getPoint4DList() { return listOf<Point4DList>(type_, heapStorage(), {34, 36}); }
bool GenValue::setPoint4DList(const Point4DList& list) { return setList(getPoint4DList(), list); }
const Matrix3DList* GenValue::getMatrix3DList() const { return listOf<Matrix3DList>(type_, heapStorage(), {38, 40}); }
Matrix3DList* GenValue::getMatrix3DList() { return listOf<Matrix3DList>(type_, heapStorage(), {38, 40}); }
bool GenValue::setMatrix3DList(const Matrix3DList& list) { return setList(getMatrix3DList(), list); }
const Matrix4DList* GenValue::getMatrix4DList() const { return listOf<Matrix4DList>(type_, heapStorage(), {42, 44}); }
Matrix4DList* GenValue::getMatrix4DList() { return listOf<Matrix4DList>(type_, heapStorage(), {42, 44}); }
bool GenValue::setMatrix4DList(const Matrix4DList& list) { return setList(getMatrix4DList(), list); }
const LengthList* GenValue::getLengthList() const { return listOf<LengthList>(type_, heapStorage(), {108}); }
LengthList* GenValue::getLengthList() { return listOf<LengthList>(type_, heapStorage(), {108}); }
bool GenValue::setLengthList(const LengthList& list) { return setList(getLengthList(), list); }
const Color3IList* GenValue::getColor3IList() const { return listOf<Color3IList>(type_, heapStorage(), {110}); }
Color3IList* GenValue::getColor3IList() { return listOf<Color3IList>(type_, heapStorage(), {110}); }
bool GenValue::setColor3IList(const Color3IList& list) { return setList(getColor3IList(), list); }
const NColor3IList* GenValue::getNColor3IList() const { return listOf<NColor3IList>(type_, heapStorage(), {112}); }
NColor3IList* GenValue::getNColor3IList() { return listOf<NColor3IList>(type_, heapStorage(), {112}); }
bool GenValue::setNColor3IList(const NColor3IList& list) { return setList(getNColor3IList(), list); }
// clang-format on

GStringList* GenValue::getStringList()
{
    return listOf<GStringList>(type_, heapStorage(), {20, 24});
}

const GStringList* GenValue::getStringList() const
{
    return listOf<GStringList>(type_, heapStorage(), {20, 24});
}

bool GenValue::setStringList(const StringList& list)
{
    GStringList* stored = getStringList();
    if (!stored)
        return false;
    // The argument is a StringList and the stored list a GStringList, so this uses the stored
    // list's own assign and not the byte copy of setList.
    stored->assign(list);
    return true;
}

const unsigned char* GenValue::getDMatrixData() const
{
    // Points straight into the storage, so it must not be used after the value is changed or
    // destroyed.
    return type_ == kTypeDMatrix && heap_ ? heap_->data() : nullptr;
}

bool GenValue::setDMatrix(const DMatrix& m)
{
    if (!hasStorage() || type_ != kTypeDMatrix)
        return false;
    as<GDMatrix>()->setMatrix(m);
    return true;
}

// ---- Names and keywords

std::wstring fieldTypeName(int code)
{
    return valueKind(code).name;
}

int fieldTypeCode(const std::wstring& name)
{
    // The match is exact, including upper and lower case, and the lowest code wins. An unknown
    // name gives 0, the same as the name of code 0 does, so a caller must rule that name out
    // itself.
    for (int code = 0; code < kFieldTypeCount; ++code)
        if (name == valueKind(code).name)
            return code;
    return 0;
}

void listFieldTypeNames(StringList& out)
{
    // SFUrl and MFUrl are the library's own and not offered, nor are the
    // four-component and matrix types.
    out.clear();
    // Each loop takes every code between its two ends, both included, so a code added inside a
    // range would be offered as well. The names come out in ascending order of code.
    for (int code = kTypeSFBool; code <= kTypeMFTime; ++code)
        out.add(valueKind(code).name);
    for (int code = kTypeSFVec2d; code <= kTypeMFVec3f; ++code)
        out.add(valueKind(code).name);
}

std::wstring accessKeyword(int access)
{
    // The numbers behave as flags: 1, 2 and 4 each have a keyword, and 7, the sum of all three, is
    // exposedField. Other sums such as 3, and 0, give the word NULL, not an empty string.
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
