#include "base/AbsXmlReader.h"

#include "base/AbsDocument.h"
#include "base/MappedFile.h"
#include "base/QwkErrorHandler.h"
#include "base/WideText.h"
#include "base/XmlText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <stdexcept>
#include <string_view>
#include <sys/mman.h>
#include <unordered_map>

namespace qwk {

namespace {

// Drops every carriage return; a text without one, as most are, is only searched.
void dropCarriageReturns(std::string& text)
{
    const void* first = std::memchr(text.data(), '\r', text.size());
    if (!first)
        return;
    const auto from = text.begin() + (static_cast<const char*>(first) - text.data());
    text.erase(std::remove(from, text.end(), '\r'), text.end());
}

std::wstring widen(const char* bytes)
{
    const size_t n = std::strlen(bytes);
    std::wstring text(n, L'\0');
    for (size_t i = 0; i < n; ++i)
        text[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    return text;
}

// The parser's reason for refusing a text, in words.
std::wstring parseFailureReason(pugi::xml_parse_status status, bool atEnd)
{
    if (atEnd)
        return L"unexpected end of data";
    switch (status) {
    case pugi::status_bad_pi:
        return L"bad processing instruction";
    case pugi::status_bad_comment:
        return L"bad comment";
    case pugi::status_bad_cdata:
        return L"bad CDATA section";
    case pugi::status_bad_doctype:
        return L"bad DOCTYPE declaration";
    case pugi::status_bad_pcdata:
        return L"bad text";
    case pugi::status_bad_start_element:
        return L"bad start tag";
    case pugi::status_bad_attribute:
        return L"bad attribute";
    case pugi::status_bad_end_element:
        return L"bad end tag";
    case pugi::status_end_element_mismatch:
        return L"mismatched end tag";
    case pugi::status_unrecognized_tag:
        return L"unrecognised markup";
    default:
        return L"not well-formed XML";
    }
}

// Up to this many attributes a tag is read with plain lookups by name.
constexpr int kPlainLookupAttrs = 16;

// A name repeated within one tag keeps its first place and takes the last
// value. The parser does not refuse repeats, so every name is looked up; a
// plain lookup scans the attributes before it, which a tag of a hundred
// thousand attributes turns into minutes, so longer tags go through a hash
// table of the names seen.
void readAttrs(const pugi::xml_node& node, AbsElem& elem)
{
    int count = 0;
    for (auto it = node.attributes_begin(); it != node.attributes_end() && count <= kPlainLookupAttrs; ++it)
        ++count;
    if (count <= kPlainLookupAttrs) {
        for (const pugi::xml_attribute& attr : node.attributes())
            elem.attrs.setValue(widen(attr.name()), widen(attr.value()));
        return;
    }
    std::unordered_map<std::string_view, AbsAttr*> byName;
    for (const pugi::xml_attribute& attr : node.attributes()) {
        auto [seen, added] = byName.try_emplace(attr.name(), nullptr);
        if (added)
            seen->second = elem.attrs.append(widen(attr.name()), widen(attr.value()));
        else
            seen->second->value = widen(attr.value());
    }
}

void readChildren(const pugi::xml_node& node, AbsElem& elem, int depth)
{
    if (depth > AbsXmlReader::kMaxNestingDepth)
        throw std::runtime_error("XML nesting too deep");
    for (const pugi::xml_node& child : node.children()) {
        switch (child.type()) {
        case pugi::node_element: {
            AbsElem* out = elem.addChild(widen(child.name()), 0);
            readAttrs(child, *out);
            readChildren(child, *out, depth + 1);
            break;
        }
        case pugi::node_pcdata:
            splitTextLines(widen(child.value()), elem.addTextChild(StringList())->lines);
            break;
        case pugi::node_cdata:
            splitTextLines(widen(child.value()), elem.addCDataChild(StringList())->lines);
            break;
        default:
            break;
        }
    }
}

// The whole file as bytes, in one block sized from the file's length. An
// unreadable path or a read error gives false.
bool readFileBytes(const std::wstring& path, std::string& out)
{
    out.clear();
    if (path.empty())
        return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(toNarrow(path).c_str(), "rb"),
                                                         std::fclose);
    if (!file)
        return false;
    long length = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0)
        length = std::ftell(file.get());
    std::rewind(file.get());
    if (length > 0)
        out.resize(static_cast<size_t>(length));
    size_t used = 0;
    for (;;) {
        // A file that grew since its length was taken is read to its end all
        // the same; the block grows only when a byte more is there, so a file
        // of the length taken costs no second, zero-filled block.
        if (used == out.size()) {
            char probe = 0;
            if (std::fread(&probe, 1, 1, file.get()) != 1)
                break;
            out.resize(std::max<size_t>(4096, out.size() * 2));
            out[used++] = probe;
        }
        const size_t got = std::fread(out.data() + used, 1, out.size() - used, file.get());
        used += got;
        if (got == 0)
            break;
    }
    out.resize(used);
    return !std::ferror(file.get());
}

// The file's bytes as the parser's buffer: a regular file through its mapping,
// anything else read. The parse writes all through its text and keeps pointers
// into it while the tree is walked, so it works on a copy in the heap, whose
// large pages it goes through faster than through the mapping's small ones.
// The copy gives back each stretch of the mapping once taken, so that the file
// is not resident twice. shrank tells whether the file was cut short meanwhile.
bool takeFileBytes(const std::wstring& path, std::string& out, bool& shrank)
{
    constexpr size_t kStretch = size_t(1) << 20;
    shrank = false;
    MappedFile mapped;
    if (path.empty() || !mapped.map(path, MappedFile::Pages::AsTouched))
        return readFileBytes(path, out);
    out.clear();
    out.reserve(mapped.size());
    for (size_t at = 0; at < mapped.size(); at += kStretch) {
        const size_t length = std::min(kStretch, mapped.size() - at);
        out.append(mapped.data() + at, length);
        mapped.releasePages(at, at + length);
    }
    shrank = mapped.shrunk();
    return true;
}

} // namespace

