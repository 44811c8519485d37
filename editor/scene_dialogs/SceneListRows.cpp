/*
 * Turns the parts of a scene scope into flat lists of cell texts, and defines the columns those
 * cells belong to. Each row function appends a fixed number of cells per item, which must equal
 * the size of the matching column table, because the list control cuts the flat sequence into rows
 * by that number. A value that is absent therefore still needs an empty cell. Small text helpers
 * shape access types, metadata and node references, and two collectors gather the named nodes and
 * the routes that their rows stand for.
 */
#include "editor/scene_dialogs/SceneListRows.h"

#include "base/StringList.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "editor/field_values/FieldValueSummary.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"
#include "x3ddoc/G3dProtoDeclare.h"

#include <algorithm>

using qwk::GenElem;
using vrml::G3dBase;

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid for the caller. The order of the titles must follow the order in which namedNodeRows adds
// its cells; the other column tables pair with their row functions in the same way.
const SceneListColumns& namedNodeColumns()
{
    static const SceneListColumns columns{{L"Node #", 80}, {L"Name", 160}, {L"Type", 160}};
    return columns;
}

const SceneListColumns& protoColumns()
{
    static const SceneListColumns columns{{L"Proto #", 80}, {L"Name", 160}, {L"Principal Type", 160}};
    return columns;
}

const SceneListColumns& externProtoColumns()
{
    static const SceneListColumns columns{
        {L"ExternProto #", 90}, {L"Name", 120}, {L"Principal Type", 120}, {L"Url", 160}};
    return columns;
}

// Five columns, so routeRows adds five cells for a route: its number, then node and field of the
// source, then node and field of the target.
const SceneListColumns& routeColumns()
{
    static const SceneListColumns columns{
        {L"Route #", 80}, {L"From Node", 160}, {L"Event Out", 160}, {L"To Node", 160}, {L"Event In", 160}};
    return columns;
}

const SceneListColumns& importColumns()
{
    static const SceneListColumns columns{
        {L"Import #", 80}, {L"Inline Name", 160}, {L"Exported Name", 160}, {L"Imported Name", 160}};
    return columns;
}

const SceneListColumns& exportColumns()
{
    static const SceneListColumns columns{{L"Export #", 80}, {L"Local Name", 160}, {L"Exported Name", 160}};
    return columns;
}

// No number column here: the first cell is the field's name, so a row is tied to its field by
// position alone.
const SceneListColumns& fieldColumns()
{
    static const SceneListColumns columns{{L"Name", 80}, {L"Type", 80}, {L"Access", 80}, {L"Value", 170}};
    return columns;
}

const SceneListColumns& isLinkColumns()
{
    static const SceneListColumns columns{
        {L"External Field", 160}, {L"Internal Node", 160}, {L"Internal Field", 160}};
    return columns;
}

const SceneListColumns& metaColumns()
{
    static const SceneListColumns columns{{L"Name", 100}, {L"Content", 500}};
    return columns;
}

namespace {

// The 1-based row number. Written digit by digit: a list of many thousand
// rows makes as many numbers, and std::to_wstring formats each one through
// the C library's wide printf.
std::wstring rowNumber(int i)
{
    // Negative input is handled apart, because the conversion to unsigned below would turn it into
    // a huge number; -1 gives "0".
    if (i < 0)
        return std::to_wstring(i + 1);
    // The addition is done in unsigned arithmetic, so the largest int does not overflow. Its
    // result, 2147483648, has 10 digits and fits the buffer of 12.
    unsigned int n = static_cast<unsigned int>(i) + 1u;
    wchar_t digits[12];
    wchar_t* end = digits + 12;
    wchar_t* first = end;
    // Digits are produced from the last to the first, so they are written backwards from the end
    // of the buffer. For i = 11, n is 12: "2" is stored, then "1" before it, and the text is "12".
    do {
        *--first = static_cast<wchar_t>(L'0' + n % 10u);
        n /= 10u;
    } while (n != 0);
    return std::wstring(first, end);
}

} // namespace

void namedNodeRows(GenElem* scope, qwk::StringList& out)
{
    int n = 0;
    // Numbers count the nodes left after filtering, so they run without gaps and number k stands
    // for entry k - 1 of listedNamedNodes.
    for (GenElem* node : listedNamedNodes(scope)) {
        out.add(rowNumber(n++));
        out.add(G3dBase::getDef(node));
        out.add(G3dBase::getNodeTypeName(node));
    }
}

void protoRows(GenElem* scope, qwk::StringList& out)
{
    if (!scope)
        return;
    const int count = G3dBase::protoDeclareCount(scope);
    for (int i = 0; i < count; ++i) {
        GenElem* proto = G3dBase::getProtoDeclare(scope, i);
        out.add(rowNumber(i));
        out.add(G3dBase::getName(proto));
        out.add(G3dBase::getProtoNodeTypeName(proto));
    }
}

void externProtoRows(GenElem* scope, qwk::StringList& out)
{
    if (!scope)
        return;
    const int count = G3dBase::externProtoCount(scope);
    for (int i = 0; i < count; ++i) {
        GenElem* proto = G3dBase::getExternProto(scope, i);
        qwk::StringList urls;
        G3dBase::urls(proto, urls);
        // The principal type comes from the declaration the URLs loaded. A
        // list is refilled after every edit, so it never fetches one itself.
        const vrml::G3dDoc* doc = G3dBase::findG3dDoc(proto);
        // The lookup takes the name together with the whole URL list, although the row shows just
        // the first URL. Without a document there is nothing to search, and a null declaration is
        // passed on.
        GenElem* loaded = doc ? doc->findLoadedExternProto(G3dBase::getName(proto), urls) : nullptr;
        out.add(rowNumber(i));
        out.add(G3dBase::getName(proto));
        out.add(vrml::G3dProtoDeclare::firstBodyNodeTypeName(loaded));
        out.add(urls.get(0));
    }
}

