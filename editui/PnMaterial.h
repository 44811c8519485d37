// The Material panel of the Shape dialog: the diffuse, emissive and specular
// colours through the colour dialog, and the ambient intensity, shininess
// and transparency on spins.
#pragma once

#include "appframe/NdCtrls.h"
#include "editui/NdPanel.h"

class DlgNd;

namespace qwk {
class GenElem;
}

// The colour fields of a material node, with the field's default when the
// node has no such field value.
qwk::Color3F diffuseColorOf(const vrml::ZNode& node);
qwk::Color3F emissiveColorOf(const vrml::ZNode& node);
qwk::Color3F specularColorOf(const vrml::ZNode& node);
void setTransparencyOf(const vrml::ZNode& node, double value);

class PnMaterial : public NdPanel {
  public:
    static constexpr const wchar_t* kKey = L"PnMaterial";
    static constexpr const wchar_t* kTitle = L"Material";

    PnMaterial(DlgNd* dialog, qwk::GenElem* node, const vrml::ZNode& previewNode);

    void layout() override;
    // The spins' fixed ranges (0 to 1, two decimals) and first values.
    void readValues() override;
    void activate() override;
    void onScroll(int code, int position, QWidget* scrollWindow) override;
    void onButtonClicked(int id) override;
    void onEditKillFocus(int id) override;

    void loadFromNode(qwk::GenElem* node);

    NdCtrlColor& diffuse() { return diffuse_; }
    NdCtrlColor& emissive() { return emissive_; }
    NdCtrlColor& specular() { return specular_; }
    NdCtrlSDoubleSpin& ambientIntensity() { return ambient_; }
    NdCtrlSDoubleSpin& shininess() { return shininess_; }
    NdCtrlSDoubleSpin& transparency() { return transparency_; }

  private:
    // Writes the spin's value into its field of both nodes; a value the
    // single-precision field cannot hold is not written, and the spin shows
    // the field's value again.
    void writeSpin(NdCtrlSDoubleSpin& spin, const wchar_t* fieldName);
    void writeColour(NdCtrlColor& colour, const wchar_t* fieldName);

    NdCtrlColor diffuse_;
    NdCtrlColor emissive_;
    NdCtrlColor specular_;
    NdCtrlSDoubleSpin ambient_;
    NdCtrlSDoubleSpin shininess_;
    NdCtrlSDoubleSpin transparency_;
};
