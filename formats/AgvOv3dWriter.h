// The binary scene writer: a typed element tree as the bytes of an .ov3d file, whole or
// handed over element by element. The scene document's save dispatch streams its tree
// through AgvOv3dStream to the atomic file save.
#pragma once

#include "docmodel/AgvElemStream.h"

#include <cstddef>
#include <memory>
#include <string>

namespace qwk {
class AgvDocument;
class AgvElem;
class QwkErrorHandler;
class SaveSink;
} // namespace qwk

namespace vrml {

class AgvOv3dWriter {
  public:
    // The collector is not called by the writing itself.
    explicit AgvOv3dWriter(qwk::QwkErrorHandler* errors);
    AgvOv3dWriter(const AgvOv3dWriter&) = delete;
    AgvOv3dWriter& operator=(const AgvOv3dWriter&) = delete;
    virtual ~AgvOv3dWriter();

    // Appends the magic, the version text and the root element to out; false when the tree
    // has no root or holds an element whose type id does not fit the element word.
    bool write(const qwk::AgvDocument& in, std::string& out);

  private:
    [[maybe_unused]] qwk::QwkErrorHandler* errors_;
};

// The bytes of a typed tree handed over element by element, the same as AgvOv3dWriter::write
// of the whole tree, going to the sink in pieces of about pieceSize bytes as they are made.
class AgvOv3dStream : public qwk::AgvElemStream {
  public:
    AgvOv3dStream(qwk::SaveSink& sink, size_t pieceSize);
    AgvOv3dStream(const AgvOv3dStream&) = delete;
    AgvOv3dStream& operator=(const AgvOv3dStream&) = delete;
    ~AgvOv3dStream() override;

    // Always takes the element.
    bool begin(const qwk::AgvElem& element) override;
    void child(const qwk::AgvElem& element) override;
    void end(const qwk::AgvElem& element) override;
    bool takesLent() const override { return true; }
    void beginLent(const std::wstring& name, int typeId, qwk::AgvElemDef* def,
                   const std::vector<qwk::AgvLentAttr>& attrs) override;
    void endLent(const qwk::StringListList& textPieces, const qwk::StringListList& cdataPieces) override;
    // Hands the bytes still held to the sink once the root has ended. False, handing on
    // nothing more, when no root came or an element's type id did not fit the element word
    // (the bytes already handed on are then no file).
    bool finish();

  private:
    // What opening an element gave (the encoder's answer as a number).
    void takeOpened(int opened);
    void passLarge();

    struct Bytes;
    std::unique_ptr<Bytes> bytes_;
    qwk::SaveSink& sink_;
    size_t pieceSize_;
    // Open elements left out with all they hold: those without a type id and their insides.
    int skipped_ = 0;
    bool rootSeen_ = false;
    bool failed_ = false;
};

} // namespace vrml
