/*
 * Works out the text, picture and children that a tree item shows for a document node, reading the
 * node through G3dBase and G3dField. Children are found by walking the node's fields in order,
 * then a Script's declared fields, and narrowing each one to its node field. The listing and the
 * has-children test take the same walk, so a change to one belongs in the other too, or their
 * answers would disagree. Nothing is remembered between calls.
 */
#include "editor/panes/NodeTreeText.h"

#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

using vrml::G3dBase;
using vrml::G3dField;

namespace {

std::wstring nameOfPart(qwk::GenSubBase* part)
{
    if (!part)
        return {};
    if (part->kind() == qwk::GenSubBase::kAttribute)
        return G3dField(static_cast<qwk::GenAttr*>(part)).getName();
    // Whatever is not an attribute is taken to be an element, and the cast does not check it.
    return G3dField(static_cast<qwk::GenElem*>(part)).getName();
}

// Appends the nodes a node field holds, each paired with the field.
void appendFieldNodes(const G3dField& field, std::vector<qwk::GenSubBase*>& fields,
                      std::vector<qwk::GenElem*>& children)
{
    const G3dField nodes = field.asNodeField();
    if (!nodes)
        return;
    qwk::GenSubBase* part = fieldPartOf(nodes);
    nodes.appendNodes(children);
    // The new children went to the end, so resize fills just the new slots with this field: with 2
    // pairs present and 3 nodes added, entries 2 to 4 get it. This needs both lists to be equally
    // long on entry.
    fields.resize(children.size(), part);
}

bool holdsAnyNode(const G3dField& field)
{
    const G3dField nodes = field.asNodeField();
    bool any = false;
    if (nodes)
        nodes.visitNodes([&any](qwk::GenElem*) {
            any = true;
            // False ends the visit, since one node settles the question.
            return false;
        });
    return any;
}

} // namespace

qwk::GenSubBase* fieldPartOf(const G3dField& field)
{
    if (qwk::GenAttr* attr = field.attr())
        return attr;
    return field.element();
}

std::wstring nodeTreeLabel(qwk::GenElem* node, qwk::GenSubBase* parentField)
{
    if (!node)
        return L"NULL Node";
    std::wstring label;
    if (parentField)
        label = L" (" + nameOfPart(parentField) + L") ";
    const std::wstring def = G3dBase::getDef(node);
    // A USE shows the name it refers to in place of a type; other nodes show their type, and a
    // name only when they have one.
    if (G3dBase::isUseNode(node)) {
        label += L"USE " + def;
    } else {
        label += G3dBase::getNodeTypeName(node);
        if (!def.empty())
            label += L": Name=" + def;
    }
    if (G3dBase::getScope(node)) {
        const int links = G3dBase::isConnectionCount(node);
        for (int i = 0; i < links; ++i)
            label +=
                L" (" + G3dBase::getIsNodeField(node, i) + L" IS " + G3dBase::getIsProtoField(node, i) + L")";
    }
    return label;
}

int nodeTreeImage(qwk::GenElem* node)
{
    if (!node)
        return 0;
    // Tested before the prototype case, so a USE of a prototype instance gets the USE picture.
    if (G3dBase::isUseNode(node))
        return G3dBase::useTypeId();
    if (G3dBase::isProtoInstanceNode(node)) {
        // The declaration decides between the two instance pictures; when none is found, the plain
        // prototype one is used.
        const qwk::GenElem* declaration = G3dBase::findProtoInScopes(node, G3dBase::getNodeTypeName(node));
        return declaration && G3dBase::isExternProtoDeclare(declaration)
                   ? G3dBase::externProtoInstanceTypeId()
                   : G3dBase::protoInstanceTypeId();
    }
    const std::wstring typeName = G3dBase::getNodeTypeName(node);
    const int id = vrml::nodeTypeIdOf(typeName.c_str());
    return vrml::isNodeTypeId(id) ? id : 0;
}

void nodeTreeChildren(qwk::GenElem* node, std::vector<qwk::GenSubBase*>& fields,
                      std::vector<qwk::GenElem*>& children)
{
    fields.clear();
    children.clear();
    if (!node)
        return;
    const int count = G3dBase::getFieldCount(node);
    for (int i = 0; i < count; ++i)
        appendFieldNodes(G3dBase::getFieldAt(node, i), fields, children);
    // A Script's declared fields come after its own, as in its field rows.
    if (G3dBase::getNodeTypeName(node) == L"Script") {
        const int declared = G3dBase::scriptFieldCount(node);
        for (int i = 0; i < declared; ++i)
            appendFieldNodes(G3dField(G3dBase::getScriptField(node, i)), fields, children);
    }
}

bool nodeTreeHasChildren(qwk::GenElem* node)
{
    // Every field's nodes are children of the node or of one of its field
    // elements: a node without child elements lists none.
    if (!node || node->childCount() == 0)
        return false;
    const int count = G3dBase::getFieldCount(node);
    for (int i = 0; i < count; ++i)
        if (holdsAnyNode(G3dBase::getFieldAt(node, i)))
            return true;
    if (G3dBase::getNodeTypeName(node) == L"Script") {
        const int declared = G3dBase::scriptFieldCount(node);
        for (int i = 0; i < declared; ++i)
            if (holdsAnyNode(G3dField(G3dBase::getScriptField(node, i))))
                return true;
    }
    return false;
}
