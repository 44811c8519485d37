#include "SceneTreeCompare.h"

#include "base/ImageRefList.h"
#include "base/WideText.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenValue.h"
#include "docmodel/ImageText.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace scenecompare {

namespace {

using qwk::GenElem;
using vrml::G3dBase;

constexpr int kHead = 302;
constexpr int kRoute = 306;
constexpr int kImport = 307;
constexpr int kExport = 308;
constexpr int kUse = 309;
constexpr int kField = 310;
constexpr int kFieldValue = 311;
constexpr int kIs = 312;
constexpr int kExternProto = 314;
constexpr int kProtoDeclare = 315;
constexpr int kProtoInstance = 318;
constexpr int kProtoBody = 317;

// Bookkeeping of files and loads, which a save and read back need not keep,
// the schema address, which the XML writer sets for the version it writes,
// and the schema namespace, which the catalogue marks as not kept in files.
bool isIgnoredAttr(const std::wstring& name)
{
    static const std::set<std::wstring> ignored = {
        L"filename",   L"absPath",   L"encoding",
        L"fileFormat", L"loadTried", L"loadSucceeded",
        L"foundUrl",   L"xmlns:xsd", L"xsd:noNamespaceSchemaLocation"};
    return ignored.count(name) != 0;
}

std::wstring describe(const GenElem* e)
{
    std::wstring text = e->getName();
    const std::wstring def = e->getDEF();
    if (!def.empty())
        text += L"[DEF " + def + L"]";
    if (e->typeId() == kField || e->typeId() == kFieldValue)
        text += L"[" + e->getAttrString(L"name") + L"]";
    return text;
}

// The value an element has for an attribute name: its own, else its
// definition's default; null when it has neither. Only read: comparing makes
// no attribute that a field left at its default does not have yet.
const qwk::GenValue* attrValue(const GenElem* e, const std::wstring& name)
{
    if (const qwk::GenAttr* attr = e->viewAttr(name))
        return &attr->value();
    return e->def() ? e->def()->attrDefaultIfDeclared(name) : nullptr;
}

std::wstring valueText(const qwk::GenValue* v)
{
    return v ? L"'" + v->toSavedString() + L"'" : std::wstring(L"(absent)");
}

// An image's text, with every image without pixels (no image at all, "0 0 0",
// or "0 0 4" as such an image reads back) as the empty text: the writers
// write a missing image as "0 0 0".
std::wstring pixelText(const std::wstring& text)
{
    return text.rfind(L"0 0 ", 0) == 0 ? std::wstring() : text;
}

// Images are held by reference: two values are the same picture when their
// pixels are, whichever handles hold them.
bool sameImages(const qwk::GenValue& a, const qwk::GenValue& b)
{
    if (a.type() == qwk::kTypeSFImage)
        return pixelText(a.toString()) == pixelText(b.toString());
    const qwk::ImageRefList& la = *a.getImageList();
    const qwk::ImageRefList& lb = *b.getImageList();
    if (la.count() != lb.count())
        return false;
    for (int i = 0; i < la.count(); ++i)
        if (pixelText(qwk::formatImage(la.get(i), nullptr)) !=
            pixelText(qwk::formatImage(lb.get(i), nullptr)))
            return false;
    return true;
}

bool sameValue(const qwk::GenValue* a, const qwk::GenValue* b)
{
    if (!a || !b)
        return a == b;
    if (a->type() != b->type())
        return a->toString() == b->toString();
    if (a->type() == qwk::kTypeSFImage || a->type() == qwk::kTypeMFImage)
        return sameImages(*a, *b);
    // Exactly: a save keeps every digit of every number, floats as floats
    // and doubles as doubles.
    return a->equals(*b);
}

// Whether the Script or prototype instance declares a field of exactly that name.
bool declaresExactly(const GenElem* node, const std::wstring& name)
{
    if (!node)
        return false;
    for (int i = 0; i < node->childCount(); ++i) {
        const GenElem* c = node->getChild(i);
        if ((c->typeId() == kField || c->typeId() == kFieldValue) && c->getAttrString(L"name") == name)
            return true;
    }
    return false;
}

// Whether the node's IS element connects the field (by its name with or
// without the set_ and _changed affixes). The classic encoding writes such a
// field as its IS line alone: the value the node holds is not kept, as the
// interface gives it.
bool connected(const GenElem* node, const std::wstring& field)
{
    const GenElem* is = node ? node->findChildByType(kIs) : nullptr;
    for (int i = 0; is && i < is->childCount(); ++i) {
        const std::wstring nodeField = G3dBase::nodeField(is->getChild(i));
        if (nodeField == field || qwk::stripEventAffixes(nodeField) == qwk::stripEventAffixes(field))
            return true;
    }
    return false;
}

// Attributes whose spelling a save need not keep:
// - a field's or fieldValue's "value" text, when "theField" holds the typed
//   value (compared on its own);
// - a ROUTE's field names that mean the same event ("set_x", "x" and
//   "x_changed" of one inputOutput field);
// - an instance's "name", which repeats its "nodeType" (compared on its own),
//   and the same name kept on the USE of an instance read from XML (the
//   instance it names is compared on its own);
// - an instance's "proxyNodeType" when one side has none: it is worked out
//   from the prototype's body as the instance is read, and a prototype used
//   within its own body (in a prototype declared there, which a save writes
//   before the body's nodes) has no first node yet.
bool sameByMeaning(const GenElem* a, const GenElem* b, const std::wstring& name)
{
    const int id = a->typeId();
    if (id == kProtoInstance && name == L"proxyNodeType")
        return a->getAttrString(name).empty() || b->getAttrString(name).empty();
    if ((id == kField || id == kFieldValue) && name == L"value")
        return a->viewAttr(L"theField") && b->viewAttr(L"theField");
    if (id == kRoute && (name == L"fromField" || name == L"toField"))
        return qwk::stripEventAffixes(a->getAttrString(name)) ==
               qwk::stripEventAffixes(b->getAttrString(name));
    return (id == kProtoInstance || id == kUse) && name == L"name";
}

// Where the comparison stands: an element below the step before, or the n-th
// item of a group. It becomes text only for a failure's message.
struct Path {
    const Path* up = nullptr;
    const GenElem* element = nullptr;
    const std::wstring* group = nullptr;
    size_t index = 0;

