/*
 * Passes lists of strings and images through one list dialog, working on a copy that replaces the
 * caller's list after OK. The string functions differ only in the editing options they give
 * runStringList(). Images have their own path because their list holds references that must be
 * released and taken again.
 */
#include "editui/FieldListDialogs.h"

#include "editui/FdDlgMFFields.h"
#include "editui/FieldEditScript.h"

namespace {

bool runStringList(const std::wstring& title, qwk::StringList& strings,
                   const FdDlgMFFields::StringEditing& editing)
{
    if (FieldEditScript* script = fieldEditScript())
        return script->answer(title, strings);
    FdDlgMFFields dialog(title, FdDlgMFFields::kStringList, editing);
    // The strings go in before fillList(), which shows what the dialog holds at that moment.
    dialog.strings() = strings;
    dialog.fillList();
    if (!runFieldDialog(dialog))
        return false;
    strings = dialog.strings();
    return true;
}

} // namespace

bool editMFImageValues(const std::wstring& title, qwk::ImageRefList& images)
{
    if (FieldEditScript* script = fieldEditScript())
        return script->answer(title, images);
    FdDlgMFFields dialog(title, FdDlgMFFields::kImageList, FdDlgMFFields::StringEditing());
    dialog.images().assign(images);
    dialog.fillList();
    if (!runFieldDialog(dialog))
        return false;
    // The dialog's list keeps its own references until it goes, so releasing
    // the caller's first cannot end a handle both hold.
    images.releaseAll();
    images.clear();
    // The caller's list takes its references while the dialog still holds its own, so the handles
    // survive the dialog's end.
    images.assign(dialog.images());
    return true;
}

bool editMFStringValues(const std::wstring& title, qwk::StringList& strings, bool oneLine)
{
    // Only the line mode is set; the other options keep their StringEditing defaults.
    FdDlgMFFields::StringEditing editing;
    editing.oneLine = oneLine;
    return runStringList(title, strings, editing);
}

bool editUrlList(const std::wstring& title, qwk::StringList& urls, FileFilterKind kind)
{
    FdDlgMFFields::StringEditing editing;
    editing.oneLine = true;
    editing.fileChooser = true;
    editing.filterKind = kind;
    return runStringList(title, urls, editing);
}

// Uses the options of editUrlList() with the filter kind fixed at 4, and sets titledEditor as
// well.
bool editMFUrlValues(const std::wstring& title, qwk::StringList& urls)
{
    FdDlgMFFields::StringEditing editing;
    editing.oneLine = true;
    editing.fileChooser = true;
    editing.filterKind = 4;
    editing.titledEditor = true;
    return runStringList(title, urls, editing);
}
