// A preview dialog of kind 1 (the alternative view with the axes) that builds
// a red box from classic text, for the GL tests of the embedded 3D control.
#pragma once

#include "tests/common/ScratchFolder.h"

#include "appframe/core/AppDoc.h"
#include "view3d/window/AX3DPanelDlg.h"
#include "view3d/window/App3DView.h"
#include "x3ddoc/G3dDoc.h"

#include <QColor>
#include <gtest/gtest.h>

#include <string>

namespace appframe::test {

inline bool isRed(const QColor& c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

class SceneDialog : public AX3DPanelDlg {
  public:
    explicit SceneDialog(ScratchFolder& folder) : AX3DPanelDlg(0, 0, L"Preview", 1), folder_(folder) {}

    void buildDialog() override
    {
        load("Shape { appearance Appearance { material Material { diffuseColor 0 0 0 "
             "emissiveColor 1 0 0 } } geometry Box { size 2 2 2 } }\n");
    }

    void load(const std::string& body)
    {
        const std::string path = folder_.write("preview.wrl", "#VRML V2.0 utf8\n" + body);
        auto* doc = dynamic_cast<vrml::G3dDoc*>(preview().getDocumentRoot());
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->loadFile(std::wstring(path.begin(), path.end())));
        preview().document()->attachWorld(preview().view());
    }

  private:
    ScratchFolder& folder_;
};

} // namespace appframe::test
