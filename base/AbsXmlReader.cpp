#include "base/AbsXmlReader.h"

#include "base/AbsDocument.h"
#include "base/QwkErrorHandler.h"
#include "base/TextFile.h"
#include "base/WideText.h"
#include "base/XmlText.h"

#include <cstring>
#include <pugixml.hpp>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace qwk {

namespace {

std::wstring widen(const char* bytes)
{
    const size_t n = std::strlen(bytes);
    std::wstring text(n, L'\0');
    for (size_t i = 0; i < n; ++i)
        text[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    return text;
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

// Deeper trees are refused: every later walk over the tree recurses once
// per level, and no real scene nests anywhere near this deep.
constexpr int kMaxNestingDepth = 2000;

void readChildren(const pugi::xml_node& node, AbsElem& elem, int depth)
{
    if (depth > kMaxNestingDepth)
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
    std::wstring text;
    try {
        // The same text as the file's lines joined with line feeds, "//" lines kept.
        if (!readTextFile(path, text, true))
            return false;
    } catch (...) {
        if (errorHandler_)
            errorHandler_->addError(L"Error reading file!");
        return false;
    }
    return parse(text, target);
}

bool AbsXmlReader::loadText(const std::wstring& text, AbsDocument& target)
{
    try {
        std::wstring copy = text;
        return parse(copy, target);
    } catch (...) {
        if (errorHandler_)
            errorHandler_->addError(L"Error reading file!");
        return false;
    }
}

bool AbsXmlReader::parse(std::wstring& text, AbsDocument& target)
{
    try {
        if (!dom_)
            return false;
        if (!cleanXmlText(text))
            return false;
        dom_->reset();
        buffer_ = toNarrow(text);
        text = std::wstring();
        // Forcing UTF-8 passes every byte through unchanged, Latin-1 files included.
        // The default flags drop comments, processing instructions and the DOCTYPE and
        // skip text made only of white space; nothing external is ever loaded.
        const pugi::xml_parse_result result = dom_->load_buffer_inplace(
            buffer_.data(), buffer_.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!result)
            return false;
        const pugi::xml_node top = dom_->document_element();
        if (!top)
            return false;
        AbsElem* root = target.newRoot(widen(top.name()), 0);
        readAttrs(top, *root);
        readChildren(top, *root, 1);
        return true;
    } catch (...) {
        if (errorHandler_)
            errorHandler_->addError(L"Error reading file!");
        return false;
    }
}

} // namespace qwk
