// The editor document's file operations: New, Open, Open Recent, Save,
// Import Scene and the save question of Exit.
#include "editor/document/OvDoc.h"

#include "editor/document/FileDlgFileFormat.h"
#include "editor/document/FileReadMessages.h"
#include "editor/document/IncompleteFileQuestion.h"
#include "editor/view/OvlView.h"

#include "appframe/QtText.h"
#include "appframe/WnApp.h"
#include "base/BoundingBox.h"
#include "base/Points.h"
#include "base/Prompter.h"
#include "base/ReadProgress.h"
#include "base/Url.h"
#include "base/WProgressDlg.h"
#include "formats/FormatSave.h"
#include "runtime/WorldBuild.h"
#include "view3d/View3D.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/SceneFormats.h"

#include <QFileInfo>

#include <memory>

namespace {

using qwk::Prompter;

const wchar_t* const kTitle = L"OrvelX3D";

const wchar_t* const kOpenFilter =
    L"Vrml and X3D Files (*.wrl;*.x3dv;*.x3d)|*.wrl; *.x3dv; *.x3d|Vrml 97 Files "
    L"(*.wrl)|*.wrl|Vrml 3.0 Files (*.x3dv)|*.x3dv|X3D Files (*.x3d)|*.x3d||";
const wchar_t* const kImportFilter = L"Vrml 97 Files (*.wrl)|*.wrl|X3D Files (*.x3d)|*.x3d||";

void showMessage(const std::wstring& text)
{
    qwk::prompter().messageBox(text, kTitle, Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

// The open dialog of a filter; "" after Cancel.
std::wstring askOpenPath(const wchar_t* filter)
{
    qwk::FileNameRequest request;
    request.filter = filter;
    request.defaultExtension = L"*.wrl";
    request.overwritePrompt = true;
    return qwk::prompter().openFileName(request);
}

// Recent-file entries are absolute paths. Qt converts names in UTF-8
// whatever the C library's character locale is.
std::wstring absolutePath(const std::wstring& path)
{
    return fromQString(QFileInfo(toQString(path)).absoluteFilePath());
}

bool fileExists(const std::wstring& path)
{
    return QFileInfo::exists(toQString(path));
}

void addRecentFile(const std::wstring& path)
{
    if (WnApp* app = getApp(); app && !path.empty() && qwk::isLocalUrl(path, std::wstring()))
        app->addRecentFile(absolutePath(path));
}

// Switches the 3D view's drawing off for the life of the object.
class RenderingPause {
  public:
    explicit RenderingPause(vrml::View3D* view) : view_(view)
    {
        if (view_)
            view_->setRenderingEnabled(false);
    }
    ~RenderingPause()
    {
        if (view_)
            view_->setRenderingEnabled(true);
    }
    RenderingPause(const RenderingPause&) = delete;
    RenderingPause& operator=(const RenderingPause&) = delete;

  private:
    vrml::View3D* view_;
};

// While a file is read: each report of the readers lets the progress window
// handle its events and asks it whether the user cancelled.
class ReadWatch : public qwk::ReadProgressListener {
  public:
    explicit ReadWatch(WProgressDlg& progress)
        : progress_(progress), previous_(qwk::setReadProgressListener(this))
    {
        progress_.setCancelEnabled(true);
    }
    ~ReadWatch() override { stop(); }
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;

    bool onReadProgress() override
    {
        if (!cancelled_ && progress_.pollCancel())
            cancelled_ = true;
        return cancelled_;
    }
    // Cancel is withdrawn and the readers report to whoever listened before.
    void stop()
    {
        if (stopped_)
            return;
        stopped_ = true;
        qwk::setReadProgressListener(previous_);
        progress_.setCancelEnabled(false);
    }
    bool cancelled() const { return cancelled_; }

  private:
    WProgressDlg& progress_;
    qwk::ReadProgressListener* previous_;
    bool cancelled_ = false;
    bool stopped_ = false;
};

// The code Save writes: the scene's own when it was read from or saved to a
// file in a format Save writes; otherwise the user picks one (below 1 after
// Cancel).
int saveFormatOf(const vrml::G3dDoc& doc, const std::wstring& fileName)
{
    const int current = doc.getFileFormat();
    if (!fileName.empty() && vrml::isSaveChoiceFormat(current))
        return current;
    return chooseSaveFormat(current);
}

// Save under a name the user gives, in the code's encoding; a name saved heads
// the recent list.
bool saveUnderNewName(vrml::G3dDoc& doc, int code, bool quiet, bool showProgress)
{
    const bool saved = doc.saveAsFormat(code, quiet, showProgress);
    if (saved)
        addRecentFile(doc.getFilename());
    return saved;
}

// Where Save leaves prototype editing before the whole scene is written.
// True when the save may go on.
bool leavePrototypeEditingBeforeSave(OvDoc& doc)
{
    return doc.leaveProtoEditBeforeSave();
}

} // namespace

// ---- The save question

bool OvDoc::askSaveChanges()
{
    const vrml::G3dDoc* doc = document();
    if (!doc || !doc->isModified())
        return true;
    const Prompter::Button answer =
        qwk::prompter().messageBox(L"Do you want to save the current file?", kTitle,
                                   Prompter::Buttons::YesNoCancel, Prompter::Icon::Question);
    // Cancel (also Escape and closing the box) stops the command.
    if (answer == Prompter::Button::Cancel)
        return false;
    if (answer != Prompter::Button::Yes)
        return true;
    // A save that was cancelled, refused or failed keeps the user's work.
    save(false, true);
    return !doc->isModified();
}

bool OvDoc::exitApp()
{
    return askSaveChanges();
}

// ---- New and Open

bool OvDoc::newScene()
{
    vrml::G3dDoc* doc = document();
    if (!doc || !askSaveChanges())
        return false;
    auto* view = dynamic_cast<OvlView*>(this->view());
    const RenderingPause pause(view ? view->view3d() : nullptr);
    if (view)
        view->detachCurrentMode();
    doc->resetUndoable();
    if (view)
        view->activateCurrentMode();
    vrml::G3dBase::setProfileUndoable(doc->getScene(), L"Immersive");
    if (view) {
        view->setUserNavPosition(qwk::Point3D(0.0, 0.0, 10.0));
        view->lookAtPoint(qwk::Point3D(0.0, 0.0, 0.0));
        vrml::buildWorldFromDocument(doc, view->locale(), true);
        view->refreshGrid();
    }
    doc->clearUndoHistory();
    vrml::G3dBase::clearModifiedFlags(doc);
    return true;
}

bool OvDoc::openScene()
{
    if (!document() || !askSaveChanges())
        return false;
    const std::wstring path = askOpenPath(kOpenFilter);
    return !path.empty() && openFile(path);
}

bool OvDoc::openFile(const std::wstring& pathOrUrl)
{
    vrml::G3dDoc* doc = document();
    if (!doc)
        return false;
    bool wasFileUrl = false;
    const std::wstring decoded = qwk::fileUrlToPath(pathOrUrl, wasFileUrl);
    const std::wstring path = wasFileUrl ? decoded : pathOrUrl;
    const std::wstring fileName = qwk::Url(qwk::pathToUrl(path)).getFileName();

    auto* view = dynamic_cast<OvlView*>(this->view());
    bool opened = false;
    bool cancelled = false;
    // Whether the reader's messages already said why the file was refused.
    bool refusalNamed = false;
    // Each open is a run of its own: its first error is the one shown.
    getErrorHandler()->clear();
    {
        const RenderingPause pause(view ? view->view3d() : nullptr);
        WProgressDlg progress;
        progress.setMessage(L"Opening file: ");
        progress.setStatusText(fileName);
        progress.show();
        if (view)
            view->detachCurrentMode();
        {
            ReadWatch watch(progress);
            FileReadMessages messages(*getErrorHandler(), path);
            opened = doc->openFile(path);
            cancelled = watch.cancelled();
            refusalNamed = messages.giveOn(opened);
        }
        if (view)
            view->activateCurrentMode();
        if (opened) {
            addRecentFile(path);
            progress.setMessage(L"Creating scene ...");
            progress.setStatusText(std::wstring());
            if (view)
                vrml::buildWorldFromDocument(doc, view->locale(), true);
            fitViewToScene();
            vrml::G3dBase::clearModifiedFlags(doc);
        }
        // The new scene's framing (its first viewpoint, or its box without
        // one) was chosen by fitViewToScene; a failed open keeps the view.
        progress.hide();
    }
    // A read the user cancelled needs no message, nor one the reader's
    // message explained: a refused file gives one message.
    if (!opened && !cancelled && !refusalNamed)
        showMessage(L"Could not open file: " + path);
    return opened;
}

bool OvDoc::openRecentFile(int commandId)
{
    WnApp* app = getApp();
    if (!app || !document())
        return false;
    const std::wstring path = app->getRecentFileName(commandId);
    if (path.empty() || !askSaveChanges())
        return false;
    if (openFile(path))
        return true;
    app->removeRecentFile(commandId);
    return false;
}

// ---- Save

bool OvDoc::save(bool quiet, bool showProgress)
{
    vrml::G3dDoc* doc = document();
    if (!doc)
        return false;
    auto* view = dynamic_cast<OvlView*>(this->view());
    const RenderingPause pause(view ? view->view3d() : nullptr);
    if (!leavePrototypeEditingBeforeSave(*this))
        return false;

    const std::wstring fileName = getFilename();
    const int code = saveFormatOf(*doc, fileName);
    if (code < 1)
        return false;

    if (fileName.empty())
        return saveUnderNewName(*doc, code, quiet, showProgress);

    std::wstring target = fileName;
    const std::wstring extension = vrml::savedExtensionOfFormat(code);
    if (!extension.empty() && qwk::urlExtension(fileName) != extension)
        target = qwk::replaceExtension(fileName, extension);

    // The file the scene was read from with errors is replaced only when the
    // user says so: the scene holds less than the file.
    if (doc->wasReadIncompletely() && target == fileName) {
        switch (askReplaceIncompleteFile(fileName)) {
        case IncompleteFileAnswer::SaveAs:
            return saveUnderNewName(*doc, code, quiet, showProgress);
        case IncompleteFileAnswer::Cancel:
            return false;
        case IncompleteFileAnswer::Replace:
            break;
        }
    }

    // A new name must not replace another file unasked.
    if (target != fileName && fileExists(target)) {
        const Prompter::Button answer =
            qwk::prompter().messageBox(target + L" already exists.\nDo you want to replace it?", kTitle,
                                       Prompter::Buttons::YesNo, Prompter::Icon::Question);
        if (answer != Prompter::Button::Yes)
            return false;
    }

    std::unique_ptr<WProgressDlg> progress;
    const vrml::FormatSave result = vrml::saveInFormat(*doc, target, code, quiet, [&] {
        // Each save of a known path starts the undo history anew, also one
        // whose write then fails.
        doc->clearUndoHistory();
        if (showProgress) {
            progress = std::make_unique<WProgressDlg>();
            progress->setStatusText(L"Saving file: " + target);
            progress->show();
        }
    });
    if (result.outcome == vrml::FormatSave::Outcome::DoesNotFit)
        return false;
    if (progress)
        progress->hide();
    if (result.outcome != vrml::FormatSave::Outcome::Saved) {
        showMessage(L"Could not save file: " + target);
        return false;
    }
    addRecentFile(target);
    doc->setFileFormat(result.writtenCode);
    vrml::G3dBase::clearModifiedFlags(doc);
    return true;
}

// ---- Import Scene

bool OvDoc::importScene()
{
    vrml::G3dDoc* doc = document();
    if (!doc)
        return false;
    const std::wstring path = askOpenPath(kImportFilter);
    if (path.empty())
        return false;
    // As during Open, the view draws nothing while the file is read, merged
    // and built into the world.
    auto* view = dynamic_cast<OvlView*>(this->view());
    const RenderingPause pause(view ? view->view3d() : nullptr);
    std::unique_ptr<vrml::G3dDoc, void (*)(vrml::G3dDoc*)> other(vrml::G3dDoc::newEmptyDoc(),
                                                                 [](vrml::G3dDoc* d) { d->destroySelf(); });
    bool loaded = false;
    bool cancelled = false;
    {
        WProgressDlg progress;
        progress.setMessage(L"Opening file: ");
        progress.setStatusText(qwk::Url(qwk::pathToUrl(path)).getFileName());
        progress.show();
        ReadWatch watch(progress);
        loaded = other && other->openFile(path);
        cancelled = watch.cancelled();
        watch.stop();
        progress.hide();
    }
    if (!loaded) {
        if (!cancelled)
            showMessage(L"Could not open file: " + path);
        return false;
    }
    const bool merged = doc->importScene(other.get());
    if (!merged)
        showMessage(L"An error occurred while importing the scene");
    other.reset();
    if (view)
        vrml::buildWorldFromDocument(doc, view->locale(), true);
    return merged;
}

// ---- Names and framing

std::wstring OvDoc::getFilename() const
{
    const vrml::G3dDoc* doc = document();
    return doc ? doc->getFilename() : std::wstring();
}

std::wstring OvDoc::getTitleFileName() const
{
    const std::wstring path = getFilename();
    const size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}