    std::wstring text() const
    {
        std::wstring t = up ? up->text() : std::wstring();
        if (element)
            return t + L"/" + describe(element);
        if (group)
            return t + L"/" + *group + L"#" + std::to_wstring(index);
        return t;
    }
};

class Comparer {
  public:
    bool compare(GenElem* a, GenElem* b, const Path& path, bool skipContainerField)
    {
        if (!a || !b) {
            if (a != b)
                fail(path, a ? L"second tree lacks " + describe(a) : L"first tree lacks " + describe(b));
            return a == b;
        }
        const bool resolvedA = G3dBase::isUse(a) && resolveUse(a);
        const bool resolvedB = G3dBase::isUse(b) && resolveUse(b);
        if (resolvedA || resolvedB) {
            GenElem* ra = resolvedA ? resolveUse(a) : a;
            GenElem* rb = resolvedB ? resolveUse(b) : b;
            // Both name the same node: nothing more to compare here.
            if (resolvedA && resolvedB && a->getDEF() == b->getDEF())
                return compareAttrs(a, b, path, skipContainerField);
            return compare(ra, rb, path, true);
        }
        if (!visited_.insert({a, b}).second)
            return true;
        const Path here{&path, a};
        if (a->getName() != b->getName() || a->typeId() != b->typeId()) {
            fail(path, L"element " + describe(a) + L" (type " + std::to_wstring(a->typeId()) + L") vs " +
                           describe(b) + L" (type " + std::to_wstring(b->typeId()) + L")");
            return false;
        }
        if (a->typeId() == kRoute)
            return compareRoute(a, b, here);
        // A declared field or an instance's value connected by IS: its value
        // and nodes come from the interface.
        if ((a->typeId() == kField || a->typeId() == kFieldValue) &&
            (connected(a->parent(), a->getAttrString(L"name")) ||
             connected(b->parent(), b->getAttrString(L"name"))))
            return compareAttrs(a, b, here, skipContainerField, {L"value", L"theField"});
        if (!compareAttrs(a, b, here, skipContainerField))
            return false;
        if (G3dBase::isScope(a))
            return compareScope(a, b, here);
        if (a->typeId() == kIs)
            return compareIs(a, b, here);
        if (G3dBase::isNode(a))
            return compareNode(a, b, here);
        if (a->getName() == L"X3D" || a->typeId() == kHead)
            return compareByTag(a, b, here);
        // The nodes of a field or fieldValue element stand in that element's
        // field whatever their containerField says.
        const bool holder = a->typeId() == kField || a->typeId() == kFieldValue;
        return compareInOrder(liveChildren(a), liveChildren(b), here, L"children", holder);
    }

