// The application object: the named cursors, the recent-file list, the
// profile settings over QSettings and the closing of the active document.
#pragma once

#include "appframe/core/SysApp.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class QSettingsStore;
class WnMainFrame;

class WnApp : public SysApp {
  public:
    // The File menu's first recent-file command and the slots of the list.
    static constexpr int kFirstRecentFileId = 57616;
    static constexpr int kRecentFileSlots = 10;

    // The object getApp answers while it exists. COM has no counterpart here:
    // the flags only keep initSystem and exitSystem paired.
    explicit WnApp(bool comWanted = true);
    WnApp(const WnApp&) = delete;
    WnApp& operator=(const WnApp&) = delete;
    // Uninstalls the profile store if it is still installed.
    ~WnApp() override;

    // Installs the QSettings profile store and loads the recent-file list.
    void initSystem();
    // Clears the start-up flags; the program's exit saves and uninstalls after it.
    void exitSystem();
    // Writes the recent-file list, then removes the profile store.
    void saveAndUninstallSettings();
    // Closes the document, then the main window.
    void exitApplication();

    void setCursor(void* cursor) override;
    void setCursorByName(const std::wstring& name) override;
    void closeDocument() override;
    std::wstring getRecentFileName(int commandId) override;
    void removeRecentFile(int commandId) override;

    // Puts the path first; a path already listed moves there.
    void addRecentFile(const std::wstring& path);
    // Always kRecentFileSlots entries, "" for an empty slot.
    const std::vector<std::wstring>& recentFiles() const { return recentFiles_; }
    void loadRecentFiles();
    void saveRecentFiles();

    // Through the installed profile store: the default (or nothing) without one.
    std::wstring readProfileString(const std::wstring& section, const std::wstring& entry,
                                   const std::wstring& defaultValue);
    void writeProfileString(const std::wstring& section, const std::wstring& entry,
                            const std::wstring& value);

    WnMainFrame* mainFrame() const { return mainFrame_; }
    void setMainFrame(WnMainFrame* frame) { mainFrame_ = frame; }
    // The widget the next cursor request shows on: the host that asked.
    void setCursorHost(QWidget* host) { cursorHost_ = host; }
    bool comInitialised() const { return comInitialised_; }

  private:
    // The slot of a recent-file command id, -1 outside the list.
    int recentSlotOf(int commandId) const;

    bool comWanted_;
    bool comInitialised_ = false;
    std::unique_ptr<QSettingsStore> store_;
    std::vector<std::wstring> recentFiles_;
    WnMainFrame* mainFrame_ = nullptr;
    QPointer<QWidget> cursorHost_;
};

// The application object, or null before it exists.
WnApp* getApp();
// The application's main window, or null.
WnMainFrame* getMainFrame();
