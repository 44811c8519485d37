// The Edit and Project menus' scene dialogs: Named Nodes, Routes, Imports,
// Exports and Meta Data, each on the active document, after which the panes
// show the edit scope again.
#include "editor/commands/EditorCommandGroups.h"

#include "appframe/CommandRegistry.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/CMainFrame.h"

#include <functional>

namespace {

OvDoc* activeDoc(const CMainFrame& frame)
{
    return dynamic_cast<OvDoc*>(frame.getActiveAppDoc());
}

} // namespace

void registerSceneDialogCommands(CMainFrame& frame)
{
    CommandRegistry& commands = frame.commands();
    CMainFrame* f = &frame;
    const auto onDoc = [f](std::function<void(OvDoc&)> dialog) -> CommandRegistry::Handler {
        return [f, dialog = std::move(dialog)] {
            OvDoc* doc = activeDoc(*f);
            if (!doc)
                return;
            dialog(*doc);
            f->refreshPanesKeepSelection();
            f->updateActiveViews();
        };
    };
    const auto when = [f](std::function<bool(const OvDoc&)> test) -> CommandRegistry::UpdateRule {
        return [f, test = std::move(test)](CommandUpdate& update) {
            const OvDoc* doc = activeDoc(*f);
            update.setEnabled(doc && test(*doc));
        };
    };
    const auto notPreviewing = when([](const OvDoc& doc) { return doc.isNotPreviewing(); });
    // IMPORT and EXPORT statements belong to the Scene, never to a prototype body.
    const auto sceneOnly = when([](const OvDoc& doc) { return doc.canUseSceneCommands(); });
    commands.setHandler(editorcmd::kNamedNodes, onDoc([](OvDoc& doc) { doc.editNamedNodes(); }),
                        notPreviewing);
    commands.setHandler(editorcmd::kRoutes, onDoc([](OvDoc& doc) { doc.editRoutes(); }), notPreviewing);
    commands.setHandler(editorcmd::kImports, onDoc([](OvDoc& doc) { doc.editImports(); }), sceneOnly);
    commands.setHandler(editorcmd::kExports, onDoc([](OvDoc& doc) { doc.editExports(); }), sceneOnly);
    commands.setHandler(editorcmd::kMetaData, onDoc([](OvDoc& doc) { doc.editMetaData(); }),
                        when([](const OvDoc& doc) { return doc.canEditMetaData(); }));
}
