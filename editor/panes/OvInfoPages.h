// The editor's information pages: named nodes, prototypes, external
// prototypes, routes, imports and exports of the edited scope, each with a
// context menu of the frame's commands, and the item of the clicked row.
#pragma once

#include "view3d/window/GuiInfoPages.h"

class CommandRegistry;

class OvInfoPages : public GuiInfoPages {
  public:
    static constexpr int kNamedNodesPage = 0;
    static constexpr int kProtosPage = 1;
    static constexpr int kExternProtosPage = 2;
    static constexpr int kRoutesPage = 3;
    static constexpr int kImportsPage = 4;
    static constexpr int kExportsPage = 5;

    // The menus' items run and are enabled through the registry's commands.
    explicit OvInfoPages(CommandRegistry* commands);

    void collectTitles(qwk::GenElem* element) override;
    bool allowsSeveralSelectedRows(int page) override;
    // force also sets the columns.
    void fillPage(int page, WListCtrl& list, bool force) override;
    bool rowClicked(int page) override;
    bool loadContextMenu(QMenu& menu, int page) override;
    // A row clicked on another page does not carry over.
    bool pageChanged() override;

    // The items of the clicked row: none (or -1) without a root or when the
    // row is not within the collection as it is now.
    qwk::GenElem* selectedNamedNode() const;
    qwk::GenElem* selectedProto() const;
    qwk::GenElem* selectedExternProto() const;
    qwk::GenElem* selectedRoute() const;
    int selectedImportIndex() const;
    int selectedExportIndex() const;

  private:
    // The clicked row when it is below count, else -1.
    int rowWithin(int count) const;

    CommandRegistry* commands_;
};
