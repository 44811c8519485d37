// Runs in the window test program, once as it is and once at a scale factor
// of 2; it needs no OpenGL.
#include "DialogDriver.h"
#include "base/Colors.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "base/StringList.h"
#include "editui/FieldGridDialogs.h"
#include "editui/FieldListDialogs.h"
#include "editui/FieldValueDialogs.h"
#include "editui/FileChoosers.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>

namespace {

// The texts of the dialog that do not fit their widgets, and the caption
// when it does not fit the dialog.
std::vector<QString> textsThatDoNotFit(QWidget* dialog)
{
    // Each entry starts with the kind of widget, followed by its text, so that a failure names
    // what is cut off.
    std::vector<QString> faults;
    // The caption is measured in the dialog's font against the dialog's whole width.
    const QFontMetrics captionMetrics(dialog->font());
    if (dialog->width() < captionMetrics.horizontalAdvance(dialog->windowTitle()))
        faults.push_back("caption " + dialog->windowTitle());
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        // Controls the dialog keeps hidden are skipped, since their size does not matter to the
        // user.
        if (!label->isVisibleTo(dialog))
            continue;
        // Taken per label, because a label may have a font other than the dialog's.
        const QFontMetrics metrics(label->font());
        // The contents rectangle leaves out frame and margins. A text 80 wide passes in a
        // rectangle of 80 and is reported in one of 79.
        if (label->contentsRect().width() < metrics.horizontalAdvance(label->text()))
            faults.push_back("label " + label->text());
    }
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(dialog))
            continue;
        // The size hint includes the room the style needs around the text, so a button is compared
        // with it in both directions and not with the bare text width.
        if (button->width() < button->sizeHint().width() || button->height() < button->sizeHint().height())
            faults.push_back("button " + button->text());
    }
    return faults;
}

} // namespace

TEST(FieldDialogFit, HiDpiEveryTextFitsItsWidget)
{
    qwk::ImageHandle* image = qwk::ImageMan::instance()->createImage(1, 1, 1);
    // Each opener shows one dialog on a throwaway value and returns when that dialog has ended. A
    // new dialog is covered by adding a row here.
    const std::vector<std::pair<const char*, std::function<void()>>> openers = {
        {"bool",
         [] {
             bool v = true;
             editSFBoolValue(L"solid", v);
         }},
        {"colour",
         [] {
             qwk::Color3F v;
             editSFColorValue(L"", v);
         }},
        {"rgba",
         [] {
             qwk::Color4F v(0, 0, 0, 1);
             editSFColorRGBAValue(L"", v);
         }},
        {"double",
         [] {
             double v = 0;
             editSFDoubleValue(L"cycleInterval", v);
         }},
        {"int",
         [] {
             int32_t v = 0;
             editSFInt32Value(L"whichChoice", v);
         }},
        {"rotation",
         [] {
             qwk::Rotation3D v;
             editSFRotationValue(L"orientation", v);
         }},
        {"vec2d",
         [] {
             qwk::Point2D v;
             editSFVec2dValue(L"translation", v);
         }},
        {"vec3d",
         [] {
             qwk::Point3D v;
             editSFVec3dValue(L"translation", v);
         }},
        {"string",
         [] {
             std::wstring v;
             editSFStringValue(L"description", v);
         }},
        {"line",
         [] {
             std::wstring v;
             editSFStringLine(L"name", v);
         }},
        {"image", [image] { editSFImageValue(L"image", image); }},
        {"file",
         [] {
             std::wstring v;
             editFileUrlValue(L"url", v, 2);
         }},
        {"strings",
         [] {
             qwk::StringList v;
             editMFStringValues(L"MFString - string", v, false);
         }},
        {"images",
         [] {
             qwk::ImageRefList v;
             editMFImageValues(L"MFImage - image", v);
         }},
    };
    for (const auto& [name, open] : openers) {
        // Declared outside the steps because they fill it while the dialog is open, and it is read
        // after open() has returned.
        std::vector<QString> faults;
        whenModalOpens([&](QWidget* dialog) {
            faults = textsThatDoNotFit(dialog);
            // Measuring comes first, as the click ends the dialog.
            click(dialog, 2);
        });
        open();
        // The message is evaluated only when the expectation fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(faults.empty()) << name << ": " << faults.front().toStdString();
    }
    // Released after the loop, because the "image" opener holds this same pointer.
    image->release();
}
