#include "view3d/window/JdDoc.h"

JdDoc::JdDoc(WnCDocument* owner) : App3DDoc(owner, false, false) {}

JdDoc::~JdDoc()
{
    // The root reports to the error collector, so it goes first.
    detachAll();
    releaseRoot();
}

void JdDoc::dispose()
{
    releaseRoot();
    delete this;
}

bool JdDoc::buildScene(qwk::GenElem* root, vrml::Locale* world, bool flag, int)
{
    return buildSceneDocument(root, world, flag);
}
