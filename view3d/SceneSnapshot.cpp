#include "view3d/SceneSnapshot.h"

#include "base/FileChecks.h"
#include "base/Image.h"
#include "base/ImageFetcher.h"
#include "base/ImageMan.h"
#include "base/Matrix4D.h"
#include "base/PngWriter.h"
#include "base/WideText.h"
#include "render/EglSurface.h"
#include "render/RenderMan.h"
#include "runtime/BindMan.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "runtime/PNode.h"
#include "runtime/WorldBuild.h"
#include "view3d/G3dUserNav.h"
#include "view3d/UserNav.h"
#include "view3d/View3D.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/IGFileMan.h"

#include <filesystem>
#include <memory>

namespace vrml {

namespace {

constexpr int kMaxFrames = 10;

// Fills the failure; the null picture for the caller to return.
std::unique_ptr<qwk::Image> fail(SnapshotFailure& failure, const std::string& file, const std::string& reason)
{
    failure.file = file;
    failure.reason = reason;
    return nullptr;
}

// The render half of the view's frame tick, without stepping the world or
// waiting between frames: true when the frame changed something (an update
// was pending, an image was decoded, or the viewer moved to frame the scene).
bool drawFrame(View3D& view, Locale& locale)
{
    PLayer* layer = locale.activeLayer();
    const qwk::Matrix4D before = layer ? layer->userNav().getViewerToGlobal() : qwk::Matrix4D();
    bool decoded = false;
    const bool updated = view.renderFrame(&decoded);
    const bool moved = layer && !(layer->userNav().getViewerToGlobal() == before);
    return updated || decoded || moved;
}

// The scene's first Background, Fog and NavigationInfo bound, as a running
// world binds them at its start: the stopped world binds nothing itself, and
// the picture shows the scene's sky, fog and headlight choice. The headlight
// follows the NavigationInfo's "headlight" field.
void bindFirstBindables(PLayer& layer)
{
    BindMan* bindings = layer.bindMan();
    if (!bindings)
        return;
    for (PNode* node : {bindings->backgroundSet.first(), bindings->fogSet.first()})
        if (node)
            bindings->setBind(node, true, false);
    bindings->bindFirstNavigationInfo(false);
    layer.userNav().followNavigationInfoHeadlight();
}

// What the editor does right after opening a scene: the headlight on when
// the active layer has no lights, then its first viewpoint bound, or the
// next frame asked to frame the scene box.
void placeViewer(Locale& locale)
{
    PLayer* layer = locale.activeLayer();
    if (!layer)
        return;
    bindFirstBindables(*layer);
    if (!locale.activeLayerHasLights() && layer->g3dUserNav())
        layer->g3dUserNav()->headlight = true;
    if (layer->viewpointCount() > 0) {
        int first = 0;
        locale.bindViewpointByIndex(first);
    } else {
        layer->setReframe();
    }
}

} // namespace

std::unique_ptr<Locale> openSceneForView(G3dDoc& document, DrawingSurface* surface,
                                         qwk::QwkErrorHandler* errors)
{
    std::unique_ptr<Locale> locale(createLocale(false, errors));
    locale->recreateWorlds();
    if (!locale->attachView(surface, true))
        return nullptr;
    buildWorldFromDocument(&document, locale.get(), false);
    placeViewer(*locale);
    return locale;
}

namespace {

std::unique_ptr<qwk::Image> drawOnSurface(EglSurface& surface, const std::string& path, int width, int height,
                                          qwk::QwkErrorHandler* errors, SnapshotFailure& failure,
                                          const SnapshotFrameObserver& observer)
{
    const std::wstring widePath = qwk::toWide(path);
    G3dDoc document(widePath, errors, false);
    if (!document.loadFile(widePath))
        return fail(failure, path, "cannot read: not a valid scene file");

    std::unique_ptr<Locale> locale = openSceneForView(document, &surface, errors);
    View3D* view = locale ? locale->view() : nullptr;
    if (!view)
        return fail(failure, path, "cannot make the 3D view");
    view->getRenderMan()->windowWidth = width;
    view->getRenderMan()->windowHeight = height;
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        const bool changed = drawFrame(*view, *locale);
        if (observer)
            if (std::unique_ptr<qwk::Image> pixels = surface.readPixels())
                observer(*locale, frame, *pixels);
        if (!changed)
            break;
    }
    std::unique_ptr<qwk::Image> pixels = surface.readPixels();
    // The view and the world go before the surface they draw on.
    locale.reset();
    if (!pixels)
        return fail(failure, path, "cannot read the pixels back");
    return pixels;
}

// The checks of the request, then the drawing on a surface made for it.
std::unique_ptr<qwk::Image> checkedDraw(const std::string& path, int width, int height,
                                        qwk::QwkErrorHandler* errors, SnapshotFailure& failure,
                                        const SnapshotFrameObserver& observer)
{
    if (const std::string why = qwk::whyFileUnreadable(path); !why.empty())
        return fail(failure, path, "cannot read: " + why);
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec).lexically_normal();
    if (ec)
        return fail(failure, path, "cannot read: " + ec.message());
    int maxWidth = 0;
    int maxHeight = 0;
    std::string why;
    if (!EglSurface::maximumSize(maxWidth, maxHeight, &why))
        return fail(failure, path, "no OpenGL context: " + why);
    if (width > maxWidth || height > maxHeight)
        return fail(failure, std::to_string(width) + "x" + std::to_string(height),
                    "larger than the off-screen maximum of " + std::to_string(maxWidth) + "x" +
                        std::to_string(maxHeight));

    getFileMan()->setDownloadOptions(false, errors);
    qwk::ImageMan::instance()->setFetcher(std::make_unique<qwk::LocalImageFetcher>());
    std::unique_ptr<EglSurface> surface = EglSurface::create(width, height, &why);
    if (!surface)
        return fail(failure, path, "no OpenGL context: " + why);
    std::unique_ptr<qwk::Image> picture =
        drawOnSurface(*surface, absolute.string(), width, height, errors, failure, observer);
    if (!picture)
        failure.file = path;
    return picture;
}

} // namespace

std::unique_ptr<qwk::Image> drawSceneFile(const std::string& path, int width, int height,
                                          qwk::QwkErrorHandler* errors, SnapshotFailure& failure,
                                          const SnapshotFrameObserver& observer)
{
    std::unique_ptr<qwk::Image> picture = checkedDraw(path, width, height, errors, failure, observer);
    // The image cache goes after the surface, as the program ends; the file
    // manager forgets the collector, which may not outlive this call.
    qwk::ImageMan::destroyInstance();
    getFileMan()->setDownloadOptions(false, nullptr);
    return picture;
}

bool snapshotSceneFile(const std::string& in, const std::string& out, int width, int height,
                       qwk::QwkErrorHandler* errors, SnapshotFailure& failure)
{
    std::unique_ptr<qwk::Image> picture = drawSceneFile(in, width, height, errors, failure);
    if (!picture)
        return false;
    if (qwk::savePng(*picture, out))
        return true;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(out, ec).parent_path();
    if (!ec && !std::filesystem::is_directory(folder, ec))
        fail(failure, out, "cannot write: the folder " + folder.string() + " does not exist");
    else
        fail(failure, out, "cannot write: the file could not be written");
    return false;
}

} // namespace vrml
