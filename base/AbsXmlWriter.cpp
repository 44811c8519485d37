#include "base/AbsXmlWriter.h"

#include "base/AbsDocument.h"
#include "base/QwkErrorHandler.h"
#include "base/TextFile.h"
#include "base/WideText.h"
#include "base/XmlText.h"

#include <algorithm>
#include <pugixml.hpp>
#include <stdexcept>

namespace qwk {

namespace {

const wchar_t kStandardHeader[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n\n";

void appendText(pugi::xml_node& node, pugi::xml_node_type type, const std::string& text)
{
    node.append_child(type).set_value(text.c_str());
}

// Writes the attributes and children of elem into node. Every child element and CDATA
// section starts on a new line indented two blanks deeper than indent; the closing tag
// lines up with the opening one unless the content is character data only.
void writeContent(const AbsElem& elem, pugi::xml_node node, const std::string& indent)
{
    for (const auto& attr : elem.attrs.items())
        node.append_attribute(toNarrow(attr->name).c_str()).set_value(toNarrow(attr->value).c_str());
    const std::string childIndent = "\n  " + indent;
    bool blockContent = false;
    for (const auto& child : elem.children) {
        if (child->name == L"#XText") {
            const std::string text = toNarrow(joinLines(child->lines));
            if (!text.empty())
                appendText(node, pugi::node_pcdata, text);
        } else if (child->name == L"#CData") {
            appendText(node, pugi::node_pcdata, childIndent);
            std::string cdata = "\n";
            cdata += toNarrow(joinLines(child->lines));
            appendText(node, pugi::node_cdata, cdata);
            blockContent = true;
        } else {
            appendText(node, pugi::node_pcdata, childIndent);
            writeContent(*child, node.append_child(toNarrow(child->name).c_str()), indent + "  ");
            blockContent = true;
        }
    }
    if (blockContent)
        appendText(node, pugi::node_pcdata, "\n" + indent);
}

class StringSink : public pugi::xml_writer {
  public:
    explicit StringSink(std::string& out) : out_(out) {}
    void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

  private:
    std::string& out_;
};

} // namespace

AbsXmlWriter::AbsXmlWriter(QwkErrorHandler* errorHandler) : errorHandler_(errorHandler) {}

AbsXmlWriter::~AbsXmlWriter() = default;

bool AbsXmlWriter::createDom()
{
    if (!dom_)
        dom_ = std::make_unique<pugi::xml_document>();
    return true;
}

bool AbsXmlWriter::buildDom(const AbsDocument& source)
{
    try {
        if (!dom_)
            throw std::logic_error("no document object");
        if (source.root) {
            pugi::xml_node root = dom_->append_child(toNarrow(source.root->name).c_str());
            if (root)
                writeContent(*source.root, root, std::string());
        }
        return true;
    } catch (...) {
        if (errorHandler_)
            errorHandler_->addError(L"Xml writing error.");
        return false;
    }
}

bool AbsXmlWriter::writeBody(std::string& body) const
{
    body.clear();
    if (!dom_)
        return false;
    StringSink sink(body);
    // Single quotes keep MFString values such as "a" "b" readable. A line feed in an
    // attribute is written as &#10;, so values read back exactly.
    dom_->save(sink, "", pugi::format_raw | pugi::format_no_declaration | pugi::format_attribute_single_quote,
               pugi::encoding_utf8);
    // The text as a text file would give it back: without carriage returns, ending at a
    // character 0, without a final line feed.
    body.resize(std::min(body.size(), body.find('\0')));
    std::erase(body, '\r');
    if (!body.empty() && body.back() == '\n')
        body.pop_back();
    return true;
}

bool AbsXmlWriter::toText(std::wstring& out, const std::wstring& header)
{
    out.clear();
    try {
        std::string body;
        if (!writeBody(body))
            return false;
        out = header.empty() ? std::wstring(kStandardHeader) : header;
        out += toWide(body);
        return true;
    } catch (...) {
        out.clear();
        return false;
    }
}

bool AbsXmlWriter::saveFile(const std::wstring& path, const std::wstring& header)
{
    try {
        std::string body;
        if (!writeBody(body))
            return false;
        const std::wstring& head = header.empty() ? std::wstring(kStandardHeader) : header;
        // The same bytes as narrowing the text of toText, which would end at a character 0
        // inside the header.
        std::string text = toNarrow(head);
        if (head.find(L'\0') == std::wstring::npos)
            text += body;
        body = std::string();
        return writeTextFile(text, toNarrow(path));
    } catch (...) {
        return false;
    }
}

} // namespace qwk
