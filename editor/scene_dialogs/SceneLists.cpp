/*
 * Puts the scene lists into a list control by joining a column table with the row builder that
 * belongs to it. A fill function wraps its builder in a lambda and passes it to fillList, which
 * sets the columns if asked, collects the cells and hands them over in one call. The column
 * setters do only the first part and leave the rows to a later fill. Columns and builder must be
 * changed together, since the number of columns decides where one row ends and the next begins.
 */
#include "editor/scene_dialogs/SceneLists.h"

#include "appframe/WListCtrl.h"
#include "base/StringList.h"
#include "editor/scene_dialogs/SceneListRows.h"

#include <functional>

namespace {

// The columns set through setColumns, or through resetColumns, which keeps
// the rows of a list that has these columns already.
void setColumnsOf(WListCtrl& list, const SceneListColumns& columns, bool keepRows = false)
{
    // The control takes widths, titles and alignment as parallel vectors, so entry i of each must
    // describe the same column.
    std::vector<int> widths;
    std::vector<std::wstring> titles;
    for (const SceneListColumn& column : columns) {
        widths.push_back(column.width);
        titles.push_back(column.title);
    }
    const std::vector<bool> leftAligned(columns.size(), true);
    const int count = static_cast<int>(columns.size());
    if (keepRows)
        list.resetColumns(count, widths, titles, leftAligned);
    else
        list.setColumns(count, widths, titles, leftAligned);
}

// The sequence every filler shares: columns when asked, rows out, rows in.
// The rows end as a clear and a fill would leave them, but a row whose texts
// are unchanged is kept: a page of many rows refreshed after one edit makes
// only the rows that changed.
void fillList(WListCtrl& list, const SceneListColumns& columns, bool withColumns,
              const std::function<void(qwk::StringList&)>& rows)
{
    // Columns come before the rows that are laid out in them. A caller that passes false relies on
    // the list having these columns already.
    if (withColumns)
        setColumnsOf(list, columns, true);
    qwk::StringList cells;
    // The builder runs at once, before fillList returns, which is why the lambdas below may
    // capture their arguments by reference.
    rows(cells);
    // The cells are one flat sequence: 10 cells under the 5 route columns make 2 rows. An empty
    // sequence describes a list without rows, as for a null scope.
    list.replaceRows(static_cast<int>(columns.size()), cells);
}

} // namespace

// Goes through setColumns rather than resetColumns, so rows already in the list should not be
// counted on afterwards; fill the list after this call. The same holds for the other setters.
void setNamedNodeColumns(WListCtrl& list)
{
    setColumnsOf(list, namedNodeColumns());
}

void setProtoColumns(WListCtrl& list)
{
    setColumnsOf(list, protoColumns());
}

void setExternProtoColumns(WListCtrl& list)
{
    setColumnsOf(list, externProtoColumns());
}

void setRouteColumns(WListCtrl& list)
{
    setColumnsOf(list, routeColumns());
}

void setImportColumns(WListCtrl& list)
{
    setColumnsOf(list, importColumns());
}

void setExportColumns(WListCtrl& list)
{
    setColumnsOf(list, exportColumns());
}

void setFieldColumns(WListCtrl& list)
{
    setColumnsOf(list, fieldColumns());
}

void setIsLinkColumns(WListCtrl& list)
{
    setColumnsOf(list, isLinkColumns());
}

void setMetaColumns(WListCtrl& list)
{
    setColumnsOf(list, metaColumns());
}

void fillNamedNodeList(WListCtrl& list, qwk::GenElem* scope, bool withColumns)
{
    fillList(list, namedNodeColumns(), withColumns, [&](qwk::StringList& out) { namedNodeRows(scope, out); });
}

void fillProtoList(WListCtrl& list, qwk::GenElem* scope, bool withColumns)
{
    fillList(list, protoColumns(), withColumns, [&](qwk::StringList& out) { protoRows(scope, out); });
}

void fillExternProtoList(WListCtrl& list, qwk::GenElem* scope, bool withColumns)
{
    fillList(list, externProtoColumns(), withColumns,
             [&](qwk::StringList& out) { externProtoRows(scope, out); });
}

void fillRouteList(WListCtrl& list, qwk::GenElem* scope, bool withColumns)
{
    fillList(list, routeColumns(), withColumns, [&](qwk::StringList& out) { routeRows(scope, out); });
}

void fillImportList(WListCtrl& list, qwk::GenElem* scope, bool withColumns)
{
    fillList(list, importColumns(), withColumns, [&](qwk::StringList& out) { importRows(scope, out); });
}

void fillExportList(WListCtrl& list, qwk::GenElem* scope, bool withColumns)
{
    fillList(list, exportColumns(), withColumns, [&](qwk::StringList& out) { exportRows(scope, out); });
}

// Takes the element that holds the fields, not a scope.
void fillFieldList(WListCtrl& list, qwk::GenElem* container, bool withColumns)
{
    fillList(list, fieldColumns(), withColumns, [&](qwk::StringList& out) { fieldRows(container, out); });
}

// The three lists are parallel: index i of each describes one connection, and the row shows its
// external field, internal node and internal field in that order.
void fillIsLinkList(WListCtrl& list, const qwk::StringList& externalNames,
                    const std::vector<qwk::GenElem*>& internalNodes, const qwk::StringList& internalNames,
                    bool withColumns)
{
    fillList(list, isLinkColumns(), withColumns,
             [&](qwk::StringList& out) { isLinkRows(externalNames, internalNodes, internalNames, out); });
}

// Works from two plain string lists instead of a scene element, so the caller gathers names and
// contents itself and keeps them in step by index.
void fillMetaList(WListCtrl& list, const qwk::StringList& names, const qwk::StringList& contents,
                  bool withColumns)
{
    fillList(list, metaColumns(), withColumns, [&](qwk::StringList& out) { metaRows(names, contents, out); });
}
