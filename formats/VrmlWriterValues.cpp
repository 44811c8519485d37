// The classic writer's field values, written straight from the typed value's
// storage: numbers with the locale-free formatting, lists in the item-list
// layout, strings quoted with their backslashes and double quotes escaped.
#include "formats/VrmlWriter.h"

#include "base/Colors.h"
#include "base/GStringList.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/NumberText.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "docmodel/GenValue.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace vrml {

namespace {

// Values that wrap go four blanks deeper than their field.
const std::wstring kInnerIndent = L"    ";

} // namespace

bool VrmlWriter::hasClassicText(int valueType)
{
    // Node slots and the library's own kinds have no classic value text.
    return valueType >= qwk::kTypeSFBool && valueType <= qwk::kTypeMFMatrix4f &&
           valueType != qwk::kTypeSFNode && valueType != qwk::kTypeMFNode;
}

bool VrmlWriter::writeValue(int type, const qwk::GenValue& value, const std::wstring& indent)
{
    (void)type; // the stored value's own code decides its layout
    if (!hasClassicText(value.type()))
        return false;
    const std::wstring inner = indent + kInnerIndent;
    switch (value.type()) {
    case qwk::kTypeSFBool:
        writeSFBool(value.getBool());
        return true;
    case qwk::kTypeSFColor:
        writeSFColor(value);
        return true;
    case qwk::kTypeSFColorRGBA:
        writeSFColorRGBA(value);
        return true;
    case qwk::kTypeSFFloat:
        writeSFFloat(value.getDouble());
        return true;
    case qwk::kTypeSFDouble:
    case qwk::kTypeSFTime:
        writeSFDouble(value.getDouble());
        return true;
    case qwk::kTypeSFInt32:
        writeSFInt32(value.getInt());
        return true;
    case qwk::kTypeSFRotation:
        writeSFRotation(value);
        return true;
    case qwk::kTypeSFVec2f:
        writeSFVec2f(value);
        return true;
    case qwk::kTypeSFVec2d:
        writeSFVec2d(value);
        return true;
    case qwk::kTypeSFVec3f:
        writeSFVec3f(value);
        return true;
    case qwk::kTypeSFVec3d:
        writeSFVec3d(value);
        return true;
    case qwk::kTypeSFVec4f:
    case qwk::kTypeSFVec4d:
        writeSFVec4(value, value.type() == qwk::kTypeSFVec4d);
        return true;
    case qwk::kTypeSFMatrix3f:
    case qwk::kTypeSFMatrix3d:
        writeSFMatrix3(value, value.type() == qwk::kTypeSFMatrix3d);
        return true;
    case qwk::kTypeSFMatrix4f:
    case qwk::kTypeSFMatrix4d:
        writeSFMatrix4(value, value.type() == qwk::kTypeSFMatrix4d);
        return true;
    case qwk::kTypeSFString:
    case qwk::kTypeSFUrl:
        writeQuotedString(value.getString());
        return true;
    case qwk::kTypeSFImage:
        writeSFImage(value.getImage(), inner);
        return true;
    case qwk::kTypeMFBool:
        writeMFBool(value, inner);
        return true;
    case qwk::kTypeMFColor:
        writeMFColor(value, inner);
        return true;
    case qwk::kTypeMFColorRGBA:
        writeMFColorRGBA(value, inner);
        return true;
    case qwk::kTypeMFFloat:
        writeMFDouble(value, false, inner);
        return true;
    case qwk::kTypeMFDouble:
    case qwk::kTypeMFTime:
        writeMFDouble(value, true, inner);
        return true;
    case qwk::kTypeMFInt32:
        writeMFInt32(value, inner);
        return true;
    case qwk::kTypeMFRotation:
        writeMFRotation(value, inner);
        return true;
    case qwk::kTypeMFVec2f:
    case qwk::kTypeMFVec2d:
        writeMFVec2(value, value.type() == qwk::kTypeMFVec2d, inner);
        return true;
    case qwk::kTypeMFVec3f:
    case qwk::kTypeMFVec3d:
        writeMFVec3(value, value.type() == qwk::kTypeMFVec3d, inner);
        return true;
    case qwk::kTypeMFVec4f:
    case qwk::kTypeMFVec4d:
        writeMFVec4(value, value.type() == qwk::kTypeMFVec4d, inner);
        return true;
    case qwk::kTypeMFMatrix3f:
    case qwk::kTypeMFMatrix3d:
        writeMFMatrix3(value, value.type() == qwk::kTypeMFMatrix3d, inner);
        return true;
    case qwk::kTypeMFMatrix4f:
    case qwk::kTypeMFMatrix4d:
        writeMFMatrix4(value, value.type() == qwk::kTypeMFMatrix4d, inner);
        return true;
    case qwk::kTypeMFImage:
        writeMFImage(value, inner);
        return true;
    case qwk::kTypeMFString:
        writeMFString(value, inner);
        return true;
    case qwk::kTypeMFUrl:
        writeMFUrl(value, inner);
        return true;
    default:
        // Node slots and the library's own kinds have no classic value text.
        return false;
    }
}

