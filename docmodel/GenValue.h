// A typed value of the generic document model: a type code and the bytes laid
// out for it. Attributes, their definitions, undo records and runtime fields hold one.
// GenValue.cpp holds storage, items and lists; GenValueParse.cpp and
// GenValueFormat.cpp the text form; GenValueBinary.cpp the binary record;
// GenValueStorage.cpp what each code stores.
#pragma once

#include "base/CharArray.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qwk {

class BinInFile;
class BinOutFile;
class BoolList;
class Color3FList;
class Color3IList;
class Color4FList;
class DMatrix;
class DoubleList;
class GStringList;
class ImageHandle;
class ImageRefList;
class LengthList;
class LongList;
class Matrix3DList;
class Matrix4DList;
class NColor3IList;
class Point2DList;
class Point3DList;
class Point4DList;
class Rotation3DList;
class StringList;
struct Color3F;
struct Color3I;
struct Color4F;
struct Length;
struct Matrix3D;
struct Matrix4D;
struct NColor3I;
struct Point2D;
struct Point3D;
struct Point4D;
struct Rect2D;
struct Rect2I;
struct Rotation3D;

// Codes 1 to 44 are the X3D field types in the order of fieldTypeName; 90 and
// 101 to 114 are the library's own kinds. The "d" and "f" variants of a vector
// or matrix share one layout in doubles, and SFFloat/MFFloat are held as doubles.
enum GenValueType : int32_t {
    kTypeNull = 0,
    kTypeSFBool = 1,
    kTypeMFBool = 2,
    kTypeSFColor = 3,
    kTypeMFColor = 4,
    kTypeSFColorRGBA = 5,
    kTypeMFColorRGBA = 6,
    kTypeSFDouble = 7,
    kTypeMFDouble = 8,
    kTypeSFFloat = 9,
    kTypeMFFloat = 10,
    kTypeSFImage = 11,
    kTypeMFImage = 12,
    kTypeSFInt32 = 13,
    kTypeMFInt32 = 14,
    kTypeSFNode = 15,
    kTypeMFNode = 16,
    kTypeSFRotation = 17,
    kTypeMFRotation = 18,
    kTypeSFString = 19,
    kTypeMFString = 20,
    kTypeSFTime = 21,
    kTypeMFTime = 22,
    kTypeSFUrl = 23,
    kTypeMFUrl = 24,
    kTypeSFVec2d = 25,
    kTypeMFVec2d = 26,
    kTypeSFVec2f = 27,
    kTypeMFVec2f = 28,
    kTypeSFVec3d = 29,
    kTypeMFVec3d = 30,
    kTypeSFVec3f = 31,
    kTypeMFVec3f = 32,
    kTypeSFVec4d = 33,
    kTypeMFVec4d = 34,
    kTypeSFVec4f = 35,
    kTypeMFVec4f = 36,
    kTypeSFMatrix3d = 37,
    kTypeMFMatrix3d = 38,
    kTypeSFMatrix3f = 39,
    kTypeMFMatrix3f = 40,
    kTypeSFMatrix4d = 41,
    kTypeMFMatrix4d = 42,
    kTypeSFMatrix4f = 43,
    kTypeMFMatrix4f = 44,
    kTypeHexInt = 90, // a 32-bit integer whose text is hexadecimal
    kTypeRect2D = 101,
    kTypeRect2I = 102,
    kTypeLength = 107,
    kTypeLengthList = 108,
    kTypeColor3I = 109,
    kTypeColor3IList = 110,
    kTypeNColor3I = 111,
    kTypeNColor3IList = 112,
    kTypeDMatrix = 113,
    kTypeText = 114,
};

// The code is fixed at construction; an owner that needs another type
// replaces the whole value. Copying and comparing are byte operations on the
// stored bytes, reserved words and padding included (they are kept zero).
// A single item of up to kInlineBytes bytes (and an image reference) lives
// inside the value itself, so the scalars and vectors the runtime reads and
// writes on every event cost no allocation and no pointer hop; lists, strings,
// matrices and packed records keep a CharArray of their own on the heap.
// Every getter gives its fallback and every setter returns false (changing
// nothing) on a code it does not serve.
class GenValue {
  public:
    // Holds the code's default at once.
    explicit GenValue(int type);
    GenValue(const GenValue&) = delete;
    GenValue& operator=(const GenValue&) = delete;
    // Takes other's storage, nothing copied or made; other is left holding
    // none (every getter gives its fallback), fit only to be destroyed.
    GenValue(GenValue&& other) noexcept;
    // Not virtual: a value is destroyed as what it was made (a runtime
    // field's value is held by its field), and every attribute of a
    // document holds one, so it costs no table pointer.
    ~GenValue();

