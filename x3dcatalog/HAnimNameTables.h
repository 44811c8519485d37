// The H-Anim vocabulary as constant data: the default joint hierarchy with its
// segments and centres, the body's named sites, and the sites' display labels.
#pragma once

#include <cstdint>

namespace vrml {

// Levels of articulation 0 to 3: the entry for level n holds n + 1 when the
// joint or site belongs to that level and 0 when it does not.

struct HAnimJointInfo {
    const wchar_t* parentName; // empty for the root joint
    const wchar_t* name;
    const wchar_t* segmentName; // the segment the joint carries
    double center[3];           // x, y, z of the default centre
    int32_t levels[4];
};

struct HAnimSiteInfo {
    const wchar_t* name;
    double position[3]; // x, y, z of the default position
    int32_t levels[4];
};

struct HAnimSiteLabel {
    const wchar_t* label; // empty in the last three rows
    int32_t number;       // 1 to 76 in row order
    const wchar_t* siteName;
};

// The joints in pre-order (each joint directly followed by its descendants),
// the humanoid standing with y up, its front towards +z and its left towards +x.
extern const HAnimJointInfo hanimJointTable[94];
extern const HAnimSiteInfo hanimSiteTable[93];
extern const HAnimSiteLabel hanimSiteLabelTable[76];

} // namespace vrml
