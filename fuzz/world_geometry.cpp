// Running scenes: bytes as a classic scene, built into a preview world with a
// view (no drawing surface), its render data rebuilt in full so that every
// Shape's geometry is made and a frame pass builds the engine records, then
// torn down with one more frame, as the view's tick does.
#include "QuietErrors.h"
#include "render/RenderMan.h"
#include "runtime/Locale.h"
#include "runtime/RUpdater.h"
#include "runtime/WorldBuild.h"
#include "view3d/View3D.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/IGFileMan.h"

#include <memory>

namespace {

// One Locale for the whole run, as the program has: each input replaces its
// world.
struct Runtime {
    QuietErrors errors;
    std::unique_ptr<vrml::Locale> locale;
    vrml::View3D* view = nullptr;

    Runtime() : locale(vrml::createLocale(false, &errors))
    {
        locale->recreateWorlds();
        view = locale->attachView(nullptr, true);
        locale->setPreviewMode(true);
    }

    // A full render-data rebuild and a frame: the pass, then the deletion of
    // what the frame released.
    void frame()
    {
        view->getRUpdater()->setNeedsFullRebuild();
        view->getRUpdater()->rebuildLayers();
        view->getRenderMan()->draw();
        view->getRenderMan()->afterFrame();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Runtime runtime;
    QuietErrors errors;
    std::unique_ptr<vrml::G3dDoc> doc(vrml::G3dDoc::newEmptyDoc());
    doc->clearContent();
    doc->readClassicFile(reinterpret_cast<const char*>(data), size, L"fuzz.wrl", &errors, true);
    vrml::buildWorldFromDocument(doc.get(), runtime.locale.get(), false);
    runtime.frame();
    runtime.locale->resetWorld();
    runtime.frame();
    // Inline documents would otherwise pile up in the file manager's cache.
    vrml::getFileMan()->clear();
    return 0;
}
