/*
 * Rewrites relative URLs for a document that changes folder and remembers the old texts so that
 * restore() can put them back. moveTo() works out both folders and walks the tree once, treating
 * node attributes and the values of prototype fields separately. Whether a prototype field carries
 * URLs is found by following the IS connections in the prototype's body, and the answer is kept
 * for each declaration. The recorded changes hold plain element pointers, so those elements must
 * still exist when restore() runs.
 */
#include "x3ddoc/MovedSceneUrls.h"

#include "base/GStringList.h"
#include "base/Url.h"
#include "base/UrlRebase.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

namespace vrml {

namespace {

// The list rebased item by item; false when no item changed.
bool rebaseList(const qwk::GStringList& urls, const std::wstring& from, const std::wstring& to,
                qwk::StringList& before, qwk::StringList& after)
{
    bool changed = false;
    for (int n = 0; n < urls.count(); ++n) {
        const std::wstring url = urls.get(n);
        const std::wstring rebased = qwk::rebaseRelativeUrl(url, from, to);
        changed = changed || rebased != url;
        // Both lists receive every item, changed or not, because the caller replaces the whole
        // list and must keep its order and length.
        before.add(url);
        after.add(rebased);
    }
    return changed;
}

// The ProtoDeclare whose interface holds the field or whose instance holds
// the fieldValue; null for any other element.
qwk::GenElem* declarationOfValue(qwk::GenElem* element)
{
    qwk::GenElem* parent = element->parent();
    if (!parent)
        return nullptr;
    qwk::GenElem* declaration = nullptr;
    // A field sits in the interface, so its declaration is two levels up; a fieldValue sits in an
    // instance, whose declaration has to be looked up.
    if (element->typeId() == kFieldType && parent->typeId() == kProtoInterfaceType)
        declaration = parent->parent();
    else if (element->typeId() == kFieldValueType && parent->typeId() == kProtoInstanceType)
        declaration = G3dBase::findProtoOfInstance(parent);
    return declaration && declaration->typeId() == kProtoDeclareType ? declaration : nullptr;
}

} // namespace

std::wstring MovedSceneUrls::localFolderOf(const std::wstring& fileUrl)
{
    if (fileUrl.empty())
        return std::wstring();
    const qwk::Url url(fileUrl);
    const std::wstring& folder = url.getDirectory();
    // A folder that is not a file URL's path from the root gives the empty text, which moveTo()
    // takes as a reason to change nothing.
    if (url.getScheme() != L"file" || folder.empty() || folder[0] != L'/')
        return std::wstring();
    return folder;
}

void MovedSceneUrls::moveTo(const std::wstring& newPath)
{
    const std::wstring from = localFolderOf(doc_.absPath());
    // A path the user gives is a name: its "%" and "#" are no escapes.
    const std::wstring to = localFolderOf(qwk::pathToUrl(newPath));
    // For a move from /a/b/ to /a/c/, tex.png must become ../b/tex.png to reach the same file.
    if (from.empty() || to.empty() || from == to)
        return;
    rewrite(&doc_, from, to);
}

void MovedSceneUrls::rewrite(qwk::GenElem* element, const std::wstring& from, const std::wstring& to)
{
    for (int i = 0; i < element->attributeCount(); ++i) {
        const qwk::GenAttr* seen = element->viewAttrAt(i);
        if (!seen || !isUrlFieldDef(seen->def()))
            continue;
        const qwk::GStringList* urls = seen->value().getStringList();
        qwk::StringList before;
        qwk::StringList after;
        // An attribute whose URLs all stay the same is neither set nor recorded, so it causes no
        // edit and does not add to count().
        if (!urls || !rebaseList(*urls, from, to, before, after))
            continue;
        qwk::GenAttr* attr = element->attrAt(i);
        qwk::GenValue value(attr->value().type());
        value.setStringList(after);
        element->setAttrValue(*attr, value);
        // Recorded by index rather than by pointer; restore() fetches the attribute again from the
        // element.
        changes_.push_back({element, i, std::move(before)});
    }
    rewriteFieldValue(element, from, to);
    // The walk also enters prototype interfaces and bodies, which is how field defaults and nodes
    // inside declarations are reached.
    for (int i = 0; i < element->childCount(); ++i)
        rewrite(element->getChild(i), from, to);
}

void MovedSceneUrls::rewriteFieldValue(qwk::GenElem* element, const std::wstring& from,
                                       const std::wstring& to)
{
    qwk::GenElem* declaration = declarationOfValue(element);
    if (!declaration || !urlInterfaceFields(declaration).contains(element->getAttrString(L"name")))
        return;
    const qwk::GenValue* value = G3dBase::theField(element);
    const qwk::GStringList* urls = value ? value->getStringList() : nullptr;
    qwk::StringList before;
    qwk::StringList after;
    if (!urls || !rebaseList(*urls, from, to, before, after))
        return;
    qwk::GenValue rebased(value->type());
    rebased.setStringList(after);
    G3dBase::setTheFieldValue(element, rebased);
    // The index -1 tells restore() that the text belongs to the element's value and not to one of
    // its attributes.
    changes_.push_back({element, -1, std::move(before)});
}

const std::set<std::wstring>& MovedSceneUrls::urlInterfaceFields(qwk::GenElem* protoDeclare)
{
    // The answer depends on connections and field names, not on URL texts, so it stays valid while
    // the walk rewrites values.
    const auto known = urlInterfaceFields_.find(protoDeclare);
    if (known != urlInterfaceFields_.end())
        return known->second;
    // Entered empty first: a declaration whose body leads back to itself
    // through instances ends there.
    urlInterfaceFields_[protoDeclare];
    // Gathered in a local set, so the entry in the map stays empty until the body has been walked.
    // References to other entries survive insertions, as std::map does not move its elements.
    std::set<std::wstring> fields;
    // The walk starts at the body: started at the declaration itself, it would stop at once on the
    // type test in collectUrlConnections.
    if (qwk::GenElem* body = protoDeclare->findChildByType(kProtoBodyType))
        collectUrlConnections(body, fields);
    return urlInterfaceFields_[protoDeclare] = std::move(fields);
}

void MovedSceneUrls::collectUrlConnections(qwk::GenElem* element, std::set<std::wstring>& out)
{
    // A declaration inside the body connects to its own interface.
    if (element->typeId() == kProtoDeclareType)
        return;
    if (const qwk::GenElem* is = element->findChildByType(kIsType)) {
        for (int i = 0; i < is->childCount(); ++i) {
            const qwk::GenElem* connect = is->getChild(i);
            // X3D lets a field be connected through its events, as set_url or url_changed, so the
            // affixes come off before the field is looked up.
            if (connect->typeId() == kConnectType &&
                isUrlFieldOf(element, qwk::stripEventAffixes(connect->getAttrString(L"nodeField"))))
                out.insert(connect->getAttrString(L"protoField"));
        }
    }
    for (int i = 0; i < element->childCount(); ++i)
        collectUrlConnections(element->getChild(i), out);
}

bool MovedSceneUrls::isUrlFieldOf(qwk::GenElem* node, const std::wstring& fieldName)
{
    // An instance's field is judged by its own prototype, which may recurse through several
    // levels. If Inner connects img to an ImageTexture's url, its set is {img}; an Outer whose pic
    // is connected to img of an Inner instance then gets {pic}.
    if (node->typeId() == kProtoInstanceType) {
        qwk::GenElem* declaration = G3dBase::findProtoOfInstance(node);
        return declaration && declaration->typeId() == kProtoDeclareType &&
               urlInterfaceFields(declaration).contains(fieldName);
    }
    const qwk::GenElemDef* def = node->def();
    return def && isUrlFieldDef(def->findAttrDef(fieldName));
}

void MovedSceneUrls::restore()
{
    // Undone from the newest to the oldest, so that a field recorded twice ends with its earliest
    // text.
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
        if (it->attrIndex < 0) {
            const qwk::GenValue* now = G3dBase::theField(it->element);
            // The type comes from the present value; MFString stands in when the element holds
            // none.
            qwk::GenValue value(now ? now->type() : qwk::kTypeMFString);
            value.setStringList(it->before);
            G3dBase::setTheFieldValue(it->element, value);
            continue;
        }
        qwk::GenAttr* attr = it->element->attrAt(it->attrIndex);
        qwk::GenValue value(attr->value().type());
        value.setStringList(it->before);
        it->element->setAttrValue(*attr, value);
    }
    // Emptied so that a second call does not write the old texts again.
    changes_.clear();
}

} // namespace vrml
