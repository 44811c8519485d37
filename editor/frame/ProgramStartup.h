// The program's start-up and exit: the application object, the document, the
// main window with its 3D view, in that order; main and the tests share them.
#pragma once

#include "editor/frame/AppFactories.h"
#include "editor/frame/COrvelX3DApp.h"

#include <QPointer>
#include <memory>

class CMainFrame;
class WnCDocument;
class WnCView;

struct OrvelProgram {
    OrvelProgram();
    OrvelProgram(const OrvelProgram&) = delete;
    OrvelProgram& operator=(const OrvelProgram&) = delete;
    ~OrvelProgram();

    std::unique_ptr<COrvelX3DApp> app;
    std::unique_ptr<WnCDocument> document;
    // Deletes itself when closed, taking the view with it.
    QPointer<CMainFrame> frame;
    QPointer<WnCView> view;
};

// Initialises the application object (settings store, recent files),
// installs the Qt prompter, makes
// the document through the document factory, the main window and its view
// through the view factory, restores the window's geometry and shows it normally.
std::unique_ptr<OrvelProgram> startProgram(const AppDocFactory& docFactory = createAppDoc,
                                           const AppViewFactory& viewFactory = createAppView);
// Closes a window still open, then ends the application object
// (COrvelX3DApp::ExitInstance) and removes the prompter.
void exitProgram(OrvelProgram& program);
