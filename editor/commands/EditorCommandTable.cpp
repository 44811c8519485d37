/*
 * Turns a static table of command rows and one of key bindings into registry actions, window
 * shortcuts and the main menu. registerCommandTable drives the steps: fillCommandTable creates or
 * relabels the actions, then bindEditorKeys and buildEditorMainMenu look them up by id. The
 * QAction is the shared state, since the same object carries a command's text, its shortcuts and
 * its place in a menu. Key binding skips an id that is not registered, while the menu code uses
 * the action unchecked, so an id placed in a menu must be registered beforehand.
 */
#include "editor/commands/EditorCommandTable.h"

#include "editor/commands/EditorCommandGroups.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/frame/CMainFrame.h"

#include "appframe/CommandRegistry.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <array>
#include <initializer_list>
#include <map>

namespace {

using namespace editorcmd;

// Texts and prompts as the menus and the status bar show them; typing
// slips and blanks included, since the menus are compared by text.
constexpr EditorCommandRow kRows[] = {
    // File.
    {kNewScene, "&New Scene\tCtrl+N", "Create a new document\nNew"},
    {kOpenScene, "&Open Scene...\tCtrl+O", "Open an existing document\nOpen"},
    {kSaveScene, "&Save Scene\tCtrl+S", "Save the active document\nSave"},
    {kSaveAsVrml20, "Vrml 2.0 ...", "Save the current scene in a different file in Vrml 2.0 format"},
    {kSaveAsX3dv30, "X3dv 3.0 ...", "Save the current scene in a different file in X3dv 3.0 format"},
    {kSaveAsX3dv32, "X3dv 3.2...", "Save the current scene in a different file in X3dv 3.2 format"},
    {kSaveAsX3d30, "X3D 3.0 ...", "Save the current scene in a different file in X3D 3.0 format"},
    {kSaveAsX3d32, "X3D 3.2 ...", "Save the current scene in a different file in X3D 3.2 format"},
    {kImportScene, "Import Scene", "Import a different scene and add it to the current scene\nImport Scene"},
    {kImportProto, "Import Proto", "Import a Proto declaration into the current scene\nImport Proto"},
    {kImportExternProto, "Import Extern Proto",
     "Import an Extern Proto declaration into the current scene\nImport ExternProto"},
    {kRecentFileFirst + 0, "Recent File", "Open this document"},
    {kRecentFileFirst + 1, "Recent File", "Open this document"},
    {kRecentFileFirst + 2, "Recent File", "Open this document"},
    {kRecentFileFirst + 3, "Recent File", "Open this document"},
    {kRecentFileFirst + 4, "Recent File", "Open this document"},
    {kRecentFileFirst + 5, "Recent File", "Open this document"},
    {kRecentFileFirst + 6, "Recent File", "Open this document"},
    {kRecentFileFirst + 7, "Recent File", "Open this document"},
    {kRecentFileFirst + 8, "Recent File", "Open this document"},
    {kRecentFileFirst + 9, "Recent File", "Open this document"},
    {kExit, "E&xit", ""},
    // Project.
    {kEditScene, "Edit Scene", "Edit the main scene for this file.\nEdit Scene"},
    {kEditProtoDeclaration, "Edit Proto Declaration",
     "Edit the declaration of an existing Proto.\nEdit Proto"},
    {kAddProtoDeclaration, "Add Proto Declaration", "Add a new Proto declaration to the scene."},
    {kProtoFields, "Proto Fields", "Edit the extern fields for the current Proto"},
    {kIsConnections, "IS Connections",
     "Edit the IS connections to the external fields of the current Proto."},
    {kProfile, "Profile", "Edit the profile and components for the scene"},
    {kMetaData, "Meta Data", "Edit the meta data for the scene"},
    // Edit.
    {kUndo, "&Undo\tCtrl+Z", "Undo the last action\nUndo"},
    {kRedo, "&Redo\tCtrl+Y", "Redo the previously undone action\nRedo"},
    {kAddRoot, "Add Root", "Add a new root node to the scene\nAdd Root"},
    {kNamedNodes, "Named Nodes", "Edit the list of all named nodes in the current scene"},
    {kProtos, "Protos", "Edit the list of all Proto declarations in the current scene"},
    {kExternProtos, "Extern Protos", "Edit the list of all ExternProto declarations in the current scene"},
    {kRoutes, "Routes", "Edit the list of all routes in the current scene"},
    {kImports, "Imports", "Edit the list of all imports"},
    {kExports, "Exports", "Edit the list of exports"},
    // View.
    {kToggleMainToolBar, "Main &Toolbar", "Show or hide the toolbar\nToggle ToolBar"},
    {kToggleStatusBar, "&Status Bar", "Show or hide the status bar\nToggle StatusBar"},
    {kTogglePreviewToolBar, "Preview Toolbar", "Show or hide the preview toolbar\nToggle Preview ToolBar"},
    {kToggleMovementToolBar, "Movement Toolbar",
     "Show or hide the movement toolbar\nToggle Movement ToolBar"},
    {kTogglePositionToolBar, "Position Toolbar",
     "Show or hide the position toolbar\nToggle Position ToolBar"},
    {kToggleOptionsToolBar, "Options Toolbar", "Show or hide the options toolbar\nToggle Options ToolBar"},
    {kGridDisplay, "Display", "Toggles the display of the grid\nDisplay Grid"},
    {kGridSetting, "Setting", "Adjust the settings for the grid."},
    {kAxes, "Axes", "Display or hide axes"},
    // Preview.
    {kEnterPreview, "Enter Preview Mode", "Enter preview mode\nPreview Mode"},
    {kExitPreview, "Exit Preview Mode", "Enter edit mode\nEdit Mode"},
    {kPlay, "Play", "Start the scene"},
    {kPause, "Pause", "Pause the scene\nPause Scene"},
    {kResume, "Resume", "Resume the scene"},
    {kReset, "Reset", "Reset the scene\nReset Scene"},
    {kStartScene, "", "Start the scene\nStart Scene"},
    // Help.
    {kHelpTopics, "&Help Topics", "List Help topics\nHelp Topics"},
    {kHelpKey, "", ""},
    {kAbout, "&About OrvelX3D...", "Display program information, version number and copyright\nAbout"},
};

// Commands that only swallow their keys: enabled, with no handler and no menu item.
constexpr std::array<int, 9> kKeyOnlyIds = {kPrintSetup, kPrint,       kPrintPreview, kEditCopy,    kEditCut,
                                            kEditPaste,  kContextHelp, kNextPane,     kPreviousPane};

// Ctrl+Y is bound to Redo, as its menu item shows.
constexpr EditorKeyBinding kKeys[] = {
    {"Ctrl+N", kNewScene},      {"Ctrl+O", kOpenScene},  {"Ctrl+S", kSaveScene},
    {"Ctrl+P", kPrint},         {"Ctrl+Z", kUndo},       {"Alt+Backspace", kUndo},
    {"Ctrl+Y", kRedo},          {"Ctrl+X", kEditCut},    {"Shift+Del", kEditCut},
    {"Ctrl+C", kEditCopy},      {"Ctrl+Ins", kEditCopy}, {"Ctrl+V", kEditPaste},
    {"Shift+Ins", kEditPaste},  {"F6", kNextPane},       {"Shift+F6", kPreviousPane},
    {"Shift+F1", kContextHelp}, {"F1", kHelpKey},
};

// Splits the prompt at its first line break. "Open an existing document\nOpen" breaks at index 25:
// the 25 characters before it become the status tip and "Open" the tool tip.
void setPrompt(QAction* action, const char* prompt)
{
    const QString text = QString::fromUtf8(prompt);
    const qsizetype split = text.indexOf(u'\n');
    action->setStatusTip(split < 0 ? text : text.left(split));
    // Without a line break the tool tip stays unset here, and Qt derives one from the action's
    // text.
    if (split >= 0)
        action->setToolTip(text.mid(split + 1));
}

// 0 is a separator.
void addItems(QMenu* menu, const CommandRegistry& commands, std::initializer_list<int> ids)
{
    // Items are appended in list order. The menu only refers to the actions and does not own them,
    // so one action can sit in a menu and on the frame at once.
    for (const int id : ids) {
        // The ids in editorcmd are all above zero, which leaves 0 free as the separator mark.
        if (id == 0)
            menu->addSeparator();
        else
            menu->addAction(commands.action(id));
    }
}

// The parent owns the menu and deletes it. The object name is kept apart from the title, so a
// lookup by name needs no "&" mark and survives a change of title.
QMenu* newMenu(const char* title, const char* name, QWidget* parent)
{
    auto* menu = new QMenu(QString::fromUtf8(title), parent);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The returned menu is not in the menu bar yet; buildEditorMainMenu inserts it.
QMenu* buildFileMenu(CMainFrame& frame)
{
    const CommandRegistry& c = frame.commands();
    QMenu* file = newMenu("&File", "File", &frame);
    addItems(file, c, {kNewScene, kOpenScene, kSaveScene});
    // A submenu lands where it is added, so this call has to stay between the Save Scene item and
    // the separator that opens the import block.
    QMenu* saveAs = file->addMenu(QStringLiteral("Save &As"));
    saveAs->setObjectName(QStringLiteral("SaveAs"));
    addItems(saveAs, c, {kSaveAsVrml20, kSaveAsX3dv30, kSaveAsX3dv32, kSaveAsX3d30, kSaveAsX3d32});
    addItems(file, c, {0, kImportScene, kImportProto, kImportExternProto, 0});
    // The list shows one item per entry; with none, the first stands alone as "Recent File".
    for (int id = kRecentFileFirst; id <= kRecentFileLast; ++id) {
        // Each id from kRecentFileFirst to kRecentFileLast needs its own row in kRows, because the
        // action is dereferenced below. The range 57616 to 57625 matches the ten rows + 0 to + 9.
        file->addAction(c.action(id));
        // This is only the starting state; the update rule from registerDocumentCommands later
        // sets text and visibility by the stored paths.
        c.action(id)->setVisible(id == kRecentFileFirst);
    }
    addItems(file, c, {0, kExit});
    // The caller receives only the File menu, so its own watchMenu loop does not cover this
    // submenu.
    frame.commands().watchMenu(saveAs);
    return file;
}

} // namespace

// The span views a constant array of static duration, so it stays valid for the whole run and
// nothing is copied.
std::span<const EditorCommandRow> editorCommandRows()
{
    return kRows;
}

std::span<const EditorKeyBinding> editorKeyBindings()
{
    return kKeys;
}

// Calling this again for the same registry rewrites texts and prompts only, which puts the
// recent-file items back to "Recent File" until their rule runs.
void fillCommandTable(CommandRegistry& commands)
{
    for (const EditorCommandRow& row : kRows) {
        QAction* action = commands.action(row.id);
        if (action)
            action->setText(QString::fromUtf8(row.text));
        else
            action = commands.add(row.id, QString::fromUtf8(row.text), {},
                                  [](CommandUpdate& update) { update.setEnabled(false); });
        // Both branches meet here, so prompts are set whether the command was found or has just
        // been added. An empty prompt, as for Exit, clears the status tip.
        setPrompt(action, row.prompt);
    }
    // No update rule is passed, unlike for the rows above, so nothing here disables these
    // commands. Qt does not fire the shortcut of a disabled action, and the key would then not be
    // swallowed. An id that is already registered is left untouched.
    for (const int id : kKeyOnlyIds)
        if (!commands.action(id))
            commands.add(id, QString(), {});
}

void bindEditorKeys(CMainFrame& frame)
{
    // Keys are gathered per command first because setShortcuts replaces the whole list. Bound one
    // at a time, Undo would keep only Alt+Backspace and lose Ctrl+Z.
    std::map<int, QList<QKeySequence>> keysById;
    // Within one command the table's order is kept, and Qt treats the first key as the primary
    // shortcut. Portable text makes the names parse alike under every interface language.
    for (const EditorKeyBinding& binding : kKeys)
        keysById[binding.id].append(
            QKeySequence(QString::fromLatin1(binding.key), QKeySequence::PortableText));
    for (const auto& [id, keys] : keysById) {
        QAction* action = frame.commands().action(id);
        if (!action) {
            // A binding without a command costs only its own keys; the loop goes on with the rest.
            qWarning("The key table names command %d, which is not registered", id);
            continue;
        }
        action->setShortcuts(keys);
        // The keys work while the frame's window is active, whichever of its child widgets has the
        // focus.
        action->setShortcutContext(Qt::WindowShortcut);
        // Commands without a menu item reach their keys through the window.
        frame.addAction(action);
    }
}

// The frame must already have its View and Help menus, since the others are placed relative to
// them and not by index. Each call creates new menus, so it should run once per frame.
void buildEditorMainMenu(CMainFrame& frame)
{
    const CommandRegistry& c = frame.commands();
    QMenuBar* bar = frame.menuBar();

    QMenu* file = buildFileMenu(frame);
    QMenu* project = newMenu("&Project", "Project", &frame);
    addItems(project, c,
             {kEditScene, kEditProtoDeclaration, kAddProtoDeclaration, 0, kProtoFields, kIsConnections, 0,
              kProfile, kMetaData});
    QMenu* edit = newMenu("&Edit", "Edit", &frame);
    addItems(
        edit, c,
        {kUndo, kRedo, 0, kAddRoot, 0, kNamedNodes, kProtos, kExternProtos, kRoutes, kImports, kExports});
    // Each menu goes directly in front of View, so the loop's order is the order in the bar: File,
    // then Project, then Edit.
    for (QMenu* menu : {file, project, edit})
        bar->insertMenu(frame.viewMenu()->menuAction(), menu);

    // The frame's own View menu is extended, not replaced: items it already holds stay on top, and
    // the editor's follow after the separator.
    QMenu* view = frame.viewMenu();
    view->setTitle(QStringLiteral("&View"));
    view->addSeparator();
    QMenu* toolbars = view->addMenu(QStringLiteral("&Toolbars"));
    toolbars->setObjectName(QStringLiteral("Toolbars"));
    addItems(toolbars, c,
             {kToggleMainToolBar, kTogglePreviewToolBar, kToggleMovementToolBar, kTogglePositionToolBar,
              kToggleOptionsToolBar});
    // The three WnMainFrame3DDock ids have no row in kRows, so fillCommandTable does not create
    // them; they must be in the registry by now.
    addItems(view, c,
             {kToggleStatusBar, 0, WnMainFrame3DDock::kToggleNodes, WnMainFrame3DDock::kToggleFields,
              WnMainFrame3DDock::kToggleEnvironment, 0});
    // Added at this point so that Grid stands between the pane toggles and Axes.
    QMenu* grid = view->addMenu(QStringLiteral("&Grid"));
    grid->setObjectName(QStringLiteral("Grid"));
    addItems(grid, c, {kGridDisplay, kGridSetting});
    addItems(view, c, {kAxes});

    QMenu* preview = newMenu("P&review", "Preview", &frame);
    addItems(preview, c, {kEnterPreview, kExitPreview, 0, kPlay, kPause, kResume, kReset});
    // Inserting before Help keeps Preview behind any menu that stands between View and Help.
    bar->insertMenu(frame.helpMenu()->menuAction(), preview);

    QMenu* help = frame.helpMenu();
    help->setTitle(QStringLiteral("&Help"));
    const QList<QAction*> frameItems = help->actions();
    // Help Topics goes in front of the frame's first help item. With an empty menu the null
    // position makes insertAction append instead.
    help->insertAction(frameItems.isEmpty() ? nullptr : frameItems.front(), c.action(kHelpTopics));
    addItems(help, c, {0, kAbout});

    // Save As is missing here because buildFileMenu has handed it over already.
    for (QMenu* menu : {file, project, edit, toolbars, grid, preview})
        frame.commands().watchMenu(menu);
}

// Texts, keys and menus of every command; the groups give the handlers.
void registerCommandTable(CMainFrame& frame)
{
    // Has to come first: with the keys bound earlier, a command not yet registered would only
    // raise the warning and stay without its shortcut.
    fillCommandTable(frame.commands());
    bindEditorKeys(frame);
    buildEditorMainMenu(frame);
}
