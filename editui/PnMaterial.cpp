/*
 * Edits a material node's three colours and three numbers, keeping the edited node and the
 * preview's node in step. Activation reads the edited node into the controls, with a fallback for
 * each field that has no value. Later events find the control concerned, let it take the new
 * colour or number, and then write that to both nodes. Numbers are tested before the write, and a
 * refused one is replaced on screen by the node's value.
 */
#include "editui/PnMaterial.h"

#include "appframe/NdLayout.h"
#include "docmodel/GenValue.h"
#include "editui/AppearancePanelHost.h"
#include "editui/DlgNd.h"
#include "editui/NumberExchange.h"
#include "runtime/ZField.h"

namespace {

constexpr int kDiffuseButton = 8050;
constexpr int kEmissiveButton = 8051;
constexpr int kSpecularButton = 8052;
constexpr int kAmbientEdit = 9250;
constexpr int kShininessEdit = 9251;
constexpr int kTransparencyEdit = 9252;

// The fallback is used only when the field has no value; a stored black is returned as black.
qwk::Color3F colourOf(const vrml::ZNode& node, const wchar_t* fieldName, const qwk::Color3F& fallback)
{
    const qwk::GenValue* value = node.field(fieldName).value();
    return value ? value->getColor() : fallback;
}

double numberOf(const vrml::ZNode& node, const wchar_t* fieldName, double fallback)
{
    const qwk::GenValue* value = node.field(fieldName).value();
    return value ? value->getDouble() : fallback;
}

} // namespace

qwk::Color3F diffuseColorOf(const vrml::ZNode& node)
{
    // The fallback is a light grey, while the other two colours fall back to black, so a node
    // without colour fields still shows a visible diffuse colour.
    return colourOf(node, L"diffuseColor", qwk::Color3F(0.8f, 0.8f, 0.8f));
}

qwk::Color3F emissiveColorOf(const vrml::ZNode& node)
{
    return colourOf(node, L"emissiveColor", qwk::Color3F(0, 0, 0));
}

qwk::Color3F specularColorOf(const vrml::ZNode& node)
{
    return colourOf(node, L"specularColor", qwk::Color3F(0, 0, 0));
}

void setTransparencyOf(const vrml::ZNode& node, double value)
{
    node.field(L"transparency").setDouble(value);
}

PnMaterial::PnMaterial(DlgNd* dialog, qwk::GenElem* node, const vrml::ZNode& previewNode)
    : NdPanel(dialog, node, previewNode, kTitle, kKey), diffuse_(kDiffuseButton, L"Diffuse Color:"),
      emissive_(kEmissiveButton, L"Emissive Color:"), specular_(kSpecularButton, L"Specular Color:"),
      ambient_(kAmbientEdit, 5610, L"Ambient Intensity"), shininess_(kShininessEdit, 5611, L"Shininess"),
      transparency_(kTransparencyEdit, 5612, L"Transparency")
{
    // The lists hold pointers to the members, so the loops work on the panel's own controls and
    // not on copies.
    for (NdCtrlColor* colour : {&diffuse_, &emissive_, &specular_})
        ctrls().addAll(*colour);
    for (NdCtrlSDoubleSpin* spin : {&ambient_, &shininess_, &transparency_})
        ctrls().addAll(*spin);
}

void PnMaterial::layout()
{
    const NdLayout row(15, 140, 310);
    int y = 45;
    for (NdCtrlColor* colour : {&diffuse_, &emissive_, &specular_}) {
        row.placeThree(23, colour->label(), colour->swatch(), colour->button());
        // y is a shift here, applied after placeThree has arranged the row. With colour rows 23
        // high the shifts are 45, 74 and 103; y then stands at 132, and the extra 10 puts the
        // first spin at 142.
        colour->moveBy(y);
        y += colour->maxHeight() + 6;
    }
    y += 10;
    for (NdCtrlSDoubleSpin* spin : {&ambient_, &shininess_, &transparency_}) {
        row.placeThree(23, spin->label(), spin->edit(), spin->spin());
        spin->moveBy(y);
        y += spin->maxHeight() + 4;
    }
}

void PnMaterial::readValues()
{
    for (NdCtrlSDoubleSpin* spin : {&ambient_, &shininess_, &transparency_}) {
        spin->setRange(0, 1, 2);
        // The bounds stay at 0 and 1, unlike those of the geometry spins, which can grow.
        spin->setGrowth(kGrowNone);
    }
    // These are only starting values. loadFromNode replaces them when the panel is activated, and
    // uses the same numbers for fields without a value.
    ambient_.setValue(0.2);
    shininess_.setValue(0.2);
    transparency_.setValue(0);
}

