// Primitive kind codes of index lists. A stored list holds points, lines,
// triangles or quads; the other codes are input kinds that the index setter converts.
#pragma once

namespace qwk::BgKind {

enum : int {
    NONE = 0, // a list that was never formatted
    POINTS = 1,
    LINES = 2,
    TRIANGLES = 3,
    QUADS = 4,
    LINE_STRIP = 10,
    OUTLINE_STRIP = 11, // converted exactly as LINE_STRIP
    TRIANGLE_STRIP = 22,
    TRIANGLE_FAN = 23,
    POLYGON = 24,
    FACE_POLYGON = 25, // converted exactly as POLYGON
};

} // namespace qwk::BgKind
