// The root element of a generic document tree: knows the factory of its
// vocabulary, owns the undo manager all its elements share and can be reset
// to an empty document of its kind.
#pragma once

#include "docmodel/GenElem.h"

#include <string>

namespace qwk {

class GenElemFactory;

class GenDocument : public GenElem {
  public:
    // Built with its root content, not modified and, with an undo manager,
    // with recording off.
    GenDocument(int typeId, const std::wstring& name, GenElemFactory* factory, bool withUndo);
    // Tears the tree down (events 8 and 7 of every element, the document's
    // own 7 last) and deletes the undo manager.
    ~GenDocument() override;

    virtual void destroySelf() = 0;

    GenElemFactory* factory() const { return factory_; }
    // Clears the modified flag of every element of the tree.
    void clearModified();
    // Discards the history; keeps the first child with fresh default
    // attributes and no children, or makes the root content again.
    void reset();

  private:
    void createRootContent();

    GenElemFactory* factory_;
};

} // namespace qwk
