/*
 * Keeps one fixed table of context menus and hands out pointers into it by page index.
 */
#include "editor/panes/InfoPageMenus.h"

#include "editor/commands/EditorCommandIds.h"

using namespace editorcmd;

const InfoPageMenu* infoPageMenu(int page)
{
    // Built on the first call and not changed afterwards, so callers may keep the returned pointer
    // while the program runs. The position in the list is the page number: page 0 gives menu 6902
    // and page 5 gives 6907. A row inserted or moved therefore shifts the pages behind it.
    static const std::vector<InfoPageMenu> menus{
        {6902,
         L"NamedNodes",
         {{L"Change Node Name", kInfoChangeNodeName},
          {L"Remove Node Name", kInfoRemoveNodeName},
          {L"", 0},
          {L"Edit Named Node List", kNamedNodes}}},
        {6903,
         L"Proto",
         {{L"Import Proto", kInfoImportProto},
          {L"Change Proto Name", kInfoChangeProtoName},
          {L"Delete Proto", kInfoDeleteProto},
          {L"", 0},
          {L"Edit Proto List", kProtos}}},
        {6904,
         L"ExternProto",
         {{L"Import Proto as ExternProto", kInfoImportProtoAsExtern},
          {L"Import ExternProto", kInfoImportExternProto},
          {L"Delete ExternProto ", kInfoDeleteExternProto},
          {L"", 0},
          {L"Edit Extern Proto List", kExternProtos}}},
        {6905,
         L"Routes",
         {{L"Add Route", kInfoAddRoute},
          {L"Delete Route", kInfoDeleteRoute},
          {L"", 0},
          {L"Edit Route List", kRoutes}}},
        {6906,
         L"Imports",
         {{L"Add Import", kInfoAddImport},
          {L"Edit Import", kInfoEditImport},
          {L"Delete Import", kInfoDeleteImport},
          {L"", 0},
          {L"Edit Import List", kImports}}},
        {6907,
         L"Exports",
         {{L"Add Export", kInfoAddExport},
          {L"Edit Export", kInfoEditExport},
          {L"Delete Export", kInfoDeleteExport},
          {L"", 0},
          {L"Edit Export List", kExports}}},
    };
    // The sign is tested before the cast, because -1 as a size_t would index far past the end.
    // With six menus, page 6 already gives null.
    return page >= 0 && page < static_cast<int>(menus.size()) ? &menus[static_cast<size_t>(page)] : nullptr;
}
