// The framework document: it owns the application document, made through the
// document factory, and knows the views that show it.
#pragma once

#include "appframe/AppObjectFactories.h"
#include "appframe/core/SysDoc.h"

#include <vector>

class WnCView;

class WnCDocument : public SysDoc {
  public:
    // Makes the application document with flag 0 (the main document).
    explicit WnCDocument(const AppDocFactory& factory);
    WnCDocument(const WnCDocument&) = delete;
    WnCDocument& operator=(const WnCDocument&) = delete;
    // Disposes of an application document still linked.
    ~WnCDocument() override;

    AppDoc* appDoc() const { return appDoc_; }
    // Drops the link once the application document closed itself.
    void clearAppDoc() { appDoc_ = nullptr; }

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified) { modified_ = modified; }

    // Views register themselves while they exist.
    void addView(WnCView* view);
    void removeView(WnCView* view);
    const std::vector<WnCView*>& views() const { return views_; }
    // Repaints every view, then wants a redraw of the application view.
    void updateViews();
    void invalidateFirstView();

  private:
    AppDoc* appDoc_ = nullptr;
    bool modified_ = false;
    std::vector<WnCView*> views_;
};