    int type() const { return type_; }
    // True for the value of a runtime field (FieldValue).
    bool isFieldValue() const { return fieldValue_; }

    // Replaces the storage by the code's default (none for codes without storage).
    void allocStorage();
    void resetToDefault();
    // Releases held image references and empties the storage; only ever
    // followed by deleting or re-creating it.
    void clear();

    // Only between values of the same code other than 0; image references
    // are released and retained as needed.
    void assign(const GenValue& other);
    // assign, but a list of plain items reads other's buffer until one of
    // the two changes its items.
    void shareFrom(const GenValue& other);
    // assign; always true.
    bool copyFrom(const GenValue& other);
    // Exchanges the storage of two values of the same code (nothing is
    // copied); values of different codes are left as they are.
    void swapContent(GenValue& other);
    bool equals(const GenValue& other) const;

    // ---- Typed access (served codes in brackets)
    bool getBool() const; // [1]
    bool setBool(bool value);
    Color3F getColor() const; // [3]
    bool setColor(const Color3F& c);
    Color4F getColorRGBA() const; // [5], fallback alpha 1
    bool setColorRGBA(const Color4F& c);
    double getDouble() const; // [7, 9, 21]
    bool setDouble(double d);
    int32_t getInt() const; // [13, 90]
    bool setInt(int32_t i);
    Rotation3D getRotation() const; // [17], fallback axis (1, 0, 0) angle 0
    bool setRotation(const Rotation3D& r);
    // The stored text up to its first 0 unit [19, 23, 114].
    std::wstring getString() const;
    // True when getString() gives s; nothing is copied.
    bool hasString(const std::wstring& s) const;
    bool setString(const std::wstring& s); // [19, 23]
    std::wstring getText() const;          // [114]
    bool setText(const std::wstring& s);
    Point2D getPoint2D() const; // [25, 27]
    bool setPoint2D(const Point2D& p);
    Point3D getPoint3D() const; // [29, 31]
    bool setPoint3D(const Point3D& p);
    Point4D getPoint4D() const; // [33, 35]
    bool setPoint4D(const Point4D& p);
    Matrix3D getMatrix3D() const; // [37, 39], fallback all zero
    bool setMatrix3D(const Matrix3D& m);
    Matrix4D getMatrix4D() const; // [41, 43], fallback all zero
    bool setMatrix4D(const Matrix4D& m);
    Rect2D getRect2D() const; // [101]
    bool setRect2D(const Rect2D& r);
    Rect2I getRect2I() const; // [102]
    bool setRect2I(const Rect2I& r);
    Length getLength() const; // [107], fallback value 0 unit 0
    bool setLength(const Length& l);
    Color3I getColor3I() const; // [109]
    bool setColor3I(const Color3I& c);
    NColor3I getNColor3I() const; // [111], fallback index 148 and black
    bool setNColor3I(const NColor3I& c);

    // Image references [11]: the value holds one reference of its handle.
    // Setting the handle already held changes nothing; null releases it.
    ImageHandle* getImage() const;
    bool setImage(ImageHandle* image);

