// The application view tests' scene: classic text written to a file, read
// into an undoable document and built into the view's world, as the
// document does on opening.
#pragma once

#include "tests/common/ScratchFolder.h"

#include "base/QwkErrorHandler.h"
#include "runtime/WorldBuild.h"
#include "view3d/window/App3DView.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {

inline void buildSceneIntoView(App3DView& view, ScratchFolder& folder, std::unique_ptr<vrml::G3dDoc>& doc,
                               qwk::QwkErrorHandler* errors, const std::string& body)
{
    const std::string path = folder.write("main.wrl", "#VRML V2.0 utf8\n" + body);
    const std::wstring wide(path.begin(), path.end());
    doc = std::make_unique<vrml::G3dDoc>(wide, errors, true);
    ASSERT_TRUE(doc->loadFile(wide));
    vrml::buildWorldFromDocument(doc.get(), view.locale(), false);
}

} // namespace testsupport
