// The control ids of the scene lists in the list dialogs, one home for the
// dialogs that fill them and the tests that find them.
#pragma once

namespace scene_list_id {

inline constexpr int kNamedNodes = 6312;
inline constexpr int kProtos = 6343;
inline constexpr int kExternProtos = 6233;
inline constexpr int kExports = 6223;
inline constexpr int kMetas = 6300;
inline constexpr int kRoutes = 6373;
inline constexpr int kImports = 6263;
inline constexpr int kIsLinks = 6281;
// The field lists of the external-prototype and prototype field dialogs.
inline constexpr int kExternFields = 6602;
inline constexpr int kProtoFields = 6636;

} // namespace scene_list_id
