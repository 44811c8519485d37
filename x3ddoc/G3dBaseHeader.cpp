// The scene header: the component and meta elements of the head, reached
// from the head itself or from any element below the X3D root.
#include "base/ItemLists.h"
#include "base/StringList.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dX3D.h"

namespace vrml {

namespace {

// Walks up from the parent to the first X3D element.
qwk::GenElem* rootAbove(qwk::GenElem* e)
{
    // Starts at the parent, so passing the X3D element itself finds no root unless another one
    // lies above it.
    for (qwk::GenElem* p = e ? e->parent() : nullptr; p; p = p->parent())
        if (p->typeId() == kX3dType)
            return p;
    return nullptr;
}

qwk::GenElem* headAbove(qwk::GenElem* e)
{
    return G3dX3D::getHead(rootAbove(e));
}

// Counts children of the given type alone. It relies on getChild giving null for the index that
// reports no match.
qwk::GenElem* nthOfType(qwk::GenElem* e, int typeId, int i)
{
    return e ? e->getChild(e->findNthChildIndexByType(typeId, i)) : nullptr;
}

// Passes childCount as the position, which puts the new element behind all present children of the
// head.
qwk::GenElem* appendOfType(qwk::GenElem* head, int typeId, const wchar_t* tag)
{
    return head ? head->addChild(typeId, tag, head->childCount(), L"", L"", L"", L"") : nullptr;
}

} // namespace

// ---------------------------------------------------------------- on a head element

qwk::GenElem* G3dBase::addComponent(qwk::GenElem* head)
{
    return appendOfType(head, kComponentType, L"component");
}

qwk::GenElem* G3dBase::addMeta(qwk::GenElem* head)
{
    return appendOfType(head, kMetaType, L"meta");
}

// Component names are unique as far as this method is concerned: an existing one of that name gets
// the new level, and otherwise one is appended.
void G3dBase::setComponent(qwk::GenElem* head, const std::wstring& componentName, int componentLevel)
{
    if (!head)
        return;
    qwk::GenElem* component =
        head->getChild(head->findChildIndexByAttr(kComponentType, L"name", componentName));
    if (!component) {
        component = addComponent(head);
        setName(component, componentName);
    }
    setLevel(component, componentLevel);
}

void G3dBase::setComponents(qwk::GenElem* head, const qwk::StringList& names, const qwk::LongList& levels)
{
    if (!head)
        return;
    head->removeChildrenOfType(kComponentType);
    // Stops at the shorter list, so three names with two levels give at most two components. A
    // repeated name ends up as one component with the last level, because setComponent reuses the
    // first.
    for (int i = 0; i < names.count() && i < levels.count(); ++i)
        setComponent(head, names.get(i), levels.get(i));
}

// Unlike setComponents, adds one element per name without looking for an existing one, so repeated
// names stay as separate meta elements in list order.
void G3dBase::setMetas(qwk::GenElem* head, const qwk::StringList& names, const qwk::StringList& contents)
{
    if (!head)
        return;
    head->removeChildrenOfType(kMetaType);
    for (int i = 0; i < names.count(); ++i) {
        qwk::GenElem* meta = addMeta(head);
        setName(meta, names.get(i));
        setContent(meta, contents.get(i));
    }
}

// ---------------------------------------------------------------- from below the X3D root

std::wstring G3dBase::getProfile(qwk::GenElem* e)
{
    return G3dX3D::profile(rootAbove(e));
}

void G3dBase::setProfileUndoable(qwk::GenElem* e, const std::wstring& profile)
{
    qwk::GenElem* root = rootAbove(e);
    if (!root)
        return;
    // The group is opened on the root, the element that setProfile changes.
    root->beginUndoGroup();
    G3dX3D::setProfile(root, profile);
    root->endUndoGroup();
}

// A missing head counts as no components, so the result is 0 both for that and for a head without
// any.
int G3dBase::componentCount(qwk::GenElem* e)
{
    const qwk::GenElem* head = headAbove(e);
    return head ? head->countChildrenOfType(kComponentType) : 0;
}

int G3dBase::metaCount(qwk::GenElem* e)
{
    const qwk::GenElem* head = headAbove(e);
    return head ? head->countChildrenOfType(kMetaType) : 0;
}

// The index runs over component elements alone, in the order they stand in the head. If there is
// none at i, name gets null and returns an empty string.
std::wstring G3dBase::getComponentName(qwk::GenElem* e, int i)
{
    return name(nthOfType(headAbove(e), kComponentType, i));
}

int G3dBase::getComponentLevel(qwk::GenElem* e, int i)
{
    return level(nthOfType(headAbove(e), kComponentType, i));
}

std::wstring G3dBase::getMetaName(qwk::GenElem* e, int i)
{
    return name(nthOfType(headAbove(e), kMetaType, i));
}

std::wstring G3dBase::getMetaContent(qwk::GenElem* e, int i)
{
    return content(nthOfType(headAbove(e), kMetaType, i));
}

void G3dBase::setComponentsUndoable(qwk::GenElem* e, const qwk::StringList& names,
                                    const qwk::LongList& levels)
{
    qwk::GenElem* root = rootAbove(e);
    if (!root)
        return;
    // Opened before the head is looked up, so that a head created here falls into the same undo
    // step as its components.
    root->beginUndoGroup();
    qwk::GenElem* head = G3dX3D::getHead(root);
    setComponents(head ? head : G3dX3D::createHead(root), names, levels);
    root->endUndoGroup();
}

void G3dBase::setMetasUndoable(qwk::GenElem* e, const qwk::StringList& names, const qwk::StringList& contents)
{
    qwk::GenElem* root = rootAbove(e);
    if (!root)
        return;
    root->beginUndoGroup();
    // A missing head is created even when names is empty. The old meta elements are replaced as a
    // whole, not merged with the new list.
    qwk::GenElem* head = G3dX3D::getHead(root);
    setMetas(head ? head : G3dX3D::createHead(root), names, contents);
    root->endUndoGroup();
}

} // namespace vrml
