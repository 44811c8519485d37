#include "view3d/window/JdDoc.h"

#include "runtime/WorldBuild.h"
#include "x3ddoc/G3dDoc.h"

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
    auto* document = dynamic_cast<vrml::G3dDoc*>(root);
    if (!document)
        return false;
    return vrml::buildWorldFromDocument(document, world, flag);
}
