// The classic-encoding writer: a scene document as the text of a .wrl or
// .x3dv file, laid out into one buffer.
#pragma once

#include <string>

namespace vrml {

class G3dDoc;

class VrmlWriter {
  public:
    // The text is appended to out.
    explicit VrmlWriter(std::string& out);
    // The whole file for code 20, 30, 31 or 32; false for any other code or
    // when the write fails.
    bool write(G3dDoc* doc, int code);

  private:
    std::string& out_;
};

} // namespace vrml