    std::wstring message;

  private:
    void fail(const Path& path, const std::wstring& what)
    {
        if (message.empty())
            message = path.text() + L": " + what;
    }

    bool compareAttrs(const GenElem* a, const GenElem* b, const Path& path, bool skipContainerField,
                      const std::set<std::wstring>& skipped = {})
    {
        // The values of a name, given when the caller has them at hand.
        auto sameValues = [&](const std::wstring& name, const qwk::GenValue* va, const qwk::GenValue* vb) {
            if (isIgnoredAttr(name) || (skipContainerField && name == L"containerField") ||
                skipped.count(name) != 0)
                return true;
            if (G3dBase::isNode(a) && (connected(a, name) || connected(b, name)))
                return true;
            if (sameByMeaning(a, b, name))
                return true;
            if (!va)
                va = attrValue(a, name);
            if (!vb)
                vb = attrValue(b, name);
            if (sameValue(va, vb))
                return true;
            fail(path, L"attribute " + name + L": " + valueText(va) + L" vs " + valueText(vb));
            return false;
        };
        // An element with a definition holds each name once, so when both
        // list the same names in the same order (the usual case of a scene
        // read twice) the values compare place by place.
        if (a->def() && a->def() == b->def() && a->attributeCount() == b->attributeCount()) {
            bool aligned = true;
            for (int i = 0; aligned && i < a->attributeCount(); ++i)
                aligned = a->viewAttrAt(i)->getName() == b->viewAttrAt(i)->getName();
            for (int i = 0; aligned && i < a->attributeCount(); ++i) {
                const qwk::GenAttr* x = a->viewAttrAt(i);
                if (!sameValues(x->getName(), &x->value(), &b->viewAttrAt(i)->value()))
                    return false;
            }
            if (aligned)
                return true;
        }
        // Every name of either side, each once: a's names, then those only b has.
        auto same = [&](const std::wstring& name) { return sameValues(name, nullptr, nullptr); };
        for (int i = 0; i < a->attributeCount(); ++i)
            if (!same(a->viewAttrAt(i)->getName()))
                return false;
        for (int i = 0; i < b->attributeCount(); ++i) {
            const std::wstring& name = b->viewAttrAt(i)->getName();
            if (!a->viewAttr(name) && !same(name))
                return false;
        }
        return true;
    }

    // A route's field names as a save writes them: a built-in field by its
    // event name (set_translation and translation are one event of an
    // inputOutput field), a Script's or prototype's field as declared. So two
    // names are the same when they are without their set_ and _changed
    // affixes, unless the node declares fields of both exact names.
    bool compareRoute(GenElem* a, GenElem* b, const Path& path)
    {
        for (const wchar_t* name : {L"fromNode", L"toNode"}) {
            if (a->getAttrString(name) != b->getAttrString(name)) {
                fail(path, std::wstring(L"attribute ") + name + L": '" + a->getAttrString(name) + L"' vs '" +
                               b->getAttrString(name) + L"'");
                return false;
            }
        }
        for (const auto& [nodeAttr, fieldAttr] :
             {std::pair{L"fromNode", L"fromField"}, {L"toNode", L"toField"}}) {
            const std::wstring x = a->getAttrString(fieldAttr);
            const std::wstring y = b->getAttrString(fieldAttr);
            if (x == y)
                continue;
            const GenElem* node = defNamed(a->parent(), a->getAttrString(nodeAttr));
            if (qwk::stripEventAffixes(x) != qwk::stripEventAffixes(y) ||
                (declaresExactly(node, x) && declaresExactly(node, y))) {
                fail(path, std::wstring(L"attribute ") + fieldAttr + L": '" + x + L"' vs '" + y + L"'");
                return false;
            }
        }
        return true;
    }

