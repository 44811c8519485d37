// The application's document: the root element of a scene document, the view
// that shows it and the framework document that owns it. Concrete documents build the world.
#pragma once

#include "docmodel/GenAttrListener.h"

class AppErrorHandler;
class AppView;
class WnCDocument;

namespace qwk {
class GenElem;
}

class AppDoc : public qwk::GenAttrListener {
  public:
    explicit AppDoc(WnCDocument* owner) : owner_(owner) {}
    // Clears the view link and stops observing every attribute.
    ~AppDoc() override;

    // Deletes the document object.
    virtual void dispose() = 0;
    // Stops the view's world, stops observing, deletes the root, detaches the
    // view from its world, then disposes.
    virtual void close() = 0;
    virtual AppErrorHandler* getErrorHandler() = 0;
    // Builds the runtime scene of the root into the view's world.
    virtual void attachWorld(AppView* view) = 0;

    qwk::GenElem* root() const { return root_; }
    AppView* view() const { return view_; }
    // Set by the framework view once its AppView exists.
    void setView(AppView* view) { view_ = view; }
    WnCDocument* owner() const { return owner_; }
    void setOwner(WnCDocument* owner) { owner_ = owner; }

  protected:
    // Owned by the concrete document.
    qwk::GenElem* root_ = nullptr;

  private:
    AppView* view_ = nullptr;
    WnCDocument* owner_;
};
