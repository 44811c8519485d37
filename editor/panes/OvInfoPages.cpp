/*
 * Fills the editor's information lists for the element held by the base class, offers a context
 * menu per page and turns the clicked row into the item it stands for. The page number selects
 * both the list to fill and the menu to build. No item found from a row is stored: each lookup
 * counts its collection again and tests the clicked row against it, so a row beyond the present
 * end answers null or -1.
 */
#include "editor/panes/OvInfoPages.h"

#include "appframe/CommandRegistry.h"
#include "appframe/QtText.h"
#include "editor/panes/InfoPageMenus.h"
#include "editor/scene_dialogs/SceneListRows.h"
#include "editor/scene_dialogs/SceneLists.h"
#include "x3ddoc/G3dBase.h"

#include <QAction>
#include <QMenu>

using qwk::GenElem;
using vrml::G3dBase;

OvInfoPages::OvInfoPages(CommandRegistry* commands) : commands_(commands) {}

// The order must match the page constants, because fillPage chooses by number: "Routes" stands at
// index 3, which is kRoutesPage.
void OvInfoPages::collectTitles(GenElem*)
{
    titles = {L"Named Nodes", L"Protos", L"Extern Protos", L"Routes", L"Imports", L"Exports"};
}

bool OvInfoPages::allowsSeveralSelectedRows(int)
{
    return false;
}

void OvInfoPages::fillPage(int page, WListCtrl& list, bool force)
{
    switch (page) {
    case kNamedNodesPage:
        return fillNamedNodeList(list, element, force);
    case kProtosPage:
        return fillProtoList(list, element, force);
    case kExternProtosPage:
        return fillExternProtoList(list, element, force);
    case kRoutesPage:
        return fillRouteList(list, element, force);
    case kImportsPage:
        return fillImportList(list, element, force);
    case kExportsPage:
        return fillExportList(list, element, force);
    default:
        return;
    }
}

bool OvInfoPages::rowClicked(int)
{
    return false;
}

// Answers false, with the menu left as it came, when the page has no menu table.
bool OvInfoPages::loadContextMenu(QMenu& menu, int page)
{
    const InfoPageMenu* table = infoPageMenu(page);
    if (!table)
        return false;
    menu.setTitle(toQString(table->title));
    for (const InfoPageMenuItem& item : table->items) {
        if (item.command == 0) {
            menu.addSeparator();
            continue;
        }
        // The menu's own texts on the registry's commands: an item is enabled
        // as its command's rule says and runs it through the registry.
        QAction* entry = menu.addAction(toQString(item.text));
        entry->setData(item.command);
        // update runs before isEnabled is read, so the state is the present one. With a null
        // registry, or when update answers false, the item is shown disabled and action is not
        // asked for.
        const bool known = commands_ && commands_->update(item.command);
        entry->setEnabled(known && commands_->action(item.command)->isEnabled());
        CommandRegistry* commands = commands_;
        const int id = item.command;
        // The lambda holds copies of the registry pointer and the id, so it needs neither this
        // object nor the table row. With the menu as context, the connection ends with the menu.
        QObject::connect(entry, &QAction::triggered, &menu, [commands, id] {
            if (commands)
                commands->execute(id);
        });
    }
    return true;
}

bool OvInfoPages::pageChanged()
{
    clickedRow = -1;
    return false;
}

// With a count of 3, rows 0 to 2 are answered as they are and row 3 gives -1.
int OvInfoPages::rowWithin(int count) const
{
    return element && clickedRow >= 0 && clickedRow < count ? clickedRow : -1;
}

GenElem* OvInfoPages::selectedNamedNode() const
{
    if (!element)
        return nullptr;
    // The same order as the page's rows; the node is then looked up by name.
    const std::vector<GenElem*> named = listedNamedNodes(element);
    const int row = rowWithin(static_cast<int>(named.size()));
    return row < 0 ? nullptr
                   : G3dBase::findNodeByDef(element, G3dBase::getDef(named[static_cast<size_t>(row)]));
}

GenElem* OvInfoPages::selectedProto() const
{
    const int row = rowWithin(G3dBase::protoDeclareCount(element));
    return row < 0 ? nullptr : G3dBase::getProtoDeclare(element, row);
}

GenElem* OvInfoPages::selectedExternProto() const
{
    const int row = rowWithin(G3dBase::externProtoCount(element));
    return row < 0 ? nullptr : G3dBase::getExternProto(element, row);
}

GenElem* OvInfoPages::selectedRoute() const
{
    const int row = rowWithin(G3dBase::routeCount(element));
    return row < 0 ? nullptr : G3dBase::getRoute(element, row);
}

int OvInfoPages::selectedImportIndex() const
{
    return rowWithin(G3dBase::importCount(element));
}

int OvInfoPages::selectedExportIndex() const
{
    return rowWithin(G3dBase::exportCount(element));
}
