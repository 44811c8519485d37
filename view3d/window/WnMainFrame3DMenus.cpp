// The View, Navigation and Help menus and the movement and options toolbars,
// all made of the registry's actions so every entry shares one rule.
#include "view3d/window/WnMainFrame3D.h"

#include "appframe/CommandRegistry.h"
#include "appframe/ToolBarHelpers.h"
#include "view3d/window/FrameCommandIcons.h"
#include "view3d/window/FrameCommandIds.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <array>
#include <initializer_list>

namespace {

// 0 is a separator.
constexpr std::array<int, 20> kMovementButtons = {frame3d::kExamineLeft,
                                                  frame3d::kExamineRight,
                                                  frame3d::kExamineUp,
                                                  frame3d::kExamineDown,
                                                  0,
                                                  frame3d::kTurnLeft,
                                                  frame3d::kTurnUp,
                                                  frame3d::kTurnDown,
                                                  frame3d::kTurnRight,
                                                  0,
                                                  frame3d::kMoveLeft,
                                                  frame3d::kMoveUp,
                                                  frame3d::kMoveDown,
                                                  frame3d::kMoveRight,
                                                  0,
                                                  frame3d::kMoveForward,
                                                  frame3d::kMoveBack,
                                                  0,
                                                  frame3d::kStraightenUp,
                                                  frame3d::kInitialPosition};

// The editor's frame puts its grid display button in front of these.
constexpr std::array<int, 14> kOptionsButtons = {frame3d::kLighting,
                                                 frame3d::kWireframe,
                                                 frame3d::kHeadlight,
                                                 0,
                                                 frame3d::kStandardViewFirst + 2,
                                                 frame3d::kStandardViewFirst + 0,
                                                 frame3d::kStandardViewFirst + 3,
                                                 frame3d::kStandardViewFirst + 1,
                                                 0,
                                                 frame3d::kFirstViewpoint,
                                                 frame3d::kPreviousViewpoint,
                                                 frame3d::kNextViewpoint,
                                                 frame3d::kViewpointTour,
                                                 frame3d::kCircularTour};

// Appends the actions in the given order. Their ids must already be registered, as the actions are
// fetched from the registry and not made here.
void addItems(QMenu* menu, const CommandRegistry& commands, std::initializer_list<int> ids)
{
    for (const int id : ids) {
        if (id == 0)
            menu->addSeparator();
        else
            menu->addAction(commands.action(id));
    }
}

} // namespace

// Runs once from the constructor, after addCommands. The menus are made in the order they take in
// the menu bar, and the members set here are what the getters hand to the editor's main menu.
void WnMainFrame3D::buildMenus()
{
    const CommandRegistry& c = *commands_;
    viewMenu_ = menuBar()->addMenu("View");
    viewMenu_->setObjectName("View");
    // The closing 0 sets the eight standard views, added next, apart from the background entries.
    addItems(viewMenu_, c,
             {frame3d::kLighting, frame3d::kTexture, frame3d::kWireframe, 0, frame3d::kHeadlight, 0,
              frame3d::kBackgroundColor, frame3d::kDefaultBackground, 0});
    for (int i = 0; i < 8; ++i)
        viewMenu_->addAction(c.action(frame3d::kStandardViewFirst + i));

    navigationMenu_ = menuBar()->addMenu("Navigation");
    navigationMenu_->setObjectName("Navigation");
    QMenu* viewpoint = navigationMenu_->addMenu("Viewpoint");
    viewpoint->setObjectName("Viewpoint");
    addItems(viewpoint, c,
             {frame3d::kFirstViewpoint, frame3d::kPreviousViewpoint, frame3d::kNextViewpoint, 0});
    // Stays empty until it is first opened; aboutToShow is sent before the menu appears, so the
    // entries fit the view that is active then.
    viewpointsMenu_ = viewpoint->addMenu("Viewpoints");
    viewpointsMenu_->setObjectName("Viewpoints");
    connect(viewpointsMenu_, &QMenu::aboutToShow, this, &WnMainFrame3D::fillViewpointsMenu);
    // With the 0 that ended the previous list, the leading 0 puts the submenu between two
    // separators.
    addItems(viewpoint, c, {0, frame3d::kViewpointTour, frame3d::kCircularTour});

    QMenu* movement = navigationMenu_->addMenu("Movement");
    movement->setObjectName("Movement");
    addItems(movement, c,
             {frame3d::kModeWalk, frame3d::kModeExamine, frame3d::kModeFly, frame3d::kModeLookAt,
              frame3d::kModeNone, 0, frame3d::kStraightenUp});
    addItems(navigationMenu_, c, {frame3d::kInitialPosition, 0});
    QMenu* speed = navigationMenu_->addMenu("Speed");
    speed->setObjectName("Speed");
    for (const int id : frame3d::kSpeedIds)
        speed->addAction(c.action(id));
    addItems(navigationMenu_, c, {frame3d::kForwardStepSize});

    helpMenu_ = menuBar()->addMenu("Help");
    helpMenu_->setObjectName("Help");
    addItems(helpMenu_, c, {frame3d::kAboutMovement, frame3d::kWorldInfo});

    // Each submenu is handed over as well as its parent, so a new submenu has to be added to this
    // list.
    for (QMenu* menu : {viewMenu_, navigationMenu_, viewpoint, movement, speed, helpMenu_, viewpointsMenu_})
        commands_->watchMenu(menu);
}

// Picks the table and title by id, fills a new toolbar from the table and then gives icons to the
// actions that have none. The toolbar's parent is the frame; null also comes back when the toolbar
// could not be filled.
QToolBar* WnMainFrame3D::createButtonToolBar(int resource)
{
    // Only a view of the table; the tables are constants at namespace scope, so it stays valid for
    // as long as it is used.
    std::span<const int> buttons;
    QString title;
    if (resource == frame3d::kMovementToolBar) {
        // Twenty entries, four of them separators, so 16 buttons.
        buttons = kMovementButtons;
        title = "Movement";
    } else if (resource == frame3d::kOptionsToolBar) {
        // Twelve buttons and two separators. The standard views come as entries 2, 0, 3 and 1,
        // which kStandardViewTexts names Left, Front, Top and Right.
        buttons = kOptionsButtons;
        title = "Options";
    } else {
        return nullptr;
    }
    auto* toolbar = new QToolBar(title, this);
    // The painted glyphs are drawn on a 16-unit grid, the size of classic toolbar buttons.
    toolbar->setIconSize(QSize(16, 16));
    if (!createToolBar(this, toolbar, {resource, buttons}, *commands_)) {
        // The toolbar already has the frame as parent and would otherwise live on until the frame
        // goes.
        delete toolbar;
        return nullptr;
    }
    // A separator has no action to look up, so 0 is skipped. The icon is set on the shared action,
    // so it also reaches the menus that hold it, and the null test keeps an icon set before.
    for (const int id : buttons)
        if (id != 0 && commands_->action(id)->icon().isNull())
            commands_->action(id)->setIcon(frameCommandIcon(id));
    return toolbar;
}
