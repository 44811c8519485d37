// The nine scene lists on a WListCtrl: a column setter and a filler each,
// shared by the list dialogs and the information pages.
#pragma once

#include <vector>

class WListCtrl;
namespace qwk {
class GenElem;
class StringList;
} // namespace qwk

// Each replaces the list's columns by the list's own (SceneListRows.h).
void setNamedNodeColumns(WListCtrl& list);
void setProtoColumns(WListCtrl& list);
void setExternProtoColumns(WListCtrl& list);
void setRouteColumns(WListCtrl& list);
void setImportColumns(WListCtrl& list);
void setExportColumns(WListCtrl& list);
void setFieldColumns(WListCtrl& list);
void setIsLinkColumns(WListCtrl& list);
void setMetaColumns(WListCtrl& list);

// Each deletes all rows, sets the columns when withColumns is true, then
// adds one row per item of its source.
void fillNamedNodeList(WListCtrl& list, qwk::GenElem* scope, bool withColumns);
void fillProtoList(WListCtrl& list, qwk::GenElem* scope, bool withColumns);
void fillExternProtoList(WListCtrl& list, qwk::GenElem* scope, bool withColumns);
void fillRouteList(WListCtrl& list, qwk::GenElem* scope, bool withColumns);
void fillImportList(WListCtrl& list, qwk::GenElem* scope, bool withColumns);
void fillExportList(WListCtrl& list, qwk::GenElem* scope, bool withColumns);
void fillFieldList(WListCtrl& list, qwk::GenElem* container, bool withColumns);
void fillIsLinkList(WListCtrl& list, const qwk::StringList& externalNames,
                    const std::vector<qwk::GenElem*>& internalNodes, const qwk::StringList& internalNames,
                    bool withColumns);
void fillMetaList(WListCtrl& list, const qwk::StringList& names, const qwk::StringList& contents,
                  bool withColumns);
