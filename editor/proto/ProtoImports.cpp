/*
 * Runs three imports of prototype declarations from a file chosen by the user. An entry point
 * rejects a null document, has the file loaded into a scratch document, lists the declarations
 * found there, lets the user choose, and then hands the chosen names with the scratch document to
 * an import step of the root. The two imports of ordinary declarations share chooseProtosFromFile;
 * the one for external declarations goes through the same stages with its own listing, chooser and
 * messages. Cancelling and failing both come back as false.
 */
#include "editor/proto/ProtoImports.h"

#include "base/Prompter.h"
#include "base/StringList.h"
#include "editor/proto/DetachedElems.h"
#include "editor/proto/FileDlgProtoHow.h"
#include "editor/proto/FileDlgSelProtos.h"
#include "editui/FieldDialog.h"
#include "x3ddoc/G3dDoc.h"

#include <string>

namespace {

const wchar_t* const kProtosFailed = L"An error occurred while importing the Proto Declarations";

// Asks for the file and loads it into a scratch document; null when the user
// cancelled or the file did not load (then after a message).
ScratchDocPtr loadFileToImportFrom(std::wstring& path)
{
    qwk::FileNameRequest request;
    request.filter = L"Vrml 97 Files (*.wrl)|*.wrl|Vrml 3.0 Files (*.x3dv)|*.x3dv|X3D Files (*.x3d)|*.x3d||";
    request.defaultExtension = L"wrl";
    path = qwk::prompter().openFileName(request);
    // An empty path stands for a cancelled file dialog, so this return is silent, unlike the
    // failed load below.
    if (path.empty())
        return {};
    ScratchDocPtr source(vrml::G3dDoc::newEmptyDoc());
    if (!source || !source->openFile(path)) {
        FieldDialog::warn(L"Could not open file: " + path);
        return {};
    }
    return source;
}

// Steps shared by both prototype imports: the file, its declarations and the
// user's choice among them; null when any of them ends the import.
ScratchDocPtr chooseProtosFromFile(std::wstring& path, qwk::StringList& chosen)
{
    ScratchDocPtr source = loadFileToImportFrom(path);
    if (!source)
        return {};
    qwk::StringList names;
    source->listEditScopeProtoNames(names);
    if (names.isEmpty()) {
        FieldDialog::warn(L"Filename: " + path + L"\nThis file does not contain any Proto Declarations");
        return {};
    }
    // OK with an empty choice ends the import just as Cancel does, so callers receive at least one
    // name along with a non-null document.
    if (!chooseProtosToImport(names, chosen, path) || chosen.isEmpty())
        return {};
    // Ownership passes to the caller, which must hold the document until its import step has read
    // the declarations from it.
    return source;
}

// Passes the result through unchanged, so an entry point can show the message and return in one
// statement.
bool reportFailure(bool imported, const wchar_t* text)
{
    if (!imported)
        FieldDialog::warn(text);
    return imported;
}

} // namespace

bool importProtos(vrml::G3dDoc* root)
{
    if (!root)
        return false;
    std::wstring path;
    qwk::StringList chosen;
    ScratchDocPtr source = chooseProtosFromFile(path, chosen);
    if (!source)
        return false;
    bool asExtern = false;
    qwk::StringList urls;
    // The list starts with the file's own path and goes to the question for editing; it is used
    // further on just when the user picks external declarations.
    urls.add(path);
    if (!askProtoImportMode(asExtern, urls))
        return false;
    const bool imported = asExtern ? root->importProtosAsExternStep(chosen, urls, source.get())
                                   : root->importProtoDeclaresStep(chosen, source.get());
    return reportFailure(imported, kProtosFailed);
}

bool importProtosAsExternProtos(vrml::G3dDoc* root)
{
    if (!root)
        return false;
    std::wstring path;
    qwk::StringList chosen;
    ScratchDocPtr source = chooseProtosFromFile(path, chosen);
    if (!source)
        return false;
    qwk::StringList urls;
    urls.add(path);
    return reportFailure(root->importProtosAsExternStep(chosen, urls, source.get()), kProtosFailed);
}

bool importExternProtos(vrml::G3dDoc* root)
{
    if (!root)
        return false;
    std::wstring path;
    ScratchDocPtr source = loadFileToImportFrom(path);
    if (!source)
        return false;
    qwk::StringList names;
    source->listEditScopeExternProtoNames(names);
    if (names.isEmpty()) {
        FieldDialog::warn(L"Filename: " + path +
                          L"\nThis file does not contain any ExternProto Declarations");
        return false;
    }
    qwk::StringList chosen;
    if (!chooseExternProtosToImport(names, chosen, path) || chosen.isEmpty())
        return false;
    return reportFailure(root->importExternProtosStep(chosen, source.get()),
                         L"An error occurred while importing the ExternProto Declarations");
}
