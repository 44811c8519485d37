// Reads a typed element tree handed over in parts (AgvElemStream) into a generic
// document, element for element as GenAgvReader::readDocument reads a whole tree.
#pragma once

#include "docmodel/AgvElemStream.h"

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

    // What readDocument answers for the same tree: false when no root came or the root
    // was refused.
    bool read() const { return rootTaken_; }

  private:
    GenAgvReader& reader_;
    GenElem* document_;
    // The elements read into, the root first; null for an element left out after a
    // failure, whose content is passed over.
    std::vector<GenElem*> open_;
    bool rootSeen_ = false;
    bool rootTaken_ = false;
};

} // namespace qwk
