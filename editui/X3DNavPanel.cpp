/*
 * Keeps a label showing the viewer's position or direction as the preview view reports changes.
 * attachTo stores label and view and subscribes to two view attributes; handleAttrEvent then reads
 * the current value from the view, not from the event, and writes it.
 */
#include "editui/X3DNavPanel.h"

#include "appframe/NdCtrls.h"
#include "base/NumberText.h"
#include "base/Points.h"
#include "docmodel/GenEvent.h"
#include "view3d/View3D.h"

namespace {

// "Name: (x, y, z)" with each coordinate rounded to three decimals.
std::wstring pointText(const wchar_t* name, const qwk::Point3D& p)
{
    auto part = [](double v) { return qwk::roundFloatToText(static_cast<float>(v), 3); };
    return std::wstring(name) + L": (" + part(p.x) + L", " + part(p.y) + L", " + part(p.z) + L")";
}

} // namespace

X3DNavPanel::~X3DNavPanel()
{
    detachAll();
}

void X3DNavPanel::attachTo(ACtrlStatic* label, vrml::View3D* view)
{
    label_ = label;
    view_ = view;
    if (!view_)
        return;
    view_->addViewListener(this, L"activeLayerUserNavPos");
    view_->addViewListener(this, L"activeLayerCurZAxis");
}

void X3DNavPanel::handleAttrEvent(const qwk::GenAttrEvent& event)
{
    if (event.kind == 3) {
        // The view's state goes: nothing more is to be heard from it.
        detachAll();
        // With the pointer cleared, later events stop at the test below and view() returns null.
        view_ = nullptr;
        return;
    }
    if (event.kind != 1 || !view_)
        return;
    std::wstring text;
    // Both read-outs share one label, so with both flags on the latest event's text replaces the
    // other.
    if (event.attrName == L"activeLayerUserNavPos" && showPosition)
        text = pointText(L"Position", view_->getUserNavPosition());
    else if (event.attrName == L"activeLayerCurZAxis" && showDirection)
        text = pointText(L"Direction", view_->getViewDirection());
    // Text stays empty for other attributes or a flag that is off, leaving the label unchanged.
    if (!text.empty() && label_)
        label_->setText(text);
}

void X3DNavPanel2::attach(NdCtrlSButton2* row, vrml::View3D* view)
{
    // A null row gives a null label: the view is still subscribed to, but nothing is written.
    attachTo(row ? &row->label() : nullptr, view);
}

void X3DNavPanel3::attach(NdCtrlSButton3* row, vrml::View3D* view)
{
    attachTo(row ? &row->label() : nullptr, view);
}
