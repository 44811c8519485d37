// The editor's application object: the framework's application with the
// editor's shutdown. Its start-up is startProgram (ProgramStartup.h).
#pragma once

#include "appframe/WnApp.h"

class COrvelX3DApp : public WnApp {
  public:
    // Asks for the start-up flags that pair initSystem and exitSystem.
    COrvelX3DApp();

    // Shutdown: the sound output closed (harmless without a device), the
    // start-up flags cleared, the recent-file list saved and the settings
    // store removed. Answers the exit code, 0.
    int ExitInstance();
};