    static std::vector<GenElem*> childList(const GenElem* e)
    {
        std::vector<GenElem*> list;
        for (int i = 0; i < e->childCount(); ++i)
            list.push_back(e->getChild(i));
        return list;
    }

    // The children without the USE elements that name no node of their
    // scope: such a USE stands for nothing, and the XML writer leaves it out.
    std::vector<GenElem*> liveChildren(const GenElem* e)
    {
        std::vector<GenElem*> list;
        for (GenElem* c : childList(e))
            if (!G3dBase::isUse(c) || resolveUse(c))
                list.push_back(c);
        return list;
    }

    bool compareInOrder(const std::vector<GenElem*>& a, const std::vector<GenElem*>& b, const Path& path,
                        const std::wstring& group, bool skipContainerField = false)
    {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            if (!compare(a[i], b[i], Path{&path, nullptr, &group, i}, skipContainerField))
                return false;
        }
        if (a.size() != b.size()) {
            fail(path, group + L": " + std::to_wstring(a.size()) + L" vs " + std::to_wstring(b.size()) +
                           L" elements (first extra: " + describe(a.size() > n ? a[n] : b[n]) + L")");
            return false;
        }
        return true;
    }

    // The groups of the keys in skipContainerFieldOf hold nodes whose
    // containerField is not compared.
    bool compareGroups(std::map<std::wstring, std::vector<GenElem*>>& a,
                       std::map<std::wstring, std::vector<GenElem*>>& b, const Path& path,
                       const std::wstring& skipContainerFieldOf = std::wstring())
    {
        std::set<std::wstring> keys;
        for (const auto& entry : a)
            keys.insert(entry.first);
        for (const auto& entry : b)
            keys.insert(entry.first);
        for (const std::wstring& key : keys) {
            if (!compareInOrder(a[key], b[key], path, key, key == skipContainerFieldOf))
                return false;
        }
        return true;
    }

    bool compareScope(GenElem* a, GenElem* b, const Path& path)
    {
        auto groups = [this](const GenElem* e) {
            std::map<std::wstring, std::vector<GenElem*>> g;
            for (GenElem* c : liveChildren(e)) {
                std::wstring key = L"6 other";
                if (c->typeId() == kExternProto)
                    key = L"0 ExternProtoDeclare";
                else if (c->typeId() == kProtoDeclare)
                    key = L"1 ProtoDeclare";
                else if (G3dBase::isNodeChild(c))
                    key = L"2 nodes";
                else if (c->typeId() == kImport)
                    key = L"3 IMPORT";
                else if (c->typeId() == kExport)
                    key = L"4 EXPORT";
                else if (c->typeId() == kRoute)
                    key = L"5 ROUTE";
                g[key].push_back(c);
            }
            return g;
        };
        auto ga = groups(a);
        auto gb = groups(b);
        // A prototype declared inside another's interface default belongs to
        // the scope and is written before the one that uses it, so the
        // declarations are compared by name, in order within a name.
        for (auto* g : {&ga, &gb}) {
            std::vector<GenElem*>& decls = (*g)[L"1 ProtoDeclare"];
            std::stable_sort(decls.begin(), decls.end(), [](const GenElem* x, const GenElem* y) {
                return x->getAttrString(L"name") < y->getAttrString(L"name");
            });
            if (decls.empty())
                g->erase(L"1 ProtoDeclare");
        }
        // A node directly in a Scene or ProtoBody stands in no field of a
        // node: a containerField the file gave it says nothing, and the
        // writers leave it out.
        return compareGroups(ga, gb, path, L"2 nodes");
    }

