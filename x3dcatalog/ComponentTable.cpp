/*
 * Answers which X3D components belong to which profile, and at what level, from two constant
 * tables. A profile name becomes an id from 1 to 7, that id and a component number select one
 * level, and the mask function repeats this lookup over the seven profiles. Zero serves throughout
 * as the answer for an unknown name, component or profile, so callers can chain the lookups
 * without checking each step. Nothing is modified after start-up, and the functions can be called
 * in any order.
 */
#include "x3dcatalog/ComponentTable.h"

#include <cstring>

namespace vrml {

namespace {

// Levels per profile: Core, Interchange, Interactive, MPEG4Interactive,
// Immersive, CADInterchange, Full.
const ComponentRow kComponents[] = {
    {7, "Core", "Core", {1, 1, 1, 1, 2, 1, 2}},
    {8, "Time", "Time", {0, 1, 1, 1, 1, 0, 2}},
    {9, "Networking", "Networking", {0, 1, 1, 2, 3, 1, 3}},
    {10, "Grouping", "Grouping", {0, 1, 2, 2, 2, 1, 3}},
    {11, "Rendering", "Rendering", {0, 3, 2, 1, 3, 4, 4}},
    {12, "Shape", "Shape", {0, 1, 1, 1, 2, 2, 3}},
    {13, "Geometry3D", "Geometry3D", {0, 2, 3, 2, 4, 0, 4}},
    {14, "Geometry2D", "Geometry2D", {0, 0, 0, 0, 1, 0, 2}},
    {15, "Text", "Text", {0, 0, 0, 0, 1, 0, 1}},
    {16, "Sound", "Sound", {0, 0, 0, 0, 1, 0, 1}},
    {17, "Lighting", "Lighting", {0, 1, 2, 2, 2, 1, 3}},
    {18, "Texturing", "Texturing", {0, 2, 2, 1, 3, 2, 3}},
    {19, "Interpolation", "Interpolation", {0, 2, 2, 2, 2, 0, 3}},
    {20, "Pointing device sensor", "PointingDeviceSensor", {0, 0, 1, 1, 1, 0, 1}},
    {21, "Key device sensor", "KeyDeviceSensor", {0, 0, 1, 0, 2, 0, 2}},
    {22, "Environmental sensor", "EnvironmentalSensor", {0, 0, 1, 1, 2, 0, 2}},
    {23, "Navigation", "Navigation", {0, 1, 1, 1, 2, 2, 2}},
    {24, "Environmental effects", "EnvironmentalEffects", {0, 0, 1, 1, 2, 0, 3}},
    {25, "Geospatial", "Geospatial", {0, 0, 0, 0, 0, 0, 1}},
    {26, "Humanoid animation (H-Anim)", "H-Anim", {0, 0, 0, 0, 0, 0, 1}},
    {27, "NURBS", "NURBS", {0, 0, 0, 0, 0, 0, 4}},
    {28, "Distributed interactive simulation", "DIS", {0, 0, 0, 0, 0, 0, 1}},
    {29, "Scripting", "Scripting", {0, 0, 0, 0, 1, 0, 1}},
    {30, "Event utilities", "EventUtilities", {0, 0, 1, 0, 1, 0, 1}},
    {31, "Programmable shaders", "Shaders", {0, 0, 0, 0, 0, 1, 1}},
    {32, "CAD geometry", "CADGeometry", {0, 0, 0, 0, 0, 2, 2}},
    {33, "Texturing3D", "Texturing3D", {0, 0, 0, 0, 0, 0, 2}},
    {34, "Cube map environmental texturing", "CubeMapTexturing", {0, 0, 0, 0, 0, 0, 3}},
    {35, "Layering", "Layering", {0, 0, 0, 0, 0, 0, 1}},
    {36, "Layout", "Layout", {0, 0, 0, 0, 0, 0, 2}},
    {37, "Rigid body physics", "RigidBodyPhysics", {0, 0, 0, 0, 0, 0, 2}},
    {38, "Picking sensor", "PickingSensor", {0, 0, 0, 0, 0, 0, 3}},
    {39, "Followers", "Followers", {0, 0, 0, 0, 0, 0, 1}},
    {40, "Particle systems", "ParticleSystems", {0, 0, 0, 0, 0, 0, 3}},
};

// The order must match the columns of the levels arrays, because a position here plus 1 is the
// profile id that selects a column there. Adding a profile also means changing the literal 7 in
// the loops and range checks below.
const char* const kProfileNames[] = {"Core",      "Interchange",    "Interactive", "MPEG4Interactive",
                                     "Immersive", "CADInterchange", "Full"};

} // namespace

// Row order is part of the contract: row i holds component i + 7, so a caller may index the span
// directly.
std::span<const ComponentRow> componentTable()
{
    // The span views the static array without copying it, so it and the name pointers in its rows
    // remain valid for the whole run.
    return kComponents;
}

// Finds the row by arithmetic instead of a search, which works only while the table has no gaps
// and stays sorted by number. A row inserted out of order would make later numbers return the
// wrong component.
const ComponentRow* componentRow(int number)
{
    // Number 7 gives index 0 and number 40 gives 33, the last row; 6 gives -1 and 41 gives 34, and
    // both are rejected by the range check.
    const int index = number - 7;
    if (index < 0 || index >= static_cast<int>(std::size(kComponents)))
        return nullptr;
    // The pointer refers to static storage, so the caller must not free it.
    return &kComponents[index];
}

// Ids returned by profileIdOf are one higher than the positions in this span.
std::span<const char* const> profileNames()
{
    return kProfileNames;
}

// Compares a wide string with the narrow names one character at a time, so no conversion buffer or
// locale is involved. Case and surrounding spaces count: "core" or "Core " yields 0.
int profileIdOf(const wchar_t* name)
{
    // A null name counts as an unknown profile; without this test the comparison would dereference
    // it.
    if (!name)
        return 0;
    for (int p = 0; p < 7; ++p) {
        // Both pointers restart for each candidate, since the previous comparison may have
        // advanced them partway.
        const char* want = kProfileNames[p];
        const wchar_t* have = name;
        // The cast keeps a narrow character from being sign-extended before it is compared with
        // the wide one. Testing only want for the terminator is enough: if the input ends first,
        // its zero differs from the nonzero *want and the loop stops before reading past the end.
        while (*want && static_cast<unsigned char>(*want) == *have) {
            ++want;
            ++have;
        }
        // Both strings must have ended, which rules out prefixes in either direction: for "CoreX"
        // the name is used up but X remains, and for "Inter" the input is used up while
        // "Interchange" still has characters.
        if (!*want && !*have)
            return p + 1;
    }
    // Zero is outside the valid ids, so passing it on to componentLevelInProfile yields level 0 as
    // well.
    return 0;
}

// A result of 0 does not tell an invalid argument from a component that the profile leaves out;
// use componentRow first where that difference matters.
int componentLevelInProfile(int componentNo, int profileId)
{
    const ComponentRow* row = componentRow(componentNo);
    // The profile range has to be checked before the array access below, because id 0 would read
    // index -1 and id 8 would read past the seven levels.
    if (!row || profileId < 1 || profileId > 7)
        return 0;
    // Ids start at 1 and columns at 0: Rendering (11) in profile 6 reads levels[5], which is 4.
    return row->levels[profileId - 1];
}

// Builds the mask by testing each profile separately, since levels do not rise steadily from one
// profile to the next. For Rendering (11) at level 3 the levels 0, 3, 2, 1, 3, 4, 4 qualify
// profiles 2, 5, 6 and 7, giving 2 + 16 + 32 + 64 = 114.
uint32_t profileMaskFor(int componentNo, int level)
{
    // Stays 0 for an unknown component or a level no profile reaches, such as DIS (28) at level 2,
    // where even Full offers only 1.
    uint32_t mask = 0;
    for (int p = 1; p <= 7; ++p) {
        const int have = componentLevelInProfile(componentNo, p);
        // The test for have > 0 matters when level is 0 or negative: without it, profiles lacking
        // the component would pass too. Text (15) at level 0 gives 16 + 64 = 80 rather than 127.
        if (have > 0 && have >= level)
            mask |= 1u << (p - 1);
    }
    return mask;
}

} // namespace vrml
