// Turns a typed element tree into the text tree that the XML writer serialises: values
// become their wrapped text, text and CDATA pieces become "#XText" and "#CData" children.
#pragma once

#include "docmodel/AgvElemStream.h"

#include <memory>
#include <string>

namespace qwk {

class AbsDocument;
class AbsElem;
class SaveSink;
class AgvDocument;
class AgvElem;

class AgvAbsWriter {
  public:
    AgvAbsWriter() = default;
    AgvAbsWriter(const AgvAbsWriter&) = delete;
    AgvAbsWriter& operator=(const AgvAbsWriter&) = delete;
    virtual ~AgvAbsWriter() = default;

    // Always true; a document without a root leaves out unchanged.
    bool write(const AgvDocument& in, AbsDocument& out);
    // Attributes, then the child elements (indented two blanks more), then the text pieces,
    // then the CDATA pieces. The indent is written after every line break a long list gets.
    void writeElem(const AgvElem& in, AbsElem* out, const std::wstring& indent);
    // Each value as its text wrapped after 100 characters. An empty text is written only
    // where it differs from the default, whose own text is not empty; left out, the
    // attribute would read back as that default.
    void writeAttrs(const AgvElem& in, AbsElem* out, const std::wstring& indent);

    // The XML text of the document, appended to out: the same bytes as converting it to a
    // text tree and writing that tree (AbsXmlWriter, without its header), made straight
    // from the typed tree. A document without a root appends nothing.
    void writeXml(const AgvDocument& in, std::string& out);
    // The same text written to the sink in pieces, never held whole.
    void writeXml(const AgvDocument& in, SaveSink& sink);
};

// The XML text of a typed tree handed over element by element, written to the sink in
// pieces as it comes: the same bytes as AgvAbsWriter::writeXml of the whole tree.
class AgvXmlStream : public AgvElemStream {
  public:
    explicit AgvXmlStream(SaveSink& sink);
    AgvXmlStream(const AgvXmlStream&) = delete;
    AgvXmlStream& operator=(const AgvXmlStream&) = delete;
    ~AgvXmlStream() override;

    // Always takes the element.
    bool begin(const AgvElem& element) override;
    void child(const AgvElem& element) override;
    void end(const AgvElem& element) override;
    bool takesLent() const override { return true; }
    void beginLent(const std::wstring& name, int typeId, AgvElemDef* def,
                   const std::vector<AgvLentAttr>& attrs) override;
    void endLent(const StringListList& textPieces, const StringListList& cdataPieces) override;
    // Hands the text still held on to the sink, once the root has ended.
    void finish();
    // Whether making the text raised a failure (passed on to the caller).
    bool failed() const { return failed_; }

  private:
    struct Text;
    std::unique_ptr<Text> text_;
    bool failed_ = false;
};

} // namespace qwk
