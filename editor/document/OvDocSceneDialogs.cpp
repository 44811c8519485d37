// The document's scene dialogs: each runs on the scope being edited.
#include "editor/document/OvDoc.h"
#include "editor/scene_dialogs/EditDlgExports.h"
#include "editor/scene_dialogs/EditDlgImports.h"
#include "editor/scene_dialogs/EditDlgMetas.h"
#include "editor/scene_dialogs/EditDlgNamedNodes.h"
#include "editor/scene_dialogs/EditDlgRoutes.h"
#include "x3ddoc/G3dDoc.h"

// Like the three methods below, this opens nothing when there is no edit scope.
void OvDoc::editNamedNodes()
{
    if (qwk::GenElem* scope = getEditScope())
        runNamedNodes(scope);
}

void OvDoc::editRoutes()
{
    if (qwk::GenElem* scope = getEditScope())
        runRoutes(scope);
}

void OvDoc::editImports()
{
    if (qwk::GenElem* scope = getEditScope())
        runImports(scope);
}

void OvDoc::editExports()
{
    if (qwk::GenElem* scope = getEditScope())
        runExports(scope);
}

// Takes the scene rather than the edit scope, unlike the dialogs above. That is why
// canEditMetaData() refuses while a prototype is being edited.
bool OvDoc::editMetaData()
{
    vrml::G3dDoc* doc = document();
    return doc && runMetaData(doc->getScene());
}

// With no document this can still be true; editMetaData() then returns false by itself.
bool OvDoc::canEditMetaData() const
{
    const vrml::G3dDoc* doc = document();
    return isNotPreviewing() && !(doc && doc->isEditingProto());
}
