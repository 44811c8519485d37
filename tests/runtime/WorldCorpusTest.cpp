// Every scene of the shared corpus that the readers open is built into a
// preview world with a view (no drawing surface), its render data rebuilt in
// full, its queued pictures loaded and the render data rebuilt again, then
// started, stepped 100 times in 0.1 s steps of a hand-moved clock (so its
// time sensors, interpolators and event utilities run), rebuilt once more,
// and torn down together with the file and image caches.
#include "HandClock.h"
#include "WorldFixture.h"
#include "tests/common/TestPaths.h"

#include "base/ImageMan.h"
#include "base/WideText.h"
#include "geometry/BgGeom.h"
#include "render/EnvironmentNodes.h"
#include "render/RenderMan.h"
#include "render/RnBGeometry.h"
#include "render/RnLayerData.h"
#include "render/RnText.h"
#include "runtime/RUpdater.h"
#include "tests/common/RequireEnv.h"
#include "view3d/View3D.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/IGFileMan.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

namespace vrml::test {
namespace {

namespace fs = std::filesystem;

std::string lowerExtension(const fs::path& path)
{
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

using WorldCorpus = WorldTest;

// The geometry types whose render data the corpus must show built at least
// once: the grid, sweep, 2D and text nodes. Polypoint2D is not among them:
// the corpus's only one names its list "point", which the catalogue's
// Polypoint2D calls "points", so it has nothing to build.
const wchar_t* const kBuiltGeometryTypes[] = {L"ElevationGrid", L"Extrusion", L"Arc2D",      L"ArcClose2D",
                                              L"Circle2D",      L"Disk2D",    L"Polyline2D", L"Rectangle2D",
                                              L"TriangleSet2D", L"Text"};

bool holdsBuiltGeometry(const PNode* node)
{
    RenderNode* render = node->renderNode();
    if (auto* text = dynamic_cast<RnText*>(render))
        return !text->lines.empty();
    if (auto* mesh = dynamic_cast<RnBGeometry*>(render))
        return mesh->geom().triangles().indexCount() > 0 || mesh->geom().lines().indexCount() > 0;
    return false;
}

void rebuildRenderData(View3D* view)
{
    view->getRUpdater()->setNeedsFullRebuild();
    view->getRUpdater()->rebuildLayers();
}

// A full rebuild, then the queued pictures loaded and the rebuild repeated,
// so that the textures and backgrounds that asked for them take them.
void rebuildWithPictures(View3D* view)
{
    rebuildRenderData(view);
    qwk::ImageMan::instance()->processRequests();
    rebuildRenderData(view);
}

// Layers whose bound background shows a picture on some face.
int backgroundsWithPictures(View3D* view)
{
    int count = 0;
    RenderMan* man = view->getRenderMan();
    for (int i = 0; i < man->layerCount(); ++i)
        if (const RnBackground* background = man->layerAt(i)->background)
            count += background->hasTextures ? 1 : 0;
    return count;
}

TEST_F(WorldCorpus, EveryReadableSceneBuildsStartsAndSteps)
{
    const fs::path corpus = ORVEL_CORPUS_DIR;
    if (!fs::is_directory(corpus))
        ORVEL_ENV_MISSING() << "no corpus at " << corpus;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        const std::string ext = lowerExtension(entry.path());
        if (entry.is_regular_file() && (ext == ".wrl" || ext == ".x3dv" || ext == ".x3d"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    View3D* view = locale->attachView(nullptr, true);
    locale->setPreviewMode(true);
    HandClock clock;
    int built = 0;
    int pictured = 0;
    std::map<std::wstring, int> seen, withGeometry;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        auto scene = std::make_unique<G3dDoc>(qwk::toWide(file.string()), &errors, false);
        if (!scene->loadFile(qwk::toWide(file.string())))
            continue;
        buildWorldFromDocument(scene.get(), locale.get(), false);
        rebuildWithPictures(view);
        clock.setTo(1.0);
        locale->start();
        for (int i = 0; i < 100; ++i) {
            clock.advance(0.1);
            locale->step();
        }
        // Backgrounds are bound by the start, so theirs load only now.
        rebuildWithPictures(view);
        pictured += backgroundsWithPictures(view);
        for (const wchar_t* type : kBuiltGeometryTypes) {
            PNodeList nodes;
            current()->findNodesOfType(type, nodes);
            for (PNode* node : nodes.items()) {
                ++seen[type];
                withGeometry[type] += holdsBuiltGeometry(node) ? 1 : 0;
            }
        }
        locale->resetWorld();
        // Inline documents and pictures would otherwise pile up in the caches.
        getFileMan()->clear();
        view->getRenderMan()->afterFrame();
        qwk::ImageMan::destroyInstance();
        errors.errors.clear();
        errors.warnings.clear();
        ++built;
    }
    EXPECT_GT(built, static_cast<int>(files.size()) / 2);
    std::printf("world corpus: %zu files, %d built, %d backgrounds with pictures\n", files.size(), built,
                pictured);
    EXPECT_GT(pictured, 0);
    for (const auto& [type, count] : seen) {
        std::printf("  %ls: %d nodes, %d with geometry\n", type.c_str(), count, withGeometry[type]);
        EXPECT_GT(withGeometry[type], 0) << "no " << std::string(type.begin(), type.end()) << " built";
    }
}

} // namespace
} // namespace vrml::test
