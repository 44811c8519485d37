// The frame's command table: each handler forwards to the active App3DView and
// then runs the after-steps its row names; each update rule reads the same view.
#include "view3d/window/WnMainFrame3D.h"

#include "appframe/CommandRegistry.h"
#include "base/Colors.h"
#include "editui/FieldValueDialogs.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DDoc.h"
#include "view3d/window/App3DView.h"
#include "view3d/window/FrameCommandIds.h"

#include <QString>

#include <functional>
#include <string>

namespace {

// What runs after a handler, in this order.
enum AfterStep : unsigned {
    // The values are separate bits, so a command can combine steps, such as kUpdateViews | kStatus
    // = 2 | 4 = 6.
    kNone = 0,
    kInvalidate = 1,  // the active view repaints
    kUpdateViews = 2, // the document's views are updated
    kStatus = 4,      // the application document refreshes the frame's status
};

using ViewAction = std::function<void(App3DView&)>;
using ViewRule = std::function<void(App3DView&, CommandUpdate&)>;

// Wraps an action on the active view into a registry handler. The view is looked up when the
// command runs, not when it is registered, so the handler follows a change of view; without one
// neither the action nor the after-steps run.
CommandRegistry::Handler onView(WnMainFrame3D* frame, ViewAction action, unsigned after)
{
    return [frame, action = std::move(action), after] {
        App3DView* view = frame->getActiveApp3DView();
        if (!view)
            return;
        action(*view);
        // The steps depend only on the bits in after, not on what the action did. With 6 the
        // repaint is skipped, the views are updated and the status is refreshed.
        if (after & kInvalidate)
            frame->invalidateActiveView();
        if (after & kUpdateViews)
            frame->updateActiveViews();
        if (after & kStatus) {
            if (auto* doc = dynamic_cast<App3DDoc*>(frame->getActiveAppDoc()))
                doc->updateFrameStatus(frame);
        }
    };
}

// Without an active view the item stays as it is.
CommandRegistry::UpdateRule ruleOnView(WnMainFrame3D* frame, ViewRule rule)
{
    return [frame, rule = std::move(rule)](CommandUpdate& update) {
        if (App3DView* view = frame->getActiveApp3DView())
            rule(*view, update);
    };
}

// Turns a yes or no query of the view into an enable rule, asked anew at each update; query is
// called without a test, so it must not be null.
CommandRegistry::UpdateRule enabledWhen(WnMainFrame3D* frame, bool (App3DView::*query)())
{
    return ruleOnView(
        frame, [query](App3DView& view, CommandUpdate& update) { update.setEnabled((view.*query)()); });
}

CommandRegistry::UpdateRule checkedWhen(WnMainFrame3D* frame, bool (App3DView::*query)())
{
    return ruleOnView(
        frame, [query](App3DView& view, CommandUpdate& update) { update.setChecked((view.*query)()); });
}

std::wstring currentInternalMode(App3DView& view)
{
    return view.view3d() ? view.view3d()->getCurrentInternalNavMode() : std::wstring();
}

// Both the edit and the preview name count. An empty name does not, so without a 3D view the rule
// built on this leaves its items enabled.
bool isNoneMode(App3DView& view)
{
    const std::wstring mode = currentInternalMode(view);
    return mode == L"None" || mode == L"PrevNone";
}

// The mode commands: the pair stored in edit mode and in preview mode.
struct ModeRow {
    int id;
    const char* text;
    // The internal names are what the update rule compares with the current mode; the screen names
    // are only passed on to setCurrentNavModes.
    const wchar_t* editInternal;
    const wchar_t* editScreen;
    const wchar_t* previewInternal;
    const wchar_t* previewScreen;
};

constexpr ModeRow kModeRows[] = {
    {frame3d::kModeWalk, "Walk", L"Walk", L"Walk", L"PrevWalk", L"WALK"},
    {frame3d::kModeExamine, "Examine", L"Examine", L"Examine", L"PrevExamine", L"EXAMINE"},
    {frame3d::kModeFly, "Fly", L"Fly", L"Fly", L"PrevFly", L"FLY"},
    {frame3d::kModeLookAt, "Look At", L"LookAt", L"Look At", L"PrevLookAt", L"LOOKAT"},
    {frame3d::kModeNone, "None", L"None", L"None", L"PrevNone", L"NONE"},
};

// The view's steps, with the after-steps they share and the rule that enables them.
struct StepRow {
    int id;
    const char* tip;
    // The returned bool is dropped by the handler, so the after-steps run in either case.
    bool (App3DView::*step)();
    // Null for a step without an update rule, whose item is then not enabled or disabled by the
    // view.
    bool (App3DView::*enabled)();
};

constexpr StepRow kStepRows[] = {
    {frame3d::kMoveForward, "Move Forward", &App3DView::moveForward, nullptr},
    {frame3d::kMoveBack, "Move Back", &App3DView::moveBack, nullptr},
    {frame3d::kTurnLeft, "Turn Left", &App3DView::turnLeft, &App3DView::isNavigationActive},
    {frame3d::kTurnUp, "Turn Up", &App3DView::turnUp, &App3DView::isNavigationActive},
    {frame3d::kTurnDown, "Turn Down", &App3DView::turnDown, &App3DView::isNavigationActive},
    {frame3d::kTurnRight, "Turn Right", &App3DView::turnRight, &App3DView::isNavigationActive},
    {frame3d::kExamineLeft, "Examine Left", &App3DView::examineLeft, &App3DView::canExamine},
    {frame3d::kExamineRight, "Examine Right", &App3DView::examineRight, &App3DView::canExamine},
    {frame3d::kExamineUp, "Examine Up", &App3DView::examineUp, &App3DView::canExamine},
    {frame3d::kExamineDown, "Examine Down", &App3DView::examineDown, &App3DView::canExamine},
};

// The side steps take the 3D view's side step size.
struct SideStepRow {
    int id;
    const char* tip;
    bool (App3DView::*step)(double);
};

constexpr SideStepRow kSideStepRows[] = {
    {frame3d::kMoveLeft, "Move Left", &App3DView::moveLeft},
    {frame3d::kMoveUp, "Move Up", &App3DView::moveUp},
    {frame3d::kMoveDown, "Move Down", &App3DView::moveDown},
    {frame3d::kMoveRight, "Move Right", &App3DView::moveRight},
};

// Indexed like kStandardViewCodes and the ids from kStandardViewFirst: entry 3 is Top in all
// three, so a reordering must be done in each.
constexpr const char* kStandardViewTexts[8] = {"Front",  "Right", "Left",        "Top",
                                               "Bottom", "Back",  "Right Front", "Left Front"};
// In the order of kSpeedIds; the index is also the view's speed index, so 0 is Very Fast and 4
// Very Slow.
constexpr const char* kSpeedTexts[5] = {"Very Fast", "Fast", "Medium", "Slow", "Very Slow"};

} // namespace

