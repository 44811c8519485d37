// The binary scene writer: a typed element tree as the bytes of an .ov3d file.
#pragma once

#include <string>

namespace qwk {
class AgvDocument;
class QwkErrorHandler;
} // namespace qwk

namespace vrml {

class AgvOv3dWriter {
  public:
    explicit AgvOv3dWriter(qwk::QwkErrorHandler* errors);
    // Appends the whole file to out; false when the tree cannot be written.
    bool write(const qwk::AgvDocument& in, std::string& out);

  private:
    qwk::QwkErrorHandler* errors_;
};

} // namespace vrml
