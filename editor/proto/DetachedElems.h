// Owners for the detached elements and scratch documents of the prototype
// dialogs: each is disposed of in its own way on every path out.
#pragma once

#include <memory>

namespace qwk {
class GenElem;
}
namespace vrml {
class G3dDoc;
}

struct DetachedElemDeleter {
    // Through G3dField::deleteIfElement: an element a parent took is left alone.
    void operator()(qwk::GenElem* element) const;
};
using DetachedElemPtr = std::unique_ptr<qwk::GenElem, DetachedElemDeleter>;

struct ScratchDocDeleter {
    void operator()(vrml::G3dDoc* doc) const;
};
using ScratchDocPtr = std::unique_ptr<vrml::G3dDoc, ScratchDocDeleter>;
