#include "formats/AgvOv3dWriter.h"

#include "base/BinFile.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "docmodel/AgvAttr.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/AgvElem.h"
#include "docmodel/GenValue.h"
#include "docmodel/ValueKinds.h"
#include "formats/Ov3dCode.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

namespace vrml {

namespace {

constexpr int kMaxTypeId = 0x0FFF;

// An SFImage holds a picture when its handle has one, even a 0 x 0 one; only then does its
// text form, and so its record, exist.
bool holdsPicture(const qwk::GenValue& value)
{
    const qwk::ImageHandle* handle = value.getImage();
    return handle && handle->image();
}

// Whether a field type's items are numbers (truth values, integers, reals, vectors,
// matrices), and then one or a list of them; images, nodes and strings are neither. Read
// from the value-kind rows once, at start-up, as every attribute asks (the rows are constant
// data, ready before any dynamic initialisation).
enum class Numbers : uint8_t { None, Item, List };

const std::array<Numbers, qwk::kFieldTypeCount> kNumbersByType = [] {
    std::array<Numbers, qwk::kFieldTypeCount> types{};
    for (int code = 0; code < qwk::kFieldTypeCount; ++code) {
        const qwk::ValueKind& kind = qwk::valueKind(code);
        const bool numbers = kind.shape == qwk::ItemShape::Bool || kind.shape == qwk::ItemShape::Int32 ||
                             qwk::hasRealItems(kind);
        types[static_cast<size_t>(code)] = !numbers      ? Numbers::None
                                           : kind.isList ? Numbers::List
                                                         : Numbers::Item;
    }
    return types;
}();

Numbers numbersOf(int type)
{
    return type >= 0 && type < qwk::kFieldTypeCount ? kNumbersByType[static_cast<size_t>(type)]
                                                    : Numbers::None;
}

// The rule is "the text form is empty". A number never has an empty text and a list of them has
// one exactly when it is empty, so large lists and pictures are judged without formatting them;
// the record of a list is at hand anyway (its byte count is 0 when it is empty).
bool textFormEmpty(const qwk::GenValue& value, const std::string& record)
{
    const int type = value.type();
    if (type == qwk::kTypeSFImage)
        return !holdsPicture(value);
    switch (numbersOf(type)) {
    case Numbers::Item:
        return false;
    case Numbers::List:
        return record.size() == 2 && record[0] == 0 && record[1] == 0;
    case Numbers::None:
        break;
    }
    return value.toWrappedString(L"", 100).empty();
}

std::wstring joinLines(const qwk::StringList& lines)
{
    std::wstring text;
    for (int i = 0; i < lines.count(); ++i) {
        if (i > 0)
            text += L'\n';
        text += lines.get(i);
    }
    return text;
}

} // namespace

AgvOv3dWriter::AgvOv3dWriter(qwk::QwkErrorHandler* errors) : errors_(errors), code_(Ov3dCode::instance()) {}

AgvOv3dWriter::~AgvOv3dWriter() = default;

bool AgvOv3dWriter::write(const qwk::AgvDocument& in, std::string& out)
{
    if (!in.root)
        return false;
    qwk::BinOutFile file;
    file.openMemory(&out);
    file.writeBytes("X3DOrvel", 8);
    file.writeBytes("00010000", 8);
    const bool written = writeElem(*in.root, file);
    file.close();
    return written && file.ok();
}

bool AgvOv3dWriter::writeElem(const qwk::AgvElem& elem, qwk::BinOutFile& file)
{
    // An element without a type id has no word, so it is left out with all it holds.
    if (elem.typeId == 0)
        return true;
    if (elem.typeId < 0 || elem.typeId > kMaxTypeId)
        return false;
    file.writeU16(0x8000 + elem.typeId);
    std::string record;
    for (const auto& attr : elem.attrs.items()) {
        const qwk::GenValue& value = attr->value();
        if (!ov3dTypeHasStorage(value.type()))
            continue;
        record.clear();
        qwk::BinOutFile recordFile;
        recordFile.openMemory(&record);
        writeValue(value, recordFile);
        // The record is the type byte and the value.
        if (textFormEmpty(value, record.substr(1, 2)))
            continue;
        file.writeU16(0xC000 + code_.indexOf(attr->name));
        file.writeBytes(record.data(), static_cast<int32_t>(record.size()));
    }
    for (const auto& child : elem.children)
        if (!writeElem(*child, file))
            return false;
    for (const auto& piece : elem.cdataPieces.lists()) {
        const std::wstring text = joinLines(*piece);
        if (text.empty())
            continue;
        qwk::GenValue record(qwk::kTypeSFString);
        record.setString(text);
        file.writeU16(0xC004);
        writeValue(record, file);
    }
    file.writeU8(0x40);
    return true;
}

void AgvOv3dWriter::writeValue(const qwk::GenValue& value, qwk::BinOutFile& file)
{
    file.writeU8(value.type());
    if (value.type() == qwk::kTypeMFImage)
        return;
    if (value.type() != qwk::kTypeSFImage) {
        value.writeBinary(file);
        return;
    }
    const qwk::ImageHandle* handle = value.getImage();
    const qwk::Image* image = handle ? handle->image() : nullptr;
    const int width = image ? image->width() : 0;
    const int height = image ? image->height() : 0;
    const int components = image ? image->components() : 0;
    const int64_t count = image && image->pixels() ? int64_t{width} * height * components : 0;
    if (count <= 0) {
        file.writeU8(0);
        file.writeU8(0);
        file.writeU8(0);
        return;
    }
    if (width > 255 || height > 255 || components > 255) {
        // One byte per size cannot hold this picture: the escape 0, 0, 0xFF (no picture has
        // a side of 0) and then the sizes as 32-bit numbers.
        file.writeU8(0);
        file.writeU8(0);
        file.writeU8(0xFF);
        file.writeU32(width);
        file.writeU32(height);
        file.writeU32(components);
    } else {
        file.writeU8(width);
        file.writeU8(height);
        file.writeU8(components);
    }
    const uint8_t* pixels = image->pixels();
    for (int64_t done = 0; done < count;) {
        const auto step = static_cast<int32_t>(std::min<int64_t>(count - done, INT32_MAX));
        file.writeBytes(pixels + done, step);
        done += step;
    }
}

} // namespace vrml
