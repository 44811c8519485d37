// Scenes for the tests of the scene dialogs: classic text written to a
// scratch folder and opened from there, and corpus files opened in place.
#pragma once

#include "tests/common/ScratchFolder.h"

#include "base/WideText.h"
#include "x3ddoc/G3dDoc.h"

#include <filesystem>
#include <memory>
#include <string>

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
