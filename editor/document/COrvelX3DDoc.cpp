/*
 * Keeps the window title in step with the scene: updateTitle takes the file name from the OvDoc,
 * stores the title without the program's name, and sends captionOf's result to the window of each
 * view.
 */
#include "editor/document/COrvelX3DDoc.h"

#include "editor/document/OvDoc.h"

#include "appframe/QtText.h"
#include "appframe/WnCView.h"
#include "x3ddoc/G3dDoc.h"

COrvelX3DDoc::COrvelX3DDoc(const AppDocFactory& factory) : WnCDocument(factory) {}

OvDoc* COrvelX3DDoc::ovDoc() const
{
    return dynamic_cast<OvDoc*>(appDoc());
}

std::wstring COrvelX3DDoc::captionOf(const std::wstring& title)
{
    return title.empty() ? std::wstring(L"OrvelX3D") : title + L" - OrvelX3D";
}

void COrvelX3DDoc::updateTitle()
{
    const OvDoc* doc = ovDoc();
    if (!doc)
        return;
    std::wstring title = doc->getTitleFileName();
    // With a.wrl open and the prototype Box being edited, the title becomes "a.wrl [PROTO: Box]".
    if (const vrml::G3dDoc* root = doc->document(); root && root->isProtoDoc())
        title += L" [PROTO: " + root->getEditedProtoName() + L"]";
    title_ = title;
    const QString caption = toQString(captionOf(title_));
    for (WnCView* view : views())
        if (QWidget* window = view->window())
            window->setWindowTitle(caption);
}
