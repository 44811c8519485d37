// The frame's information pages as the page commands may use them.
#pragma once

class CMainFrame;
class OvInfoPages;

// The pages, only while they show the active document's edit scope: after
// Open, New or an edit that replaced the scope, the scope they held is gone
// until they are refreshed, and no command may read it. Null otherwise.
OvInfoPages* shownInfoPages(const CMainFrame& frame);