// Registers the commands that the menus and toolbars later fetch by id, so it must run before
// buildMenus. Each entry has a handler and, where its state follows the view, an update rule.
void WnMainFrame3D::addCommands()
{
    CommandRegistry& c = *commands_;
    const unsigned moved = kUpdateViews | kStatus;

    c.add(frame3d::kFirstViewpoint, "First Viewpoint",
          onView(
              this, [](App3DView& v) { v.goToFirstViewpointOrCenter(); }, moved),
          enabledWhen(this, &App3DView::hasViewpoints));
    c.add(frame3d::kPreviousViewpoint, "Previous Viewpoint",
          onView(
              this, [](App3DView& v) { v.previousViewpoint(); }, moved),
          enabledWhen(this, &App3DView::hasPreviousViewpoint));
    c.add(frame3d::kNextViewpoint, "Next Viewpoint",
          onView(
              this, [](App3DView& v) { v.nextViewpoint(); }, moved),
          enabledWhen(this, &App3DView::hasNextViewpoint));
    c.add(frame3d::kViewpointTour, "Viewpoint Tour",
          onView(
              this, [](App3DView& v) { v.startViewpointTour(); }, kUpdateViews),
          enabledWhen(this, &App3DView::hasSeveralViewpoints));
    c.add(frame3d::kCircularTour, "Circular Tour",
          onView(
              this, [](App3DView& v) { v.startCircularTour(); }, kUpdateViews),
          enabledWhen(this, &App3DView::isNavigationActive));
    // The submenu's entries get their texts when it is refilled; an entry
    // beyond the layer's count is left alone by goToViewpoint.
    for (int i = 0; i < frame3d::kViewpointEntryCount; ++i)
        c.add(frame3d::kViewpointEntryFirst + i, QString(),
              onView(
                  this, [i](App3DView& v) { v.goToViewpoint(i); }, moved));

    addModeCommands();

    // Shared by the two commands below. It sets the state both ways, so they are enabled again at
    // the first update after another mode becomes current.
    const auto notInNoneMode =
        ruleOnView(this, [](App3DView& v, CommandUpdate& u) { u.setEnabled(!isNoneMode(v)); });
    c.add(frame3d::kStraightenUp, "Straighten Up",
          onView(
              this, [](App3DView& v) { v.straightenUp(); }, moved),
          notInNoneMode);
    c.add(frame3d::kInitialPosition, "Initial Position",
          onView(
              this,
              [](App3DView& v) {
                  // The order matters: the first call goes to the first viewpoint or the center,
                  // and what goToInitialPosition then sets is what stands.
                  v.goToFirstViewpointOrCenter();
                  v.goToInitialPosition();
              },
              moved),
          notInNoneMode);

    // index is captured by value, so each command keeps its own number. After setSpeedIndex(2) the
    // five rules leave only Medium checked, which makes the entries act like a radio group.
    for (int index = 0; index < 5; ++index)
        c.add(frame3d::kSpeedIds[index], kSpeedTexts[index],
              onView(
                  this, [index](App3DView& v) { v.setSpeedIndex(index); }, kNone),
              ruleOnView(this, [index](App3DView& v, CommandUpdate& u) {
                  u.setChecked(v.getSpeedIndex() == index);
              }));

    // The toggles flip the state read from the view, not the action's check mark, so they also
    // follow a change made elsewhere.
    c.add(frame3d::kHeadlight, "Headlight",
          onView(
              this, [](App3DView& v) { v.setHeadlight(!v.isHeadlight()); }, kUpdateViews),
          checkedWhen(this, &App3DView::isHeadlight));
    c.add(frame3d::kForwardStepSize, "Forward Step Size",
          onView(
              this, [](App3DView& v) { v.showStepSizeDialog(); }, kNone),
          enabledWhen(this, &App3DView::isNavigationActive));
    // Collision and terrain following are only ever switched on from here.
    c.add(frame3d::kCollisionOn, QString(),
          onView(
              this, [](App3DView& v) { v.setCollision(true); }, kNone),
          checkedWhen(this, &App3DView::isCollision));
    c.add(frame3d::kTerrainFollowingOn, QString(),
          onView(
              this, [](App3DView& v) { v.setTerrainFollowing(true); }, kNone),
          checkedWhen(this, &App3DView::isTerrainFollowing));
    c.add(frame3d::kNoEffect, QString(), [] {});
    c.add(frame3d::kAboutMovement, "About Movement",
          onView(
              this, [](App3DView& v) { v.showMovementHelp(); }, kNone));
    // This enables but never disables: without an active view the rule does not run and the last
    // state stays.
    const auto whileActive = ruleOnView(this, [](App3DView&, CommandUpdate& u) { u.setEnabled(true); });
    c.add(frame3d::kWorldInfo, "Show World Info",
          onView(
              this, [](App3DView& v) { v.showWorldInfo(); }, kNone),
          whileActive);
    // The action is empty; the ids exist for their after-step, which still needs an active view.
    for (const int id : {frame3d::kUpdateViewsA, frame3d::kUpdateViewsB})
        c.add(id, QString(),
              onView(
                  this, [](App3DView&) {}, kUpdateViews),
              whileActive);

    c.add(frame3d::kLighting, "Lighting",
          onView(
              this, [](App3DView& v) { v.setLighting(!v.isLighting()); }, kUpdateViews),
          ruleOnView(this, [](App3DView& v, CommandUpdate& u) {
              // Without a world both the check mark and the enabled state stay as they were.
              if (!v.hasWorld())
                  return;
              // A preview always lights its scene.
              const bool preview = v.isPreviewMode();
              // In a preview with lighting switched off this gives checked and disabled; outside
              // it the mark equals isLighting() and the item is enabled.
              u.setChecked(preview || v.isLighting());
              u.setEnabled(!preview);
          }));
    c.add(frame3d::kTexture, "Texture",
          onView(
              this, [](App3DView& v) { v.setTexture(!v.isTexture()); }, kUpdateViews),
          checkedWhen(this, &App3DView::isTexture));
    c.add(frame3d::kWireframe, "Wireframe",
          onView(
              this, [](App3DView& v) { v.setWireframe(!v.isWireframe()); }, kUpdateViews),
          ruleOnView(this, [](App3DView& v, CommandUpdate& u) {
              u.setChecked(v.isWireframe());
              if (v.hasWorld())
                  u.setEnabled(!v.isPreviewMode());
          }));
    c.add(frame3d::kReportFps, QString(),
          onView(
              this, [](App3DView& v) { v.setReportFPS(!v.isReportFPS()); }, kUpdateViews),
          checkedWhen(this, &App3DView::isReportFPS));
    c.action(frame3d::kReportFps)->setToolTip("Shows the current screen display rate");

    // A bound Background of a running preview owns the colour.
    const auto backgroundFree = ruleOnView(this, [](App3DView& v, CommandUpdate& u) {
        // Disabled only when all three conditions hold; a preview without a bound Background can
        // still be recoloured.
        if (v.hasWorld())
            u.setEnabled(!(v.isPreviewMode() && v.view3d() && v.view3d()->hasBoundBackground()));
    });
    // Written out instead of using onView, whose after-steps would run even when the dialog gives
    // false.
    c.add(
        frame3d::kBackgroundColor, "Background ...",
        [this] {
            App3DView* view = getActiveApp3DView();
            if (!view || !view->view3d())
                return;
            // The dialog edits this copy, so the view keeps its colour when the dialog gives
            // false.
            qwk::Color3F color = view->view3d()->getBackgroundColor();
            if (!editSFColorValue(L"", color))
                return;
            view->view3d()->setBackgroundColor(color);
            updateActiveViews();
        },
        backgroundFree);
    c.add(frame3d::kDefaultBackground, "Default Background",
          onView(
              this,
              [](App3DView& v) {
                  if (v.view3d())
                      v.view3d()->setBackgroundColor(qwk::Color3F(0.0f, 0.0f, 0.0f));
              },
              kUpdateViews),
          backgroundFree);

    for (int i = 0; i < 8; ++i) {
        // Copied per entry, so that each handler keeps its own code. These commands only repaint
        // the active view, without updating the document's views or the status.
        const int code = frame3d::kStandardViewCodes[i];
        c.add(frame3d::kStandardViewFirst + i, kStandardViewTexts[i],
              onView(
                  this, [code](App3DView& v) { v.viewFromDirection(code); }, kInvalidate));
    }

    addStepCommands();
}

