// Reads a typed element tree handed over in parts (AgvElemStream) into a generic
// document, element for element as GenAgvReader::readDocument reads a whole tree.
#pragma once

#include "docmodel/AgvElemStream.h"
#include "docmodel/GenAgvReader.h"

#include <memory>
#include <string>
#include <vector>

namespace qwk {

class AgvElem;
class GenAgvReader;
class GenElem;

class GenAgvReadStream : public AgvElemStream {
  public:
    // Neither is owned. The document's first child is its root element.
    GenAgvReadStream(GenAgvReader& reader, GenElem* document);
    GenAgvReadStream(const GenAgvReadStream&) = delete;
    GenAgvReadStream& operator=(const GenAgvReadStream&) = delete;
    ~GenAgvReadStream() override;

    // The root: taken when it names the document's root element, then its attributes are
    // read. A child of an open element: opened where the reader's openChild takes it,
    // else declined, to come whole.
    bool begin(const AgvElem& element) override;
    void child(const AgvElem& element) override;
    // The element's text and CDATA pieces are read, then it closes.
    void end(const AgvElem& element) override;

    // Elements below an open one may come lent: each goes where the reader's openLent
    // says, gathered into a typed element first when it asks for one.
    bool takesLent() const override { return true; }
    void beginLent(const std::wstring& name, int typeId, AgvElemDef* def,
                   const std::vector<AgvLentAttr>& attrs) override;
    void endLent(const StringListList& textPieces, const StringListList& cdataPieces) override;

    // What readDocument answers for the same tree: false when no root came or the root
    // was refused.
    bool read() const { return rootTaken_; }

  private:
    GenAgvReader& reader_;
    GenElem* document_;
    // The elements read into, the root first; null for an element left out after a
    // failure, whose content is passed over.
    std::vector<GenElem*> open_;
    // One per lent element not ended yet, the innermost last.
    struct Lent {
        GenAgvReader::LentRead read = GenAgvReader::LentRead::Skipped;
        const std::wstring* name = nullptr;
        GenElem* parent = nullptr;
        // Opened: the element read into.
        GenElem* opened = nullptr;
        // Typed: the element gathered, and the tree it belongs to when it is the top one.
        AgvElem* typed = nullptr;
        std::unique_ptr<AgvElem> typedTop;
    };
    std::vector<Lent> lent_;
    bool rootSeen_ = false;
    bool rootTaken_ = false;
};

} // namespace qwk