AbsXmlReader::AbsXmlReader(QwkErrorHandler* errorHandler) : errorHandler_(errorHandler) {}

AbsXmlReader::~AbsXmlReader() = default;

bool AbsXmlReader::createDom()
{
    if (!dom_)
        dom_ = std::make_unique<pugi::xml_document>();
    return true;
}

bool AbsXmlReader::loadFile(const std::wstring& path, AbsDocument& target)
{
    return loadFileDom(path) && convert(target);
}

bool AbsXmlReader::loadText(const std::wstring& text, AbsDocument& target)
{
    return loadTextDom(text) && convert(target);
}

bool AbsXmlReader::loadFileDom(const std::wstring& path)
{
    try {
        if (!dom_)
            return false;
        dom_->reset();
        fileShrank_ = false;
        // The file's bytes become the parser's buffer; no wide copy of the file is made.
        if (!takeFileBytes(path, buffer_, fileShrank_))
            return false;
        if (hasUtf16Mark(buffer_.data(), buffer_.size()))
            buffer_ = utf16FileToUtf8(buffer_.data(), buffer_.size());
        // Carriage returns are dropped wherever they stand, as the file's lines joined
        // with line feeds would give the text.
        dropCarriageReturns(buffer_);
    } catch (...) {
        buffer_ = std::string();
        reportReadFailure();
        return false;
    }
    if (parseBuffer())
        return true;
    if (parseFailed_) {
        std::string original;
        if (readFileBytes(path, original)) {
            if (hasUtf16Mark(original.data(), original.size()))
                original = utf16FileToUtf8(original.data(), original.size());
            placeFailure(original);
        }
    }
    return false;
}

bool AbsXmlReader::loadTextDom(const std::wstring& text)
{
    try {
        std::wstring copy = text;
        if (parseText(copy))
            return true;
        if (parseFailed_)
            placeFailure(toNarrow(text));
        return false;
    } catch (...) {
        reportReadFailure();
        return false;
    }
}

bool AbsXmlReader::loadBytesDom(const char* bytes, size_t size)
{
    try {
        if (!dom_)
            return false;
        dom_->reset();
        fileShrank_ = false;
        if (hasUtf16Mark(bytes, size))
            buffer_ = utf16FileToUtf8(bytes, size);
        else
            buffer_.assign(bytes, size);
        buffer_.resize(
            static_cast<size_t>(std::find(buffer_.begin(), buffer_.end(), '\0') - buffer_.begin()));
    } catch (...) {
        buffer_ = std::string();
        reportReadFailure();
        return false;
    }
    if (parseBuffer())
        return true;
    if (parseFailed_) {
        std::string original =
            hasUtf16Mark(bytes, size) ? utf16FileToUtf8(bytes, size) : std::string(bytes, size);
        original.resize(
            static_cast<size_t>(std::find(original.begin(), original.end(), '\0') - original.begin()));
        placeFailure(original);
    }
    return false;
}

