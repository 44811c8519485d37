// What the window tests of the 3D view share: the editor's document read from
// a scene file, a red Box scene, and frame-timer ticks on a hand clock.
#pragma once

#include "appframe/WnMainFrame.h"
#include "editor/frame/AppFactories.h"
#include "tests/runtime/HandClock.h"
#include "view3d/window/App3DDoc.h"
#include "x3ddoc/G3dDoc.h"

#include <QApplication>
#include <QTimerEvent>

#include <string>

namespace testsupport {

// A red Box that fills the middle of the picture from the viewer's place at
// (0, 0, 10); emissive, so the headlight does not change its colour.
inline const char* const kRedBoxScene = R"(#VRML V2.0 utf8
Shape {
  appearance Appearance { material Material { diffuseColor 0 0 0 emissiveColor 1 0 0 } }
  geometry Box { size 4 4 4 }
}
)";

// The editor's document, its root read from the file.
inline AppDocFactory sceneDocuments(const std::string& path)
{
    return [path](int flag, WnCDocument* owner) -> AppDoc* {
        AppDoc* doc = createAppDoc(flag, owner);
        const std::wstring wide(path.begin(), path.end());
        auto* root = new vrml::G3dDoc(wide, doc->getErrorHandler(), false);
        root->loadFile(wide);
        static_cast<App3DDoc*>(doc)->setRoot(root);
        return doc;
    };
}

// Ticks of the frame's stopped frame timer, 10 ms apart on the hand clock,
// with the paints they ask for.
inline void frameTimerTicks(vrml::test::HandClock& clock, WnMainFrame& frame, int count)
{
    for (int i = 0; i < count; ++i) {
        clock.advance(WnMainFrame::kFrameTimerPeriodMs / 1000.0);
        QTimerEvent event(1);
        QApplication::sendEvent(&frame, &event);
        QApplication::processEvents();
    }
}

} // namespace testsupport
