// Services the application object offers to the 3D application: cursors, the
// closing of the active document and the recent-file list. The Qt binding implements it.
#pragma once

#include <string>

class SysApp {
  public:
    virtual ~SysApp() = default;

    // Shows that cursor now; the handle is the host's own cursor object.
    virtual void setCursor(void* cursor) = 0;
    // Shows one of the named cursors ("Select", "Rotate", "Scale", "Translate",
    // "VertTurn"); any other name changes nothing.
    virtual void setCursorByName(const std::wstring& name) = 0;
    // Detaches the panes, stops the frame timer, closes the active document's
    // AppDoc and drops the framework document's link to it.
    virtual void closeDocument() = 0;
    // The path the recent-file command id selects, or "".
    virtual std::wstring getRecentFileName(int commandId) = 0;
    virtual void removeRecentFile(int commandId) = 0;
};
