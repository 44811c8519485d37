// Opening and saving a scene as the editor does: through the file manager,
// with the undo history cleared around, and the save-as dialogs.
#include "x3ddoc/G3dDoc.h"

#include "base/Prompter.h"
#include "base/Url.h"
#include "base/WProgressDlg.h"
#include "docmodel/ModifiedMarks.h"
#include "docmodel/UndoRecordingPause.h"
#include "formats/FormatSave.h"
#include "formats/NotedErrors.h"
#include "formats/RaisedFailure.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/IGFileMan.h"
#include "x3ddoc/MovedSceneUrls.h"
#include "x3ddoc/SceneFormats.h"

#include <memory>
#include <optional>

namespace vrml {

bool G3dDoc::loadFile(const std::wstring& pathOrUrl)
{
    // A file opened again is read again.
    IGFileMan* fileMan = getFileMan();
    if (fileMan)
        fileMan->clear();
    if (pathOrUrl.empty() || !fileMan)
        return false;
    G3dDoc* loaded = nullptr;
    bool errorSeen = false;
    {
        // The reader's messages belong to this document, whichever view's
        // world set the file manager's collector last; a document without a
        // collector leaves the file manager's. An error noted on the way
        // marks what opens as read incompletely.
        qwk::QwkErrorHandler* errors = errorHandler() ? errorHandler() : fileMan->errorHandler();
        std::optional<NotedErrors> noted;
        if (errors)
            noted.emplace(errors);
        const FileManErrorScope reports(fileMan, noted ? &*noted : nullptr);
        // A path is read as it is named: its "%" and "#" are no escapes.
        loaded = fileMan->loadDocument(qwk::pathOrUrlToUrl(pathOrUrl), absPath());
        errorSeen = noted && noted->errorSeen;
    }
    if (!loaded)
        return false;
    // The tree read moves in whole when the file manager lets the document
    // go; copying it would hold it twice and take longer than the read.
    const std::unique_ptr<G3dDoc> owned = fileMan->takeLoaded(loaded);

    const bool wasRecording = setUndoRecording(false);
    const bool hadUndo = hasUndoManager();
    if (owned)
        moveContentOf(*owned);
    else
        takeContentOf(loaded);
    // The elements taken or copied came without the undo manager.
    if (hadUndo)
        createUndoMan();
    setAbsPath(loaded->absPath());
    setFilename(pathOrUrl);
    // The file manager notes the save code of the name it read; a manager
    // that does not leaves it to the path.
    const int loadedCode = loaded->fileFormat();
    setFileFormatAttr(loadedCode != 0 ? loadedCode : formatFromPath(pathOrUrl));
    readIncompletely_ = errorSeen;
    G3dBase::clearModifiedFlags(this);
    clearUndoHistory();
    setUndoRecording(wasRecording);
    return true;
}

bool G3dDoc::openFile(const std::wstring& path)
{
    clearUndoHistory();
    const bool loaded = loadFile(path);
    clearUndoHistory();
    return loaded;
}

bool G3dDoc::saveToFile(const std::wstring& path, int code)
{
    if (path.empty())
        return false;
    const bool wasRecording = setUndoRecording(false);
    invalidateNamedNodes();
    if (!isSavedCode(code))
        code = formatFromPath(path);
    bool saved = false;
    try {
        saved = saveDocument(path, code, errorHandler());
        if (saved) {
            // A path the user gives is a name, never a URL to decode.
            setAbsPath(qwk::pathToUrl(path));
            setFilename(path);
            setFileFormatAttr(code);
            readIncompletely_ = false;
            G3dBase::clearModifiedFlags(this);
            clearUndoHistory();
        }
    } catch (...) {
        saved = false;
        reportRaised(errorHandler(), path);
    }
    setUndoRecording(wasRecording);
    return saved;
}

bool G3dDoc::save(const std::wstring& path, int code)
{
    clearUndoHistory();
    const bool saved = saveToFile(path, code);
    clearUndoHistory();
    return saved;
}

namespace {

// The path chosen in a save-as dialog, checked and saved; the dialog's filter
// and default extension come with the request.
bool saveChosenPath(G3dDoc& doc, const qwk::FileNameRequest& request, int code, bool quiet, bool showProgress)
{
    const std::wstring path = qwk::prompter().saveFileName(request);
    if (path.empty())
        return false;
    std::unique_ptr<WProgressDlg> progress;
    // Saved into another folder, the scene's relative URLs follow, so that the
    // saved file and the open document name the same files as before. A save
    // that fails puts them back, with the modified marks of before.
    const qwk::ModifiedMarks marks(doc);
    MovedSceneUrls moved(doc);
    const FormatSave result = saveInFormat(doc, path, code, quiet, [&] {
        if (showProgress) {
            progress = std::make_unique<WProgressDlg>();
            progress->setStatusText(L"Saving file: " + path);
            progress->show();
        }
        moved.moveTo(path);
    });
    if (result.outcome != FormatSave::Outcome::Saved && moved.count() > 0) {
        // Undoing the edits before stays the next step.
        const qwk::UndoRecordingPause paused(doc);
        moved.restore();
        marks.restore();
    }
    if (result.outcome == FormatSave::Outcome::DoesNotFit)
        return false;
    const bool saved = result.outcome == FormatSave::Outcome::Saved;
    if (progress)
        progress->hide();
    if (saved)
        G3dBase::clearModifiedFlags(&doc);
    else
        qwk::prompter().messageBox(L"Could not save file: " + path, L"OrvelX3D", qwk::Prompter::Buttons::Ok,
                                   qwk::Prompter::Icon::Error);
    return saved;
}

qwk::FileNameRequest saveRequest(int code, SceneEncoding encoding)
{
    const SceneFormat& format = saveDialogFormat(code, encoding);
    qwk::FileNameRequest request;
    request.filter = format.saveFilter;
    request.defaultExtension = format.saveFilterExtension;
    request.overwritePrompt = true;
    return request;
}

} // namespace

bool G3dDoc::saveAsClassicDialog(int code, bool quiet, bool showProgress)
{
    return saveChosenPath(*this, saveRequest(code, SceneEncoding::Classic), code, quiet, showProgress);
}

bool G3dDoc::saveAsXmlDialog(int code, bool quiet, bool showProgress)
{
    return saveChosenPath(*this, saveRequest(code, SceneEncoding::Xml), code, quiet, showProgress);
}

bool G3dDoc::saveAsClassic(int code, bool quiet, bool showProgress)
{
    return saveAsClassicDialog(code, quiet, showProgress);
}

bool G3dDoc::saveAsXml(int code, bool quiet, bool showProgress)
{
    return saveAsXmlDialog(code, quiet, showProgress);
}

bool G3dDoc::saveAsFormat(int code, bool quiet, bool showProgress)
{
    return isXmlSceneCode(code) ? saveAsXml(code, quiet, showProgress)
                                : saveAsClassic(code, quiet, showProgress);
}

} // namespace vrml