// ---------------------------------------------------------------- Numbers

void VrmlWriter::writeReal(double value, bool exact)
{
    if (exact) {
        scratch_.clear();
        qwk::appendExact(scratch_, value);
        put(scratch_.data(), scratch_.data() + scratch_.size());
    } else {
        commit(qwk::formatGeneral6(room(qwk::kGeneral6Room), value));
    }
}

void VrmlWriter::writeReals(const double* values, int n, bool exact)
{
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            put(' ');
        writeReal(values[i], exact);
    }
}

void VrmlWriter::writeSFBool(bool value)
{
    put(value ? "TRUE" : "FALSE");
}

void VrmlWriter::writeSFColor(const qwk::GenValue& value)
{
    const qwk::Color3F c = value.getColor();
    const double v[3] = {c.r, c.g, c.b};
    writeReals(v, 3, false);
}

void VrmlWriter::writeSFColorRGBA(const qwk::GenValue& value)
{
    const qwk::Color4F c = value.getColorRGBA();
    const double v[4] = {c.r, c.g, c.b, c.a};
    writeReals(v, 4, false);
}

void VrmlWriter::writeSFFloat(double value)
{
    writeReal(value, false);
}

void VrmlWriter::writeSFDouble(double value)
{
    writeReal(value, true);
}

void VrmlWriter::writeSFInt32(int value)
{
    char* first = room(16);
    commit(std::to_chars(first, first + 16, value).ptr);
}

void VrmlWriter::writeSFRotation(const qwk::GenValue& value)
{
    const qwk::Rotation3D r = value.getRotation();
    const double v[4] = {r.axis.x, r.axis.y, r.axis.z, r.angle};
    writeReals(v, 4, false);
}

void VrmlWriter::writeSFVec2f(const qwk::GenValue& value)
{
    const qwk::Point2D p = value.getPoint2D();
    const double v[2] = {p.x, p.y};
    writeReals(v, 2, false);
}

void VrmlWriter::writeSFVec2d(const qwk::GenValue& value)
{
    const qwk::Point2D p = value.getPoint2D();
    const double v[2] = {p.x, p.y};
    writeReals(v, 2, true);
}

void VrmlWriter::writeSFVec3f(const qwk::GenValue& value)
{
    const qwk::Point3D p = value.getPoint3D();
    const double v[3] = {p.x, p.y, p.z};
    writeReals(v, 3, false);
}

void VrmlWriter::writeSFVec3d(const qwk::GenValue& value)
{
    const qwk::Point3D p = value.getPoint3D();
    const double v[3] = {p.x, p.y, p.z};
    writeReals(v, 3, true);
}

void VrmlWriter::writeSFVec4(const qwk::GenValue& value, bool exact)
{
    const qwk::Point4D p = value.getPoint4D();
    const double v[4] = {p.x, p.y, p.z, p.w};
    writeReals(v, 4, exact);
}

void VrmlWriter::writeSFMatrix3(const qwk::GenValue& value, bool exact)
{
    writeReals(value.getMatrix3D().m, 9, exact);
}

void VrmlWriter::writeSFMatrix4(const qwk::GenValue& value, bool exact)
{
    writeReals(value.getMatrix4D().m, 16, exact);
}

// ---------------------------------------------------------------- Item lists

