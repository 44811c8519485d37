#include "formats/AgvOv3dReader.h"

#include "base/BinFile.h"
#include "base/ImageDecoders.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/QwkErrorHandler.h"
#include "base/StringList.h"
#include "docmodel/AgvAttr.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/AgvElem.h"
#include "docmodel/AgvElemDef.h"
#include "docmodel/AgvElemStream.h"
#include "docmodel/GenValue.h"
#include "formats/HeldMessages.h"
#include "formats/Ov3dCode.h"
#include "formats/ReaderLimits.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

namespace vrml {

namespace {

constexpr int kTextWord = 0xC004;

// The kind of a record by the top two bits of its first byte.
enum RecordKind { kOtherByte = 0, kEndByte = 1, kElementWord = 2, kAttributeWord = 3 };

std::wstring number(int64_t n)
{
    return std::to_wstring(n);
}

std::wstring hexByte(int b)
{
    static const wchar_t digits[] = L"0123456789ABCDEF";
    return std::wstring(L"0x") + digits[(b >> 4) & 15] + digits[b & 15];
}

// The inverse of the writer's joining of a CDATA piece's lines with "\n".
void splitAtNewlines(const std::wstring& text, qwk::StringList& lines)
{
    size_t start = 0;
    for (size_t pos = text.find(L'\n'); pos != std::wstring::npos; pos = text.find(L'\n', start)) {
        lines.add(text.substr(start, pos - start));
        start = pos + 1;
    }
    lines.add(text.substr(start));
}

} // namespace

AgvOv3dReader::AgvOv3dReader(qwk::QwkErrorHandler* errors, qwk::AgvElemFactory* factory)
    : errors_(errors), factory_(factory)
{
}

AgvOv3dReader::~AgvOv3dReader() = default;

bool AgvOv3dReader::read(qwk::BinInFile& file, qwk::AgvDocument& out, const std::wstring& path)
{
    return readChecked(file, path, [&] { return readFile(file, &out, nullptr); });
}

bool AgvOv3dReader::read(qwk::BinInFile& file, qwk::AgvElemStream& stream, const std::wstring& path)
{
    return readChecked(file, path, [&] { return readFile(file, nullptr, &stream); });
}

template <typename ReadWhole>
bool AgvOv3dReader::readChecked(const qwk::BinInFile& file, const std::wstring& path, ReadWhole readWhole)
{
    reason_.clear();
    secondRoot_ = false;
    bool ok = false;
    try {
        ok = readWhole();
    } catch (const qwk::ReadCancelled&) {
        throw; // the user stopped the read: no message
    } catch (const std::exception&) {
        ok = fail(L"it could not be read");
    }
    // A file shortened while it was read ended before the reader did, whatever
    // the zeros it read in place of the lost bytes made of it.
    if (file.shrunk()) {
        reason_.clear();
        secondRoot_ = false;
        ok = fail(L"the file ends inside an element");
    }
    if (!ok && !secondRoot_ && errors_)
        errors_->addError(L"Error: " + path + L" is not a valid binary scene file (" + reason_ + L").");
    return ok;
}

bool AgvOv3dReader::readFile(qwk::BinInFile& file, qwk::AgvDocument* out, qwk::AgvElemStream* stream)
{
    bool rootRead = false;
    fileSize_ = static_cast<size_t>(file.bytesLeft());
    progress_ = qwk::ReadProgressMeter(fileSize_);
    char header[8];
    if (file.readBytes(header, 8) != 8 || std::memcmp(header, "X3DOrvel", 8) != 0)
        return fail(L"the file does not begin with X3DOrvel");
    if (file.readBytes(header, 8) != 8 || std::memcmp(header, "00010000", 8) != 0)
        return fail(L"unknown format version");
    while (!file.atEnd()) {
        const int first = file.peekByte();
        if (first >> 6 != kElementWord)
            return fail(L"unexpected byte " + hexByte(first) + L" between elements");
        if (file.bytesLeft() < 2)
            return fail(L"the file ends inside an element word");
        int typeId = 0;
        const std::wstring name = ov3dElementName(file.readU16(), typeId, factory_);
        // Only the X3D element makes the document; any other element is passed over whole.
        if (name != L"X3D") {
            if (!readElem(file, nullptr, 1))
                return false;
        } else if (out) {
            if (!readElem(file, out->newRoot(name, typeId, factory_), 1))
                return false;
        } else if (rootRead) {
            secondRoot_ = true;
            return false;
        } else {
            rootRead = true;
            qwk::AgvElem root(name, typeId, qwk::lookupElemDef(factory_, typeId, name));
            const Streamed streamed{stream, 0};
            if (!readElem(file, &root, 1, &streamed))
                return false;
        }
    }
    return true;
}

bool AgvOv3dReader::readElem(qwk::BinInFile& file, qwk::AgvElem* elem, int depth, const Streamed* streamed,
                             const Lent* lent)
{
    // The three sections of an element are told apart only by their order.
    enum Section { kAttributes, kChildren, kTexts } section = kAttributes;
    // For a stream: open once the stream took the element, so that its children go on to
    // the stream as they are read; whole when a child of the X3D element was declined, to
    // be handed on complete at its end.
    bool open = false;
    bool whole = false;
    // A lent element's attributes gather in lentAttrs_, lent when complete; its CDATA
    // pieces gather here.
    if (lent) {
        lentAttrs_.clear();
        lentValues_.clear();
    }
    qwk::StringListList lentCData;
    // The attributes are complete at the first record that is no attribute.
    auto attributesRead = [&] {
        if (section != kAttributes)
            return;
        if (lent) {
            lent->stream->beginLent(*lent->name, lent->typeId, lent->def, lentAttrs_);
            return;
        }
        if (!streamed || !elem)
            return;
        if (streamed->stream->begin(*elem))
            open = true;
        else if (streamed->level == 0)
            elem = nullptr; // a root the stream refuses: nothing more of it is read
        else
            whole = true;
    };
    progress_.advanceTo(fileSize_ - static_cast<size_t>(file.bytesLeft()));
    for (;;) {
        if (file.atEnd())
            return fail(L"the file ends inside an element");
        const int first = file.peekByte();
        switch (first >> 6) {
        case kEndByte:
            file.readU8();
            attributesRead();
            if (lent)
                lent->stream->endLent(qwk::StringListList(), lentCData);
            else if (open)
                streamed->stream->end(*elem);
            else if (whole)
                streamed->stream->child(*elem);
            return true;
        case kElementWord: {
            if (section == kTexts)
                return fail(L"an element after the text records");
            attributesRead();
            section = kChildren;
            if (file.bytesLeft() < 2)
                return fail(L"the file ends inside an element word");
            if (depth >= kMaxDepth)
                return fail(L"elements nested deeper than " + number(kMaxDepth) + L" levels");
            const ElemName& named = elemName(file.readU16());
            const std::wstring& name = named.name;
            const int typeId = named.typeId;
            // An element the catalogue does not know is passed over with its content.
            if (name.empty()) {
                if (!readElem(file, nullptr, depth + 1))
                    return false;
                break;
            }
            // Below a lent element, or below the X3D element's children where the stream
            // takes them so, elements are lent as they come.
            qwk::AgvElemStream* lendTo = lent ? lent->stream
                                         : open && streamed->level > 0 && streamed->stream->takesLent()
                                             ? streamed->stream
                                             : nullptr;
            if (lendTo) {
                const Lent below{lendTo, &name, typeId, named.def};
                if (!readLentElem(file, depth + 1, below, !lent))
                    return false;
                break;
            }
            if (open) {
                // A child of an open element goes to the stream and is not kept: opened in
                // turn below the X3D element, else whole.
                qwk::AgvElem child(name, typeId, named.def);
                const Streamed below{streamed->stream, streamed->level + 1};
                if (!readElem(file, &child, depth + 1, streamed->level == 0 ? &below : nullptr))
                    return false;
                if (streamed->level > 0)
                    streamed->stream->child(child);
                break;
            }
            if (!readElem(file, elem ? elem->addChild(name, typeId, named.def) : nullptr, depth + 1))
                return false;
            break;
        }
        case kAttributeWord: {
            if (file.bytesLeft() < 2)
                return fail(L"the file ends inside an attribute word");
            const int word = file.readU16();
            if (word == kTextWord) {
                attributesRead();
                section = kTexts;
                if (!readTextRecord(file,
                                    lent   ? lent->name
                                    : elem ? &elem->name
                                           : nullptr,
                                    lent   ? &lentCData
                                    : elem ? &elem->cdataPieces
                                           : nullptr))
                    return false;
            } else if (section != kAttributes) {
                return fail(L"an attribute after the child elements");
            } else if (!(lent ? readLentAttr(file, word, *lent) : readAttr(file, word, elem))) {
                return false;
            }
            break;
        }
        default:
            return fail(L"unexpected byte " + hexByte(first) + L" inside an element");
        }
    }
}

bool AgvOv3dReader::readLentElem(qwk::BinInFile& file, int depth, const Lent& lent, bool top)
{
    // What the stream's reader says about this element it says to the collector only
    // once the element has been read to its end, as when it came whole: a file that
    // breaks inside it leaves no such message.
    if (!held_ || !top)
        return readElem(file, nullptr, depth, nullptr, &lent);
    held_->hold();
    const bool read = readElem(file, nullptr, depth, nullptr, &lent);
    if (read)
        held_->release();
    else
        held_->drop();
    return read;
}

bool AgvOv3dReader::readAttr(qwk::BinInFile& file, int word, qwk::AgvElem* elem)
{
    if (file.atEnd())
        return fail(L"the file ends before a type byte");
    const int type = file.readU8() & 0xFF;
    if (!elem)
        return readValue(file, type, nullptr, nullptr, std::wstring(), false);
    const AttrName& name = attrName(elem->def, word);
    // Codes the dictionary does not fill name nothing; their values are read and dropped.
    if (name.wide.empty())
        return readValue(file, type, nullptr, &elem->name, name.wide, false);
    qwk::AgvAttr* attr = elem->attrs.find(name.wide);
    const bool fresh = !attr;
    if (fresh)
        attr = elem->attrs.append(name.wide, name.type);
    return readValue(file, type, &attr->value(), &elem->name, name.wide, fresh);
}

bool AgvOv3dReader::readLentAttr(qwk::BinInFile& file, int word, const Lent& lent)
{
    if (file.atEnd())
        return fail(L"the file ends before a type byte");
    const int type = file.readU8() & 0xFF;
    AttrName& name = attrName(lent.def, word);
    if (name.wide.empty())
        return readValue(file, type, nullptr, lent.name, name.wide, false);
    // As readAttr: a name read again takes the later value into its first place.
    for (size_t i = 0; i < lentAttrs_.size(); ++i)
        if (*lentAttrs_[i].name == name.wide)
            return readValue(file, type, lentValues_[i], lent.name, name.wide, false);
    qwk::GenValue& value = name.lent.fresh(name.type);
    lentAttrs_.push_back(qwk::AgvLentAttr{&name.wide, &value, false, &value});
    lentValues_.push_back(&value);
    return readValue(file, type, &value, lent.name, name.wide, true);
}

const AgvOv3dReader::ElemName& AgvOv3dReader::elemName(int word)
{
    // The name, type id and definition depend on the word's code alone.
    const int code = word & Ov3dCode::kCodeMask;
    if (elemNameAt_.empty())
        elemNameAt_.resize(static_cast<size_t>(Ov3dCode::kCodeMask) + 1);
    std::unique_ptr<ElemName>& known = elemNameAt_[static_cast<size_t>(code)];
    if (known)
        return *known;
    unknown_ = ElemName();
    unknown_.name = ov3dElementName(code, unknown_.typeId, factory_);
    if (unknown_.name.empty())
        return unknown_; // not kept: nothing is read of such an element
    unknown_.def = qwk::lookupElemDef(factory_, unknown_.typeId, unknown_.name);
    known = std::make_unique<ElemName>(std::move(unknown_));
    return *known;
}

AgvOv3dReader::AttrName& AgvOv3dReader::attrName(const qwk::AgvElemDef* def, int word)
{
    auto [known, added] = attrNames_.try_emplace(AttrKey{def, word});
    if (added) {
        AttrName& name = known->second;
        name.wide = Ov3dCode::nameAt(word);
        // The type qwk::AgvElem::obtainAttr gives an attribute of that name.
        name.type = def ? def->attrType(name.wide) : qwk::kTypeSFString;
    }
    return known->second;
}

bool AgvOv3dReader::readTextRecord(qwk::BinInFile& file, const std::wstring* owner,
                                   qwk::StringListList* cdataPieces)
{
    if (file.atEnd())
        return fail(L"the file ends before a type byte");
    const int type = file.readU8() & 0xFF;
    qwk::GenValue text(qwk::kTypeSFString);
    if (!readValue(file, type, cdataPieces ? &text : nullptr, owner, L"text", false))
        return false;
    if (cdataPieces && !text.getString().empty()) {
        qwk::StringList lines;
        splitAtNewlines(text.getString(), lines);
        cdataPieces->addCopy(lines);
    }
    return true;
}

bool AgvOv3dReader::readValue(qwk::BinInFile& file, int type, qwk::GenValue* target,
                              const std::wstring* owner, const std::wstring& what, bool fresh)
{
    if (!ov3dTypeHasStorage(type))
        return fail(L"unknown value type " + number(type));
    if (type == qwk::kTypeMFImage)
        return true;
    if (type == qwk::kTypeSFImage)
        return readImage(file, target);
    // Each UTF-16 unit of two record bytes decodes to at most three bytes of text, so a
    // record of up to half the limit's bytes holds no string over it: only a longer record
    // has its strings measured, and no DEF name is copied out for that.
    const int64_t recordStart = file.bytesLeft();
    auto mayHoldLongString = [&] { return 2 * (recordStart - file.bytesLeft()) > int64_t{kMaxStringBytes}; };
    // A record into a value just made of its type is read in place: a broken record
    // leaves such a value as it was, and an over-long string puts it back to its default.
    if (target && fresh && target->type() == type) {
        if (!target->readBinary(file))
            return fail(L"a broken value record of type " + number(type));
        if (mayHoldLongString() && !stringsWithinLimit(*target)) {
            target->resetToDefault();
            reportLongString(*owner, what);
        }
        return true;
    }
    qwk::GenValue value(type);
    if (!value.readBinary(file))
        return fail(L"a broken value record of type " + number(type));
    if (!target)
        return true;
    // As in the text encodings, an over-long string is reported and left out; the rest of
    // the file still reads.
    if (mayHoldLongString() && !stringsWithinLimit(value)) {
        reportLongString(*owner, what);
        return true;
    }
    // A value of another type than the one declared goes through its text form, as the same
    // attribute does in an XML file; an undeclared one (type 0) holds nothing.
    if (target->type() == type)
        target->swapContent(value); // the record read is not needed again
    else if (target->type() != qwk::kTypeNull)
        target->fromString(value.toString());
    return true;
}

void AgvOv3dReader::reportLongString(const std::wstring& owner, const std::wstring& what)
{
    if (errors_)
        errors_->addError(L"Error: A string is longer than " + number(static_cast<int64_t>(kMaxStringBytes)) +
                          L" bytes; it is left out - " + owner + L" " + what);
}

bool AgvOv3dReader::readImage(qwk::BinInFile& file, qwk::GenValue* target)
{
    unsigned char sizes[3];
    if (file.readBytes(sizes, 3) != 3)
        return fail(L"the file ends inside an image size");
    int64_t width = sizes[0];
    int64_t height = sizes[1];
    int64_t components = sizes[2];
    // Sizes above 255 follow the escape 0, 0, 0xFF as 32-bit numbers.
    if (width == 0 && height == 0 && components == 0xFF) {
        if (file.bytesLeft() < 12)
            return fail(L"the file ends inside an image size");
        width = file.readU32();
        height = file.readU32();
        components = file.readU32();
    }
    if (width == 0 || height == 0 || components == 0)
        return true; // no picture: nothing follows, and the value stays as it was
    if (components > 4)
        return fail(L"an image of " + number(components) + L" components");
    if (!qwk::imageSizeAllowed(width, height))
        return fail(L"an image of " + number(width) + L" x " + number(height) + L" pixels");
    const int64_t count = width * height * components;
    if (count > file.bytesLeft())
        return fail(L"an image larger than the rest of the file");
    std::vector<uint8_t> pixels(static_cast<size_t>(count));
    if (file.readBytes(pixels.data(), static_cast<int32_t>(count)) != count)
        return fail(L"the file ends inside an image");
    if (!target || target->type() != qwk::kTypeSFImage)
        return true;
    qwk::ImageHandle* handle = qwk::ImageMan::instance()->createEmptyImage();
    handle->setPixels(static_cast<int>(width), static_cast<int>(height), static_cast<int>(components),
                      pixels.data());
    target->setImage(handle);
    handle->release();
    return true;
}

bool AgvOv3dReader::fail(const std::wstring& reason)
{
    if (reason_.empty())
        reason_ = reason;
    return false;
}

} // namespace vrml
