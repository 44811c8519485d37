// The classic writer's fast form of a single-precision number: the same text
// as qwk::appendGeneral (out, x, 6), built without the general formatter
// for the common magnitudes.
#pragma once

#include <string>

namespace vrml {

// Room formatGeneral6 may fill.
constexpr int kGeneral6Room = 40;

// Writes exactly the text qwk::appendGeneral (out, x, 6) appends, from first
// on, and returns its end.
char* formatGeneral6(char* first, double x);
void appendGeneral6(std::string& out, double x);

} // namespace vrml
