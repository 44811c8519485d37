/*
 * Shuts the editor down: sound first, then start-up flags, and settings last.
 */
#include "editor/frame/COrvelX3DApp.h"

#include "base/PSoundMan.h"

COrvelX3DApp::COrvelX3DApp() : WnApp(true) {}

int COrvelX3DApp::ExitInstance()
{
    qwk::PSoundMan::instance()->shutdown();
    exitSystem();
    saveAndUninstallSettings();
    return 0;
}
