// Worlds built from classic-encoding scenes that a test writes into a scratch
// folder and opens through the file manager.
#pragma once

#include "RuntimeFixture.h"
#include "base/StringList.h"
#include "render/RenderMan.h"
#include "runtime/BindMan.h"
#include "runtime/EventMan.h"
#include "runtime/PLayer.h"
#include "runtime/PLayerList.h"
#include "runtime/RUpdater.h"
#include "runtime/WorldBuild.h"
#include "tests/common/ScratchFolder.h"
#include "view3d/View3D.h"
#include "x3ddoc/G3dDoc.h"

#include <memory>
#include <string>

namespace vrml::test {

inline std::wstring widen(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

class WorldTest : public RuntimeTest {
  public:
    // Writes the file (a VRML97 header is put in front) and opens it as the document.
    G3dDoc* open(const std::string& name, const std::string& body)
    {
        const std::string path = write(name, body);
        doc = std::make_unique<G3dDoc>(widen(path), &errors, true);
        EXPECT_TRUE(doc->loadFile(widen(path))) << name;
        return doc.get();
    }
    std::string write(const std::string& name, const std::string& body)
    {
        return folder.write(name, "#VRML V2.0 utf8\n" + body);
    }
    // Opens and builds the current world.
    void build(const std::string& body, bool withBridge = false)
    {
        open("main.wrl", body);
        buildWorldFromDocument(doc.get(), locale.get(), withBridge);
    }
    // build, for a scene of X3D-only nodes: an X3D header in front.
    void buildX3D(const std::string& body)
    {
        const std::string path = folder.write("main.x3dv", "#X3D V3.2 utf8\nPROFILE Full\n" + body);
        doc = std::make_unique<G3dDoc>(widen(path), &errors, true);
        EXPECT_TRUE(doc->loadFile(widen(path)));
        buildWorldFromDocument(doc.get(), locale.get(), false);
    }
    void preview()
    {
        locale->attachView(nullptr, false);
        locale->setPreviewMode(true);
    }
    FullPScope* current() const { return locale->currentWorld()->topScope(); }
    PNode* named(const std::wstring& name) const { return current()->findNamedNode(name); }
    PField* field(const std::wstring& node, const std::wstring& name) const
    {
        PNode* n = named(node);
        return n ? n->getFieldOrScriptField(name) : nullptr;
    }
    int rootCount() const { return current()->rootField()->value().mfNode()->count(); }
    BindMan* bindMan() const { return locale->activeLayer()->bindMan(); }

    ScratchFolder folder;
    std::unique_ptr<G3dDoc> doc;
};

// A world with a view attached (no drawing surface): the render updater and
// the render manager of that view, and a full render-data rebuild.
class ViewWorldTest : public WorldTest {
  protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        view = locale->attachView(nullptr, false);
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        view->getRenderMan()->afterFrame();
        WorldTest::TearDown();
    }
    // The view's first frame, as opening a scene draws it: it may move a
    // viewer no viewpoint placed. On the fixture's stopped clock, later
    // redraws that are not forced are then held back.
    void drawFirstFrame() { view->idleStep(); }
    RUpdater& updater() { return *view->getRUpdater(); }
    RenderMan& man() { return *view->getRenderMan(); }
    void fullUpdate()
    {
        view->requestUpdate();
        updater().rebuildLayers();
    }
    RenderNode* rn(const wchar_t* name)
    {
        PNode* node = named(name);
        return node ? node->renderNode() : nullptr;
    }

    View3D* view = nullptr;
};

} // namespace vrml::test
