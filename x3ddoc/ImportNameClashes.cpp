/*
 * Keeps names unique when one scene is merged into another, by renaming on the incoming side only.
 * DEF names and prototype names are handled in two separate passes that follow the same plan:
 * gather the target's names, gather the incoming ones, then give each clashing incoming name a
 * free one. The incoming set grows with every name given, so two renames cannot end on the same
 * name.
 */
#include "x3ddoc/ImportNameClashes.h"

#include "base/StringList.h"
#include "docmodel/GenElem.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/UniqueNames.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace vrml {

namespace {

using Names = std::unordered_set<std::wstring>;

// The DEF'd nodes of the scope, outside prototype declarations.
void collectDefs(qwk::GenElem* element, std::vector<qwk::GenElem*>& out)
{
    for (int i = 0; i < element->childCount(); ++i) {
        qwk::GenElem* child = element->getChild(i);
        // Skips the whole subtree, because names inside a declaration form a scope of their own.
        if (G3dBase::isProtoDeclare(child) || G3dBase::isExternProtoDeclare(child))
            continue;
        if (!G3dBase::isUse(child) && !child->getDEF().empty())
            out.push_back(child);
        // Descends even below a node that has no DEF, as named nodes may sit deeper.
        collectDefs(child, out);
    }
}

Names defNames(qwk::GenElem* scope)
{
    std::vector<qwk::GenElem*> nodes;
    collectDefs(scope, nodes);
    Names names;
    for (const qwk::GenElem* node : nodes)
        names.insert(node->getDEF());
    return names;
}

// The names of the scope's declarations, internal and external, in order.
std::vector<std::wstring> declarationNames(const qwk::GenElem* scope)
{
    qwk::StringList protos;
    qwk::StringList externs;
    G3dBase::listProtoDeclareNames(scope, protos);
    G3dBase::listExternProtoNames(scope, externs);
    std::vector<std::wstring> names;
    for (const qwk::StringList* list : {&protos, &externs})
        for (int i = 0; i < list->count(); ++i)
            names.push_back(list->get(i));
    return names;
}

// Internal and external declarations share one set, so a ProtoDeclare also clashes with an
// ExternProtoDeclare of the same name.
Names protoNames(const qwk::GenElem* scope)
{
    const std::vector<std::wstring> list = declarationNames(scope);
    return Names(list.begin(), list.end());
}

// A name neither scene uses, nor any name given before.
std::wstring freeName(const std::wstring& name, const Names& target, Names& incoming)
{
    // With Box and Box_1 in the target and Box in the incoming scene, the result is Box_2.
    int number = 1;
    std::wstring unique = numberedFreeName(
        name,
        [&](const std::wstring& candidate) { return target.count(candidate) || incoming.count(candidate); },
        number);
    // Recorded at once, so that the next call sees this name as taken.
    incoming.insert(unique);
    return unique;
}

// Prototype instances of the scope that name the prototype, outside nested
// declarations (which may declare a prototype of the same name).
void renameInstances(qwk::GenElem* element, const std::wstring& oldName, const std::wstring& newName)
{
    for (int i = 0; i < element->childCount(); ++i) {
        qwk::GenElem* child = element->getChild(i);
        if (G3dBase::isProtoDeclare(child) || G3dBase::isExternProtoDeclare(child))
            continue;
        if (G3dBase::isProtoInstance(child) && child->getNodeType() == oldName) {
            child->setNodeType(newName);
            // The instance's name follows only where it repeats the prototype's name; a different
            // one is left alone.
            if (G3dBase::name(child) == oldName)
                G3dBase::setName(child, newName);
        }
        renameInstances(child, oldName, newName);
    }
}

// The scope's own declaration of that name, internal or external.
void renameDeclaration(qwk::GenElem* scope, const std::wstring& oldName, const std::wstring& newName)
{
    // Looks at direct children only: a declaration nested in another prototype's body is not in
    // this scope.
    for (int i = 0; i < scope->childCount(); ++i) {
        qwk::GenElem* child = scope->getChild(i);
        if ((G3dBase::isProtoDeclare(child) || G3dBase::isExternProtoDeclare(child)) &&
            G3dBase::name(child) == oldName)
            G3dBase::setName(child, newName);
    }
}

} // namespace

void renameClashingNames(qwk::GenElem* targetScope, qwk::GenElem* incomingScene)
{
    if (!targetScope || !incomingScene)
        return;

    const Names targetDefs = defNames(targetScope);
    Names incomingDefs = defNames(incomingScene);
    std::vector<qwk::GenElem*> nodes;
    // The nodes are listed before the first rename, so the edits do not disturb the walk.
    collectDefs(incomingScene, nodes);
    for (qwk::GenElem* node : nodes) {
        // Read at this point rather than taken from the set, so each node is judged by the DEF it
        // has now.
        const std::wstring name = node->getDEF();
        if (targetDefs.count(name))
            G3dBase::setNodeDef(incomingScene, node, freeName(name, targetDefs, incomingDefs));
    }

    const Names targetProtos = protoNames(targetScope);
    Names incomingProtos = protoNames(incomingScene);
    // Iterates over a list of names made beforehand, which the renames below do not alter.
    for (const std::wstring& name : declarationNames(incomingScene)) {
        if (!targetProtos.count(name))
            continue;
        const std::wstring unique = freeName(name, targetProtos, incomingProtos);
        // The declaration and its instances must change together, or the instances would name a
        // prototype that the incoming scene no longer declares.
        renameDeclaration(incomingScene, name, unique);
        renameInstances(incomingScene, name, unique);
    }
}

} // namespace vrml
