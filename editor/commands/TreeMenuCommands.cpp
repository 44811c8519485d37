/*
 * Holds the layout of the node tree's context menu and gives its commands their texts. The layout
 * is a constant table handed out by pointer and count; the texts go into the frame's registry, one
 * action per id. A command the registry does not know yet is added in a disabled state, so its
 * action exists before any handler is set. The two tables are separate, so a new menu command
 * needs a row in both.
 */
#include "editor/commands/TreeMenuCommands.h"

#include "appframe/CommandRegistry.h"
#include "editor/commands/EditorCommandGroups.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/frame/CMainFrame.h"

#include <QAction>

#include <iterator>

namespace {

using namespace editorcmd;

constexpr TreeMenuEntry kEntries[] = {
    {kTreeEditDialog},
    {0},
    {kTreeCopy},
    {kTreeCut},
    {kTreePaste},
    {kTreePasteToRoot},
    {0},
    {kTreeAddRoot},
    {kTreeRemoveRoot},
    {0},
    {kTreeChildFieldFirst},
    {kTreeRemoveNode},
    {0},
    {kTreeName},
    {kTreeViewFields},
    {kTreeScriptFields},
    {kTreeGoToDef},
    {0},
    {kTreeAddIsConnection},
    {kTreeEditIsConnections},
};

// The strings are read as Latin-1, so they must not hold characters outside it.
struct TreeCommandText {
    int id;
    const char* text;
    const char* prompt;
};

// The child-field commands get their field names each time the menu opens.
constexpr TreeCommandText kTexts[] = {
    {kTreeEditDialog, "Edit Dialog", ""},
    {kTreeCopy, "Copy", ""},
    {kTreeCut, "Cut", ""},
    {kTreePaste, "Paste", ""},
    {kTreePasteToRoot, "Paste To Root", ""},
    {kTreeAddRoot, "Add Root", "Adds a new root node to the scene"},
    {kTreeRemoveRoot, "Remove Root", "Removes a root node from the scene."},
    {kTreeRemoveNode, "Remove Node", "Remove this node and all its children"},
    {kTreeName, "Name", "Set or edit the node name"},
    {kTreeViewFields, "View Fields", "View the field values of this node"},
    {kTreeScriptFields, "Script Fields", "Edit the fields of this Script node"},
    {kTreeGoToDef, "Go To DEF", "Go to the DEF node being USEd"},
    {kTreeAddIsConnection, "Add IS Connection",
     "Add an IS connection from this node to an external proto field."},
    {kTreeEditIsConnections, "Edit IS Connections", "Edit the IS connections to external Proto fields"},
};

void addRow(CommandRegistry& commands, int id, const char* text, const char* prompt)
{
    // An existing action keeps its text and prompt; only empty ones are filled below.
    QAction* action = commands.action(id);
    if (!action)
        action =
            commands.add(id, QString::fromLatin1(text), {}, [](CommandUpdate& u) { u.setEnabled(false); });
    if (action->text().isEmpty())
        action->setText(QString::fromLatin1(text));
    if (action->statusTip().isEmpty())
        action->setStatusTip(QString::fromLatin1(prompt));
}

} // namespace

const TreeMenuEntry* treeMenuEntries(int& count)
{
    // Counts separators too: 20 entries, five of them separators.
    count = static_cast<int>(std::size(kEntries));
    return kEntries;
}

void addTreeMenuTexts(CommandRegistry& commands)
{
    for (const TreeCommandText& row : kTexts)
        addRow(commands, row.id, row.text, row.prompt);
    // The range includes its last id. The empty text leaves the action unnamed until the menu
    // opens.
    for (int id = kTreeChildFieldFirst; id <= kTreeChildFieldLast; ++id)
        addRow(commands, id, "", "");
}

void registerTreeMenuCommands(CMainFrame& frame)
{
    addTreeMenuTexts(frame.commands());
}