template <class WriteItem>
void VrmlWriter::writeItemList(int count, size_t bytesPerItem, const std::wstring& innerIndent,
                               WriteItem writeItem)
{
    if (count == 0) {
        put("[ ]");
        return;
    }
    if (count == 1) {
        writeItem(0);
        return;
    }
    // A long list makes room for itself at once rather than by doubling,
    // each doubling copying the whole text into fresh memory.
    if (count > 4096) {
        const size_t need = position() + static_cast<size_t>(count) * bytesPerItem;
        if (!sink_ && out_.capacity() < need)
            out_.reserve(need + need / 8);
    }
    put("[ ");
    // Characters of items (with their commas and blanks) since the last break.
    size_t onLine = 0;
    for (int i = 0; i < count; ++i) {
        const size_t start = position();
        writeItem(i);
        if (i != count - 1)
            put(',');
        put(' ');
        onLine += position() - start;
        if (onLine > static_cast<size_t>(lineWidth_)) {
            endLine();
            put(innerIndent);
            onLine = 0;
        }
    }
    put(']');
}

void VrmlWriter::writeMFBool(const qwk::GenValue& value, const std::wstring& innerIndent)
{
    const qwk::BoolList& list = *value.getBoolList();
    writeItemList(list.count(), 7, innerIndent, [&](int i) { writeSFBool(list.get(i)); });
}

void VrmlWriter::writeMFColor(const qwk::GenValue& value, const std::wstring& innerIndent)
{
    const qwk::Color3FList& list = *value.getColor3FList();
    writeItemList(list.count(), 30, innerIndent, [&](int i) {
        const qwk::Color3F c = list.get(i);
        const double v[3] = {c.r, c.g, c.b};
        writeReals(v, 3, false);
    });
}

void VrmlWriter::writeMFColorRGBA(const qwk::GenValue& value, const std::wstring& innerIndent)
{
    const qwk::Color4FList& list = *value.getColor4FList();
    writeItemList(list.count(), 40, innerIndent, [&](int i) {
        const qwk::Color4F c = list.get(i);
        const double v[4] = {c.r, c.g, c.b, c.a};
        writeReals(v, 4, false);
    });
}

void VrmlWriter::writeMFDouble(const qwk::GenValue& value, bool exact, const std::wstring& innerIndent)
{
    const qwk::DoubleList& list = *value.getDoubleList();
    writeItemList(list.count(), 12, innerIndent, [&](int i) { writeReal(list.get(i), exact); });
}

void VrmlWriter::writeMFInt32(const qwk::GenValue& value, const std::wstring& innerIndent)
{
    const qwk::LongList& list = *value.getLongList();
    writeItemList(list.count(), 9, innerIndent, [&](int i) { writeSFInt32(list.get(i)); });
}

void VrmlWriter::writeMFRotation(const qwk::GenValue& value, const std::wstring& innerIndent)
{
    const qwk::Rotation3DList& list = *value.getRotation3DList();
    writeItemList(list.count(), 40, innerIndent, [&](int i) {
        const qwk::Rotation3D r = list.get(i);
        const double v[4] = {r.axis.x, r.axis.y, r.axis.z, r.angle};
        writeReals(v, 4, false);
    });
}

void VrmlWriter::writeMFVec2(const qwk::GenValue& value, bool exact, const std::wstring& innerIndent)
{
    const qwk::Point2DList& list = *value.getPoint2DList();
    writeItemList(list.count(), 22, innerIndent, [&](int i) {
        const qwk::Point2D p = list.get(i);
        const double v[2] = {p.x, p.y};
        writeReals(v, 2, exact);
    });
}

void VrmlWriter::writeMFVec3(const qwk::GenValue& value, bool exact, const std::wstring& innerIndent)
{
    const qwk::Point3DList& list = *value.getPoint3DList();
    writeItemList(list.count(), 32, innerIndent, [&](int i) {
        const qwk::Point3D p = list.get(i);
        const double v[3] = {p.x, p.y, p.z};
        writeReals(v, 3, exact);
    });
}

void VrmlWriter::writeMFVec4(const qwk::GenValue& value, bool exact, const std::wstring& innerIndent)
{
    const qwk::Point4DList& list = *value.getPoint4DList();
    writeItemList(list.count(), 42, innerIndent, [&](int i) {
        const qwk::Point4D p = list.get(i);
        const double v[4] = {p.x, p.y, p.z, p.w};
        writeReals(v, 4, exact);
    });
}

void VrmlWriter::writeMFMatrix3(const qwk::GenValue& value, bool exact, const std::wstring& innerIndent)
{
    const qwk::Matrix3DList& list = *value.getMatrix3DList();
    writeItemList(list.count(), 90, innerIndent, [&](int i) { writeReals(list.get(i).m, 9, exact); });
}

