// Parses XML text into a text tree (AbsDocument) after removing byte-order marks, comments
// and the DOCTYPE. The generic documents' XML loading reads every file through it.
#pragma once

#include <memory>
#include <string>

namespace pugi {
class xml_document;
}

namespace qwk {

class AbsDocument;
class QwkErrorHandler;

// One reader reads one document: construct, createDom, then loadFile or loadText into an
// empty AbsDocument. No character set is decoded: each character holds one byte of the
// text, and the parse ends at a character 0.
class AbsXmlReader {
  public:
    // The handler may be null.
    explicit AbsXmlReader(QwkErrorHandler* errorHandler);
    AbsXmlReader(const AbsXmlReader&) = delete;
    AbsXmlReader& operator=(const AbsXmlReader&) = delete;
    virtual ~AbsXmlReader();

    bool createDom();
    // False without a message when the file cannot be read, the DOCTYPE is not closed or
    // the text is not well-formed XML; "Error reading file!" when a failure is raised.
    bool loadFile(const std::wstring& path, AbsDocument& target);
    bool loadText(const std::wstring& text, AbsDocument& target);

  private:
    bool parse(std::wstring& text, AbsDocument& target);

    QwkErrorHandler* errorHandler_;
    std::unique_ptr<pugi::xml_document> dom_;
    // The parser works inside this copy of the narrowed text.
    std::string buffer_;
};

} // namespace qwk
