/*
 * Builds the document's root element into the world of an App3DView and, on close, takes down
 * world content, root and view link in that order.
 */
#include "view3d/window/App3DDoc.h"

#include "docmodel/GenDocument.h"
#include "runtime/Locale.h"
#include "runtime/PWorld.h"
#include "runtime/WorldBuild.h"
#include "view3d/window/App3DView.h"
#include "x3ddoc/G3dDoc.h"

#include <cstdio>

App3DDoc::App3DDoc(WnCDocument* owner, bool firstFlag, bool secondFlag)
    : AppDoc(owner), firstFlag_(firstFlag), secondFlag_(secondFlag)
{
}

void App3DDoc::attachWorld(AppView* view)
{
    auto* view3 = dynamic_cast<App3DView*>(view);
    vrml::Locale* world = view3 ? view3->locale() : nullptr;
    if (!world)
        return;
    if (!buildScene(root_, world, true, 0))
        std::fprintf(stderr, "App3DDoc::attachWorld: the document's scene could not be built\n");
    world->reregisterNodes();
}

void App3DDoc::close()
{
    // The world must be cleared first: detachWorld below destroys the locale through which it is
    // reached.
    if (auto* view3 = dynamic_cast<App3DView*>(view())) {
        if (vrml::Locale* world = view3->locale(); world && world->currentWorld())
            world->currentWorld()->clear();
    }
    if (root_) {
        detachAll();
        releaseRoot();
    }
    if (view())
        view()->detachWorld();
    setView(nullptr);
    dispose();
}

void App3DDoc::setRoot(qwk::GenElem* root)
{
    // Setting the same root again must return here, or releaseRoot would destroy the element about
    // to be stored.
    if (root == root_)
        return;
    releaseRoot();
    root_ = root;
}

void App3DDoc::releaseRoot()
{
    // A GenDocument ends through its own destroySelf; a null root fails the cast and reaches
    // delete, which accepts null.
    if (auto* document = dynamic_cast<qwk::GenDocument*>(root_))
        document->destroySelf();
    else
        delete root_;
    root_ = nullptr;
}

bool App3DDoc::buildSceneDocument(qwk::GenElem* root, vrml::Locale* world, bool flag)
{
    auto* document = dynamic_cast<vrml::G3dDoc*>(root);
    if (!document)
        return false;
    return vrml::buildWorldFromDocument(document, world, flag);
}
