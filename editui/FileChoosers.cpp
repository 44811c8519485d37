/*
 * Turns a file kind into a filter and asks the user for a file through the prompter. The choosers
 * named after a sort of file just fix the kind number and share one lookup and one run function.
 * The file-name editor instead hands its kind to a dialog and treats the text like the other
 * string editors do, with a script answering first if one is installed.
 */
#include "editui/FileChoosers.h"

#include "base/Prompter.h"
#include "editui/FdDlgSFString_File.h"
#include "editui/FieldEditScript.h"
#include "editui/LineBreaks.h"

namespace {

struct FileFilterRow {
    FileFilterKind kind;
    const wchar_t* filter;
    const wchar_t* defaultExtension;
};

// Description and pattern pairs separated by bars, ended by two bars; the
// prompter turns them into its dialog's filters.
constexpr FileFilterRow kFileFilters[] = {
    {1,
     L"Vrml and X3D Files (*.wrl;*.x3dv;*.x3d)|*.wrl; *.x3dv; *.x3d|Vrml 97 Files (*.wrl)|*.wrl|"
     L"Vrml 3.0 Files (*.x3dv)|*.x3dv|X3D Files (*.x3d)|*.x3d||",
     L"*.wrl"},
    {2,
     L"Image Files (*.jpg;*.jpeg;*.png;*.gif)|*.jpg; *.jpeg; *.png; *.gif|JPEG Files (*.jpg;*.jpeg)|"
     L"*.jpg; *.jpeg|PNG Files (*.png)|*.png|GIF Files (*.gif)|*.gif|All Files (*.*)|*.*||",
     L"*.jpg"},
    {3, L"Audio Files (*.wav)|*.wav|All Files (*.*)|*.*||", L"*.jpg"},
    {4, L"JavaScript Files (*.js)|*.js|Java Files (*.java;*.class)|*.java; *.class|All Files (*.*)|*.*||",
     L"*.jpg"},
    {5, L"All Files (*.*)|*.*||", L"*.jpg"},
};

bool runChooser(const FileFilterRow& row, std::wstring& path)
{
    // When the script declines, the path is cleared so that callers see the same outcome as from a
    // cancelled dialog.
    if (FieldEditScript* script = fieldEditScript()) {
        if (script->answer(L"", path))
            return true;
        path.clear();
        return false;
    }
    qwk::FileNameRequest request;
    request.filter = row.filter;
    request.defaultExtension = row.defaultExtension;
    request.overwritePrompt = true;
    // The old path is not part of the request and is overwritten whatever the user does. An empty
    // name is the sign that nothing was chosen.
    path = qwk::prompter().openFileName(request);
    return !path.empty();
}

} // namespace

bool chooseFileOfKind(FileFilterKind kind, std::wstring& path)
{
    // Rows are found by their kind, not by position, so their order is free. A kind such as 0 or 6
    // matches no row and returns before the script or the prompter is asked.
    for (const FileFilterRow& row : kFileFilters)
        if (row.kind == kind)
            return runChooser(row, path);
    return false;
}

bool chooseSceneFile(std::wstring& path)
{
    return chooseFileOfKind(1, path);
}

bool chooseImageFile(std::wstring& path)
{
    return chooseFileOfKind(2, path);
}

bool chooseAudioFile(std::wstring& path)
{
    return chooseFileOfKind(3, path);
}

bool chooseScriptFile(std::wstring& path)
{
    return chooseFileOfKind(4, path);
}

bool chooseAnyFile(std::wstring& path)
{
    return chooseFileOfKind(5, path);
}

bool editFileUrlValue(const std::wstring& title, std::wstring& text, FileFilterKind kind)
{
    if (FieldEditScript* script = fieldEditScript())
        return script->answer(title, text);
    FdDlgSFString_File dialog(title, toEditLineBreaks(text), kind);
    if (!runFieldDialog(dialog))
        return false;
    text = fromEditLineBreaks(dialog.text());
    return true;
}
