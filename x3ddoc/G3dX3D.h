// The operations on the X3D root element of a scene: its head and Scene, and
// the profile and version of the header. The root itself is a plain element.
#pragma once

#include <string>

namespace qwk {
class GenElem;
}

namespace vrml {

class G3dX3D {
  public:
    G3dX3D() = delete;

    // The first head / Scene child, or null.
    static qwk::GenElem* getHead(qwk::GenElem* root);
    static qwk::GenElem* getScene(qwk::GenElem* root);

    static std::wstring profile(const qwk::GenElem* root);
    static void setProfile(qwk::GenElem* root, const std::wstring& text);
    static std::wstring version(const qwk::GenElem* root);
    static void setVersion(qwk::GenElem* root, const std::wstring& text);
    // "2.0" 20, "3.0" 30, "3.1" 31; any other text 32.
    static int versionNumber(const qwk::GenElem* root);

    // Each removes every child of its kind and appends a new empty one (undoable).
    static qwk::GenElem* createHead(qwk::GenElem* root);
    static qwk::GenElem* createScene(qwk::GenElem* root);
};

} // namespace vrml
