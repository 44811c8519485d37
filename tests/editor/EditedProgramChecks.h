// What the end-to-end tests read back from the running program: a settled
// frame of the main view, a row of the Fields pane and a saved file read
// into a document of its own.
#pragma once

#include "tests/editor/EditedProgram.h"

#include "appframe/GuiCtrlFields.h"
#include "view3d/window/DockBarFields.h"

#include <QPushButton>

#include <fstream>
#include <sstream>

// A frame of the main view drawn once the drawing stopped changing (textures
// and rebuilt geometry may take a few frames).
inline QImage settledPicture(EditedProgram& p)
{
    QImage picture = p.drawn();
    for (int tries = 0; tries < 20; ++tries) {
        QTest::qWait(50);
        const QImage next = p.drawn();
        const bool settled = next == picture;
        picture = next;
        if (settled)
            break;
    }
    return picture;
}

// The Fields pane's value text of the field of the selected node.
inline std::wstring fieldsPaneText(EditedProgram& p, const std::wstring& name)
{
    GuiCtrlFields* fields = p.frame()->fieldsPane()->grid();
    for (int row = 0; row < fields->rowCount(); ++row)
        if (fields->getRowField(row).getName() == name)
            return fields->cellText(row, 1);
    return L"(no row)";
}

// A saved classic-encoded file read into a document of its own.
inline std::unique_ptr<vrml::G3dDoc> readSavedScene(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    auto doc = std::make_unique<vrml::G3dDoc>(qwk::toWide(path), nullptr, false);
    EXPECT_TRUE(doc->readClassicFile(bytes.data(), bytes.size(), qwk::toWide(path), nullptr, false));
    return doc;
}

// The shown control of a run-time dialog with the id: panels share ids, and
// only the active panel's controls are shown.
template <class T> T* shownControl(QWidget* window, int id)
{
    for (T* control : window->findChildren<T*>())
        if (control->property("ctrlId").toInt() == id && control->isVisibleTo(window))
            return control;
    ADD_FAILURE() << "no shown control " << id;
    return nullptr;
}