void routeRows(GenElem* scope, qwk::StringList& out)
{
    int i = 0;
    for (const GenElem* route : scopeRoutes(scope)) {
        out.add(rowNumber(i++));
        out.add(G3dBase::getFromNode(route));
        out.add(G3dBase::getFromField(route));
        out.add(G3dBase::getToNode(route));
        out.add(G3dBase::getToField(route));
    }
}

void importRows(GenElem* scope, qwk::StringList& out)
{
    if (!scope)
        return;
    const int count = G3dBase::importCount(scope);
    for (int i = 0; i < count; ++i) {
        GenElem* import = G3dBase::getImport(scope, i);
        out.add(rowNumber(i));
        out.add(G3dBase::getInlineDef(import));
        out.add(G3dBase::getExportedDef(import));
        out.add(G3dBase::getAs(import));
    }
}

void exportRows(GenElem* scope, qwk::StringList& out)
{
    if (!scope)
        return;
    const int count = G3dBase::exportCount(scope);
    for (int i = 0; i < count; ++i) {
        GenElem* exported = G3dBase::getExport(scope, i);
        out.add(rowNumber(i));
        out.add(G3dBase::getLocalDef(exported));
        out.add(G3dBase::getAs(exported));
    }
}

void fieldRows(GenElem* container, qwk::StringList& out)
{
    if (!container)
        return;
    const int count = G3dBase::fieldElemCount(container);
    for (int i = 0; i < count; ++i) {
        GenElem* field = G3dBase::getFieldElem(container, i);
        const int type = G3dBase::type(field);
        const int access = G3dBase::accessType(field);
        out.add(G3dBase::getName(field));
        out.add(qwk::fieldTypeName(type));
        // Bit 1 decides about the value: access 1, 3 and 7 get a summary, while 2 and 4 get an
        // empty cell that keeps the row at four cells.
        out.add(fieldAccessText(access));
        // Only a field that carries an initial value has one to show.
        out.add((access & 1) ? fieldValueSummary(type, vrml::G3dField(field)) : std::wstring());
    }
}

void isLinkRows(const qwk::StringList& externalNames, const std::vector<GenElem*>& internalNodes,
                const qwk::StringList& internalNames, qwk::StringList& out)
{
    // The vector's size is cast to int because std::min over a braced list needs one common type.
    // With lengths 3, 2 and 3 two rows result, and no list is read past its end.
    const int count =
        std::min({externalNames.count(), static_cast<int>(internalNodes.size()), internalNames.count()});
    for (int i = 0; i < count; ++i) {
        out.add(externalNames.get(i));
        out.add(isLinkNodeText(internalNodes[i]));
        out.add(internalNames.get(i));
    }
}

void metaRows(const qwk::StringList& names, const qwk::StringList& contents, qwk::StringList& out)
{
    const int count = std::min(names.count(), contents.count());
    for (int i = 0; i < count; ++i) {
        out.add(names.get(i));
        out.add(metaContentText(contents.get(i)));
    }
}

std::wstring fieldAccessText(int access)
{
    // 7 must be caught here, or the loop below would spell it out as three keywords. Access 3 does
    // reach the loop and gives the keywords of 1 and 2 joined by a comma; 0 gives an empty text.
    if (access == 1 || access == 2 || access == 4 || access == 7)
        return qwk::accessKeyword(access);
    std::wstring text;
    for (int bit : {1, 2, 4}) {
        if (!(access & bit))
            continue;
        if (!text.empty())
            text += L", ";
        text += qwk::accessKeyword(bit);
    }
    return text;
}

std::wstring metaContentText(const std::wstring& content)
{
    std::wstring text;
    text.reserve(content.size());
    // A "\r\n" pair becomes a single "|", so "a\r\nb" reads "a|b". A lone carriage return leaves
    // no trace: "a\rb" reads "ab".
    for (wchar_t c : content) {
        if (c == L'\r')
            continue;
        text.push_back(c == L'\n' ? L'|' : c);
    }
    return text;
}

std::wstring isLinkNodeText(const GenElem* node)
{
    if (!node)
        return std::wstring();
    std::wstring text = G3dBase::getNodeTypeName(node);
    const std::wstring def = G3dBase::getDef(node);
    // The text ends with a space after the bracket when there is a DEF name; code that compares or
    // parses the cell has to allow for it.
    if (!def.empty())
        text += L" [" + def + L"] ";
    return text;
}

std::vector<GenElem*> listedNamedNodes(GenElem* scope)
{
    std::vector<GenElem*> nodes;
    if (!scope)
        return nodes;
    G3dBase::getDefNodes(scope, nodes);
    // Null is tested before isUse is asked. The erase keeps the order of the remaining nodes, on
    // which the match between row and node rests.
    std::erase_if(nodes, [](GenElem* node) { return !node || G3dBase::isUse(node); });
    return nodes;
}

std::vector<GenElem*> scopeRoutes(GenElem* scope)
{
    std::vector<GenElem*> routes;
    // Counted first: a scope of many routes then fills the vector without
    // growing it step by step.
    routes.reserve(static_cast<size_t>(G3dBase::routeCount(scope)));
    // Children are filtered by type id, so a route's index in the result counts routes alone and
    // differs from its child index once other children come before it.
    for (int i = 0; scope && i < scope->childCount(); ++i)
        if (GenElem* child = scope->getChild(i); child->typeId() == vrml::kRouteType)
            routes.push_back(child);
    return routes;
}
