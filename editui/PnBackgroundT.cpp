/*
 * Edits the texture URLs of a background's six faces, one list per face, and mirrors them into a
 * preview node. The face controls hold the working lists: readUrls fills them from a node,
 * writeUrls copies them out, and a button click changes one of them. readUrls touches neither the
 * URL labels nor the preview, so applyFace has to follow it; activate does this for the six faces.
 */
#include "editui/PnBackgroundT.h"

#include "appframe/NdLayout.h"
#include "base/GStringList.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "editui/DlgX3D_Background.h"
#include "editui/FieldListDialogs.h"
#include "editui/FileChoosers.h"
#include "runtime/ZField.h"
#include "view3d/View3D.h"

namespace {

// The Edit buttons take ids 8050 to 8055, one per face in enum order, and the "Same As Front" ids
// start right after them, so a seventh face would run into 8056.
constexpr int kFirstEditButton = 8050;
constexpr int kFirstSameButton = 8056;
// The file chooser's filter of image files.
constexpr FileFilterKind kImageFiles = 2;

struct FaceInfo {
    const wchar_t* label;
    const wchar_t* field;
    const wchar_t* title;
};

// Indexed by the Face value, so the order must match the enum: kLeft is 2 and picks the entry with
// leftUrl.
constexpr FaceInfo kFaces[PnBackgroundT::kFaceCount] = {
    {L"Front", L"frontUrl", L"Front Texture"}, {L"Back", L"backUrl", L"Back Texture"},
    {L"Left", L"leftUrl", L"Left Texture"},    {L"Right", L"rightUrl", L"Right Texture"},
    {L"Top", L"topUrl", L"Top Texture"},       {L"Bottom", L"bottomUrl", L"Bottom Texture"},
};

// The face of a "Same As Front" button: Back, Left, Right.
PnBackgroundT::Face faceOfSameButton(int index)
{
    return static_cast<PnBackgroundT::Face>(PnBackgroundT::kBack + index);
}

} // namespace

PnBackgroundT::PnBackgroundT(DlgX3D_Background* dialog)
    : NdPanel(dialog, dialog->copy(), vrml::ZNode(), L"Textures", L"PnBackgroundT")
{
    for (int i = 0; i < kFaceCount; ++i)
        groups_[i] = std::make_unique<ACtrlGroupBox>(L"");
    for (int i = 0; i < kFaceCount; ++i)
        faces_[i] = std::make_unique<NdCtrlStringList>(kFirstEditButton + i, kFaces[i].label, L"Edit");
    for (int i = 0; i < 3; ++i)
        same_[i] = std::make_unique<ACtrlButton>(kFirstSameButton + i, L"Same As Front");
    // Registering dereferences the pointers, so the three loops that create the controls must come
    // first.
    for (auto& group : groups_)
        ctrls().add(*group);
    for (auto& face : faces_)
        ctrls().addAll(*face);
    for (auto& button : same_)
        ctrls().add(*button);
}

DlgX3D_Background* PnBackgroundT::backgroundDialog() const
{
    return dynamic_cast<DlgX3D_Background*>(dialog());
}

ACtrlButton* PnBackgroundT::sameAsFront(Face face)
{
    // kBack is 1, so Back, Left and Right give 0 to 2, while Front gives -1 and Top gives 3, which
    // both end as null.
    const int index = face - kBack;
    return index >= 0 && index < 3 ? same_[index].get() : nullptr;
}

void PnBackgroundT::layout()
{
    const NdLayout outer(15, 70, 310);
    const NdLayout inner(25, 70, 300);
    int y = 30;
    for (int i = 0; i < kFaceCount; ++i) {
        NdCtrlStringList& row = *faces_[i];
        row.button().setSize(60, row.button().rect().height());
        ACtrlButton* same = sameAsFront(static_cast<Face>(i));
        if (same)
            same->setSize(100, same->rect().height());
        // The frame has to hold the row, the optional button with a gap of 2 above it, and 2 more.
        const int content = row.maxHeight() + (same ? same->getHeight() + 2 : 0) + 2;
        groups_[i]->setSize(groups_[i]->rect().width(), groups_[i]->groupFrameHeight() + content);
        const int top = y + groups_[i]->layoutAsGroup(y, outer);
        // The label, then the first URL stretched up to the "Edit" button.
        inner.placeThree(27, row.label(), row.secondLabel(), row.button());
        row.moveBy(top);
        if (same) {
            inner.placeOne(5, *same);
            same->moveTo(top + row.maxHeight() + 2, same->rect().left);
        }
        y = groups_[i]->rect().bottom + 2;
    }
}

void PnBackgroundT::activate()
{
    for (int i = 0; i < kFaceCount; ++i)
        applyFace(static_cast<Face>(i));
    // A Switch with whichChoice -1 shows none of its children, which takes the sky and ground
    // scales out of the preview.
    if (DlgX3D_Background* dlg = backgroundDialog()) {
        dlg->skySwitch().field(L"whichChoice").setInt(-1);
        dlg->groundSwitch().field(L"whichChoice").setInt(-1);
    }
    ctrls().showAll(true);
}

void PnBackgroundT::readUrls(qwk::GenElem* node)
{
    const vrml::ZNode handle(node);
    for (int i = 0; i < kFaceCount; ++i) {
        // A fresh list for each face: a field without a string list leaves that face empty instead
        // of passing on the previous face's URLs.
        qwk::StringList urls;
        if (const qwk::GenValue* value = handle.field(kFaces[i].field).value())
            if (const qwk::GStringList* list = value->getStringList())
                list->appendTo(urls, L"");
        faces_[i]->setStrings(urls);
    }
}

void PnBackgroundT::writeUrls(const vrml::ZNode& node)
{
    for (int i = 0; i < kFaceCount; ++i)
        node.field(kFaces[i].field).setStringList(faces_[i]->strings());
}

void PnBackgroundT::applyFace(Face face)
{
    NdCtrlStringList& row = *faces_[face];
    const qwk::StringList& urls = row.strings();
    row.secondLabel().setText(urls.isEmpty() ? std::wstring() : urls.get(0));
    previewNode().field(kFaces[face].field).setStringList(urls);
    invalidatePreview();
}

void PnBackgroundT::onButtonClicked(int id)
{
    if (id >= kFirstEditButton && id < kFirstEditButton + kFaceCount) {
        const auto face = static_cast<Face>(id - kFirstEditButton);
        qwk::StringList edited = faces_[face]->strings();
        DlgX3D_Background* dlg = backgroundDialog();
        vrml::View3D* view = dlg ? dlg->preview().getView3D() : nullptr;
        if (view)
            view->setRenderingEnabled(false);
        const bool ok = editUrlList(kFaces[face].title, edited, kImageFiles);
        // Rendering comes back on whether the dialog was confirmed or cancelled, and before
        // applyFace invalidates the preview.
        if (view)
            view->setRenderingEnabled(true);
        if (ok) {
            faces_[face]->setStrings(edited);
            applyFace(face);
        }
    } else if (id >= kFirstSameButton && id < kFirstSameButton + 3) {
        // Id 8057 gives index 1 and so kLeft. The front list replaces the face's own, so an empty
        // front list empties the face too.
        const Face face = faceOfSameButton(id - kFirstSameButton);
        faces_[face]->setStrings(faces_[kFront]->strings());
        applyFace(face);
    }
}
