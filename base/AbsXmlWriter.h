// Turns a text tree (AbsDocument) into XML text with two blanks of indentation per level,
// after a header line. The generic documents' XML saving writes every file through it.
#pragma once

#include <memory>
#include <string>

namespace pugi {
class xml_document;
}

namespace qwk {

class AbsDocument;
class QwkErrorHandler;

// One writer writes one document: construct, createDom, buildDom, then saveFile or toText.
// Characters are narrowed back to the bytes they hold; nothing is encoded.
class AbsXmlWriter {
  public:
    // The handler may be null.
    explicit AbsXmlWriter(QwkErrorHandler* errorHandler);
    AbsXmlWriter(const AbsXmlWriter&) = delete;
    AbsXmlWriter& operator=(const AbsXmlWriter&) = delete;
    virtual ~AbsXmlWriter();

    bool createDom();
    // Appends the source's tree with its indentation text; "Xml writing error." and false
    // when a failure is raised.
    bool buildDom(const AbsDocument& source);
    // The header, or the standard XML declaration and an empty line when it is "", then
    // the XML of the tree built so far. False without a message on failure.
    bool toText(std::wstring& out, const std::wstring& header);
    // The text of toText saved whole or not at all (the old file stays on failure).
    bool saveFile(const std::wstring& path, const std::wstring& header);

  private:
    bool writeBody(std::string& body) const;

    QwkErrorHandler* errorHandler_;
    std::unique_ptr<pugi::xml_document> dom_;
};

} // namespace qwk
