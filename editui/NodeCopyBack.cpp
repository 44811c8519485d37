/*
 * Brings a scene node in line with its edited copy by changing only what differs. A read-only
 * comparison runs first and decides whether an undo group is opened at all; then a recursive merge
 * handles the DEF name, the values and the children, in that order. The comparison and the merge
 * walk the trees by the same rules and have to be changed together.
 */
#include "editui/NodeCopyBack.h"

#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <QtGlobal>

#include <string>

using qwk::GenAttr;
using qwk::GenElem;
using vrml::G3dBase;

namespace {

const std::wstring kDef = L"DEF";

// Compares one level only, pair by pair in order, by type and name. Deeper levels are checked as
// merge and differs recurse, so a changed grandchild list does not force the upper levels to be
// replaced.
bool sameKinds(const GenElem* a, const GenElem* b)
{
    if (a->childCount() != b->childCount())
        return false;
    for (int i = 0; i < a->childCount(); ++i) {
        const GenElem* x = a->getChild(i);
        const GenElem* y = b->getChild(i);
        if (x->typeId() != y->typeId() || x->getName() != y->getName())
            return false;
    }
    return true;
}

bool mergeDef(GenElem* node, const GenElem* copy)
{
    const std::wstring name = copy->getDEF();
    if (node->getDEF() == name)
        return false;
    if (!G3dBase::setNodeDefUndoable(G3dBase::getScope(node), node, name)) {
        qWarning("A node's new DEF name was refused by its scope; the old name stays");
        return false;
    }
    return true;
}

// Walks the copy's attributes, so one that only the node has is left alone.
bool mergeValues(GenElem* node, const GenElem* copy)
{
    bool changed = false;
    for (int i = 0; i < copy->attributeCount(); ++i) {
        const GenAttr* source = copy->viewAttrAt(i);
        // The DEF name is left to mergeDef, which gives it through the scope; setting it here as a
        // plain value would bypass that.
        if (!source || source->getName() == kDef)
            continue;
        const GenAttr* present = node->viewAttr(source->getName());
        // Types are compared before values, and an equal value is not set again, so it does not
        // count as a change.
        if (present && present->type() == source->type() && present->value().equals(source->value()))
            continue;
        GenAttr* target = node->obtainAttr(source->getName());
        if (!target) {
            qWarning("A node dialog's value has no field of that name in the node; it was not written back");
            continue;
        }
        target->setValue(source->value());
        changed = true;
    }
    return changed;
}

// Whether merge would change anything: a DEF name, a value or the children.
bool differs(const GenElem* node, const GenElem* copy)
{
    if (node->getDEF() != copy->getDEF())
        return true;
    for (int i = 0; i < copy->attributeCount(); ++i) {
        const GenAttr* source = copy->viewAttrAt(i);
        if (!source || source->getName() == kDef)
            continue;
        const GenAttr* present = node->viewAttr(source->getName());
        if (!present || present->type() != source->type() || !present->value().equals(source->value()))
            return true;
    }
    if (!sameKinds(node, copy))
        return true;
    // Indexing both nodes with the same i relies on the sameKinds test above, which has
    // established equal child counts.
    for (int i = 0; i < copy->childCount(); ++i)
        if (differs(node->getChild(i), copy->getChild(i)))
            return true;
    return false;
}

bool merge(GenElem* node, const GenElem* copy)
{
    bool changed = mergeDef(node, copy);
    // The call stands left of the || so that it runs even when something has already changed; the
    // other way round it would be skipped. The child loop below does the same.
    changed = mergeValues(node, copy) || changed;
    if (sameKinds(node, copy)) {
        for (int i = 0; i < copy->childCount(); ++i)
            changed = merge(node->getChild(i), copy->getChild(i)) || changed;
        return changed;
    }
    // Removes from the end, so no remaining child shifts its index. The copy keeps its own
    // children, as the node gets copies of them.
    while (node->childCount() > 0)
        node->removeChildAt(node->childCount() - 1);
    for (int i = 0; i < copy->childCount(); ++i)
        node->appendCopy(copy->getChild(i));
    return true;
}

} // namespace

bool copyBackAsOneStep(GenElem* node, const GenElem* copy)
{
    if (!node || !copy)
        return false;
    // An unchanged copy opens no undo group, so OK without edits leaves no
    // empty step in the scene's history.
    if (!differs(node, copy))
        return false;
    node->beginUndoGroup();
    // The result comes from merge, not from differs: if the only difference is a DEF name that the
    // scope refuses, differs is true yet nothing changes.
    const bool changed = merge(node, copy);
    node->endUndoGroup();
    if (changed)
        if (vrml::G3dDoc* doc = G3dBase::findG3dDoc(node))
            doc->invalidateNamedNodes();
    return changed;
}
