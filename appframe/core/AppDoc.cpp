/*
 * Ends a document's links to its view and attributes; the root is left to its owner, the concrete
 * document.
 */
#include "appframe/core/AppDoc.h"

AppDoc::~AppDoc()
{
    view_ = nullptr;
    detachAll();
}
