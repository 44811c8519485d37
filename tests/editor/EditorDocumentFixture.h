// An editor document as the program holds it, without a window: the
// application object with its settings in a scratch folder, the framework
// document with its OvDoc, and an OvlView over a world without a drawing
// surface. Message boxes, file dialogs and progress windows are recorded.
#pragma once

#include "../appframe/core/RecordingApp.h"
#include "../common/ScratchFolder.h"
#include "../editui/DialogDriver.h"

#include "appframe/WnApp.h"
#include "editor/document/COrvelX3DDoc.h"
#include "editor/document/FileDlgFileFormat.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/AppFactories.h"
#include "editor/view/OvlView.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <QComboBox>
#include <QSettings>
#include <fstream>
#include <memory>

// Save dialogs recorded too.
class RecordingProgressPrompter : public RecordingPrompter {
  public:
    std::wstring saveFileName(const qwk::FileNameRequest& request) override
    {
        saveRequests.push_back(request);
        return ScriptedPrompter::saveFileName(request);
    }

    std::vector<qwk::FileNameRequest> saveRequests;
};

// The format dialog's entries in list order.
inline int formatIndex(int code)
{
    switch (code) {
    case 20:
        return 0;
    case 30:
        return 1;
    case 32:
        return 2;
    case 300:
        return 3;
    default:
        return 4;
    }
}

// Answers the next format dialog with the code, or Cancel for -1.
inline void answerFormat(int code)
{
    whenModalOpens([code](QWidget* dialog) {
        if (code < 0) {
            click(dialog, 2);
            return;
        }
        control<QComboBox>(dialog, FileDlgFileFormat::kFormatList)->setCurrentIndex(formatIndex(code));
        click(dialog, 1);
    });
}

// A red box, the same scene in every test.
inline const char* const kBoxScene =
    "#VRML V2.0 utf8\n"
    "Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } }\n"
    "        geometry Box { size 3 4 1 } }\n";

class EditorDocument : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path()));
        app = std::make_unique<WnApp>(true);
        app->initSystem();
        document = std::make_unique<COrvelX3DDoc>(createAppDoc);
        doc = document->ovDoc();
        ASSERT_NE(doc, nullptr);
        view = static_cast<OvlView*>(
            createAppView(3, nullptr, &sysView, app.get(), doc->root(), doc->getErrorHandler()));
        doc->setView(view);
        doc->attachWorld(view);
    }

    void TearDown() override
    {
        if (document && document->appDoc()) {
            AppDoc* closing = document->appDoc();
            document->clearAppDoc();
            closing->close();
        }
        if (view)
            view->release();
        app->exitSystem();
        app->saveAndUninstallSettings();
    }

    vrml::G3dDoc* scene() const { return doc->document(); }

    // Writes the text into the scratch folder; answers its path.
    std::wstring writeFile(const std::string& name, const std::string& text) const
    {
        const std::string path = folder.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return fromQString(QString::fromStdString(path));
    }

    // Makes the scene modified, as an edit does.
    void modify() { vrml::G3dBase::setProfileUndoable(scene()->getScene(), L"Interchange"); }

    ScratchFolder folder;
    RecordingProgressPrompter prompts;
    appframe::test::Log log;
    appframe::test::RecordingSysView sysView{log};
    std::unique_ptr<WnApp> app;
    std::unique_ptr<COrvelX3DDoc> document;
    OvDoc* doc = nullptr;
    OvlView* view = nullptr;
};
