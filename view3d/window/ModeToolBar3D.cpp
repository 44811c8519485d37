/*
 * Builds a toolbar with a caption, a mode list and a description text, and keeps the last two in
 * step with the view of an attached document. createBar has to run before attach, which subscribes
 * to the view's attributes and fills the controls; handleAttrEvent then refreshes only the control
 * an event concerns. A choice in the list travels the other way, to the frame's active view rather
 * than to the attached document. Without a view or the control in question, the refresh methods do
 * nothing.
 */
#include "view3d/window/ModeToolBar3D.h"

#include "appframe/CommandRegistry.h"
#include "appframe/QtText.h"
#include "appframe/ToolBarHelpers.h"
#include "appframe/core/AppDoc.h"
#include "base/NumberText.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "docmodel/GenEvent.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DView.h"
#include "view3d/window/FrameCommandIds.h"
#include "view3d/window/WnMainFrame3D.h"

#include <QLabel>
#include <QToolBar>

#include <array>

namespace {

// One variant of the bar: its toolbar resource, its caption and the left and right x bounds of the
// three controls. separator puts a divider between the list and the text.
struct Layout {
    int resource;
    const char* label;
    int labelLeft, labelRight;
    int comboLeft, comboRight;
    bool separator;
    int textLeft, textRight;
};

// The list starts where the caption ends, and the text starts a little after the list: from 134 to
// 149 with the separator, from 204 to 210 without it.
constexpr Layout kNarrow{frame3d::kModeToolBar, "Nav", 3, 25, 25, 134, true, 149, 435};
constexpr Layout kWide{frame3d::kModeToolBarWide, "Mode", 3, 65, 65, 204, false, 210, 330};
constexpr int kLabelId = 5421;
constexpr int kComboId = 5422;
constexpr int kDescriptionId = 5423;

// attach subscribes to these names and handleAttrEvent compares against the same spellings, so a
// new attribute has to be entered in both places.
constexpr std::array<const wchar_t*, 7> kObserved = {L"activeLayerScreenNavModeList",
                                                     L"activeLayerCurScreenNavMode",
                                                     L"activeLayerDisplayViewpoint",
                                                     L"activeLayerVpDescription",
                                                     L"activeLayerScreenDescriptionPt",
                                                     L"activeLayerUserNavPos",
                                                     L"isPreviewMode"};

// A text of four characters gets three leading spaces; one of seven or more is returned at full
// length, so a long number widens the result instead of being cut.
std::wstring padded(double value)
{
    std::wstring text = qwk::doubleToTextPrecision(value, 3);
    if (text.size() < 7)
        text.insert(0, 7 - text.size(), L' ');
    return text;
}

} // namespace

std::wstring formatPoint3(const qwk::Point3D& point)
{
    return L"( " + padded(point.x) + L"," + padded(point.y) + L"," + padded(point.z) + L" )";
}

ModeCombo3D::ModeCombo3D(WnMainFrame3D* frame) : frame3d_(frame)
{
    setFrame(frame);
}

void ModeCombo3D::onTextChosen(const QString& text)
{
    App3DView* view = frame3d_ ? frame3d_->getActiveApp3DView() : nullptr;
    if (!view || !view->view3d())
        return;
    const std::wstring screen = fromQString(text);
    // The list shows screen names only, so the internal name is looked up first and the view
    // receives the pair together.
    view->view3d()->setCurrentNavModes(view->view3d()->internalNavModeName(screen), screen);
    selectByText(text);
}

bool ModeCombo3D::selectByText(const QString& text)
{
    // An empty text would match the first item.
    const int index = text.isEmpty() ? -1 : findText(text, Qt::MatchStartsWith);
    // findText also gives -1 when nothing matches, so both cases leave the current selection as it
    // was.
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}

ModeToolBar3D::ModeToolBar3D(int style, WnMainFrame3D* frame) : style_(style), frame_(frame) {}

