// The binary scene reader: the bytes of an .ov3d file (from a file or from
// memory) into a typed element tree, every count and offset checked.
#pragma once

#include <string>

namespace qwk {
class AgvDocument;
class AgvElemFactory;
class BinInFile;
class QwkErrorHandler;
} // namespace qwk

namespace vrml {

class AgvOv3dReader {
  public:
    AgvOv3dReader(qwk::QwkErrorHandler* errors, qwk::AgvElemFactory* factory);
    // False, with one message naming the path, when the bytes are no valid binary scene.
    bool read(qwk::BinInFile& file, qwk::AgvDocument& out, const std::wstring& path);

  private:
    qwk::QwkErrorHandler* errors_;
    qwk::AgvElemFactory* factory_;
};

} // namespace vrml
