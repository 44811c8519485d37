// The command ids of the editor's menus, toolbars and context menus, shared
// by the command table, the groups of handlers and the tests.
#pragma once

namespace editorcmd {

// File.
constexpr int kNewScene = 57600;
constexpr int kOpenScene = 57601;
constexpr int kSaveScene = 57603;
constexpr int kSaveAsVrml20 = 32919;
constexpr int kSaveAsX3dv30 = 32920;
constexpr int kSaveAsX3dv32 = 32921;
constexpr int kSaveAsX3d30 = 32917;
constexpr int kSaveAsX3d32 = 32918;
constexpr int kImportScene = 32923;
constexpr int kImportProto = 32924;
constexpr int kImportExternProto = 32925;
// The recent-file entries: entry i is kRecentFileFirst + i.
constexpr int kRecentFileFirst = 57616;
constexpr int kRecentFileLast = 57625;
constexpr int kExit = 34135;
// Registered without a menu item, so that their keys do nothing.
constexpr int kPrintSetup = 57606;
constexpr int kPrint = 57607;
constexpr int kPrintPreview = 57609;

// Project.
constexpr int kEditScene = 33050;
constexpr int kEditProtoDeclaration = 33051;
constexpr int kAddProtoDeclaration = 33052;
constexpr int kProtoFields = 32912;
constexpr int kIsConnections = 32913;
constexpr int kProfile = 32916;
constexpr int kMetaData = 32914;

// Edit.
constexpr int kUndo = 57643;
constexpr int kRedo = 57644;
constexpr int kAddRoot = 32911;
constexpr int kNamedNodes = 6972;
constexpr int kProtos = 6973;
constexpr int kExternProtos = 6974;
constexpr int kRoutes = 6975;
constexpr int kImports = 6976;
constexpr int kExports = 6977;
// Keys only: no menu item and no handler, so that the keys do nothing.
constexpr int kEditCopy = 57634;
constexpr int kEditCut = 57635;
constexpr int kEditPaste = 57637;

// View.
constexpr int kAxes = 34154;
constexpr int kGridDisplay = 33133;
constexpr int kGridSetting = 33134;
constexpr int kToggleMainToolBar = 59392;
constexpr int kToggleStatusBar = 59393;
constexpr int kTogglePreviewToolBar = 33001;
constexpr int kToggleMovementToolBar = 33002;
constexpr int kTogglePositionToolBar = 33003;
constexpr int kToggleOptionsToolBar = 33004;
// Keys only, like the Edit block's.
constexpr int kNextPane = 57680;
constexpr int kPreviousPane = 57681;

// Preview.
constexpr int kEnterPreview = 33046;
constexpr int kExitPreview = 33042;
constexpr int kPlay = 33040;
constexpr int kPause = 33045;
constexpr int kResume = 33043;
constexpr int kReset = 33044;
constexpr int kStartScene = 33066;

// Help.
constexpr int kHelpTopics = 57667;
constexpr int kHelpKey = 57670;
constexpr int kAbout = 57664;
// Key only (Shift+F1), like the Edit block's.
constexpr int kContextHelp = 57669;

// Toolbar resources.
constexpr int kMainToolBar = 128;
constexpr int kPreviewToolBar = 132;

// The node tree's context menu.
constexpr int kTreeMenu = 6900;
constexpr int kTreeName = 6910;
constexpr int kTreeViewFields = 6914;
constexpr int kTreeScriptFields = 6915;
constexpr int kTreeAddRoot = 6917;
constexpr int kTreeAddIsConnection = 6918;
constexpr int kTreeEditIsConnections = 6919;
constexpr int kTreeRemoveRoot = 6920;
// "Add / Edit Child Node": entry i edits the node's child field i.
constexpr int kTreeChildFieldFirst = 6921;
constexpr int kTreeChildFieldLast = 6930;
constexpr int kTreeRemoveNode = 6931;
constexpr int kTreeCopy = 6932;
constexpr int kTreeCut = 6933;
constexpr int kTreePaste = 6934;
constexpr int kTreePasteToRoot = 6935;
constexpr int kTreeGoToDef = 6936;
constexpr int kTreeEditDialog = 6937;

// The information pages' context menus.
constexpr int kInfoChangeNodeName = 6950;
constexpr int kInfoRemoveNodeName = 6951;
constexpr int kInfoImportProto = 6961;
constexpr int kInfoChangeProtoName = 6960;
constexpr int kInfoDeleteProto = 6962;
constexpr int kInfoImportProtoAsExtern = 6940;
constexpr int kInfoImportExternProto = 6941;
constexpr int kInfoDeleteExternProto = 6942;
constexpr int kInfoAddRoute = 6970;
constexpr int kInfoDeleteRoute = 6971;
constexpr int kInfoAddImport = 6948;
constexpr int kInfoEditImport = 6947;
constexpr int kInfoDeleteImport = 6949;
constexpr int kInfoAddExport = 6944;
constexpr int kInfoEditExport = 6943;
constexpr int kInfoDeleteExport = 6945;

// The 3D view's right-button select menu.
constexpr int kSelectShape = 202;
constexpr int kSelectGeometry = 203;
constexpr int kSelectAppearance = 204;
constexpr int kSelectMaterial = 205;

} // namespace editorcmd
