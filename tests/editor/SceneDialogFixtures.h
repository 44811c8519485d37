// Scenes for the tests of the scene dialogs: classic text written to a
// scratch folder and opened from there, and corpus files opened in place.
#pragma once

#include "tests/common/ScratchFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/editui/DialogDriver.h"

#include "base/WideText.h"
#include "editor/scene_dialogs/SortedChoices.h"
#include "x3ddoc/G3dDoc.h"

#include <QComboBox>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A scene document opened from a file; null document when the open failed.
struct OpenedScene {
    explicit OpenedScene(const std::string& path)
        : doc(std::make_unique<vrml::G3dDoc>(qwk::toWide(path), nullptr, true))
    {
        if (!doc->loadFile(qwk::toWide(path)))
            doc.reset();
    }
    qwk::GenElem* scene() const { return doc ? doc->getScene() : nullptr; }
    std::unique_ptr<vrml::G3dDoc> doc;
};

// The classic text as "scene.x3dv" (or the given name) in the folder, opened.
inline OpenedScene openText(const ScratchFolder& folder, const std::string& text,
                            const std::string& name = "scene.x3dv")
{
    return OpenedScene(folder.write(name, "#X3D V3.2 utf8\nPROFILE Immersive\n" + text));
}

inline std::filesystem::path corpusPath(const char* relative)
{
    return std::filesystem::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest" / relative;
}

// The entries of the dialog's drop-down list, in the list's order.
inline std::vector<std::wstring> entries(QWidget* dialog, int id)
{
    std::vector<std::wstring> out;
    const QComboBox* list = control<QComboBox>(dialog, id);
    for (int i = 0; i < list->count(); ++i)
        out.push_back(fromQString(list->itemText(i)));
    return out;
}

// Chooses an entry as the user does, which the list tells the dialog.
inline void choose(QWidget* dialog, int id, const std::wstring& text)
{
    chooseText(*control<QComboBox>(dialog, id), text);
}

inline std::wstring chosen(QWidget* dialog, int id)
{
    return chosenText(*control<QComboBox>(dialog, id));
}