void VrmlWriter::writeMFMatrix4(const qwk::GenValue& value, bool exact, const std::wstring& innerIndent)
{
    const qwk::Matrix4DList& list = *value.getMatrix4DList();
    writeItemList(list.count(), 160, innerIndent, [&](int i) { writeReals(list.get(i).m, 16, exact); });
}

// ---------------------------------------------------------------- Images

void VrmlWriter::writeSFImage(const qwk::ImageHandle* handle, const std::wstring& innerIndent)
{
    const qwk::Image* image = handle ? handle->image() : nullptr;
    const int width = image ? image->width() : 0;
    const int height = image ? image->height() : 0;
    const int c = image ? image->components() : 0;
    writeSFInt32(width);
    put(' ');
    writeSFInt32(height);
    put(' ');
    writeSFInt32(c);
    put(' ');
    const uint8_t* pixels = image ? image->pixels() : nullptr;
    if (!pixels || c <= 0 || width <= 0 || height <= 0)
        return;
    const int64_t count = int64_t{width} * height;
    const int64_t perLine = std::max(lineWidth_ / (c + 3), 1);
    char buf[16];
    for (int64_t i = 0; i < count; ++i) {
        if (i > 0 && i % perLine == 0) {
            endLine();
            put(innerIndent);
        }
        uint32_t word = 0;
        for (int k = 0; k < c; ++k)
            word = (word << 8) | pixels[i * c + k];
        const auto r = std::to_chars(buf, buf + sizeof buf, word, 16);
        put("0x");
        for (const char* q = buf; q < r.ptr; ++q)
            put(*q >= 'a' ? static_cast<char>(*q - 'a' + 'A') : *q);
        put(' ');
    }
}

void VrmlWriter::writeMFImage(const qwk::GenValue& value, const std::wstring& innerIndent)
{
    const qwk::ImageRefList& list = *value.getImageList();
    if (list.count() == 0) {
        put("[ ]");
        return;
    }
    // One image per line, each in its SFImage form.
    put("[ ");
    for (int i = 0; i < list.count(); ++i) {
        if (i > 0) {
            endLine();
            put(innerIndent);
            put("  ");
        }
        writeSFImage(list.get(i), innerIndent);
    }
    put(']');
}

// ---------------------------------------------------------------- Strings

// The length of the text as writeQuotedString writes it.
size_t VrmlWriter::quotedLength(const std::wstring& text)
{
    size_t length = text.size() + 2;
    for (wchar_t c : text)
        if (c == L'"' || c == L'\\')
            ++length;
    return length;
}

void VrmlWriter::writeQuotedString(const std::wstring& text)
{
    put('"');
    for (wchar_t c : text) {
        if (c == L'"' || c == L'\\')
            put('\\');
        put(static_cast<char>(static_cast<unsigned char>(c)));
    }
    put('"');
}

void VrmlWriter::writeMFString(const qwk::GenValue& value, const std::wstring& innerIndent)
{
    const qwk::GStringList& list = *value.getStringList();
    const int n = list.count();
    if (n == 1) {
        writeQuotedString(list.get(0));
        put(' ');
        return;
    }
    put("[ ");
    // Long texts go one per line: the first two together at 25 characters or
    // more (as written, escapes included), or more than 80 strings.
    bool onePerLine = n > 80;
    if (n >= 2)
        onePerLine = onePerLine || quotedLength(list.get(0)) + quotedLength(list.get(1)) - 4 >= 25;
    if (onePerLine) {
        endLine();
        for (int i = 0; i < n; ++i) {
            put(innerIndent);
            put("  ");
            writeQuotedString(list.get(i));
            put(' ');
            endLine();
        }
        put(innerIndent);
    } else {
        for (int i = 0; i < n; ++i) {
            writeQuotedString(list.get(i));
            put(' ');
        }
    }
    put(']');
}

void VrmlWriter::writeMFUrl(const qwk::GenValue& value, const std::wstring& innerIndent)
{
    const qwk::GStringList& list = *value.getStringList();
    const int n = list.count();
    if (n != 1)
        put("[ ");
    endLine();
    for (int i = 0; i < n; ++i) {
        put(innerIndent);
        put("  ");
        writeQuotedString(list.get(i));
        put(' ');
        endLine();
    }
    put(innerIndent);
    if (n != 1)
        put(']');
}

} // namespace vrml
