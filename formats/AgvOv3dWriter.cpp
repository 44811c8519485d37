#include "formats/AgvOv3dWriter.h"

#include "base/BinFile.h"
#include "base/FibonacciPlace.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/SafeSave.h"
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
#include <string_view>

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
// the record of a list is at hand anyway (its byte count, the two bytes after the type
// byte, is 0 when it is empty).
bool textFormEmpty(const qwk::GenValue& value, std::string_view lengthBytes)
{
    const int type = value.type();
    if (type == qwk::kTypeSFImage)
        return !holdsPicture(value);
    // A single string's text is the string itself.
    if (type == qwk::kTypeSFString || type == qwk::kTypeSFUrl || type == qwk::kTypeText)
        return value.hasString(std::wstring());
    switch (numbersOf(type)) {
    case Numbers::Item:
        return false;
    case Numbers::List:
        return lengthBytes.size() == 2 && lengthBytes[0] == 0 && lengthBytes[1] == 0;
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

// The bytes of elements appended to one string: the element word and the attributes when
// an element opens, the CDATA pieces and the end mark when it closes.
class Ov3dEncoder {
  public:
    explicit Ov3dEncoder(std::string& out) : out_(out), code_(Ov3dCode::instance())
    {
        file_.openMemory(&out);
    }

    void writeMagic()
    {
        file_.writeBytes("X3DOrvel", 8);
        file_.writeBytes("00010000", 8);
    }

    enum class Opened { Written, LeftOut, DoesNotFit };

    Opened open(const qwk::AgvElem& elem)
    {
        lent_.clear();
        for (const auto& attr : elem.attrs.items())
            lent_.push_back({&attr->name, &attr->value()});
        return open(elem.typeId, lent_);
    }

    // An element without a type id has no word, so it is left out with all it holds.
    Opened open(int typeId, const std::vector<qwk::AgvLentAttr>& attrs)
    {
        if (typeId == 0)
            return Opened::LeftOut;
        if (typeId < 0 || typeId > kMaxTypeId)
            return Opened::DoesNotFit;
        putWord(0x8000 + typeId);
        for (const qwk::AgvLentAttr& attr : attrs) {
            const qwk::GenValue& value = *attr.value;
            if (!ov3dTypeHasStorage(value.type()))
                continue;
            // The attribute word, then the record (the type byte and the value), taken back
            // when the value's text form is empty.
            const size_t mark = out_.size();
            const int word = 0xC000 + codeOf(attr);
            const char head[3] = {static_cast<char>(word >> 8), static_cast<char>(word & 0xFF),
                                  static_cast<char>(value.type())};
            out_.append(head, sizeof head);
            writeBody(value);
            if (textFormEmpty(value, std::string_view(out_).substr(mark + 3, 2)))
                out_.resize(mark);
        }
        return Opened::Written;
    }

    void close(const qwk::AgvElem& elem) { close(elem.cdataPieces); }

    void close(const qwk::StringListList& cdataPieces)
    {
        for (const auto& piece : cdataPieces.lists()) {
            const std::wstring text = joinLines(*piece);
            if (text.empty())
                continue;
            qwk::GenValue record(qwk::kTypeSFString);
            record.setString(text);
            putWord(0xC004);
            writeValue(record);
        }
        out_ += static_cast<char>(0x40);
    }

    // The element with all it holds; false when a type id does not fit the element word.
    bool whole(const qwk::AgvElem& elem)
    {
        switch (open(elem)) {
        case Opened::LeftOut:
            return true;
        case Opened::DoesNotFit:
            return false;
        case Opened::Written:
            break;
        }
        for (const auto& child : elem.children)
            if (!whole(*child))
                return false;
        close(elem);
        return true;
    }

  private:
    // A lasting name's code, kept with its address in a small table (the last name met at
    // each place): a document repeats few names, so nearly every attribute finds its own.
    struct KnownCode {
        const std::wstring* name = nullptr;
        int code = 0;
    };
    static constexpr unsigned kCodePlaceBits = 8;
    static constexpr size_t kCodePlaces = size_t(1) << kCodePlaceBits;

    // The attribute's code; a lasting name's is looked up once, then known by its address.
    int codeOf(const qwk::AgvLentAttr& attr)
    {
        if (!attr.lasting)
            return code_.indexOf(*attr.name);
        const auto key = reinterpret_cast<uintptr_t>(attr.name) >> 3;
        KnownCode& known = codes_[qwk::fibonacciPlace<kCodePlaceBits>(key)];
        if (known.name != attr.name) {
            known.name = attr.name;
            known.code = code_.indexOf(*attr.name);
        }
        return known.code;
    }
    // A 16-bit word, high byte first (as BinOutFile writes it), straight into the bytes.
    void putWord(int word)
    {
        const char bytes[2] = {static_cast<char>(word >> 8), static_cast<char>(word & 0xFF)};
        out_.append(bytes, sizeof bytes);
    }
    // The type byte and the value.
    void writeValue(const qwk::GenValue& value)
    {
        out_ += static_cast<char>(value.type());
        writeBody(value);
    }
    // The value after its type byte.
    void writeBody(const qwk::GenValue& value);

    std::string& out_;
    qwk::BinOutFile file_;
    Ov3dCode& code_;
    // The attributes of the typed element being opened.
    std::vector<qwk::AgvLentAttr> lent_;
    std::array<KnownCode, kCodePlaces> codes_{};
};

void Ov3dEncoder::writeBody(const qwk::GenValue& value)
{
    qwk::BinOutFile& file = file_;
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

} // namespace

AgvOv3dWriter::AgvOv3dWriter(qwk::QwkErrorHandler* errors) : errors_(errors) {}

AgvOv3dWriter::~AgvOv3dWriter() = default;

bool AgvOv3dWriter::write(const qwk::AgvDocument& in, std::string& out)
{
    if (!in.root)
        return false;
    Ov3dEncoder encoder(out);
    encoder.writeMagic();
    return encoder.whole(*in.root);
}

struct AgvOv3dStream::Bytes {
    Bytes() : encoder(piece) {}
    std::string piece;
    Ov3dEncoder encoder;
};

AgvOv3dStream::AgvOv3dStream(qwk::SaveSink& sink, size_t pieceSize)
    : bytes_(std::make_unique<Bytes>()), sink_(sink), pieceSize_(pieceSize)
{
    bytes_->encoder.writeMagic();
}

AgvOv3dStream::~AgvOv3dStream() = default;

bool AgvOv3dStream::begin(const qwk::AgvElem& element)
{
    rootSeen_ = true;
    if (failed_ || skipped_ > 0)
        ++skipped_;
    else
        takeOpened(static_cast<int>(bytes_->encoder.open(element)));
    return true;
}

void AgvOv3dStream::beginLent(const std::wstring&, int typeId, qwk::AgvElemDef*,
                              const std::vector<qwk::AgvLentAttr>& attrs)
{
    rootSeen_ = true;
    if (failed_ || skipped_ > 0)
        ++skipped_;
    else
        takeOpened(static_cast<int>(bytes_->encoder.open(typeId, attrs)));
}

void AgvOv3dStream::takeOpened(int opened)
{
    switch (static_cast<Ov3dEncoder::Opened>(opened)) {
    case Ov3dEncoder::Opened::Written:
        break;
    case Ov3dEncoder::Opened::LeftOut:
        ++skipped_;
        break;
    case Ov3dEncoder::Opened::DoesNotFit:
        failed_ = true;
        ++skipped_;
        break;
    }
}

void AgvOv3dStream::child(const qwk::AgvElem& element)
{
    if (failed_ || skipped_ > 0)
        return;
    failed_ = !bytes_->encoder.whole(element);
    passLarge();
}

void AgvOv3dStream::end(const qwk::AgvElem& element)
{
    endLent(element.textPieces, element.cdataPieces);
}

void AgvOv3dStream::endLent(const qwk::StringListList&, const qwk::StringListList& cdataPieces)
{
    if (skipped_ > 0) {
        --skipped_;
        return;
    }
    if (failed_)
        return;
    bytes_->encoder.close(cdataPieces);
    passLarge();
}

bool AgvOv3dStream::finish()
{
    if (failed_ || !rootSeen_)
        return false;
    const bool written = sink_.write(bytes_->piece);
    bytes_->piece.clear();
    return written;
}

void AgvOv3dStream::passLarge()
{
    if (failed_ || bytes_->piece.size() < pieceSize_)
        return;
    sink_.write(bytes_->piece);
    bytes_->piece.clear();
}

} // namespace vrml
