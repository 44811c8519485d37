/*
 * Ties the application document, made by the factory at construction, to the views that show it.
 * If the link was cleared before destruction, nothing is disposed of here.
 */
#include "appframe/WnCDocument.h"

#include "appframe/WnCView.h"
#include "appframe/core/AppDoc.h"
#include "appframe/core/AppView.h"

#include <algorithm>

WnCDocument::WnCDocument(const AppDocFactory& factory)
{
    if (factory)
        appDoc_ = factory(0, this);
}

WnCDocument::~WnCDocument()
{
    if (appDoc_)
        appDoc_->dispose();
    appDoc_ = nullptr;
}

void WnCDocument::addView(WnCView* view)
{
    views_.push_back(view);
}

void WnCDocument::removeView(WnCView* view)
{
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}

void WnCDocument::updateViews()
{
    for (WnCView* view : views_)
        view->invalidate(false);
    // Skipped once the application document is unlinked or while it has no view.
    if (appDoc_ && appDoc_->view())
        appDoc_->view()->setRedrawWanted(true);
}

void WnCDocument::invalidateFirstView()
{
    if (!views_.empty())
        views_.front()->invalidate(false);
}
