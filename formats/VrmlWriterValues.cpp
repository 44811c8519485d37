// The classic writer's field values, written straight from the typed value's
// storage: numbers with the locale-free formatting, lists in the item-list
// layout, strings quoted with their backslashes and double quotes escaped.
#include "formats/VrmlWriter.h"

#include "base/GStringList.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "base/NumberText.h"
#include "docmodel/GenValue.h"
#include "docmodel/ItemNumbers.h"
#include "docmodel/ValueKinds.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace vrml {

namespace {

// Values that wrap go four blanks deeper than their field.
constexpr size_t kInnerIndentWidth = 4;

} // namespace

bool VrmlWriter::hasClassicText(int valueType)
{
    // Node slots and the library's own kinds have no classic value text.
    const qwk::ItemShape shape = qwk::valueKind(valueType).shape;
    return shape != qwk::ItemShape::None && shape != qwk::ItemShape::Node;
}

bool VrmlWriter::writeValue(int type, const qwk::GenValue& value, const std::wstring& indent)
{
    (void)type; // the stored value's own code decides its layout
    if (!hasClassicText(value.type()))
        return false;
    const std::wstring& inner = blanks(indent.size() + kInnerIndentWidth);
    const qwk::ValueKind& kind = qwk::valueKind(value.type());
    switch (kind.shape) {
    case qwk::ItemShape::Bool:
        if (kind.isList)
            writeMFBool(value, inner);
        else
            writeSFBool(value.getBool());
        return true;
    case qwk::ItemShape::Int32:
        if (kind.isList)
            writeMFInt32(value, inner);
        else
            writeSFInt32(value.getInt());
        return true;
    case qwk::ItemShape::String:
        if (!kind.isList)
            writeQuotedString(value.getString());
        else if (value.type() == qwk::kTypeMFUrl)
            writeMFUrl(value, inner);
        else
            writeMFString(value, inner);
        return true;
    case qwk::ItemShape::Image:
        if (kind.isList)
            writeMFImage(value, inner);
        else
            writeSFImage(value.getImage(), inner);
        return true;
    default:
        writeRealItems(value, inner);
        return true;
    }
}

// ---------------------------------------------------------------- Numbers

void VrmlWriter::writeReal(double value, qwk::RealDigits digits)
{
    commit(qwk::formatReal(room(qwk::kRealRoom), value, digits));
}

void VrmlWriter::writeReals(const double* values, int n, qwk::RealDigits digits)
{
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            put(' ');
        writeReal(values[i], digits);
    }
}

void VrmlWriter::writeSFBool(bool value)
{
    put(value ? "TRUE" : "FALSE");
}

void VrmlWriter::writeSFInt32(int value)
{
    commit(qwk::formatInt32(room(qwk::kInt32Room), value));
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

void VrmlWriter::writeRealItems(const qwk::GenValue& value, const std::wstring& innerIndent)
{
    const qwk::ValueKind& kind = qwk::valueKind(value.type());
    // Every digit the value holds: an unchanged save gives back what it read.
    const qwk::RealDigits digits = qwk::savedDigits(kind);
    if (!kind.isList) {
        qwk::items::forEachItem(value, [&](int, int, const double* v) { writeReals(v, kind.arity, digits); });
        return;
    }
    qwk::items::withRealItem(kind.shape, [&](auto trait) {
        using T = decltype(trait);
        const typename T::List& list = *T::list(value);
        // A generous guess of an item's text: ten characters a number.
        const size_t bytesPerItem = static_cast<size_t>(T::kArity) * 10 + 2;
        writeItemList(list.count(), bytesPerItem, innerIndent, [&](int i) {
            double v[T::kArity];
            T::numbers(list.get(i), v);
            writeReals(v, T::kArity, digits);
        });
    });
}

void VrmlWriter::writeMFBool(const qwk::GenValue& value, const std::wstring& innerIndent)
{
    const qwk::BoolList& list = *value.getBoolList();
    writeItemList(list.count(), 7, innerIndent, [&](int i) { writeSFBool(list.get(i)); });
}

void VrmlWriter::writeMFInt32(const qwk::GenValue& value, const std::wstring& innerIndent)
{
    const qwk::LongList& list = *value.getLongList();
    writeItemList(list.count(), 9, innerIndent, [&](int i) { writeSFInt32(list.get(i)); });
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