// Registers one command per row of kModeRows. The names come in pairs because a world in preview
// uses the Prev modes; both the handler and the rule choose the pair by the view's state when they
// run.
void WnMainFrame3D::addModeCommands()
{
    for (const ModeRow& row : kModeRows) {
        const bool isNone = row.id == frame3d::kModeNone;
        commands_->add(row.id, row.text,
                       onView(
                           this,
                           [row](App3DView& v) {
                               if (!v.view3d())
                                   return;
                               // The handler follows at the next tick.
                               if (v.hasWorld() && v.isPreviewMode())
                                   v.view3d()->setCurrentNavModes(row.previewInternal, row.previewScreen);
                               else
                                   v.view3d()->setCurrentNavModes(row.editInternal, row.editScreen);
                           },
                           kNone),
                       ruleOnView(this, [row, isNone](App3DView& v, CommandUpdate& u) {
                           const std::wstring current = currentInternalMode(v);
                           // Either name checks the item, so Walk stays checked whether the
                           // current mode is Walk or PrevWalk.
                           u.setChecked(current == row.editInternal || current == row.previewInternal);
                           if (isNone) {
                               u.setEnabled(true);
                               return;
                           }
                           const bool preview = v.hasWorld() && v.isPreviewMode();
                           // Asks for the same name the handler would set, so the item of a mode
                           // the view lacks is disabled, as it is without a 3D view.
                           u.setEnabled(v.view3d() && v.view3d()->hasNavMode(preview ? row.previewInternal
                                                                                     : row.editInternal));
                       }));
    }
}

