// The command, toolbar and control ids of the 3D main frame and its toolbars,
// shared by the frame, the editor's frame and the tests.
#pragma once

namespace frame3d {

// Viewpoints and tours.
constexpr int kFirstViewpoint = 5606;
constexpr int kPreviousViewpoint = 5602;
constexpr int kNextViewpoint = 5621;
constexpr int kViewpointTour = 5605;
constexpr int kCircularTour = 5624;
// The "Viewpoints" submenu: entry i addresses viewpoint i.
constexpr int kViewpointEntryFirst = 5634;
constexpr int kViewpointEntryCount = 30;

// Navigation modes.
constexpr int kModeWalk = 5608;
constexpr int kModeExamine = 5610;
constexpr int kModeFly = 5609;
constexpr int kModeLookAt = 5600;
constexpr int kModeNone = 5611;
constexpr int kStraightenUp = 5612;
constexpr int kInitialPosition = 5613;

// Speeds, index 0 (very fast) to 4 (very slow).
constexpr int kSpeedIds[5] = {5607, 5616, 5617, 5618, 5619};

constexpr int kHeadlight = 5622;
constexpr int kForwardStepSize = 5664;
constexpr int kCollisionOn = 5614;
constexpr int kTerrainFollowingOn = 5615;
constexpr int kNoEffect = 5620;
constexpr int kAboutMovement = 5625;
constexpr int kWorldInfo = 5628;
constexpr int kUpdateViewsA = 5626;
constexpr int kUpdateViewsB = 5627;
constexpr int kLighting = 5673;
constexpr int kTexture = 5674;
constexpr int kWireframe = 5675;
constexpr int kReportFps = 5670;
constexpr int kBackgroundColor = 5681;
constexpr int kDefaultBackground = 5682;

// The eight standard views, "Front" to "Left Front".
constexpr int kStandardViewFirst = 5560;
constexpr int kStandardViewCodes[8] = {4, 10, 6, 14, 3, 1, 12, 8};

// Movement toolbar steps.
constexpr int kMoveForward = 5685;
constexpr int kMoveBack = 5686;
constexpr int kMoveLeft = 5691;
constexpr int kMoveUp = 5692;
constexpr int kMoveDown = 5693;
constexpr int kMoveRight = 5694;
constexpr int kTurnRight = 5695;
constexpr int kTurnUp = 5696;
constexpr int kTurnDown = 5697;
constexpr int kTurnLeft = 5698;
constexpr int kExamineLeft = 5687;
constexpr int kExamineUp = 5688;
constexpr int kExamineRight = 5689;
constexpr int kExamineDown = 5690;

// Position toolbar commands, routed by the editor's frame.
constexpr int kMoveObserver = 5511;
constexpr int kTurnObserver = 5512;

// Toolbar resources.
constexpr int kMovementToolBar = 131;
constexpr int kOptionsToolBar = 133;
constexpr int kModeToolBar = 5419;
constexpr int kModeToolBarWide = 5420;
constexpr int kPositionToolBar = 5501;
constexpr int kPositionToolBarWide = 5513;

} // namespace frame3d
