// The scene lists' columns and the cell texts of their rows, built without
// widgets: the fillers of SceneLists.h hand these to a WListCtrl.
#pragma once

#include <string>
#include <vector>

namespace qwk {
class GenElem;
class StringList;
} // namespace qwk

// One column of a scene list: its title and width in pixels (all left-aligned).
struct SceneListColumn {
    std::wstring title;
    int width = 0;
};
using SceneListColumns = std::vector<SceneListColumn>;

const SceneListColumns& namedNodeColumns();
const SceneListColumns& protoColumns();
const SceneListColumns& externProtoColumns();
const SceneListColumns& routeColumns();
const SceneListColumns& importColumns();
const SceneListColumns& exportColumns();
const SceneListColumns& fieldColumns();
const SceneListColumns& isLinkColumns();
const SceneListColumns& metaColumns();

// Each appends the cells of its rows to out, row by row, in the source's own
// order, so that row i stands for item i; the first cell of a numbered list
// is the item's 1-based position. A null scope gives no rows.
// The DEF'd nodes of the scope's name table that are not USE elements.
void namedNodeRows(qwk::GenElem* scope, qwk::StringList& out);
void protoRows(qwk::GenElem* scope, qwk::StringList& out);
void externProtoRows(qwk::GenElem* scope, qwk::StringList& out);
void routeRows(qwk::GenElem* scope, qwk::StringList& out);
void importRows(qwk::GenElem* scope, qwk::StringList& out);
void exportRows(qwk::GenElem* scope, qwk::StringList& out);
// The field elements of a ProtoInterface, ExternProtoDeclare, Script or a
// detached working copy: name, type, access, value summary.
void fieldRows(qwk::GenElem* container, qwk::StringList& out);
// Three parallel lists; a row per entry of the shortest.
void isLinkRows(const qwk::StringList& externalNames, const std::vector<qwk::GenElem*>& internalNodes,
                const qwk::StringList& internalNames, qwk::StringList& out);
// Two parallel lists; a row per entry of the shorter.
void metaRows(const qwk::StringList& names, const qwk::StringList& contents, qwk::StringList& out);

// The access cell: the classic keyword for 1, 2, 4 and 7, else the keywords
// of the bits 1, 2 and 4 that are set, joined by ", ".
std::wstring fieldAccessText(int access);
// A metadata content on one line: carriage returns dropped, line feeds as "|".
std::wstring metaContentText(const std::wstring& content);
// The internal-node cell of an IS connection: the type name, then " [DEF] "
// when the node has a DEF name.
std::wstring isLinkNodeText(const qwk::GenElem* node);

// The named nodes that the named-node rows stand for, in row order: the
// scope's DEF'd nodes (G3dBase::getDefNodes) without USE elements.
std::vector<qwk::GenElem*> listedNamedNodes(qwk::GenElem* scope);
// The ROUTE statements of the scope in their order, found in one pass over
// its children (a scope may hold many thousands).
std::vector<qwk::GenElem*> scopeRoutes(qwk::GenElem* scope);