pugi::xml_node AbsXmlReader::topElement() const
{
    return dom_ ? dom_->document_element() : pugi::xml_node();
}

void AbsXmlReader::reportReadFailure()
{
    if (errorHandler_)
        errorHandler_->addError(L"Error reading file!");
}

bool AbsXmlReader::parseText(std::wstring& text)
{
    try {
        if (!dom_)
            return false;
        dom_->reset();
        fileShrank_ = false;
        if (!cleanXmlText(text)) {
            failurePlace_ = L"Error: the DOCTYPE declaration is not closed.";
            return false;
        }
        buffer_ = toNarrow(text);
        text = std::wstring();
        return parseCleanBuffer(0);
    } catch (...) {
        reportReadFailure();
        return false;
    }
}

bool AbsXmlReader::parseBuffer()
{
    try {
        size_t start = 0;
        if (!cleanXmlText(buffer_, start)) {
            failurePlace_ = L"Error: the DOCTYPE declaration is not closed.";
            return false;
        }
        // The parse ends at a character 0, as the text made from the bytes would.
        const size_t zero = buffer_.find('\0', start);
        if (zero != std::string::npos)
            buffer_.resize(zero);
        return parseCleanBuffer(start);
    } catch (...) {
        reportReadFailure();
        return false;
    }
}

bool AbsXmlReader::parseCleanBuffer(size_t start)
{
    parsedStart_ = start;
    releasedTo_ = 0;
    // Forcing UTF-8 passes every byte through unchanged, Latin-1 files included.
    // The default flags drop comments, processing instructions and the DOCTYPE and
    // skip text made only of white space; nothing external is ever loaded.
    const pugi::xml_parse_result result = dom_->load_buffer_inplace(
        buffer_.data() + start, buffer_.size() - start, pugi::parse_default, pugi::encoding_utf8);
    parseFailed_ = !result || !dom_->document_element();
    return !parseFailed_;
}

void AbsXmlReader::placeFailure(const std::string& original)
{
    // Comments and the DOCTYPE are gone from the text the parser saw, so its
    // offset is found again in the text as written, with the same flags.
    pugi::xml_document probe;
    const pugi::xml_parse_result result =
        probe.load_buffer(original.data(), original.size(), pugi::parse_default, pugi::encoding_utf8);
    if (result && probe.document_element()) {
        failurePlace_.clear();
        return;
    }
    if (result || result.status == pugi::status_no_document_element) {
        failurePlace_ = L"Error: the text holds no XML element.";
        return;
    }
    size_t offset = std::min(static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0)), original.size());
    // An element still open when the text ends is reported at the last character.
    const bool atEnd = offset + 1 >= original.size();
    if (atEnd)
        offset = original.size();
    int line = 1;
    int column = 1;
    for (size_t i = 0; i < offset; ++i) {
        const auto c = static_cast<unsigned char>(original[i]);
        if (c == '\n' || (c == '\r' && (i + 1 >= original.size() || original[i + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (c != '\r' && (c & 0xC0) != 0x80) {
            ++column; // a UTF-8 character counts once
        }
    }
    failurePlace_ = L"Error: line " + std::to_wstring(line) + L", column " + std::to_wstring(column) + L": " +
                    parseFailureReason(result.status, atEnd) + L".";
}

bool AbsXmlReader::convert(AbsDocument& target)
{
    try {
        const pugi::xml_node top = dom_->document_element();
        AbsElem* root = target.newRoot(widen(top.name()), 0);
        readAttrs(top, *root);
        readChildren(top, *root, 1);
        return true;
    } catch (...) {
        reportReadFailure();
        return false;
    }
}

void AbsXmlReader::releaseParsedBefore(size_t offset)
{
    // Whole steps only, so that pages of any size the allocator took are given back whole.
    constexpr uintptr_t kStep = uintptr_t(2) << 20;
    if (offset > buffer_.size() - std::min(parsedStart_, buffer_.size()))
        return;
    const auto base = reinterpret_cast<uintptr_t>(buffer_.data());
    const uintptr_t from = std::max((base + kStep - 1) / kStep * kStep, base + releasedTo_);
    const uintptr_t to = (base + parsedStart_ + offset) / kStep * kStep;
    if (to <= from)
        return;
    madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    releasedTo_ = to - base;
}

} // namespace qwk
