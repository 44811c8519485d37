// Declarations of the value and value-list types a field holds, for headers
// that pass them by reference or pointer only.
#pragma once

namespace qwk {
class BoolList;
class Color3FList;
class Color4FList;
class DoubleList;
class ImageHandle;
class ImageRefList;
class LongList;
class Point2DList;
class Point3DList;
class Point4DList;
class Rotation3DList;
class StringList;
struct Color3F;
struct Color4F;
struct Point2D;
struct Point3D;
struct Rotation3D;
} // namespace qwk
