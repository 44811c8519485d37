// The X3D components with their level in each of the seven profiles, and the
// profile names. Node-type profile masks and the profile checks derive from it.
#pragma once

#include <cstdint>
#include <span>

namespace vrml {

struct ComponentRow {
    int32_t number;          // 7 (Core) to 40 (ParticleSystems)
    const char* displayName; // as the profile dialog shows it
    const char* name;        // the X3D component name of files and node types
    int32_t levels[7];       // per profile 1 to 7; 0 when not in the profile
};

// The 34 component rows, ordered by number (row index plus 7).
std::span<const ComponentRow> componentTable();
// The row of a component number, or null outside 7 to 40.
const ComponentRow* componentRow(int number);

// "Core", "Interchange", "Interactive", "MPEG4Interactive", "Immersive",
// "CADInterchange", "Full": profile p at index p - 1.
std::span<const char* const> profileNames();

// 1 to 7 for the profile names (exact comparison), 0 for any other text.
int profileIdOf(const wchar_t* name);
// The component's level in the profile; 0 outside the table or profiles 1 to 7.
int componentLevelInProfile(int componentNo, int profileId);
// The profiles (bit p - 1 for profile p) whose level of the component is at
// least the given level.
uint32_t profileMaskFor(int componentNo, int level);

} // namespace vrml