void PnMaterial::loadFromNode(qwk::GenElem* node)
{
    // Takes the node as an argument and only reads it; no field is written while the controls are
    // filled.
    const vrml::ZNode handle(node);
    diffuse_.setColor(diffuseColorOf(handle));
    emissive_.setColor(emissiveColorOf(handle));
    specular_.setColor(specularColorOf(handle));
    ambient_.setValue(numberOf(handle, L"ambientIntensity", 0.2));
    shininess_.setValue(numberOf(handle, L"shininess", 0.2));
    transparency_.setValue(numberOf(handle, L"transparency", 0));
}

void PnMaterial::activate()
{
    // Loading comes before showing, so the controls never appear with the values of an earlier
    // state. The repaint comes last, after the preview has been set up.
    loadFromNode(editedNode());
    ctrls().showAll(true);
    showAppearancePreview(nodeDialog());
    invalidatePreview();
}

void PnMaterial::writeColour(NdCtrlColor& colour, const wchar_t* fieldName)
{
    // The colour is read once, so both nodes get the same value.
    const qwk::Color3F value = colour.getColor();
    writeBothNodes(*this, fieldName, [&](const vrml::ZField& field) { field.setColor(value); });
}

void PnMaterial::writeSpin(NdCtrlSDoubleSpin& spin, const wchar_t* fieldName)
{
    const double value = spin.edit().getValue();
    // The test precedes each write below, so a refused number leaves both nodes unchanged and the
    // spin goes back to the edited node's number.
    if (!fitsFloatField(value)) {
        spin.setValue(numberOf(vrml::ZNode(editedNode()), fieldName, 0));
        return;
    }
    // The spin is recognised by its address, so the caller must pass the member itself. This
    // branch writes each node through setTransparencyOf and asks for the repaint itself.
    if (&spin == &transparency_) {
        setTransparencyOf(vrml::ZNode(editedNode()), value);
        setTransparencyOf(previewNode(), value);
        invalidatePreview();
        return;
    }
    writeBothNodes(*this, fieldName, [&](const vrml::ZField& field) { field.setDouble(value); });
}

void PnMaterial::onButtonClicked(int id)
{
    struct ColourButton {
        int id;
        NdCtrlColor* colour;
        const wchar_t* title;
        const wchar_t* field;
    };
    // Each row ties a button to its control, dialog title and field. The ids differ, so at most
    // one colour dialog opens per click, and an unknown id does nothing.
    const ColourButton buttons[] = {
        {kDiffuseButton, &diffuse_, L"Diffuse Color", L"diffuseColor"},
        {kEmissiveButton, &emissive_, L"Emissive Color", L"emissiveColor"},
        {kSpecularButton, &specular_, L"Specular Color", L"specularColor"},
    };
    for (const ColourButton& b : buttons) {
        if (b.id != id)
            continue;
        // A cancelled dialog writes the unchanged colour again.
        b.colour->editColor(b.title);
        writeColour(*b.colour, b.field);
    }
}

void PnMaterial::onScroll(int code, int position, QWidget* scrollWindow)
{
    // The first spin that accepts the scroll ends the chain, so one scroll writes at most one
    // field.
    if (ambient_.onScroll(code, position, scrollWindow))
        writeSpin(ambient_, L"ambientIntensity");
    else if (shininess_.onScroll(code, position, scrollWindow))
        writeSpin(shininess_, L"shininess");
    else if (transparency_.onScroll(code, position, scrollWindow))
        writeSpin(transparency_, L"transparency");
}

void PnMaterial::onEditKillFocus(int id)
{
    struct SpinEdit {
        int id;
        NdCtrlSDoubleSpin* spin;
        const wchar_t* field;
    };
    const SpinEdit edits[] = {
        {kAmbientEdit, &ambient_, L"ambientIntensity"},
        {kShininessEdit, &shininess_, L"shininess"},
        {kTransparencyEdit, &transparency_, L"transparency"},
    };
    for (const SpinEdit& e : edits) {
        if (e.id != id)
            continue;
        // The typed text must be applied before writeSpin, which reads the number back from the
        // edit.
        e.spin->applyEditText();
        writeSpin(*e.spin, e.field);
    }
}
