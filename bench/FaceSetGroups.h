// The classic text of the world-build scene: DEF'd Transforms, each holding a
// Shape whose face set is a 6 x 11 grid of points cut into 100 triangles,
// laid out 100 to a row.
#pragma once

#include <sstream>
#include <string>

inline std::string faceSetGroups(int groups)
{
    std::ostringstream out;
    for (int index = 0; index < groups; ++index) {
        out << "DEF T" << index << " Transform { translation " << index % 100 << " 0 " << index / 100
            << " children Shape {\n appearance Appearance { material Material { } }\n"
               " geometry IndexedFaceSet { coord Coordinate { point [";
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 11; ++col)
                out << ' ' << col << ' ' << row << " 0,";
        out << "] }\n  coordIndex [";
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 10; ++col) {
                const int a = row * 11 + col;
                out << ' ' << a << ' ' << a + 1 << ' ' << a + 12 << " -1 " << a << ' ' << a + 12 << ' '
                    << a + 11 << " -1";
            }
        out << "] } } }\n";
    }
    return out.str();
}
