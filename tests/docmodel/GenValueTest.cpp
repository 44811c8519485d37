/*
 * Exercises GenValue, a value whose integer type code decides which typed getters and setters
 * serve it, which binary record it writes and how it compares. A table of accessor pairs is
 * crossed with every code to pin that mapping, and RecordFiles then sends values through real
 * files to check exact bytes, round trips and refused input. Further tests count image references
 * across copies, moves and destruction, and check the lookups between codes and names. Values are
 * mostly compared byte for byte, so zeroed padding matters throughout. The image tests share the
 * ImageMan singleton, which one of them destroys, so a test must fetch it anew.
 */
#include "tests/common/ScratchFolder.h"

#include "base/BinFile.h"
#include "base/DMatrix.h"
#include "base/GStringList.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "base/StringList.h"
#include "base/ValueRecordLists.h"
#include "base/ValueRecords.h"
#include "base/WideText.h"
#include "docmodel/GenValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace qwk;

namespace {

// Every code of the table: the field types, the hexadecimal integer and the
// library's own kinds (103 to 106 are unassigned and hold nothing).
std::vector<int> allCodes()
{
    // Gives 45 + 1 + 14 = 60 codes. DefaultRecordOfEveryCode compares its own case count with this
    // size, so a code added here needs a case there too.
    std::vector<int> codes;
    for (int c = 0; c <= 44; ++c)
        codes.push_back(c);
    codes.push_back(90);
    for (int c = 101; c <= 114; ++c)
        codes.push_back(c);
    return codes;
}

// Copies the object representation, padding included, so two records match only when their unused
// bytes match as well. It suits plain records without pointers; the zero bytes survive because the
// length is passed explicitly.
template <class T> std::string bytesOf(const T& record)
{
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// One typed accessor pair: the codes it serves, a sample it stores, and what
// its getter gives for the sample, the served code's default and any other code.
struct Accessor {
    // Appears only in the failure trace, except that the table test looks for "String" by this
    // name to treat code 114 apart.
    const char* name;
    // Codes whose getter gives the stored item; for any other code the getter must give the
    // fallback and the setter must refuse.
    std::vector<int> codes;
    // Returns the setter's own result, which is true only when the value's code accepts the item.
    std::function<bool(GenValue&)> set;
    std::function<bool(const GenValue&)> hasSample;
    // Checked on a new value of a served code, and again after a refused set on one.
    std::function<bool(const GenValue&)> hasDefault;
    // Checked on values whose code is not in codes, before and after the refused set.
    std::function<bool(const GenValue&)> hasFallback;
};

// A single item: the default and the fallback are the same record.
template <class T>
Accessor single(const char* name, std::vector<int> codes, T (GenValue::*get)() const,
                bool (GenValue::*set)(const T&), T sample, T fallback)
{
    // Builds a predicate for one expected record. Everything is captured by value because the
    // predicates outlive this call inside the table.
    auto is = [get](T want) {
        return [get, want](const GenValue& v) { return bytesOf((v.*get)()) == bytesOf(want); };
    };
    return {name,       codes,        [set, sample](GenValue& v) { return (v.*set)(sample); },
            is(sample), is(fallback), is(fallback)};
}

// A list: served codes start empty, others give null.
template <class L, class Item>
Accessor listOf(const char* name, std::vector<int> codes, const L* (GenValue::*get)() const,
                bool (GenValue::*set)(const L&), Item item)
{
    return {name,
            codes,
            [set, item](GenValue& v) {
                // The list dies when the lambda returns, before hasSample runs, so the check
                // passes only if the value took its own copy of the items.
                L list;
                list.add(item);
                list.add(item);
                return (v.*set)(list);
            },
            [get, item](const GenValue& v) {
                // The pointer is null on codes without this list, so it is tested before the list
                // is touched. Reading item 1 rather than item 0 also proves the distance between
                // items.
                const L* l = (v.*get)();
                return l && l->count() == 2 && bytesOf(l->get(1)) == bytesOf(item);
            },
            [get](const GenValue& v) { return (v.*get)() && (v.*get)()->count() == 0; },
            [get](const GenValue& v) { return (v.*get)() == nullptr; }};
}

// Nine different cells, 1 to 9, so a swapped or shifted cell changes the bytes.
Matrix3D sampleMatrix3D()
{
    Matrix3D m;
    for (int i = 0; i < 9; ++i)
        m.m[i] = i + 1;
    return m;
}

// The lone 5 off the diagonal makes the matrix asymmetric, so a transposed copy would not compare
// equal.
Matrix4D sampleMatrix4D()
{
    Matrix4D m;
    m.setIdentity();
    m.at(0, 3) = 5;
    return m;
}

// Sets the first and last of the four coordinates and leaves the others at their zero default.
Rect2D sampleRect2D()
{
    Rect2D r;
    r.v[0] = 1;
    r.v[3] = -4.5;
    return r;
}

// Sets the two middle coordinates; ReadingZeroesReservedWordsAndPadding uses the same sample as
// its expected value.
Rect2I sampleRect2I()
{
    Rect2I r;
    r.v[1] = 7;
    r.v[2] = -3;
    return r;
}

// One entry per accessor pair. Codes 15 and 16 appear in no entry, so the table test expects
// fallbacks and refusals from every accessor there, although both write a four-byte default
// record.
std::vector<Accessor> accessors()
{
    std::vector<Accessor> a;
    // For a plain bool the default and the fallback are both false, so the two predicates are the
    // same; this holds for the numbers and strings below too.
    a.push_back({"Bool",
                 {1},
                 [](GenValue& v) { return v.setBool(true); },
                 [](const GenValue& v) { return v.getBool(); },
                 [](const GenValue& v) { return !v.getBool(); },
                 [](const GenValue& v) { return !v.getBool(); }});
    a.push_back(single<Color3F>("Color", {3}, &GenValue::getColor, &GenValue::setColor, Color3F(1, 0.5f, 0),
                                Color3F()));
    // The default is opaque black, not all zeros: alpha starts at 1, and codes that hold no such
    // colour give the same record.
    a.push_back(single<Color4F>("ColorRGBA", {5}, &GenValue::getColorRGBA, &GenValue::setColorRGBA,
                                Color4F(1, 0.5f, 0, 0.25f), Color4F(0, 0, 0, 1)));
    // The three codes share one double item, so code 9 also keeps full double precision; 2.5 is
    // exact and can be compared with ==.
    a.push_back({"Double",
                 {7, 9, 21},
                 [](GenValue& v) { return v.setDouble(2.5); },
                 [](const GenValue& v) { return v.getDouble() == 2.5; },
                 [](const GenValue& v) { return v.getDouble() == 0; },
                 [](const GenValue& v) { return v.getDouble() == 0; }});
    // Code 90 shares the integer accessors with 13 but lies outside the range of named field
    // types.
    a.push_back({"Int",
                 {13, 90},
                 [](GenValue& v) { return v.setInt(-42); },
                 [](const GenValue& v) { return v.getInt() == -42; },
                 [](const GenValue& v) { return v.getInt() == 0; },
                 [](const GenValue& v) { return v.getInt() == 0; }});
    a.push_back(single<Rotation3D>("Rotation", {17}, &GenValue::getRotation, &GenValue::setRotation,
                                   Rotation3D(Point3D(0, 1, 0), 1.5), Rotation3D()));
    a.push_back({"String",
                 {19, 23, 114},
                 [](GenValue& v) { return v.setString(L"ab"); },
                 // 114 is served by the getter only; its setter is setText.
                 [](const GenValue& v) { return v.getString() == L"ab"; },
                 [](const GenValue& v) { return v.getString().empty(); },
                 [](const GenValue& v) { return v.getString().empty(); }});
    a.push_back({"Text",
                 {114},
                 [](GenValue& v) { return v.setText(L"t"); },
                 [](const GenValue& v) { return v.getText() == L"t" && v.getString() == L"t"; },
                 [](const GenValue& v) { return v.getText().empty(); },
                 [](const GenValue& v) { return v.getText().empty(); }});
    a.push_back(single<Point2D>("Point2D", {25, 27}, &GenValue::getPoint2D, &GenValue::setPoint2D,
                                Point2D(1, 2), Point2D()));
    a.push_back(single<Point3D>("Point3D", {29, 31}, &GenValue::getPoint3D, &GenValue::setPoint3D,
                                Point3D(1, 2, 3), Point3D()));
    a.push_back(single<Point4D>("Point4D", {33, 35}, &GenValue::getPoint4D, &GenValue::setPoint4D,
                                Point4D(1, 2, 3, 4), Point4D()));
    a.push_back(single<Matrix3D>("Matrix3D", {37, 39}, &GenValue::getMatrix3D, &GenValue::setMatrix3D,
                                 sampleMatrix3D(), Matrix3D()));
    a.push_back(single<Matrix4D>("Matrix4D", {41, 43}, &GenValue::getMatrix4D, &GenValue::setMatrix4D,
                                 sampleMatrix4D(), Matrix4D()));
    a.push_back(single<Rect2D>("Rect2D", {101}, &GenValue::getRect2D, &GenValue::setRect2D, sampleRect2D(),
                               Rect2D()));
    a.push_back(single<Rect2I>("Rect2I", {102}, &GenValue::getRect2I, &GenValue::setRect2I, sampleRect2I(),
                               Rect2I()));
    a.push_back(single<Length>("Length", {107}, &GenValue::getLength, &GenValue::setLength,
                               Length(12, kUnitPx), Length()));
    a.push_back(single<Color3I>("Color3I", {109}, &GenValue::getColor3I, &GenValue::setColor3I,
                                Color3I(1, 2, 3), Color3I()));
    // The default is not all zeros, since its index is 148; the sample uses index 0 to differ from
    // it.
    a.push_back(single<NColor3I>("NColor3I", {111}, &GenValue::getNColor3I, &GenValue::setNColor3I,
                                 NColor3I(0, Color3I(10, 20, 30)), NColor3I()));
    a.push_back({"Image",
                 {11},
                 [](GenValue& v) {
                     // The new handle carries one reference that belongs to this lambda. A
                     // successful set brings the count to 2 and the release back to 1, which is
                     // what hasSample expects.
                     ImageHandle* h = ImageMan::instance()->createImage(1, 1, 3);
                     const bool ok = v.setImage(h);
                     h->release(); // the value holds the only reference now, or none
                     return ok;
                 },
                 [](const GenValue& v) { return v.getImage() && v.getImage()->refCount() == 1; },
                 [](const GenValue& v) { return v.getImage() == nullptr; },
                 [](const GenValue& v) { return v.getImage() == nullptr; }});
    a.push_back({"ImageList",
                 {12},
                 [](GenValue& v) {
                     // The count goes 1 on creation, 2 in the list, 1 after the release, 2 once
                     // the value stores its copy, and 1 again when the local list is destroyed. On
                     // a refused set the list's destruction gives back the last reference.
                     ImageHandle* h = ImageMan::instance()->createImage(1, 1, 1);
                     ImageRefList list;
                     list.add(h);
                     h->release();
                     return v.setImageList(list);
                 },
                 [](const GenValue& v) {
                     return v.getImageList() && v.getImageList()->count() == 1 &&
                            v.getImageList()->get(0)->refCount() == 1;
                 },
                 [](const GenValue& v) { return v.getImageList() && v.getImageList()->count() == 0; },
                 [](const GenValue& v) { return v.getImageList() == nullptr; }});
    a.push_back({"StringList",
                 {20, 24},
                 [](GenValue& v) {
                     // Strings of different lengths, so reading item 1 depends on where the first
                     // string ends and not on a fixed item size.
                     StringList s;
                     s.add(L"a");
                     s.add(L"bc");
                     return v.setStringList(s);
                 },
                 [](const GenValue& v) {
                     const GStringList* l = v.getStringList();
                     return l && l->count() == 2 && l->get(1) == L"bc";
                 },
                 [](const GenValue& v) { return v.getStringList() && v.getStringList()->count() == 0; },
                 [](const GenValue& v) { return v.getStringList() == nullptr; }});
    a.push_back({"DMatrix",
                 {113},
                 [](GenValue& v) {
                     // Cell (1, 2) is the last of the six: 1 * 3 + 2 = 5 by rows and 2 * 2 + 1 = 5
                     // by columns. The check therefore pins the size and the end of the data, not
                     // the cell order.
                     DMatrix m;
                     m.resize(2, 3);
                     m.set(1, 2, 6);
                     return v.setDMatrix(m);
                 },
                 [](const GenValue& v) {
                     // The data starts with two 32-bit sizes, rows at byte 0 and columns at byte
                     // 4, followed by the doubles. The last cell is at 8 + 5 * 8 = 48, and it is
                     // copied out with memcpy since a byte pointer promises no alignment for a
                     // double.
                     const unsigned char* p = v.getDMatrixData();
                     double last = 0;
                     if (p)
                         std::memcpy(&last, p + 8 + 5 * 8, 8);
                     return p && p[0] == 2 && p[4] == 3 && last == 6;
                 },
                 [](const GenValue& v) {
                     // An unset matrix is not null on its own code: it has the eight-byte header
                     // with 0 rows and 0 columns. Null is kept for codes that hold no matrix.
                     const unsigned char* p = v.getDMatrixData();
                     return p && std::all_of(p, p + 8, [](unsigned char b) { return b == 0; });
                 },
                 [](const GenValue& v) { return v.getDMatrixData() == nullptr; }});
    a.push_back(listOf("BoolList", {2}, &GenValue::getBoolList, &GenValue::setBoolList, true));
    a.push_back(listOf("Color3FList", {4}, &GenValue::getColor3FList, &GenValue::setColor3FList,
                       Color3F(0.1f, 0.2f, 0.3f)));
    a.push_back(listOf("Color4FList", {6}, &GenValue::getColor4FList, &GenValue::setColor4FList,
                       Color4F(0.1f, 0.2f, 0.3f, 0.4f)));
    // As with the single items, three list codes share one list of doubles.
    a.push_back(listOf("DoubleList", {8, 10, 22}, &GenValue::getDoubleList, &GenValue::setDoubleList, 1.25));
    a.push_back(listOf("LongList", {14}, &GenValue::getLongList, &GenValue::setLongList, int32_t{-7}));
    a.push_back(listOf("Rotation3DList", {18}, &GenValue::getRotation3DList, &GenValue::setRotation3DList,
                       Rotation3D(Point3D(0, 0, 1), 3)));
    a.push_back(
        listOf("Point2DList", {26, 28}, &GenValue::getPoint2DList, &GenValue::setPoint2DList, Point2D(1, 2)));
    a.push_back(listOf("Point3DList", {30, 32}, &GenValue::getPoint3DList, &GenValue::setPoint3DList,
                       Point3D(1, 2, 3)));
    a.push_back(listOf("Point4DList", {34, 36}, &GenValue::getPoint4DList, &GenValue::setPoint4DList,
                       Point4D(1, 2, 3, 4)));
    a.push_back(listOf("Matrix3DList", {38, 40}, &GenValue::getMatrix3DList, &GenValue::setMatrix3DList,
                       sampleMatrix3D()));
    a.push_back(listOf("Matrix4DList", {42, 44}, &GenValue::getMatrix4DList, &GenValue::setMatrix4DList,
                       sampleMatrix4D()));
    a.push_back(listOf("LengthList", {108}, &GenValue::getLengthList, &GenValue::setLengthList,
                       Length(50, kUnitPercent)));
    a.push_back(listOf("Color3IList", {110}, &GenValue::getColor3IList, &GenValue::setColor3IList,
                       Color3I(255, 128, 0)));
    a.push_back(listOf("NColor3IList", {112}, &GenValue::getNColor3IList, &GenValue::setNColor3IList,
                       NColor3I(120, Color3I(255, 0, 0))));
    return a;
}

// ---- Binary records through real files

class RecordFiles {
  public:
    // Reports a folder that could not be made here, before the reads and writes that would fail
    // because of it.
    RecordFiles() { EXPECT_TRUE(dir_.ok()); }

    // Returns the whole content of the file, so a value that writes no record gives an empty
    // string. Each call replaces what the last one wrote.
    std::string write(const GenValue& v)
    {
        BinOutFile out;
        EXPECT_TRUE(out.open(toWide(dir_.file("out"))));
        v.writeBinary(out);
        // The file must be closed before it is read back, or bytes still buffered could be absent
        // from the result.
        out.close();
        return dir_.read("out");
    }

    // Reads one record from the bytes; the reader is left open for more.
    bool read(GenValue& v, const std::string& bytes)
    {
        // The same reader is reopened on every call, so the bytes left from an earlier record are
        // gone. Only the open is expected to work here; the result of the record itself goes back
        // to the caller, as some tests want a refusal.
        EXPECT_TRUE(in_.openNarrow(dir_.write("in", bytes)));
        return v.readBinary(in_);
    }
    // Lets a test read further values from the same file or ask whether the record was consumed to
    // its last byte.
    BinInFile& in() { return in_; }

  private:
    // Declared before the reader, so the reader is destroyed first and the folder object outlives
    // the file opened in it.
    ScratchFolder dir_;
    BinInFile in_;
};

// Gives uppercase pairs parted by one space, so bytes 0 and 6 become "00 06" and a failed
// comparison can be read by eye.
std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned; with a signed char, 0xFF would be negative and b >> 4 would
    // index before the digits.
    for (unsigned char b : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Adds the bytes one by one, so zeros stay in the string where a plain literal would end at the
// first one.
std::string raw(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

} // namespace

// ---- The type-code table

TEST(GenValue, EveryCodeServesExactlyItsAccessors)
{
    // Crosses every accessor with every code, so a getter or setter that also answers to a
    // neighbouring code fails just as one that misses its own.
    const std::vector<Accessor> table = accessors();
    for (int code : allCodes()) {
        for (const Accessor& acc : table) {
            SCOPED_TRACE(std::string(acc.name) + " on code " + std::to_string(code));
            // The getter's side of the mapping; the setter's side is derived from it and differs
            // for String alone.
            const bool served = std::find(acc.codes.begin(), acc.codes.end(), code) != acc.codes.end();
            // String's setter serves 19 and 23 only; 114 is set with setText.
            const bool setterServes = served && !(std::string(acc.name) == "String" && code == 114);
            // A new value for each pair, so what one accessor stored cannot be taken for the
            // default of the next.
            GenValue v(code);
            GenValue fresh(code);
            if (served)
                EXPECT_TRUE(acc.hasDefault(v));
            else
                EXPECT_TRUE(acc.hasFallback(v));
            // The call both attempts the store and reports on it, so the checks after it see its
            // effect.
            EXPECT_EQ(acc.set(v), setterServes);
            if (setterServes) {
                EXPECT_TRUE(acc.hasSample(v));
            } else {
                // String on code 114 is the case that is served and yet refused: the getter works
                // there and must still give the default.
                EXPECT_TRUE(served ? acc.hasDefault(v) : acc.hasFallback(v));
                EXPECT_TRUE(v.equals(fresh)); // a refused setter changes nothing
            }
        }
    }
}

// Pins the file form of every default: a two-byte count followed by that many payload bytes.
TEST(GenValue, DefaultRecordOfEveryCode)
{
    // The payload size of each code's default value; -1 writes no record.
    struct Case {
        std::vector<int> codes;
        // Sizes include reserved and padding words: a Point3D is three doubles, 24 bytes, plus 8
        // more, which makes 32.
        int bytes;
    };
    // Empty fixed-item lists and empty codes write a count of 0. An empty string still has its
    // two-byte 0 unit, an empty string list its four-byte count, and an empty matrix its
    // eight-byte header.
    const Case cases[] = {
        {{0, 103, 104, 105, 106}, 0},
        {{1}, 1},
        {{2, 4, 6, 8, 10, 14, 18, 22, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 108, 110, 112}, 0},
        {{3}, 16},
        {{5}, 20},
        {{7, 9, 21}, 8},
        {{11, 12}, -1},
        {{13, 90, 15, 16}, 4},
        {{17}, 48},
        {{19, 23, 114}, 2},
        {{20, 24}, 4},
        {{25, 27}, 24},
        {{29, 31}, 32},
        {{33, 35}, 40},
        {{37, 39}, 80},
        {{41, 43}, 136},
        {{101}, 40},
        {{102}, 20},
        {{107}, 24},
        {{109}, 8},
        {{111}, 16},
        {{113}, 8},
    };
    RecordFiles files;
    // Compared with allCodes at the end, so a code left out of the cases, or one listed twice,
    // makes the test fail.
    int covered = 0;
    for (const Case& c : cases) {
        for (int code : c.codes) {
            SCOPED_TRACE("code " + std::to_string(code));
            ++covered;
            const std::string record = files.write(GenValue(code));
            if (c.bytes < 0) {
                // Image codes write nothing at all, not even a count, so there is no header to
                // look at below.
                EXPECT_EQ(record.size(), 0u);
                continue;
            }
            // An ASSERT, because the next lines index the first two bytes and take the rest, which
            // needs the record to be that long.
            ASSERT_EQ(record.size(), 2u + c.bytes);
            // The count has its high byte first; the casts keep a byte such as 0x88, from the 136
            // of a 4 by 4 matrix, from being extended with its sign.
            EXPECT_EQ(((unsigned char)record[0] << 8) | (unsigned char)record[1], c.bytes);
            // Every default is zero bytes but the few non-zero defaults.
            const std::string payload = record.substr(2);
            if (code == 5) {
                EXPECT_EQ(payload, bytesOf(Color4F(0, 0, 0, 1)));
            } else if (code == 17) {
                EXPECT_EQ(payload, bytesOf(Rotation3D()));
            } else if (code == 111) {
                EXPECT_EQ(payload, bytesOf(NColor3I(148, Color3I(0, 0, 0))));
            } else {
                EXPECT_EQ(payload, std::string(c.bytes, '\0'));
            }
        }
    }
    EXPECT_EQ(covered, static_cast<int>(allCodes().size()));
}

// Comparing whole records with zero bytes also shows that they have the expected size and that no
// constructor leaves padding unset.
TEST(GenValue, DefaultsOfTheLibraryRecords)
{
    EXPECT_EQ(bytesOf(Rect2D()), std::string(40, '\0'));
    EXPECT_EQ(bytesOf(Rect2I()), std::string(20, '\0'));
    EXPECT_EQ(bytesOf(Length()), std::string(24, '\0'));
    EXPECT_EQ(bytesOf(Color3I()), std::string(8, '\0'));
    const NColor3I named;
    // The one non-zero part of this default; its colour is still black with zeroed padding.
    EXPECT_EQ(named.index, 148);
    EXPECT_EQ(bytesOf(named.color), std::string(8, '\0'));
    // The explicit padding members stay zero whatever the values.
    const Length l(1.5, kUnitCm);
    EXPECT_EQ(l.reserved, 0u);
    EXPECT_EQ(l.padding, 0u);
    EXPECT_EQ(l.padding2, 0u);
    const NColor3I c(3, Color3I(1, 2, 3));
    EXPECT_EQ(c.reserved, 0u);
    EXPECT_EQ(c.color.reserved, 0u);
    EXPECT_EQ(c.color.padding, 0);
}

// Equality is a comparison of codes and stored bytes, so it holds only if the setters leave no
// stray bytes behind.
TEST(GenValue, EqualSettersGiveEqualValues)
{
    GenValue a(kTypeSFRotation);
    GenValue b(kTypeSFRotation);
    a.setRotation(Rotation3D(Point3D(0, 1, 0), 1));
    EXPECT_FALSE(a.equals(b));
    b.setRotation(Rotation3D(Point3D(0, 1, 0), 1));
    EXPECT_TRUE(a.equals(b));
    // A record handed in with stray reserved bytes stores only its data members.
    Length l(3, kUnitEm);
    // If the setter copied the record whole, these words would be stored and x would differ from y
    // although both mean the same length.
    l.reserved = 0xDEADBEEF;
    l.padding2 = 99;
    GenValue x(kTypeLength);
    GenValue y(kTypeLength);
    x.setLength(l);
    y.setLength(Length(3, kUnitEm));
    EXPECT_TRUE(x.equals(y));
    // Values of different codes are never equal here, while two untouched values of one code are,
    // even with an empty list or no content at all.
    EXPECT_FALSE(x.equals(GenValue(kTypeSFVec3f)));
    EXPECT_TRUE(GenValue(kTypeMFInt32).equals(GenValue(kTypeMFInt32)));
    EXPECT_TRUE(GenValue(0).equals(GenValue(0)));
}

// Shows that the code belongs to the value and is not carried over by assignment, so copying
// between codes converts nothing, not even between two codes with the same item type.
TEST(GenValue, AssignOnlyBetweenEqualCodes)
{
    GenValue a(kTypeSFVec3f);
    a.setPoint3D(Point3D(1, 2, 3));
    GenValue d(kTypeSFVec3d);
    EXPECT_TRUE(d.copyFrom(a)); // always true, but different codes copy nothing
    EXPECT_TRUE(d.equals(GenValue(kTypeSFVec3d)));
    GenValue b(kTypeSFVec3f);
    EXPECT_TRUE(b.copyFrom(a));
    EXPECT_TRUE(b.equals(a));
    GenValue null1(0);
    // Code 0 has no content, so this passes through the assignment with nothing to copy on either
    // side.
    null1.assign(GenValue(0));
    EXPECT_TRUE(null1.equals(GenValue(0)));

    // Lists copy their bytes; the copy is independent of the source.
    GenValue list(kTypeMFVec3f);
    Point3DList points;
    points.add(Point3D(1, 1, 1));
    points.add(Point3D(2, 2, 2));
    list.setPoint3DList(points);
    GenValue copy(kTypeMFVec3f);
    copy.assign(list);
    EXPECT_TRUE(copy.equals(list));
    // Edits the stored list in place through the returned pointer. The copy keeping both points
    // proves that the two values do not share storage.
    list.getPoint3DList()->removeLast();
    EXPECT_EQ(copy.getPoint3DList()->count(), 2);
    EXPECT_FALSE(copy.equals(list));

    // Handing a list setter the stored list itself changes nothing.
    EXPECT_TRUE(copy.setPoint3DList(*copy.getPoint3DList()));
    // The argument was the value's own storage, so a setter that freed or resized before copying
    // would lose these two points.
    EXPECT_EQ(copy.getPoint3DList()->count(), 2);
}

TEST(GenValue, ResetToDefaultAndStrings)
{
    GenValue s(kTypeSFString);
    // Text holds one UTF-8 byte in each wide unit, so the accented letter takes the two units C3
    // A9 here.
    s.setString(L"caf\xC3\xA9");
    EXPECT_EQ(s.getString(), L"caf\xC3\xA9");
    s.resetToDefault();
    EXPECT_EQ(s.getString(), L"");
    EXPECT_TRUE(s.equals(GenValue(kTypeSFString)));

    GenValue list(kTypeMFString);
    StringList strings;
    strings.add(L"x");
    // An empty string must stay an item of its own; were it dropped, the list read back would have
    // one string and not two.
    strings.add(L"");
    list.setStringList(strings);
    StringList back;
    list.getStringList()->appendTo(back, L"");
    EXPECT_TRUE(back.equals(strings));
}

// hasString compares without copying: it must agree with getString() == text,
// also where the stored form cuts the text (a 0 unit) or a longer buffer
// holds the remains of an earlier, longer text.
TEST(GenValue, HasStringAgreesWithGetString)
{
    // The length 5 is passed because the literal would otherwise stop at its inner 0. Both "ab"
    // and the full five units are also asked for, so the two functions must agree on where the
    // text ends.
    const std::wstring stored[] = {L"", L"children", L"child", std::wstring(L"ab\0cd", 5), L"caf\xC3\xA9"};
    const std::wstring asked[] = {
        L"",        L"children", L"child", L"childrenX", L"ab", std::wstring(L"ab\0cd", 5), L"caf\xC3\xA9",
        L"Children"};
    for (const std::wstring& text : stored) {
        GenValue v(kTypeSFString);
        // Stored first so that the shorter text after it may land in a buffer that still holds
        // these units.
        v.setString(L"a much longer text first");
        v.setString(text);
        // The asked texts include a prefix, a longer text and one that differs in case only, which
        // a comparison of too few units would get wrong.
        for (const std::wstring& s : asked)
            EXPECT_EQ(v.hasString(s), v.getString() == s) << text.size() << " " << s.size();
    }
    // On a code without a string getString gives an empty text, so only L"" matches; the number is
    // not turned into L"0".
    const GenValue number(kTypeSFInt32);
    EXPECT_TRUE(number.hasString(L""));
    EXPECT_FALSE(number.hasString(L"0"));
}

// Small items live inside the value, larger ones and lists on the heap: swapping,
// assigning, clearing and reading a record back behave the same for both.
TEST(GenValueRecord, SwapAssignClearAndReadOnEveryStorageKind)
{
    struct Case {
        int code;
        const wchar_t* text;
    };
    // Texts as fromString takes them; each must parse to something other than the default, or a
    // swap would leave nothing to see.
    const Case cases[] = {
        {kTypeSFBool, L"true"},
        {kTypeSFInt32, L"7"},
        {kTypeSFTime, L"2.5"},
        {kTypeSFVec3f, L"1 2 3"},
        {kTypeSFRotation, L"0 1 0 1.5"},
        {kTypeSFColorRGBA, L"0.1 0.2 0.3 0.4"},
        {kTypeSFMatrix3d, L"1 2 3 4 5 6 7 8 9"},
        {kTypeMFFloat, L"1 2"},
        {kTypeSFString, L"x"},
        {kTypeMFString, L"\"a\" \"b\""},
    };
    RecordFiles files;
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        const GenValue fresh(c.code);
        GenValue a(c.code);
        GenValue b(c.code);
        ASSERT_TRUE(b.fromString(c.text));
        // Guards the checks below: if b equalled the default, a swap that did nothing would pass.
        ASSERT_FALSE(b.equals(fresh));
        // The expected text is taken from the value and not from the case, because printing need
        // not give back the exact text that was parsed.
        const std::wstring text = b.toString();

        a.swapContent(b);
        EXPECT_EQ(a.toString(), text);
        // A swap goes both ways, so b now has the default content that a started with.
        EXPECT_TRUE(b.equals(fresh));

        b.assign(a);
        EXPECT_TRUE(b.equals(a));
        // Taken while a still holds its content; it refills b after the clear.
        const std::string record = files.write(a);

        // A cleared value holds nothing until a record or a reset refills it.
        b.clear();
        EXPECT_FALSE(b.equals(a));
        ASSERT_TRUE(files.read(b, record));
        EXPECT_TRUE(b.equals(a));
        EXPECT_EQ(b.toString(), text);
        b.resetToDefault();
        EXPECT_TRUE(b.equals(fresh));

        // Moving takes the storage itself: the source is left holding none.
        const GenValue moved(std::move(a));
        EXPECT_EQ(moved.toString(), text);
        // The moved-from value is in the cleared state, not the default one, so it differs from a
        // new value of its code and needs a reset or an assignment before further use.
        EXPECT_FALSE(a.equals(fresh));
    }
}

// ---- Binary value records

TEST(GenValueRecord, ExamplesOfTheByteLayout)
{
    RecordFiles files;
    GenValue s(kTypeSFString);
    s.setString(L"ab");
    // The count 00 06 has its high byte first, while the text units have their low byte first: two
    // letters and the 0 unit at two bytes each make six.
    EXPECT_EQ(hex(files.write(s)), "00 06 61 00 62 00 00 00");
    EXPECT_EQ(hex(files.write(GenValue(kTypeMFVec3f))), "00 00");

    GenValue f(kTypeSFFloat);
    f.setDouble(0.5);
    // Code 9 is written as a full eight-byte double in spite of the name of its constant.
    EXPECT_EQ(files.write(f), raw({0, 8}) + bytesOf(0.5));

    GenValue bools(kTypeMFBool);
    // 65534, or FF FE, is the largest count the two-byte form can hold, because FF FF announces a
    // longer one.
    BoolList b(65534);
    std::memset(b.data(), 1, b.size());
    bools.setBoolList(b);
    std::string record = files.write(bools);
    ASSERT_EQ(record.size(), 2u + 65534u);
    EXPECT_EQ(hex(record.substr(0, 2)), "FF FE");
    // One byte more gives 65535, which would look like the mark itself. The record therefore
    // starts with FF FF and then the count in four bytes, high byte first, a header of six. The
    // added false is the final 0 byte, which shows that the payload was not cut.
    b.add(false);
    bools.setBoolList(b);
    record = files.write(bools);
    ASSERT_EQ(record.size(), 6u + 65535u);
    EXPECT_EQ(hex(record.substr(0, 6)), "FF FF 00 00 FF FF");
    EXPECT_EQ(record.back(), '\0');
}

// Takes the escaped count through a full round trip: 2048 points of 32 bytes are 65536 bytes, or
// 00 01 00 00.
TEST(GenValueRecord, LargeListRoundTrips)
{
    GenValue v(kTypeMFVec3f);
    Point3DList points;
    for (int i = 0; i < 2048; ++i)
        points.add(Point3D(i, -i * 0.5, i * 1e-3));
    v.setPoint3DList(points);
    RecordFiles files;
    const std::string record = files.write(v);
    ASSERT_EQ(record.size(), 6u + 65536u);
    EXPECT_EQ(hex(record.substr(0, 6)), "FF FF 00 01 00 00");

    GenValue back(kTypeMFVec3f);
    EXPECT_TRUE(files.read(back, record));
    EXPECT_TRUE(back.equals(v));
    // The last point shows that the tail was read too: -2047 * 0.5 is exactly -1023.5.
    EXPECT_EQ(back.getPoint3DList()->get(2047).y, -1023.5);
    // The reader must stop right behind the payload, or the next record in a file would start at
    // the wrong byte.
    EXPECT_TRUE(files.in().atEnd());
}

// A count of 0 is a valid record that stores nothing. An empty list of this kind read into a
// filled value thus leaves the old items, so a caller who wants it empty must reset the value
// first.
TEST(GenValueRecord, EmptyRecordLeavesTheValue)
{
    GenValue v(kTypeMFInt32);
    LongList items;
    items.add(5);
    v.setLongList(items);
    RecordFiles files;
    EXPECT_TRUE(files.read(v, raw({0, 0})));
    EXPECT_EQ(v.getLongList()->count(), 1);
    // The same rule holds when the 0 comes in the six-byte escaped form.
    EXPECT_TRUE(files.read(v, raw({0xFF, 0xFF, 0, 0, 0, 0})));
    EXPECT_EQ(v.getLongList()->count(), 1);
}

TEST(GenValueRecord, ImagesWriteAndReadNothing)
{
    RecordFiles files;
    GenValue image(kTypeSFImage);
    ImageHandle* h = ImageMan::instance()->createImage(2, 2, 3);
    image.setImage(h);
    // The value now has the only reference and keeps h valid for the comparison further down.
    h->release();
    EXPECT_EQ(files.write(image), "");
    EXPECT_EQ(files.write(GenValue(kTypeMFImage)), "");

    // Reading consumes nothing: the next value reads the record.
    GenValue images(kTypeMFImage);
    GenValue number(kTypeSFInt32);
    // The bytes are an integer record, 00 04 and then 7 with its low byte first. Both image values
    // report success without touching it, so the integer after them still finds it at the start.
    ASSERT_TRUE(files.read(images, raw({0, 4, 7, 0, 0, 0})));
    EXPECT_TRUE(image.readBinary(files.in()));
    EXPECT_EQ(image.getImage(), h);
    EXPECT_TRUE(number.readBinary(files.in()));
    EXPECT_EQ(number.getInt(), 7);
}

// Since equality compares bytes, a reader that stored records as they came would make equal values
// differ because of words nobody uses.
TEST(GenValueRecord, ReadingZeroesReservedWordsAndPadding)
{
    // Records from a file may carry anything there; equal values must still
    // compare equal byte for byte.
    RecordFiles files;
    struct Case {
        int code;
        // Builds the expected value through the normal setter, which stores zeros in the unused
        // words.
        std::function<void(GenValue&)> set;
        std::string payload;
    };
    // These records carry stray numbers in every reserved and padding word, nested colours and
    // axes included, while their data members equal the expected values.
    Length stray(2, kUnitPt);
    stray.reserved = 0x01020304;
    stray.padding = 5;
    stray.padding2 = 6;
    NColor3I named(0, Color3I(1, 2, 3));
    named.reserved = 7;
    named.color.reserved = 8;
    named.color.padding = 9;
    Rotation3D rot(Point3D(0, 0, 1), 2);
    rot.reserved = 1;
    rot.padding = 2;
    rot.axis.reserved = 3;
    rot.axis.padding = 4;
    Color3I byteColor(9, 8, 7);
    byteColor.reserved = 10;
    byteColor.padding = 11;
    Point3D p(1, 2, 3);
    p.reserved = 12;
    p.padding = 13;
    Rect2I r = sampleRect2I();
    r.reserved = 14;

    const Case cases[] = {
        {kTypeLength, [](GenValue& v) { v.setLength(Length(2, kUnitPt)); }, bytesOf(stray)},
        {kTypeNColor3I, [](GenValue& v) { v.setNColor3I(NColor3I(0, Color3I(1, 2, 3))); }, bytesOf(named)},
        {kTypeSFRotation, [](GenValue& v) { v.setRotation(Rotation3D(Point3D(0, 0, 1), 2)); }, bytesOf(rot)},
        {kTypeColor3I, [](GenValue& v) { v.setColor3I(Color3I(9, 8, 7)); }, bytesOf(byteColor)},
        {kTypeRect2I, [](GenValue& v) { v.setRect2I(sampleRect2I()); }, bytesOf(r)},
        {kTypeMFVec3f,
         [](GenValue& v) {
             Point3DList l;
             l.add(Point3D(1, 2, 3));
             l.add(Point3D(1, 2, 3));
             v.setPoint3DList(l);
         },
         bytesOf(p) + bytesOf(p)},
        {kTypeNColor3IList,
         [](GenValue& v) {
             NColor3IList l;
             l.add(NColor3I(0, Color3I(1, 2, 3)));
             v.setNColor3IList(l);
         },
         bytesOf(named)},
        {kTypeSFNode, [](GenValue&) {}, raw({1, 2, 3, 4})},
    };
    // The kTypeSFNode case has an empty setter, so its payload 1 2 3 4 must read back as the
    // default value.
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        GenValue read(c.code);
        // One byte is enough for the count here, as the largest payload, two points, has 64 bytes.
        ASSERT_TRUE(files.read(read, raw({0, static_cast<int>(c.payload.size())}) + c.payload));
        GenValue set(c.code);
        c.set(set);
        EXPECT_TRUE(read.equals(set));
    }
}

// In memory text is UTF-8 with one byte per wide unit; in a file it is UTF-16, low byte first,
// with a closing 0 unit. The writer converts one way and the reader the other.
TEST(GenValueRecord, StringsTravelAsUtf16)
{
    RecordFiles files;
    struct Case {
        std::wstring text; // the text model: UTF-8 bytes
        std::string record;
    };
    // U+1F600 becomes a surrogate pair: less 0x10000 it is F600, whose upper ten bits give D83D
    // and lower ten DE00, so 3D D8 00 DE. Bytes that form no valid UTF-8 are written as one unit
    // each, which is why the encoded surrogate takes three units and the final 0.
    const Case cases[] = {
        {L"\xC3\xA9", raw({0, 4, 0xE9, 0, 0, 0})},                             // é
        {L"\xE2\x82\xAC", raw({0, 4, 0xAC, 0x20, 0, 0})},                      // €
        {L"\xF0\x9F\x98\x80", raw({0, 6, 0x3D, 0xD8, 0x00, 0xDE, 0, 0})},      // U+1F600
        {L"a\xFF", raw({0, 6, 0x61, 0, 0xFF, 0, 0, 0})},                       // invalid byte
        {L"\xC3", raw({0, 4, 0xC3, 0, 0, 0})},                                 // cut sequence
        {L"\xED\xA0\x80", raw({0, 8, 0xED, 0, 0xA0, 0, 0x80, 0, 0, 0})},       // encoded surrogate
        {L"\xC5\xA1", raw({0, 4, 0x61, 0x01, 0, 0})},                          // š: a low byte below 0x80
        {std::wstring(L"a\0b", 3), raw({0, 8, 0x61, 0, 0, 0, 0x62, 0, 0, 0})}, // an inner 0 unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.record));
        GenValue v(kTypeSFUrl);
        v.setString(c.text);
        EXPECT_EQ(hex(files.write(v)), hex(c.record));
        GenValue back(kTypeSFUrl);
        ASSERT_TRUE(files.read(back, c.record));
        // Valid text comes back exactly; an invalid byte comes back as the
        // UTF-8 form of the code point it stood for.
        if (c.text == L"a\xFF")
            EXPECT_EQ(back.getString(), L"a\xC3\xBF");
        else if (c.text == L"\xC3")
            EXPECT_EQ(back.getString(), L"\xC3\x83");
        else if (c.text.size() == 3 && c.text[0] == 0xED)
            EXPECT_EQ(back.getString(), L"\xC3\xAD\xC2\xA0\xC2\x80");
        else
            EXPECT_TRUE(back.equals(v));
    }

    // A surrogate without its partner reads as U+FFFD.
    GenValue lone(kTypeText);
    // DC00 is the second half of a pair with no first half before it; the letter ahead of it must
    // come through unharmed.
    ASSERT_TRUE(files.read(lone, raw({0, 6, 0x61, 0, 0x00, 0xDC, 0, 0})));
    EXPECT_EQ(lone.getText(), L"a\xEF\xBF\xBD");
    // D800 is a first half followed by the closing 0 unit, so the reader must not take that 0 as
    // its partner.
    ASSERT_TRUE(files.read(lone, raw({0, 4, 0x00, 0xD8, 0, 0})));
    EXPECT_EQ(lone.getText(), L"\xEF\xBF\xBD");
}

TEST(GenValueRecord, StringListCountsAndOffsetsAreThoseOfUtf16)
{
    GenValue v(kTypeMFString);
    StringList strings;
    strings.add(L"\xC3\xA9");
    strings.add(L"ab");
    v.setStringList(strings);
    RecordFiles files;
    const std::string record = files.write(v);
    // The payload is 0x16 = 22 bytes: the number of strings, two offsets, then the texts. Offsets
    // count from the start of the payload, so the first text is at 4 + 2 * 4 = 12. It takes one
    // unit and its 0, four bytes, which puts the second at 16. In memory the first text has two
    // units, so the offsets must be worked out again when writing.
    EXPECT_EQ(hex(record), "00 16 02 00 00 00 0C 00 00 00 10 00 00 00 E9 00 00 00 61 00 62 00 00 00");
    GenValue back(kTypeMFString);
    ASSERT_TRUE(files.read(back, record));
    EXPECT_TRUE(back.equals(v));
    EXPECT_EQ(back.getStringList()->get(0), L"\xC3\xA9");

    // An empty list is its count alone.
    EXPECT_EQ(hex(files.write(GenValue(kTypeMFUrl))), "00 04 00 00 00 00");
}

TEST(GenValueRecord, MatrixOfAnySizeRoundTrips)
{
    GenValue v(kTypeDMatrix);
    DMatrix m;
    m.resize(2, 2);
    m.set(0, 1, 3.5);
    v.setDMatrix(m);
    RecordFiles files;
    const std::string record = files.write(v);
    // The count, then two 32-bit sizes, then 2 * 2 doubles of eight bytes.
    EXPECT_EQ(record.size(), 2u + 8u + 32u);
    GenValue back(kTypeDMatrix);
    ASSERT_TRUE(files.read(back, record));
    EXPECT_TRUE(back.equals(v));
}

// A refused record must return false and leave the old content whole, so a reader has to check
// everything before it stores anything.
TEST(GenValueRecord, MalformedRecordsAreRefusedAndChangeNothing)
{
    struct Case {
        const char* what;
        int code;
        std::string bytes;
    };
    // The header of two strings: their number, then offsets 12 and 16. With ten bytes of text the
    // payload is 22; the first text ends in a 0 unit and the second runs to the end without one.
    const std::string offsets = raw({2, 0, 0, 0, 12, 0, 0, 0, 16, 0, 0, 0});
    // Most cases break one rule only. The huge count 7FFFFFF0 is a multiple of four, so just the
    // file's length betrays it, and FFFFFFFC would be -4 as a signed number. 33 bytes are one
    // 32-byte point and a rest. The 1 by 2 matrix needs 8 + 2 * 8 = 24 bytes but announces 16.
    const Case cases[] = {
        {"no count at all", kTypeSFInt32, ""},
        {"half a count", kTypeSFInt32, raw({0})},
        {"escape without its count", kTypeSFInt32, raw({0xFF, 0xFF, 0, 0})},
        {"count beyond the file", kTypeSFVec3f, raw({0, 32}) + std::string(10, '\0')},
        {"huge escaped count", kTypeMFInt32, raw({0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xF0, 1, 2, 3, 4})},
        {"count beyond 31 bits", kTypeMFInt32, raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFC, 1, 2, 3, 4})},
        {"item too short", kTypeSFInt32, raw({0, 3, 1, 2, 3})},
        {"item too long", kTypeSFDouble, raw({0, 16}) + std::string(16, '\0')},
        {"bool of two bytes", kTypeSFBool, raw({0, 2, 1, 0})},
        {"list not whole items", kTypeMFVec3f, raw({0, 33}) + std::string(33, '\0')},
        {"string of odd size", kTypeSFString, raw({0, 3, 0x61, 0, 0})},
        {"string without its 0 unit", kTypeSFString, raw({0, 4, 0x61, 0, 0x62, 0})},
        {"packed list shorter than its count", kTypeMFString, raw({0, 2, 0, 0})},
        {"negative string count", kTypeMFString, raw({0, 4, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"string count beyond the bytes", kTypeMFString, raw({0, 8, 5, 0, 0, 0, 8, 0, 0, 0})},
        {"offset beyond the bytes", kTypeMFString, raw({0, 10, 1, 0, 0, 0, 40, 0, 0, 0, 0, 0})},
        {"offset into the header", kTypeMFUrl, raw({0, 10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"last string without its 0 unit", kTypeMFString,
         raw({0, 22}) + offsets + raw({0x61, 0, 0, 0, 0x62, 0, 0x63, 0, 0x64, 0})},
        {"matrix shorter than its header", kTypeDMatrix, raw({0, 4, 0, 0, 0, 0})},
        {"matrix size off its rows and columns", kTypeDMatrix,
         raw({0, 16, 1, 0, 0, 0, 2, 0, 0, 0}) + std::string(8, '\0')},
        {"negative rows", kTypeDMatrix, raw({0, 8, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0})},
    };
    RecordFiles files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GenValue v(c.code);
        // A non-default content, to see that nothing changes.
        v.setInt(9);
        v.setDouble(9);
        v.setString(L"keep");
        StringList keep;
        keep.add(L"keep");
        v.setStringList(keep);
        LongList ints;
        ints.add(9);
        v.setLongList(ints);
        Point3DList pts;
        pts.add(Point3D(9, 9, 9));
        v.setPoint3DList(pts);
        v.setPoint3D(Point3D(9, 9, 9));
        v.setBool(true);
        DMatrix m;
        m.resize(1, 1);
        v.setDMatrix(m);
        // A snapshot to compare with after the refusal; assignment copies the content because both
        // values have the same code.
        GenValue before(c.code);
        before.assign(v);
        EXPECT_FALSE(files.read(v, c.bytes));
        EXPECT_TRUE(v.equals(before));
    }
}

// ---- Image references

TEST(GenValueImages, SetImageKeepsOneReference)
{
    ImageMan* man = ImageMan::instance();
    ImageHandle* h = man->createImage(1, 1, 1);
    {
        GenValue v(kTypeSFImage);
        EXPECT_TRUE(v.setImage(h));
        EXPECT_EQ(h->refCount(), 2);
        EXPECT_TRUE(v.setImage(h)); // already held: no change
        EXPECT_EQ(h->refCount(), 2);
        // Null is accepted as an image: it gives back the held reference and leaves the value
        // empty.
        EXPECT_TRUE(v.setImage(nullptr));
        EXPECT_EQ(h->refCount(), 1);
        EXPECT_EQ(v.getImage(), nullptr);
        v.setImage(h);
        v.resetToDefault();
        EXPECT_EQ(h->refCount(), 1);
        // Set once more so that the value still holds a reference when the block ends.
        v.setImage(h);
    } // destroying the value releases its reference
    EXPECT_EQ(h->refCount(), 1);
    EXPECT_FALSE(GenValue(kTypeMFImage).setImage(h));
    EXPECT_EQ(h->refCount(), 1);

    // Copies of SFImage values hold a reference each.
    GenValue a(kTypeSFImage);
    GenValue b(kTypeSFImage);
    a.setImage(h);
    b.assign(a);
    // One reference each for the creator, a and b.
    EXPECT_EQ(h->refCount(), 3);
    EXPECT_TRUE(b.equals(a));
    // Assigning to itself must not drop the reference it is about to take, so the count stays at
    // 3.
    b.assign(b);
    EXPECT_EQ(h->refCount(), 3);
    h->release();
    a.resetToDefault();
    EXPECT_EQ(h->refCount(), 1); // b's

    // A moved value's reference goes with it and is given back once.
    {
        // From here moved has the last reference. It is given back when the block ends, so h must
        // not be used after that, and b has nothing left to release.
        const GenValue moved(std::move(b));
        EXPECT_EQ(moved.getImage(), h);
        EXPECT_EQ(b.getImage(), nullptr);
    }
}

// Replacing a list has to release every old entry and take a reference for every new one, repeated
// handles included.
TEST(GenValueImages, AssigningImageListsMovesReferencesOnce)
{
    ImageMan* man = ImageMan::instance();
    ImageHandle* oldA = man->createImage(1, 1, 1);
    ImageHandle* oldB = man->createImage(1, 1, 1);
    ImageHandle* newA = man->createImage(1, 1, 1);
    ImageHandle* handles[] = {oldA, oldB, newA};

    GenValue target(kTypeMFImage);
    {
        ImageRefList list;
        list.add(oldA);
        list.add(oldB);
        target.setImageList(list);
    }
    GenValue source(kTypeMFImage);
    {
        ImageRefList list;
        list.add(newA);
        // The same handle twice, since references are counted per entry and not per distinct
        // image.
        list.add(newA);
        source.setImageList(list);
    }
    EXPECT_EQ(oldA->refCount(), 2);
    // The creator's reference and one for each of the two entries; the local list has already
    // given its own back.
    EXPECT_EQ(newA->refCount(), 3);

    target.assign(source);
    EXPECT_EQ(oldA->refCount(), 1);
    EXPECT_EQ(oldB->refCount(), 1);
    // The creator's 1, two entries in source and two in target.
    EXPECT_EQ(newA->refCount(), 5);
    EXPECT_TRUE(target.equals(source));

    // Releasing the old entries before taking the new ones would be wrong here, as both are the
    // same list.
    target.assign(target);
    target.assign(source); // equal bytes: nothing
    EXPECT_EQ(newA->refCount(), 5);
    EXPECT_TRUE(target.setImageList(*target.getImageList()));
    EXPECT_EQ(newA->refCount(), 5);

    target.resetToDefault();
    source.resetToDefault();
    // After both resets only the creator's references remain, and releasing them frees the three
    // images.
    for (ImageHandle* h : handles) {
        EXPECT_EQ(h->refCount(), 1);
        h->release();
    }
}

TEST(GenValueImages, ValueOutlivingTheManagerIsFreedOnce)
{
    // Runs under AddressSanitizer: a double free or a use of the gone cache fails here.
    auto made = std::make_unique<GenValue>(kTypeSFImage);
    ImageHandle* h = ImageMan::instance()->createImage(2, 1, 3);
    made->setImage(h);
    h->release();

    auto loaded = std::make_unique<GenValue>(kTypeMFImage);
    // The cache owns the reference made here, so unlike a handle from createImage this one is not
    // released by the test.
    ImageHandle* cached = ImageMan::instance()->cache().add(L"a.png", L"", Image::create(1, 1, 4));
    ImageRefList list;
    list.add(cached);
    loaded->setImageList(list);
    list.releaseAll();
    // Emptied so that the list's destructor at the end of the test has nothing to release; by then
    // the handle has been freed with the value.
    list.clear();
    EXPECT_EQ(cached->refCount(), 2); // the cache's and the value's

    // Takes the cache and its reference along, while handles still held by values live on with one
    // reference each.
    ImageMan::destroyInstance();
    EXPECT_EQ(cached->refCount(), 1);
    EXPECT_EQ(h->refCount(), 1);
    // Drops the last reference with no manager in place, so freeing a handle must not depend on
    // one.
    made.reset();
    loaded.reset();
    // Asking again makes a new manager with an empty cache, so later tests can go on using
    // instance().
    EXPECT_EQ(ImageMan::instance()->cache().count(), 0);
}

// ---- Names and keywords

TEST(GenValueNames, FieldTypeNamesCoverAllFortyFiveEntries)
{
    // The position in the array is the type code, so entries must not be reordered; odd codes are
    // the single types and the even ones after them their lists.
    const wchar_t* names[] = {L"NULL",        L"SFBool",      L"MFBool",     L"SFColor",    L"MFColor",
                              L"SFColorRGBA", L"MFColorRGBA", L"SFDouble",   L"MFDouble",   L"SFFloat",
                              L"MFFloat",     L"SFImage",     L"MFImage",    L"SFInt32",    L"MFInt32",
                              L"SFNode",      L"MFNode",      L"SFRotation", L"MFRotation", L"SFString",
                              L"MFString",    L"SFTime",      L"MFTime",     L"SFUrl",      L"MFUrl",
                              L"SFVec2d",     L"MFVec2d",     L"SFVec2f",    L"MFVec2f",    L"SFVec3d",
                              L"MFVec3d",     L"SFVec3f",     L"MFVec3f",    L"SFVec4d",    L"MFVec4d",
                              L"SFVec4f",     L"MFVec4f",     L"SFMatrix3d", L"MFMatrix3d", L"SFMatrix3f",
                              L"MFMatrix3f",  L"SFMatrix4d",  L"MFMatrix4d", L"SFMatrix4f", L"MFMatrix4f"};
    for (int code = 0; code <= 44; ++code) {
        EXPECT_EQ(fieldTypeName(code), names[code]);
        EXPECT_EQ(fieldTypeCode(names[code]), code);
    }
    // Spelled out apart from the loop because the 4d and 4f names differ by one letter and are
    // easily swapped.
    EXPECT_EQ(fieldTypeName(33), L"SFVec4d");
    EXPECT_EQ(fieldTypeCode(L"SFVec4f"), 35);
    // Codes that values can have, such as 90 and 114, have no field type name either and give the
    // same answer as -1.
    for (int code : {-1, 45, 90, 101, 114})
        EXPECT_EQ(fieldTypeName(code), L"NULL");
    // The lookup is exact in case and spacing. An unknown name gives 0, which is also the code of
    // L"NULL", so the result alone cannot tell the two apart.
    for (const wchar_t* unknown : {L"sfbool", L"SFBOOL", L"", L"SFBool ", L"Rect2D"})
        EXPECT_EQ(fieldTypeCode(unknown), 0);
}

TEST(GenValueNames, OfferedFieldTypesAndAccessKeywords)
{
    StringList out;
    // Proves that the function replaces the content: if it only added, the count would be 31 and
    // the first entry this one.
    out.add(L"stale");
    listFieldTypeNames(out);
    ASSERT_EQ(out.count(), 30);
    EXPECT_EQ(out.get(0), L"SFBool");
    // MFTime has code 22 and position 21, while SFVec2d has code 25 and position 22. A position in
    // this list is therefore no type code; the code has to be looked up by name.
    EXPECT_EQ(out.get(21), L"MFTime");
    EXPECT_EQ(out.get(22), L"SFVec2d");
    EXPECT_EQ(out.get(29), L"MFVec3f");
    EXPECT_FALSE(out.contains(L"SFUrl"));
    EXPECT_FALSE(out.contains(L"NULL"));

    // Only 1, 2, 4 and their sum 7 have a keyword. Other sums such as 3 or 5 give L"NULL", just as
    // 0 and values out of range do.
    const struct {
        int access;
        const wchar_t* keyword;
    } cases[] = {{1, L"field"}, {2, L"eventIn"}, {4, L"eventOut"}, {7, L"exposedField"}, {0, L"NULL"},
                 {3, L"NULL"},  {5, L"NULL"},    {6, L"NULL"},     {8, L"NULL"},         {-1, L"NULL"}};
    for (const auto& c : cases)
        EXPECT_EQ(accessKeyword(c.access), c.keyword) << c.access;
}
