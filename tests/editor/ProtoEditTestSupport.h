// Shared set-up of the prototype-editing tests: an editor document (no view)
// opened from a corpus file, the recording prompter, and list and combo
// helpers for the dialogs.
#pragma once

#include "editor/document/OvDoc.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"
#include "tests/editui/DialogDriver.h"

#include "appframe/WListCtrl.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <QComboBox>
#include <QListWidget>
#include <filesystem>
#include <functional>
#include <string>

inline std::filesystem::path protoCorpusFile(const char* relative)
{
    return std::filesystem::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest" / relative;
}

// Ends the test when the corpus file is absent: a skip, or a failure in a run that
// requires the environment (tests/common/RequireEnv.h).
#define REQUIRE_CORPUS_FILE(path)                                                                            \
    if (!std::filesystem::exists(path))                                                                      \
    ORVEL_ENV_MISSING() << "no corpus file " << (path)

struct ProtoDocument {
    ProtoDocument() { doc.setRoot(vrml::G3dDoc::newDoc(L"", doc.getErrorHandler(), true)); }
    bool open(const std::filesystem::path& path)
    {
        return doc.document()->openFile(qwk::toWide(path.string()));
    }
    vrml::G3dDoc* x3d() const { return doc.document(); }
    qwk::GenElem* scope() const { return doc.getEditScope(); }
    // Enters the prototype of that name without the chooser.
    bool enter(const wchar_t* name) { return x3d()->beginProtoEditStep(name); }

    OvDoc doc{nullptr};
    RecordingPrompter prompter;
};

// Runs the steps on the modal dialog of that caption once it is open: for
// dialogs that the code under test opens one after another.
inline void whenModalTitled(const QString& caption, std::function<void(QWidget*)> steps, int triesLeft = 400)
{
    QTimer::singleShot(5, [caption, steps, triesLeft] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || dialog->windowTitle() != caption) {
            if (triesLeft > 0)
                whenModalTitled(caption, steps, triesLeft - 1);
            else
                ADD_FAILURE() << "no dialog " << caption.toStdString() << " opened";
            return;
        }
        guardAgainstHang(dialog);
        steps(dialog);
    });
}

inline void selectRow(QWidget* dialog, int listId, int row)
{
    auto* list = control<WListCtrl>(dialog, listId);
    list->setCurrentItem(list->topLevelItem(row));
}

inline void selectListEntry(QWidget* dialog, int listId, const wchar_t* text)
{
    auto* list = control<QListWidget>(dialog, listId);
    for (QListWidgetItem* item : list->findItems(QString::fromWCharArray(text), Qt::MatchExactly))
        item->setSelected(true);
}

inline void chooseInCombo(QWidget* dialog, int id, const wchar_t* text)
{
    auto* combo = control<QComboBox>(dialog, id);
    combo->setCurrentIndex(combo->findText(QString::fromWCharArray(text), Qt::MatchExactly));
}

inline std::wstring comboChoice(QWidget* dialog, int id)
{
    auto* combo = control<QComboBox>(dialog, id);
    return combo->currentIndex() < 0 ? std::wstring() : fromQString(combo->currentText());
}

inline std::vector<std::wstring> comboItems(QWidget* dialog, int id)
{
    auto* combo = control<QComboBox>(dialog, id);
    std::vector<std::wstring> items;
    for (int i = 0; i < combo->count(); ++i)
        items.push_back(fromQString(combo->itemText(i)));
    return items;
}

inline int rowCount(QWidget* dialog, int listId)
{
    return control<WListCtrl>(dialog, listId)->topLevelItemCount();
}
