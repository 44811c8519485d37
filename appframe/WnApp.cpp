/*
 * Holds the application object that getApp and getMainFrame answer from, a recent-file list of
 * fixed length, and the forwarding of cursor requests and profile reads and writes. initSystem
 * installs the store and only then loads the list through it; saveAndUninstallSettings writes the
 * list back before taking the store away. The profile functions use whichever store is installed
 * at that moment, so without one a read gives the default and a write does nothing.
 */
#include "appframe/WnApp.h"

#include "appframe/CursorShapes.h"
#include "appframe/QSettingsStore.h"
#include "appframe/WnCDocument.h"
#include "appframe/WnMainFrame.h"
#include "appframe/core/AppDoc.h"

#include <QCursor>
#include <algorithm>
#include <cstdio>

namespace {

WnApp* theApp = nullptr;

constexpr const wchar_t* kRecentSection = L"Recent File List";

// Entry names count from 1 while slots count from 0: slot 0 is File1, slot 9 is File10.
std::wstring recentEntry(int slot)
{
    return L"File" + std::to_wstring(slot + 1);
}

} // namespace

WnApp* getApp()
{
    return theApp;
}

WnMainFrame* getMainFrame()
{
    return theApp ? theApp->mainFrame() : nullptr;
}

WnApp::WnApp(bool comWanted) : comWanted_(comWanted), recentFiles_(kRecentFileSlots)
{
    if (theApp)
        std::fprintf(stderr, "WnApp: a second application object replaces the first\n");
    theApp = this;
}

WnApp::~WnApp()
{
    // Only this object's own store is taken out, not one installed by others since. It must go
    // before store_ is destroyed, or the installed pointer would dangle.
    if (store_ && qwk::profileSettings() == store_.get())
        qwk::setProfileSettings(nullptr);
    if (theApp == this)
        theApp = nullptr;
}

void WnApp::initSystem()
{
    if (comWanted_ && !comInitialised_)
        comInitialised_ = true;
    if (!store_)
        store_ = std::make_unique<QSettingsStore>();
    qwk::setProfileSettings(store_.get());
    loadRecentFiles();
}

void WnApp::exitSystem()
{
    comInitialised_ = false;
    // With comWanted_ cleared, a later initSystem leaves comInitialised_ false.
    comWanted_ = false;
}

void WnApp::saveAndUninstallSettings()
{
    saveRecentFiles();
    if (store_ && qwk::profileSettings() == store_.get())
        qwk::setProfileSettings(nullptr);
}

void WnApp::exitApplication()
{
    closeDocument();
    if (mainFrame_)
        mainFrame_->close();
}

void WnApp::setCursor(void* cursor)
{
    if (cursor && cursorHost_)
        cursorHost_->setCursor(*static_cast<const QCursor*>(cursor));
}

void WnApp::setCursorByName(const std::wstring& name)
{
    Qt::CursorShape shape;
    if (cursorHost_ && cursorShapeOf(name, shape))
        cursorHost_->setCursor(shape);
}

void WnApp::closeDocument()
{
    if (!mainFrame_)
        return;
    mainFrame_->detachPanes();
    WnCDocument* document = mainFrame_->getActiveDocument();
    // A second call for the same document ends here, as the first one cleared the link.
    if (!document || !document->appDoc())
        return;
    AppDoc* doc = document->appDoc();
    // Close disposes of the application document: drop the link first.
    document->clearAppDoc();
    doc->close();
}

int WnApp::recentSlotOf(int commandId) const
{
    // Id 57616 gives slot 0 and 57625 slot 9; 57626 gives 10, which is outside the list and
    // answers -1.
    const int slot = commandId - kFirstRecentFileId;
    return slot >= 0 && slot < static_cast<int>(recentFiles_.size()) ? slot : -1;
}

std::wstring WnApp::getRecentFileName(int commandId)
{
    const int slot = recentSlotOf(commandId);
    return slot < 0 ? std::wstring() : recentFiles_[static_cast<size_t>(slot)];
}

void WnApp::removeRecentFile(int commandId)
{
    const int slot = recentSlotOf(commandId);
    if (slot < 0)
        return;
    recentFiles_.erase(recentFiles_.begin() + slot);
    // The empty entry at the end keeps the list at its fixed length, which the load and save loops
    // rely on.
    recentFiles_.emplace_back();
}

void WnApp::addRecentFile(const std::wstring& path)
{
    if (path.empty())
        return;
    auto listed = std::find(recentFiles_.begin(), recentFiles_.end(), path);
    // A new path pushes out the last slot, used or empty; one erase and one insert leave the
    // length unchanged.
    if (listed == recentFiles_.end())
        listed = recentFiles_.end() - 1;
    recentFiles_.erase(listed);
    recentFiles_.insert(recentFiles_.begin(), path);
}

void WnApp::loadRecentFiles()
{
    for (int slot = 0; slot < kRecentFileSlots; ++slot)
        recentFiles_[static_cast<size_t>(slot)] = readProfileString(kRecentSection, recentEntry(slot), L"");
}

void WnApp::saveRecentFiles()
{
    for (int slot = 0; slot < kRecentFileSlots; ++slot)
        writeProfileString(kRecentSection, recentEntry(slot), recentFiles_[static_cast<size_t>(slot)]);
}

std::wstring WnApp::readProfileString(const std::wstring& section, const std::wstring& entry,
                                      const std::wstring& defaultValue)
{
    qwk::ProfileSettings* store = qwk::profileSettings();
    return store ? store->readProfileString(section, entry, defaultValue) : defaultValue;
}

void WnApp::writeProfileString(const std::wstring& section, const std::wstring& entry,
                               const std::wstring& value)
{
    if (qwk::ProfileSettings* store = qwk::profileSettings())
        store->writeProfileString(section, entry, value);
}