    // Lists: the getters give the stored list itself (null on a foreign
    // code), which the caller may change in place; the setters copy the
    // argument's bytes (nothing when handed the stored list).
    BoolList* getBoolList(); // [2]
    const BoolList* getBoolList() const;
    bool setBoolList(const BoolList& list);
    Color3FList* getColor3FList(); // [4]
    const Color3FList* getColor3FList() const;
    bool setColor3FList(const Color3FList& list);
    Color4FList* getColor4FList(); // [6]
    const Color4FList* getColor4FList() const;
    bool setColor4FList(const Color4FList& list);
    DoubleList* getDoubleList(); // [8, 10, 22]
    const DoubleList* getDoubleList() const;
    bool setDoubleList(const DoubleList& list);
    LongList* getLongList(); // [14]
    const LongList* getLongList() const;
    bool setLongList(const LongList& list);
    Rotation3DList* getRotation3DList(); // [18]
    const Rotation3DList* getRotation3DList() const;
    bool setRotation3DList(const Rotation3DList& list);
    Point2DList* getPoint2DList(); // [26, 28]
    const Point2DList* getPoint2DList() const;
    bool setPoint2DList(const Point2DList& list);
    Point3DList* getPoint3DList(); // [30, 32]
    const Point3DList* getPoint3DList() const;
    bool setPoint3DList(const Point3DList& list);
    Point4DList* getPoint4DList(); // [34, 36]
    const Point4DList* getPoint4DList() const;
    bool setPoint4DList(const Point4DList& list);
    Matrix3DList* getMatrix3DList(); // [38, 40]
    const Matrix3DList* getMatrix3DList() const;
    bool setMatrix3DList(const Matrix3DList& list);
    Matrix4DList* getMatrix4DList(); // [42, 44]
    const Matrix4DList* getMatrix4DList() const;
    bool setMatrix4DList(const Matrix4DList& list);
    LengthList* getLengthList(); // [108]
    const LengthList* getLengthList() const;
    bool setLengthList(const LengthList& list);
    Color3IList* getColor3IList(); // [110]
    const Color3IList* getColor3IList() const;
    bool setColor3IList(const Color3IList& list);
    NColor3IList* getNColor3IList(); // [112]
    const NColor3IList* getNColor3IList() const;
    bool setNColor3IList(const NColor3IList& list);
    // The packed list [20, 24]; the setter packs the given strings.
    GStringList* getStringList();
    const GStringList* getStringList() const;
    bool setStringList(const StringList& list);
    // [12] The value holds one reference per item: the setter releases the
    // handles held before and retains each handle of the list (which keeps
    // its own references).
    ImageRefList* getImageList();
    const ImageRefList* getImageList() const;
    bool setImageList(const ImageRefList& list);
    // [113] The stored bytes (int32 rows, int32 columns, the doubles row by
    // row; see GDMatrix), null on a foreign code.
    const unsigned char* getDMatrixData() const;
    bool setDMatrix(const DMatrix& m);

    // ---- Text forms (defined with the value formatting and parsing)
    std::wstring toString() const;
    std::wstring toWrappedString(const std::wstring& indent, int maxLineLength) const;
    // The forms an XML file holds: every real as the shortest text that reads
    // back to it (ValueKinds.h, savedDigits) and a string list with every item
    // quoted, one blank between two items; the display keeps the forms above.
    std::wstring toSavedString() const;
    std::wstring toSavedWrappedString(const std::wstring& indent, int maxLineLength) const;
    // False only for SFNode, MFNode and codes outside the table (value unchanged).
    bool fromString(const std::wstring& text);

    // ---- Binary value record: a big-endian 16-bit byte count (0xFFFF and a
    // big-endian 32-bit count above 65534), then the storage bytes; strings
    // travel as UTF-16. Images write and read nothing.
    void writeBinary(BinOutFile& out) const;
    // False, and the value unchanged, on a malformed record (a count beyond
    // the file, a size that does not fit the code's items, a broken string or
    // packed list, a matrix whose size does not match its rows and columns).
    // A count of 0 leaves the value unchanged and is true.
    bool readBinary(BinInFile& in);

    // The largest item held inside the value (a rotation).
    static constexpr int kInlineBytes = 48;

  protected:
    // For the value of a runtime field, which FieldValue::of tells apart.
    struct FieldValueTag {};
    GenValue(int type, FieldValueTag);

  private:
    // The heap storage seen as the given class; callers check the code first.
    template <class T> T* as() const { return static_cast<T*>(heap_); }
    bool isInline() const { return inlineSize_ >= 0; }
    bool hasStorage() const { return isInline() || heap_ != nullptr; }
    CharArray* heapStorage() const { return isInline() ? nullptr : heap_; }
    // The bytes in use of either storage; null (and 0) without storage.
    unsigned char* storedBytes();
    const unsigned char* storedBytes() const;
    int storedSize() const;
    // Takes over the bytes as the whole storage (an item, a list or a matrix
    // record); the caller has checked their size against the code.
    void adoptBytes(CharArray&& bytes);

    int32_t type_;
    // Bytes in use of the inline item (0 once cleared); -1 when the storage,
    // if any, is the heap one.
    int16_t inlineSize_ = -1;
    // Set by the constructor only: a moved or swapped value keeps its own.
    bool fieldValue_ = false;
    union {
        CharArray* heap_;
        alignas(8) unsigned char item_[kInlineBytes];
    };
};

// The 45 field-type names, "NULL" for code 0 and for any code outside 0 to 44.
std::wstring fieldTypeName(int code);
// Exact, case-sensitive; 0 for an unknown name.
int fieldTypeCode(const std::wstring& name);
// The 30 types offered for user-declared fields: "SFBool" to "MFTime" and
// "SFVec2d" to "MFVec3f". Empties out first.
void listFieldTypeNames(StringList& out);
// "field", "eventIn", "eventOut", "exposedField" for the access bits 1, 2, 4, 7;
// "NULL" for any other value.
std::wstring accessKeyword(int access);

} // namespace qwk
