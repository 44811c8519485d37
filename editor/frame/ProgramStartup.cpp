#include "editor/frame/ProgramStartup.h"

#include "appframe/CommandRegistry.h"
#include "appframe/QtPrompter.h"
#include "appframe/WnApp.h"
#include "appframe/WnCDocument.h"
#include "appframe/WnCView.h"
#include "editor/document/COrvelX3DDoc.h"
#include "editor/frame/CAboutDlg.h"
#include "editor/frame/CMainFrame.h"
#include "editor/frame/COrvelX3DApp.h"
#include "editui/FieldValueDialogSet.h"

OrvelProgram::OrvelProgram() = default;
OrvelProgram::~OrvelProgram() = default;

std::unique_ptr<OrvelProgram> startProgram(const AppDocFactory& docFactory, const AppViewFactory& viewFactory)
{
    auto program = std::make_unique<OrvelProgram>();
    program->app = std::make_unique<COrvelX3DApp>();
    program->app->initSystem();
    // What the core reports from here on appears in message boxes over the window.
    installQtPrompter();
    // The framework's grids and node-dialog controls open the program's value dialogs.
    installFieldValueDialogs();
    program->document = std::make_unique<COrvelX3DDoc>(docFactory);

    auto* frame = new CMainFrame;
    frame->setWindowIcon(applicationIcon());
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setActiveDocument(program->document.get());
    // The commands' states were first worked out without a document; the
    // keys of the disabled ones would do nothing until the next timed update.
    frame->commands().updateAll();
    program->app->setMainFrame(frame);
    program->frame = frame;

    auto* view = new WnCView(program->document.get(), viewFactory, WnCView::kEditorViewKind, frame);
    frame->setCentralWidget(view);
    program->view = view;

    frame->restoreFrameGeometry();
    frame->showNormal();
    view->setFocus();
    return program;
}

void exitProgram(OrvelProgram& program)
{
    // A window still open goes the way the user's close takes: geometry
    // saved, then the view's destruction closes the document.
    if (program.frame && program.frame->isVisible())
        program.frame->close();
    delete program.frame.data();
    if (program.app)
        program.app->ExitInstance();
    uninstallQtPrompter();
    program.document.reset();
    program.app.reset();
}
