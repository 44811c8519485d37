// Small builders of X3D scene fragments made through node handles, so that
// the view's overlays and the dialogs' previews build nodes the same way.
#pragma once

#include <string>

namespace vrml {

class ZNode;

// Appends a LayoutLayer to the LayerSet's "layers", pinned by a Layout with
// the two align values (horizontal first) and a size in pixels; the layout
// layer, or an empty handle when the LayerSet refuses it.
ZNode buildLayoutLayer(const ZNode& layerSet, const std::wstring& align1, const std::wstring& align2,
                       int widthPixels, int heightPixels);

} // namespace vrml