void WnMainFrame3D::addStepCommands()
{
    // All three bits, 1 | 2 | 4 = 7: repaint, update the views, then refresh the status.
    const unsigned after = kInvalidate | kUpdateViews | kStatus;
    for (const StepRow& row : kStepRows) {
        const auto step = row.step;
        // A null enabled becomes an empty rule, as enabledWhen would call through the null
        // pointer.
        QAction* action =
            commands_->add(row.id, row.tip,
                           onView(
                               this, [step](App3DView& v) { (v.*step)(); }, after),
                           row.enabled ? enabledWhen(this, row.enabled) : CommandRegistry::UpdateRule());
        action->setToolTip(row.tip);
    }
    for (const SideStepRow& row : kSideStepRows) {
        const auto step = row.step;
        QAction* action = commands_->add(row.id, row.tip,
                                         onView(
                                             this,
                                             [step](App3DView& v) {
                                                 // The size is read when the command runs, so a
                                                 // changed step size applies at once. Without a 3D
                                                 // view there is no size to read and the step is
                                                 // skipped.
                                                 if (v.view3d())
                                                     (v.*step)(v.view3d()->getSideStepSize());
                                             },
                                             after),
                                         enabledWhen(this, &App3DView::isNavigationActive));
        action->setToolTip(row.tip);
    }
}
