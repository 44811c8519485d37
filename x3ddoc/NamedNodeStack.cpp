#include "x3ddoc/NamedNodeStack.h"

#include "docmodel/GenUndoMan.h"
#include "docmodel/NoFieldText.h"
#include "x3ddoc/DefNameTable.h"
#include "x3ddoc/FlatNameIndex.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/NnNodeList.h"

namespace vrml {

unsigned defNameHash(const std::wstring& name, unsigned bucketCount)
{
    return bucketCount == 0 ? 0 : fnv1aHash<uint16_t>(name) % bucketCount;
}

NamedNodeStack::NamedNodeStack(G3dDoc* owner) : owner_(owner), names_(std::make_unique<DefNameTable>()) {}

NamedNodeStack::~NamedNodeStack()
{
    names_->clearAndDelete();
}

void NamedNodeStack::clear()
{
    names_->clearAndDelete();
    upToDate_ = true;
}

NnNodeList* NamedNodeStack::obtainList(const std::wstring& name)
{
    return names_->obtain(name);
}

NnNodeList* NamedNodeStack::takeList(const std::wstring& name)
{
    return names_->take(name);
}

void NamedNodeStack::moveDefBeforeUse(qwk::GenElem* def, qwk::GenElem* use)
{
    // Each element takes the field of the slot it moves into: the two may
    // stand in differently named fields (skinCoord and coord, proxy and
    // children), and a node kept in a field its new parent lacks would drop
    // out of the scene.
    const std::wstring defField = def->getContainerField();
    const std::wstring useField = use->getContainerField();
    // The exchange is part of the last edit, the one that put the USE ahead.
    qwk::GenUndoMan* undo = owner_->undoMan();
    if (!undo || !undo->reopenLastGroup())
        owner_->beginUndoGroup();
    if (def->swapWith(use) && defField != useField) {
        def->setContainerField(useField);
        use->setContainerField(defField);
    }
    // A USE read before its node was known may hold no field yet; the node
    // now in its place takes the field its new parent gives it (a walk that
    // repairs unset fields may already have passed that slot).
    if (qwk::isUnsetContainerField(def->getContainerField()))
        G3dBase::fixContainerField(def);
    owner_->endUndoGroup();
}

bool NamedNodeStack::mayExchange() const
{
    const qwk::GenUndoMan* undo = owner_->undoMan();
    return !undo || undo->allowsUnaskedChange();
}

void NamedNodeStack::rebuild()
{
    clear();
    qwk::GenElem* scope = owner_ ? owner_->editScope() : nullptr;
    if (!scope)
        return;
    // The scope's node children and what they hold, in one walk (the scope itself is no
    // node: it is left out should it carry a DEF).
    std::vector<qwk::GenElem*> named;
    G3dBase::collectDefElems(scope, named);
    if (!named.empty() && named.front() == scope)
        named.erase(named.begin());
    for (qwk::GenElem* e : named) {
        // The table keeps the name read for the element, packed into its key.
        NnNodeList::Elements& list = names_->obtain(e->getDEF())->elements();
        if (G3dBase::isUse(e) || list.empty()) {
            list.push_back(e);
        } else if (G3dBase::isUse(list.front())) {
            // A file must define a name before it uses it, where the node
            // can stand in the USE's place; elsewhere the USE stays a
            // forward one, as a reader keeps it.
            qwk::GenElem* use = list.front();
            if (G3dBase::nodeFitsUsePlace(use, e) && mayExchange()) {
                moveDefBeforeUse(e, use);
                list.front() = e;
                list.push_back(use);
            } else {
                list.insert(list.begin(), e);
            }
        }
        // Otherwise e defines the name a second time and is not entered.
    }
    names_->deleteListsWhere([](const NnNodeList* list) { return !list->defNode(); });
    upToDate_ = true;
}

void NamedNodeStack::addNode(qwk::GenElem* element)
{
    if (!element)
        return;
    const std::wstring name = element->getDEF();
    if (!name.empty())
        obtainList(name)->elements().push_back(element);
}

void NamedNodeStack::rename(qwk::GenElem* element, const std::wstring& oldName, const std::wstring& newName)
{
    if (!upToDate_)
        return;
    NnNodeList* list = nullptr;
    if (!oldName.empty()) {
        list = takeList(oldName);
        if (!list)
            return;
        if (!newName.empty()) {
            delete takeList(newName);
            names_->exchange(newName, list);
        }
    } else {
        if (newName.empty() || !element)
            return;
        list = obtainList(newName);
        list->elements().push_back(element);
    }
    // A cleared name leaves the table with its list.
    std::unique_ptr<NnNodeList> discarded(newName.empty() ? list : nullptr);
    const std::vector<qwk::GenElem*> elements(list->elements().begin(), list->elements().end());
    for (qwk::GenElem* e : elements)
        e->setDEF(newName);
}

bool NamedNodeStack::enterFirstName(qwk::GenElem* element, const std::wstring& name)
{
    if (!upToDate_ || !element || name.empty())
        return false;
    // The name is expected to be new: it is entered at once, hashed once,
    // and the list it displaced, if any, put back.
    auto list = std::make_unique<NnNodeList>();
    list->elements().push_back(element);
    if (NnNodeList* held = names_->exchange(name, list.get())) {
        names_->exchange(name, held);
        return false;
    }
    list.release();
    return true;
}

qwk::GenElem* NamedNodeStack::find(const std::wstring& name)
{
    if (name.empty())
        return nullptr;
    if (!upToDate_)
        rebuild();
    const NnNodeList* list = names_->find(name);
    return list ? list->defNode() : nullptr;
}

void NamedNodeStack::collectDefNodes(std::vector<qwk::GenElem*>& out)
{
    if (!upToDate_)
        rebuild();
    names_->forEachList([&out](const NnNodeList* list) {
        if (qwk::GenElem* node = list->defNode())
            out.push_back(node);
    });
}

int NamedNodeStack::nameCount() const
{
    return names_->size();
}

} // namespace vrml
