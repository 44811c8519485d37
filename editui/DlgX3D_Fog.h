// The Fog dialog: the fog's colour, type and visibility range on one tab,
// previewed on a fogged test scene of blue blocks every 10 metres with red
// distance labels, seen from 5 metres above the ground.
#pragma once

#include "editui/DlgNd.h"
#include "runtime/ZNode.h"
#include "x3dcatalog/NodeTypes.h"

#include <string>

class PnFog;
class SysApp;

namespace qwk {
class GenElem;
struct Color3F;
} // namespace qwk

namespace vrml {
class ZScope;
}

class DlgX3D_Fog : public DlgNd {
  public:
    static constexpr int kFogType = typeIdOf(vrml::NodeType::Fog);

    DlgX3D_Fog(SysApp* services, qwk::GenElem* sceneRoot);

    PnFog* fogPanel() const;

    void layoutExtra() override { placePreview(); }
    void onButtonClicked(int id) override { DlgNd::onButtonClicked(id); }
    // The "None" mode (the preview is not navigated), the test scene, the
    // panel's values from the copy, the viewer.
    void buildDialog() override;

    // The preview Fog's colour and the preview Background's one sky colour.
    void setPreviewColor(const qwk::Color3F& colour);
    void setPreviewFogType(bool linear);
    // A red label with the text, 4 metres right of the blocks at the distance.
    static void addDistanceLabel(const vrml::ZScope& scope, double distance, const std::wstring& text);

    const vrml::ZNode& previewFog() const { return previewFog_; }
    const vrml::ZNode& previewBackground() const { return previewBackground_; }

  private:
    void buildScene();

    vrml::ZNode previewFog_;
    vrml::ZNode previewBackground_;
};

// Runs the dialog on the node; true after OK, when the node took the edited
// values as one undo step of the scene.
bool runFogDialog(SysApp* services, qwk::GenElem* node, qwk::GenElem* sceneRoot);
