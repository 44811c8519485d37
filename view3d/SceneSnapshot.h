// Drawing a scene file off screen from its bound viewpoint, as the editor
// shows it after opening the file, and saving the picture as a PNG file.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace qwk {
class Image;
class QwkErrorHandler;
} // namespace qwk

namespace vrml {

class DrawingSurface;
class G3dDoc;
class Locale;

// Called after each frame with the world, the frame's index (from 0) and the
// pixels the surface holds then, so that callers can look between frames.
using SnapshotFrameObserver = std::function<void(Locale& locale, int frame, const qwk::Image& pixels)>;

// Why a snapshot failed: the file (or the size) concerned and the reason.
struct SnapshotFailure {
    std::string file;
    std::string reason;
};

// What the editor does with a scene it opened: a world built from the
// loaded document (without a bridge) with a view on the surface, the
// scene's first Background, Fog and NavigationInfo bound, and its first
// viewpoint bound or its scene box framed by the next frame. Null when the
// view cannot be made.
std::unique_ptr<Locale> openSceneForView(G3dDoc& document, DrawingSurface* surface,
                                         qwk::QwkErrorHandler* errors);

// Loads the scene at path (made absolute, downloads off), builds its world,
// binds its first Background, Fog and NavigationInfo (whose headlight field
// the viewer follows), binds its first viewpoint or frames its scene box,
// and draws it on an
// off-screen surface of width x height until a frame changes nothing (at
// most 10 frames). Reader messages go to errors. The picture has 3
// components, rows from the bottom; null with the failure filled otherwise.
// The image manager is destroyed afterwards.
std::unique_ptr<qwk::Image> drawSceneFile(const std::string& path, int width, int height,
                                          qwk::QwkErrorHandler* errors, SnapshotFailure& failure,
                                          const SnapshotFrameObserver& observer = {});

// drawSceneFile, then the picture written to out as an 8-bit RGB PNG; a
// failed write leaves no file and an existing one as it was.
bool snapshotSceneFile(const std::string& in, const std::string& out, int width, int height,
                       qwk::QwkErrorHandler* errors, SnapshotFailure& failure);

} // namespace vrml
