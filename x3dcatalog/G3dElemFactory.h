// The element factory of X3D scene documents: registers the structural
// elements and all node types on its first lookup, and gives new documents
// their X3D element.
#pragma once

#include "docmodel/GenElemFactory.h"

namespace qwk {
class LongList;
class StringList;
} // namespace qwk

namespace vrml {

class G3dElemFactory : public qwk::GenElemFactory {
  public:
    // Sized for 300 definitions (both tables start with 450 buckets); empty
    // until the first lookup.
    G3dElemFactory();
    ~G3dElemFactory() override;

    // Runs once: sets the registered flag, then registers the structural
    // elements, the VRML97/X3D 3.0 node types by component and the X3D 3.1
    // and 3.2 node types by id. Lookups made meanwhile see what is there.
    void registerAll() override;
    // Appends the X3D element (type 301) to the document's children.
    void createRootContent(qwk::GenElem& document) override;

    // Appends, for each definition of the menu category in registration
    // order, its name, display name and icon; the lists are not emptied.
    void nodesOfCategory(int category, qwk::StringList& names, qwk::StringList& displayNames,
                         qwk::LongList& icons);
};

} // namespace vrml
