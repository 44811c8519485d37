// The binary scene writer: a typed element tree as the bytes of an .ov3d file.
// The scene document's save dispatch hands the bytes to the atomic file save.
#pragma once

#include <string>

namespace qwk {
class AgvDocument;
class AgvElem;
class BinOutFile;
class GenValue;
class QwkErrorHandler;
} // namespace qwk

namespace vrml {

class Ov3dCode;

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
    bool writeElem(const qwk::AgvElem& elem, qwk::BinOutFile& file);
    // The type byte and the value.
    void writeValue(const qwk::GenValue& value, qwk::BinOutFile& file);

    [[maybe_unused]] qwk::QwkErrorHandler* errors_;
    Ov3dCode& code_;
};

} // namespace vrml