    // Node children by containerField, declared fields and fieldValues by
    // name (the n-th of a name with the n-th), anything else in order.
    bool compareNode(GenElem* a, GenElem* b, const Path& path)
    {
        auto groups = [this](const GenElem* e) {
            std::map<std::wstring, std::vector<GenElem*>> g;
            std::map<std::wstring, int> seen;
            for (GenElem* c : liveChildren(e)) {
                if (G3dBase::isNodeChild(c)) {
                    if (!connected(e, c->getContainerField()))
                        g[L"field " + c->getContainerField()].push_back(c);
                } else if (c->typeId() == kField || c->typeId() == kFieldValue) {
                    const std::wstring key = c->getName() + L" " + c->getAttrString(L"name");
                    g[key + L"#" + std::to_wstring(seen[key]++)].push_back(c);
                } else {
                    g[L"~other " + c->getName()].push_back(c);
                }
            }
            return g;
        };
        auto ga = groups(a);
        auto gb = groups(b);
        return compareGroups(ga, gb, path);
    }

    // The connections of an IS element carry no order.
    bool compareIs(GenElem* a, GenElem* b, const Path& path)
    {
        auto links = [](const GenElem* e) {
            std::vector<std::pair<std::wstring, std::wstring>> list;
            for (GenElem* c : childList(e))
                list.emplace_back(c->getAttrString(L"nodeField"), c->getAttrString(L"protoField"));
            std::sort(list.begin(), list.end());
            return list;
        };
        if (links(a) != links(b)) {
            std::wstring text;
            for (const auto& [node, proto] : links(a))
                text += node + L" IS " + proto + L"; ";
            text += L"vs ";
            for (const auto& [node, proto] : links(b))
                text += node + L" IS " + proto + L"; ";
            fail(path, L"IS connections " + text);
            return false;
        }
        return true;
    }

    // Children grouped by tag, each group in order; an empty head counts as none.
    bool compareByTag(GenElem* a, GenElem* b, const Path& path)
    {
        auto groups = [](const GenElem* e) {
            std::map<std::wstring, std::vector<GenElem*>> g;
            for (GenElem* c : childList(e)) {
                if (c->typeId() == kHead && !c->hasChildren())
                    continue;
                g[c->getName()].push_back(c);
            }
            return g;
        };
        auto ga = groups(a);
        auto gb = groups(b);
        return compareGroups(ga, gb, path);
    }

    // The node a USE names: the first element of its scope, outside nested
    // prototype declarations, that DEFs the name and is no USE.
    GenElem* resolveUse(GenElem* use) { return defNamed(G3dBase::getScope(use), use->getDEF()); }

    // The node of the scope that DEFs the name; null when none.
    GenElem* defNamed(GenElem* scope, const std::wstring& name)
    {
        if (!scope)
            return nullptr;
        auto found = defTables_.find(scope);
        if (found == defTables_.end()) {
            std::map<std::wstring, GenElem*> table;
            collectDefs(scope, table);
            found = defTables_.emplace(scope, std::move(table)).first;
        }
        const auto it = found->second.find(name);
        return it == found->second.end() ? nullptr : it->second;
    }

    static void collectDefs(const GenElem* e, std::map<std::wstring, GenElem*>& table)
    {
        for (GenElem* c : childList(e)) {
            if (c->typeId() == kProtoDeclare || c->typeId() == kExternProto || c->typeId() == kProtoBody)
                continue;
            if (G3dBase::isNode(c) && !G3dBase::isUse(c) && !c->getDEF().empty())
                table.emplace(c->getDEF(), c);
            collectDefs(c, table);
        }
    }

    std::set<std::pair<GenElem*, GenElem*>> visited_;
    std::map<GenElem*, std::map<std::wstring, GenElem*>> defTables_;
};

} // namespace

::testing::AssertionResult sameElementTree(qwk::GenElem* a, qwk::GenElem* b)
{
    Comparer comparer;
    if (comparer.compare(a, b, Path{}, false))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << qwk::toNarrow(comparer.message);
}

::testing::AssertionResult sameSceneTree(vrml::G3dDoc& a, vrml::G3dDoc& b)
{
    return sameElementTree(&a, &b);
}

} // namespace scenecompare
