/*
 * Opens a node's dialog or tells whether it has one; a null node gives false in both cases.
 */
#include "editor/document/OvDoc.h"

#include "appframe/core/AppView.h"
#include "editui/NodeDialogs.h"

bool OvDoc::openNodeDialog(qwk::GenElem* node, qwk::GenElem* treeRoot)
{
    if (!node)
        return false;
    return runNodeDialog(view() ? view()->sysApp() : nullptr, node, treeRoot);
}

bool OvDoc::hasNodeDialog(qwk::GenElem* node, qwk::GenElem* treeRoot) const
{
    return node && nodeHasDialog(node, treeRoot);
}
