/*
 * Shows an image texture node's url list and repeat flags and writes changes to the edited node
 * and the preview's node. Activation loads the controls from the edited node before they are
 * shown. A click is first offered to the repeat flags, and only the Edit button goes on to the URL
 * list editor.
 */
#include "editui/PnImageTexture.h"

#include "appframe/NdLayout.h"
#include "base/GStringList.h"
#include "docmodel/GenValue.h"
#include "editui/AppearancePanelHost.h"
#include "editui/FieldListDialogs.h"
#include "runtime/ZField.h"
#include "view3d/X3dModelBuilder.h"

namespace {

constexpr int kUrlList = 5600;
constexpr int kEditButton = 8052;
// The file chooser's filter for images.
constexpr FileFilterKind kImageFiles = 2;

} // namespace

RepeatFlagBoxes::RepeatFlagBoxes() : repeatS_(kRepeatS, L"repeatS"), repeatT_(kRepeatT, L"repeatT") {}

void RepeatFlagBoxes::addTo(ACtrlSet& ctrls)
{
    ctrls.add(repeatS_);
    ctrls.add(repeatT_);
}

int RepeatFlagBoxes::layout(int y, int left, int right)
{
    // The second box starts at the middle of the row: from 15 to 310 that is 162, as the integer
    // division drops the half.
    const NdLayout row(left, (left + right) / 2, right);
    row.placeTwo(8, repeatS_, repeatT_);
    repeatS_.moveTo(y, repeatS_.rect().left);
    repeatT_.moveTo(y, repeatT_.rect().left);
    return repeatS_.getHeight();
}

void RepeatFlagBoxes::loadFromNode(const vrml::ZNode& node)
{
    const qwk::GenValue* s = node.field(L"repeatS").value();
    const qwk::GenValue* t = node.field(L"repeatT").value();
    // A flag without a value counts as true, so the box is ticked.
    repeatS_.setChecked(s ? s->getBool() : true);
    repeatT_.setChecked(t ? t->getBool() : true);
}

bool RepeatFlagBoxes::onButtonClicked(NdPanel& panel, int id)
{
    // Null stands for an id that is neither flag. The false answer then lets the panel go on with
    // its own buttons.
    ACtrlCheckBox* box = id == kRepeatS ? &repeatS_ : id == kRepeatT ? &repeatT_ : nullptr;
    if (!box)
        return false;
    const bool on = box->isChecked();
    writeBothNodes(panel, id == kRepeatS ? L"repeatS" : L"repeatT",
                   [on](const vrml::ZField& field) { field.setBool(on); });
    return true;
}

PnImageTexture::PnImageTexture(DlgNd* dialog, qwk::GenElem* node, const vrml::ZNode& previewNode)
    : NdPanel(dialog, node, previewNode, kTitle, kKey), urls_(kUrlList, kEditButton, L"Url", L"Edit")
{
    ctrls().addAll(urls_);
    repeat_.addTo(ctrls());
}

void PnImageTexture::layout()
{
    const NdLayout row(15, 60, 310);
    const int y = 45;
    // The list gets its height of 100 before maxHeight is read below. If it is the tallest control
    // of its row, the flags stand at 45 + 100 + 10 = 155.
    urls_.list().setSize(urls_.list().rect().width(), 100);
    row.placeThree(27, urls_.label(), urls_.list(), urls_.button());
    urls_.moveBy(y);
    repeat_.layout(y + urls_.maxHeight() + 10, 15, 310);
}

void PnImageTexture::loadFromNode(qwk::GenElem* node)
{
    const vrml::ZNode handle(node);
    qwk::StringList& items = urls_.list().items();
    // The old entries are dropped first, so a node without urls leaves an empty list and not those
    // of the node before. The list is refreshed only after its items are complete.
    items = qwk::StringList();
    if (const qwk::GenValue* value = handle.field(L"url").value())
        if (const qwk::GStringList* strings = value->getStringList())
            strings->appendTo(items, L"");
    urls_.list().refreshItems();
    repeat_.loadFromNode(handle);
}

void PnImageTexture::activate()
{
    loadFromNode(editedNode());
    ctrls().showAll(true);
    showAppearancePreview(nodeDialog());
}

void PnImageTexture::onButtonClicked(int id)
{
    if (repeat_.onButtonClicked(*this, id) || id != kEditButton)
        return;
    // The editor works on a copy. If it answers false, the list and both nodes keep their urls.
    qwk::StringList edited = urls_.list().items();
    if (!editUrlList(L"Url", edited, kImageFiles))
        return;
    urls_.list().items() = edited;
    urls_.list().refreshItems();
    // Both nodes get the same list, so the preview matches the edited node when it is repainted.
    x3d::setUrlOf(vrml::ZNode(editedNode()), edited);
    x3d::setUrlOf(previewNode(), edited);
    invalidatePreview();
}