ModeToolBar3D::~ModeToolBar3D() = default;

bool ModeToolBar3D::createBar(WnMainFrame3D* frame)
{
    frame_ = frame;
    if (!frame_)
        return false;
    // Any style other than 2 gets the narrow layout.
    const Layout& layout = style_ == 2 ? kWide : kNarrow;
    auto* toolbar = new QToolBar("Mode", frame_);
    if (!createToolBar(frame_, toolbar, {layout.resource, {}}, frame_->commands())) {
        delete toolbar;
        return false;
    }
    // Stored only once creation has succeeded, so the deleted toolbar above is never reachable
    // through toolBar().
    toolBar_ = toolbar;
    combo_ = new ModeCombo3D(frame_);
    description_ = new QLabel;
    if (!createToolBarStatic(toolbar, new QLabel, layout.label, layout.labelLeft, layout.labelRight,
                             kLabelId) ||
        !createToolBarCombo(toolbar, combo_, layout.comboLeft, layout.comboRight, kComboId, frame_))
        return false;
    if (layout.separator)
        toolbar->addSeparator();
    return createToolBarStatic(toolbar, description_, QString(), layout.textLeft, layout.textRight,
                               kDescriptionId);
}

// Looks the view up anew on each call. The result is null without a document, for a view that is
// not an App3DView and for one without a View3D.
vrml::View3D* ModeToolBar3D::view3d() const
{
    auto* view = doc_ ? dynamic_cast<App3DView*>(doc_->view()) : nullptr;
    return view ? view->view3d() : nullptr;
}

void ModeToolBar3D::attach(AppDoc* doc)
{
    // Detaching comes first so that a second attach does not add to the old subscriptions. A null
    // document ends after this step, with the controls' contents left alone.
    detachAll();
    doc_ = doc;
    vrml::View3D* view = view3d();
    if (!view)
        return;
    for (const wchar_t* name : kObserved)
        view->addViewListener(this, name);
    fillModeCombo();
    setDescription();
}

void ModeToolBar3D::fillModeCombo()
{
    vrml::View3D* view = view3d();
    if (!view || !combo_)
        return;
    combo_->clear();
    qwk::StringList modes;
    view->getScreenNavModeList(modes);
    for (int i = 0; i < modes.count(); ++i)
        combo_->addItem(toQString(modes.get(i)));
    // The rebuilt list has lost its selection, so the current mode is selected again by its screen
    // name.
    combo_->selectByText(toQString(view->getCurrentScreenNavMode()));
}

void ModeToolBar3D::setDescription()
{
    vrml::View3D* view = view3d();
    if (!view || !description_)
        return;
    const std::wstring text = view->isDisplayViewpoint() ? view->getNavDescription()
                                                         : formatPoint3(view->getScreenDescriptionPoint());
    description_->setText(toQString(text));
}

void ModeToolBar3D::handleAttrEvent(const qwk::GenAttrEvent& event)
{
    // Handled before view3d() is called, so this path does not reach for the view through the
    // document.
    if (event.kind == 3) {
        detachAll();
        return;
    }
    vrml::View3D* view = view3d();
    if (event.kind != 1 || !view)
        return;
    const std::wstring& name = event.attrName;
    if (name == L"activeLayerScreenNavModeList" || name == L"activeLayerCurScreenNavMode" ||
        name == L"isPreviewMode")
        fillModeCombo();
    // A separate test, not an else of the one above, because isPreviewMode refreshes both
    // controls. A user position event counts only while coordinates are shown, since a viewpoint's
    // description does not depend on it.
    if (name == L"isPreviewMode" || name == L"activeLayerDisplayViewpoint" ||
        name == L"activeLayerVpDescription" || name == L"activeLayerScreenDescriptionPt")
        setDescription();
    else if (name == L"activeLayerUserNavPos" && !view->isDisplayViewpoint())
        setDescription();
}
