// Parses XML text into a text tree (AbsDocument) after removing byte-order marks, comments
// and the DOCTYPE. The generic documents' XML loading reads every file through it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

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

    // The same reads, stopping at the parsed XML: its document element is then topElement
    // until the next load. A typed tree is built straight from it, without a text tree.
    bool loadFileDom(const std::wstring& path);
    bool loadTextDom(const std::wstring& text);
    // The bytes up to the first zero byte, each the character of its value.
    bool loadBytesDom(const char* bytes, size_t size);
    pugi::xml_node topElement() const;
    // The parsed text before offset (counted as pugi::xml_node::offset_debug counts it) is
    // read no more: the memory wholly before it, in steps of large pages, is given back to
    // the system, its bytes reading as zeros afterwards. A walk that goes through the
    // parsed tree once calls it as it goes, so that a large file's text does not stay
    // resident beside what is read from it. Nothing happens for a text parsed elsewhere.
    void releaseParsedBefore(size_t offset);
    // True when the file of the last loadFileDom was shortened while its bytes were
    // taken: some of them read as zeros, and the load is to fail as cut short.
    bool fileShrank() const { return fileShrank_; }
    // After a load that failed on the text itself: where and why, as
    // "Error: line 3, column 7: mismatched end tag."; else empty.
    const std::wstring& failurePlace() const { return failurePlace_; }
    // "Error reading file!", the message of a failure raised inside a load.
    void reportReadFailure();

    // Deeper trees are refused: every later walk over the tree recurses once per level,
    // and no real scene nests anywhere near this deep.
    static constexpr int kMaxNestingDepth = 2000;

  private:
    // Each parses into dom_ and reports a failure raised inside.
    bool parseText(std::wstring& text);
    // Cleans and parses buffer_, which holds the bytes of a file.
    bool parseBuffer();
    // Parses buffer_ from start on, once cleaned and cut at its first zero byte; raises
    // on failure inside.
    bool parseCleanBuffer(size_t start);
    // The text tree of the parsed XML.
    bool convert(AbsDocument& target);

    // Parses the text as it stood before clean-up, to find where the
    // cleaned text failed in the lines the user sees.
    void placeFailure(const std::string& original);

    QwkErrorHandler* errorHandler_;
    std::wstring failurePlace_;
    bool parseFailed_ = false;
    bool fileShrank_ = false;
    std::unique_ptr<pugi::xml_document> dom_;
    // The parser works inside this copy of the narrowed text, from parsedStart_ on; its
    // memory before releasedTo_ has been given back.
    std::string buffer_;
    size_t parsedStart_ = 0;
    size_t releasedTo_ = 0;
};

} // namespace qwk
