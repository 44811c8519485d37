/*
 * Works on a scene's root element through static functions that keep no state: the caller passes
 * the root each time, and the data stays in the element tree. A null root is tolerated throughout,
 * with null or an empty string from the readers and no effect from the setters. The create
 * functions replace what is there, and createScene also tells the owning document when its name
 * lookup has gone stale.
 */
#include "x3ddoc/G3dX3D.h"

#include "docmodel/GenElem.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dDoc.h"

namespace vrml {

qwk::GenElem* G3dX3D::getHead(qwk::GenElem* root)
{
    return root ? root->findChildByType(kHeadType) : nullptr;
}

qwk::GenElem* G3dX3D::getScene(qwk::GenElem* root)
{
    return root ? root->findChildByType(kSceneType) : nullptr;
}

std::wstring G3dX3D::profile(const qwk::GenElem* root)
{
    return root ? root->getAttrString(L"profile") : std::wstring();
}

void G3dX3D::setProfile(qwk::GenElem* root, const std::wstring& text)
{
    if (root)
        root->setAttrString(L"profile", text);
}

std::wstring G3dX3D::version(const qwk::GenElem* root)
{
    return root ? root->getAttrString(L"version") : std::wstring();
}

void G3dX3D::setVersion(qwk::GenElem* root, const std::wstring& text)
{
    if (root)
        root->setAttrString(L"version", text);
}

int G3dX3D::versionNumber(const qwk::GenElem* root)
{
    const std::wstring text = version(root);
    if (text == L"2.0")
        return 20;
    if (text == L"3.0")
        return 30;
    if (text == L"3.1")
        return 31;
    // A null root ends here too, because version() gives it the empty text.
    return 32;
}

qwk::GenElem* G3dX3D::createHead(qwk::GenElem* root)
{
    if (!root)
        return nullptr;
    root->removeChildrenOfType(kHeadType);
    return root->addChild(kHeadType, L"head", root->childCount(), L"", L"", L"", L"");
}

qwk::GenElem* G3dX3D::createScene(qwk::GenElem* root)
{
    if (!root)
        return nullptr;
    // Asked before the removal, since afterwards there is no Scene left to find. A root without
    // one leaves the document's name table as it is.
    const bool hadScene = root->findChildByType(kSceneType) != nullptr;
    root->removeChildrenOfType(kSceneType);
    // The nodes of a removed Scene may stand in the DEF-name table.
    if (hadScene)
        if (auto* doc = dynamic_cast<G3dDoc*>(root->parent()))
            doc->invalidateNamedNodes();
    return root->addChild(kSceneType, L"Scene", root->childCount(), L"", L"", L"", L"");
}

} // namespace vrml
